/*
 * Builds the find and replace dialogs on a shared SearchDialog base, which supplies the button
 * row. Both direction buttons set m_down and then close through accept(), so after the dialog
 * closes the caller reads the direction from request(). Each dialog reads its request straight
 * from its widgets at the time of the call; nothing is copied out on accept. The replace dialog
 * adds a replacement field and two option boxes, one of them hidden until
 * setSelectionOnlyVisible() shows it.
 */
#include "editor/ui/find_dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvinel::editor::ui {

namespace {

using core::ui::captionButton;
using core::ui::labelFor;
using core::ui::named;

// The object name lets the box be found by name, and the caption doubles as its accessible name.
QCheckBox* checkBox(const char* name, const QString& caption, QWidget* parent) {
    auto* box = named(new QCheckBox(caption, parent), name);
    box->setAccessibleName(caption);
    return box;
}

}  // namespace

SearchDialog::SearchDialog(QWidget* parent) : DialogWithHelp(parent) {}

// Only the down button is the default: up and cancel have autoDefault off, so Enter presses down
// even while one of them has focus. helpPage is captured as a view, so the text behind it must
// outlive the dialog.
QHBoxLayout* SearchDialog::directionRow(std::string_view helpPage) {
    auto* downButton = captionButton("DownButton", QStringLiteral("下へ(&D)"), this);
    downButton->setDefault(true);
    auto* upButton = captionButton("UpButton", QStringLiteral("上へ(&U)"), this);
    upButton->setAutoDefault(false);
    auto* cancel = captionButton("CancelButton", QStringLiteral("キャンセル"), this);
    cancel->setAutoDefault(false);
    connect(downButton, &QPushButton::clicked, this, [this] {
        // Set before accept(), so the direction is in place when the caller sees the result.
        m_down = true;
        accept();
    });
    connect(upButton, &QPushButton::clicked, this, [this] {
        m_down = false;
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(downButton);
    row->addWidget(upButton);
    row->addWidget(makeHelpButton([helpPage] { return helpPage; }));
    row->addWidget(cancel);
    return row;
}

FindDialog::FindDialog(QWidget* parent) : SearchDialog(parent) {
    setObjectName(QStringLiteral("TFindForm"));
    setWindowTitle(QStringLiteral("検索"));
    auto* keyword = new QGroupBox(QStringLiteral("キーワード"), this);
    m_findBox = named(new QComboBox(keyword), "FindBox");
    // Editable, so the current text is whatever was typed last; no entries are added here.
    m_findBox->setEditable(true);
    m_findBox->setAccessibleName(keyword->title());
    m_findBox->setMinimumWidth(320);
    m_matchCase = checkBox("MatchCase", QStringLiteral("大文字小文字を区別する"), keyword);
    m_wholeWord = checkBox("WholeWord", QStringLiteral("単語単位検索"), keyword);
    auto* fields = new QVBoxLayout(keyword);
    fields->addWidget(m_findBox);
    fields->addWidget(m_matchCase);
    fields->addWidget(m_wholeWord);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(keyword);
    layout->addLayout(directionRow(core::kFindDialogHelp));
    // The dialog's size follows its contents and cannot be resized by the user.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

SearchRequest FindDialog::request() const {
    // The typed text is taken through currentText(), not from a chosen entry.
    return {m_findBox->currentText(), m_matchCase->isChecked(), m_wholeWord->isChecked(), down()};
}

ReplaceDialog::ReplaceDialog(QWidget* parent) : SearchDialog(parent) {
    setObjectName(QStringLiteral("TReplaceForm"));
    setWindowTitle(QStringLiteral("置換"));
    auto* keyword = new QGroupBox(QStringLiteral("キーワード"), this);
    auto* form = new QFormLayout(keyword);
    m_findBox = named(new QLineEdit(keyword), "FindBox");
    m_findBox->setMinimumWidth(300);
    form->addRow(labelFor(*m_findBox, QStringLiteral("検索："), keyword), m_findBox);
    m_replaceBox = named(new QLineEdit(keyword), "ReplaceBox");
    form->addRow(labelFor(*m_replaceBox, QStringLiteral("置換："), keyword), m_replaceBox);
    m_matchCase = checkBox("MatchCase", QStringLiteral("大文字小文字を区別する"), keyword);
    m_wholeWord = checkBox("WholeWord", QStringLiteral("単語単位検索"), keyword);
    m_allReplace = checkBox("AllReplace", QStringLiteral("カーソル位置からすべて置換"), keyword);
    m_selectCheck = checkBox("SelectCheck", QStringLiteral("選択範囲のみ置換"), keyword);
    // Hidden while still having its form row; showing it later grows the fixed-size dialog.
    m_selectCheck->setVisible(false);
    for (QCheckBox* box : {m_matchCase, m_wholeWord, m_allReplace, m_selectCheck}) {
        form->addRow(box);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(keyword);
    layout->addLayout(directionRow(core::kReplaceDialogHelp));
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void ReplaceDialog::setSelectionOnlyVisible(bool visible) {
    m_selectCheck->setVisible(visible);
}

SearchRequest ReplaceDialog::request() const {
    // Same shape as the find dialog's request, read from a plain line edit.
    return {m_findBox->text(), m_matchCase->isChecked(), m_wholeWord->isChecked(), down()};
}

QString ReplaceDialog::replacement() const {
    return m_replaceBox->text();
}

bool ReplaceDialog::replaceAll() const {
    return m_allReplace->isChecked();
}

bool ReplaceDialog::selectionOnly() const {
    return m_selectCheck->isChecked();
}

}  // namespace corvinel::editor::ui
