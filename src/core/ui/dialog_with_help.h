#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/help_pages.h"
#include "core/ui/user_prompts.h"
#include "text/sjis_text.h"

class QHBoxLayout;
class QLabel;
class QPushButton;
class QWidget;

namespace corvinel::core::ui {

// A dialog whose "ヘルプ(&H)" button asks for one page of the program's own
// help; the application decides in one place whether it can be shown.
class DialogWithHelp : public QDialog {
    Q_OBJECT

  public:
    explicit DialogWithHelp(QWidget* parent = nullptr);

    // Where the dialog's messages and questions go: message boxes over it
    // unless a test puts scripted answers in.
    void setPrompts(UserPrompts& prompts) noexcept { m_prompts = &prompts; }
    UserPrompts& prompts() const noexcept { return *m_prompts; }

  signals:
    // page: the part after "Corvinel.chm::/", empty for the file's start page.
    void helpRequested(const QString& page);

  protected:
    // Which place of the help the button asks for when pressed: one of
    // core/help_pages.h, the one table of them.
    using HelpPage = std::function<std::string_view()>;

    // The help button, asking for the page the function gives when pressed.
    QPushButton* makeHelpButton(HelpPage page);
    // "OK(&O)" (default, accepts), "キャンセル" (rejects) and the help button
    // in a row on the right.
    QHBoxLayout* okCancelHelpRow(HelpPage helpPage);
    // A list dialog's layout: the list's group with the buttons in a column
    // beside it, the OK, cancel and help row below.
    void layOutListWithButtons(QWidget& listGroup, std::initializer_list<QPushButton*> buttons,
                               HelpPage helpPage);

    // The fields' texts as stored (Shift_JIS), in order. A character without
    // a Shift_JIS form is refused with a message naming its field (the label),
    // and none comes back: the dialog stays open.
    struct TypedField {
        QString label;
        QString text;
    };
    std::optional<std::vector<text::SjisText>> storedTexts(
        std::initializer_list<TypedField> fields);

  private:
    DialogPrompts m_ownPrompts;
    UserPrompts* m_prompts = &m_ownPrompts;
};

// The widget with the object name that tests and outside drivers know it by.
template <typename Widget>
Widget* named(Widget* widget, const char* objectName) {
    widget->setObjectName(QString::fromLatin1(objectName));
    return widget;
}

// A push button read out by its caption, without the mnemonic.
QPushButton* captionButton(const char* objectName, const QString& caption, QWidget* parent);

// A label for a field: the label becomes its buddy and its accessible name.
QLabel* labelFor(QWidget& field, const QString& caption, QWidget* parent);

// The caption without its "&" mnemonic marks, as a screen reader reads it.
QString withoutMnemonic(QString caption);

}  // namespace corvinel::core::ui
