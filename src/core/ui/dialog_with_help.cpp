/*
 * Supplies the shared base of the program's dialogs: a row of OK, cancel and help buttons, a
 * layout for a list with a column of buttons, and the conversion of typed fields to Shift_JIS,
 * with a warning through the dialog's prompts on failure. Free helpers give widgets object names,
 * accessible names and label buddies.
 */
#include "core/ui/dialog_with_help.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

#include "text/ui/qt_text.h"

namespace corvinel::core::ui {

// m_ownPrompts is built on this dialog, and m_prompts points at it until setPrompts replaces it.
DialogWithHelp::DialogWithHelp(QWidget* parent) : QDialog(parent), m_ownPrompts(*this) {}

QPushButton* DialogWithHelp::makeHelpButton(HelpPage page) {
    auto* button = captionButton("SpTBXButton1", QStringLiteral("ヘルプ(&H)"), this);
    button->setAutoDefault(false);
    // The page function runs at each click, not when the button is made, so a dialog can pick the
    // page from its state at that moment.
    connect(button, &QPushButton::clicked, this, [this, page = std::move(page)] {
        const std::string_view target = page();
        // The page is converted as Latin-1 with an explicit size, since a string_view need not end
        // in a null.
        emit helpRequested(
            QString::fromLatin1(target.data(), static_cast<qsizetype>(target.size())));
    });
    return button;
}

QHBoxLayout* DialogWithHelp::okCancelHelpRow(HelpPage helpPage) {
    auto* ok = captionButton("SpTBXButton2", QStringLiteral("OK(&O)"), this);
    ok->setDefault(true);
    auto* cancel = captionButton("SpTBXButton3", QStringLiteral("キャンセル"), this);
    cancel->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* row = new QHBoxLayout;
    // The leading stretch pushes the three buttons to the right edge; the returned layout has no
    // parent until the caller adds it.
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    row->addWidget(makeHelpButton(std::move(helpPage)));
    return row;
}

void DialogWithHelp::layOutListWithButtons(QWidget& listGroup,
                                           std::initializer_list<QPushButton*> buttons,
                                           HelpPage helpPage) {
    auto* side = new QVBoxLayout;
    for (QPushButton* button : buttons) {
        button->setAutoDefault(false);
        side->addWidget(button);
    }
    side->addStretch();
    auto* middle = new QHBoxLayout;
    // Stretch factor 1 gives the list group all spare width; the side column's trailing stretch
    // keeps its buttons at the top.
    middle->addWidget(&listGroup, 1);
    middle->addLayout(side);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(middle);
    layout->addLayout(okCancelHelpRow(std::move(helpPage)));
}

std::optional<std::vector<text::SjisText>> DialogWithHelp::storedTexts(
    std::initializer_list<TypedField> fields) {
    std::vector<text::SjisText> texts;
    for (const TypedField& field : fields) {
        // Conversion stops at the first field that fails: with fields A and B where B fails, the
        // warning names B and nothing comes back.
        auto stored = text::ui::toSjis(field.text);
        if (!stored) {
            prompts().showWarning(QStringLiteral("「%1」にShift_JISで保存できない文字があります。")
                                      .arg(withoutMnemonic(field.label)));
            return std::nullopt;
        }
        texts.push_back(std::move(*stored));
    }
    return texts;
}

QPushButton* captionButton(const char* objectName, const QString& caption, QWidget* parent) {
    auto* button = named(new QPushButton(caption, parent), objectName);
    button->setAccessibleName(withoutMnemonic(caption));
    return button;
}

QLabel* labelFor(QWidget& field, const QString& caption, QWidget* parent) {
    auto* label = new QLabel(caption, parent);
    label->setBuddy(&field);
    field.setAccessibleName(withoutMnemonic(caption));
    return label;
}

QString withoutMnemonic(QString caption) {
    // "ヘルプ(&H)" loses its trailing "(&H)" to become "ヘルプ", and "OK(&O)" becomes "OK"; any other
    // "&" is then dropped, and "TBXテーマ：" loses its trailing full-width colon.
    caption.remove(QRegularExpression(QStringLiteral("\\(&.\\)$")));
    caption.remove(QLatin1Char('&'));
    caption.remove(QRegularExpression(QStringLiteral("[：:]$")));
    return caption;
}

}  // namespace corvinel::core::ui
