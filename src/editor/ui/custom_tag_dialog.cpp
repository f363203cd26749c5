/*
 * Two dialogs for the custom tag list. CustomTagDialog edits its own CustomTagList and keeps the
 * list widget's rows in step with it by index: add appends to both, edit replaces the same row in
 * both, delete removes the same row from both. Each entry is edited in CustomTagEntryDialog, which
 * converts between stored Shift_JIS with CR LF and field text with LF, and gives the tag back only
 * after it is accepted. The list is saved only when the list dialog is accepted, through the save
 * callback; a FileError keeps the dialog open.
 */
#include "editor/ui/custom_tag_dialog.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/ui/picture_lines.h"
#include "text/file_error.h"
#include "text/ui/qt_text.h"

namespace corvinel::editor::ui {

namespace {

using core::ui::captionButton;
using core::ui::named;

// Stored texts break lines with CR LF, the text fields with LF.
QString shownText(const std::string& stored) {
    return text::ui::fromSjis(stored).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// Every LF becomes CR LF, so a typed text is stored like the texts read in.
QString typedText(const QPlainTextEdit& field) {
    return field.toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

}  // namespace

CustomTagDialog::CustomTagDialog(CustomTagList list, QIcon picture, SaveList save, QWidget* parent)
    : DialogWithHelp(parent), m_list(std::move(list)), m_save(std::move(save)) {
    setObjectName(QStringLiteral("TCustomTagForm"));
    setWindowTitle(QStringLiteral("カスタムタグ"));

    auto* group = new QGroupBox(QStringLiteral("一覧"), this);
    m_tagList = named(new QListWidget(group), "TagList");
    m_tagList->setAccessibleName(QStringLiteral("一覧"));
    core::ui::drawAsPictureLines(*m_tagList, std::move(picture), 8);
    (new QVBoxLayout(group))->addWidget(m_tagList);

    auto* add = captionButton("AddButton", QStringLiteral("追加(&A)"), this);
    auto* edit = captionButton("EditButton", QStringLiteral("編集(&E)"), this);
    auto* remove = captionButton("DeleteButton", QStringLiteral("削除(&D)"), this);
    layOutListWithButtons(*group, {add, edit, remove}, [] { return core::kCustomTagsHelp; });

    connect(add, &QPushButton::clicked, this, &CustomTagDialog::addEntry);
    connect(edit, &QPushButton::clicked, this, &CustomTagDialog::editEntry);
    connect(remove, &QPushButton::clicked, this, &CustomTagDialog::deleteEntry);
    // A click or the arrow keys select; focus alone chooses nothing.
    connect(m_tagList, &QListWidget::itemSelectionChanged, this, [this] {
        // A cleared selection gives row -1, which keeps the earlier choice.
        if (const int row = selectedRow(); row >= 0) {
            m_list.choose(static_cast<std::size_t>(row));
        }
    });
    // A double click accepts, which saves the list just like OK.
    connect(m_tagList, &QListWidget::itemDoubleClicked, this, &CustomTagDialog::accept);
    // Rows are filled in the order of m_list.tags(), so row i names tag i.
    fillList();
}

void CustomTagDialog::fillList() {
    m_tagList->clear();
    for (const CustomTag& tag : m_list.tags()) {
        m_tagList->addItem(text::ui::fromSjis(tag.TagName));
    }
}

int CustomTagDialog::selectedRow() const {
    const QList<QListWidgetItem*> selected = m_tagList->selectedItems();
    // The first selected item's row, or -1 when nothing is selected.
    return selected.isEmpty() ? -1 : m_tagList->row(selected.front());
}

void CustomTagDialog::addEntry() {
    // A new entry starts from an empty tag.
    CustomTagEntryDialog entry(CustomTag{}, this);
    entry.setPrompts(prompts());
    // Help asked for in the entry dialog is passed on as this dialog's own request.
    connect(&entry, &DialogWithHelp::helpRequested, this, &DialogWithHelp::helpRequested);
    if (entry.exec() == QDialog::Accepted) {
        // The tag is appended at the end of both the list and the widget, so indexes stay the
        // same.
        m_list.add(entry.tag());
        m_tagList->addItem(text::ui::fromSjis(entry.tag().TagName));
    }
}

void CustomTagDialog::editEntry() {
    const int row = selectedRow();
    if (row < 0) {
        return;
    }
    // The entry dialog starts from a copy of the selected tag.
    CustomTagEntryDialog entry(m_list.tags()[static_cast<std::size_t>(row)], this);
    entry.setPrompts(prompts());
    connect(&entry, &DialogWithHelp::helpRequested, this, &DialogWithHelp::helpRequested);
    if (entry.exec() == QDialog::Accepted) {
        m_list.replace(static_cast<std::size_t>(row), entry.tag());
        m_tagList->item(row)->setText(text::ui::fromSjis(entry.tag().TagName));
    }
}

void CustomTagDialog::deleteEntry() {
    const int row = selectedRow();
    if (row < 0) {
        return;
    }
    const QSignalBlocker keepChosen(m_tagList);  // the next line's selection chooses nothing
    // The same row leaves both the list and the widget. takeItem hands the item over, and it is
    // deleted here.
    m_list.remove(static_cast<std::size_t>(row));
    delete m_tagList->takeItem(row);
}

void CustomTagDialog::accept() {
    try {
        // The save callback gets the whole current list. On a FileError the failure is shown and
        // the dialog stays open with its edits.
        m_save(m_list.tags());
    } catch (const text::FileError& error) {
        prompts().showFailure(error);
        return;
    }
    QDialog::accept();
}

CustomTagEntryDialog::CustomTagEntryDialog(const CustomTag& tag, QWidget* parent)
    : DialogWithHelp(parent) {
    setObjectName(QStringLiteral("TAddCustomTagForm"));
    setWindowTitle(QStringLiteral("追加"));

    auto* nameGroup = new QGroupBox(QStringLiteral("名前"), this);
    m_name = named(new QLineEdit(shownText(tag.TagName), nameGroup), "TagNameEdit");
    m_name->setAccessibleName(QStringLiteral("名前"));
    (new QVBoxLayout(nameGroup))->addWidget(m_name);

    auto* tagGroup = new QGroupBox(QStringLiteral("タグ"), this);
    auto* tagLayout = new QVBoxLayout(tagGroup);
    // Every tag text field is built alike: no wrapping, both scroll bars, and a label above it.
    const auto textField = [tagGroup, tagLayout](const char* name, const std::string& value,
                                                 const QString& caption) {
        auto* field = named(new QPlainTextEdit(shownText(value), tagGroup), name);
        field->setLineWrapMode(QPlainTextEdit::NoWrap);
        field->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        field->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        // Tab moves on, so the keyboard leaves the field; a tab can be pasted.
        field->setTabChangesFocus(true);
        tagLayout->addWidget(core::ui::labelFor(*field, caption, tagGroup));
        tagLayout->addWidget(field);
        return field;
    };
    m_before = textField("TagA", tag.TagA, QStringLiteral("選択範囲の前："));
    m_after = textField("TagB", tag.TagB, QStringLiteral("選択範囲の後："));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(nameGroup);
    layout->addWidget(tagGroup, 1);
    layout->addLayout(okCancelHelpRow([] { return core::kCustomTagEntryHelp; }));
    resize(420, 400);
}

void CustomTagEntryDialog::accept() {
    // Each text is converted with its caption. When this gives nothing, accept returns and the
    // dialog stays open with what was typed.
    const auto texts = storedTexts({{QStringLiteral("名前"), m_name->text()},
                                    {QStringLiteral("選択範囲の前："), typedText(*m_before)},
                                    {QStringLiteral("選択範囲の後："), typedText(*m_after)}});
    if (!texts) {
        return;
    }
    // The tag is built from the converted texts in the order passed above: name, text before, text
    // after.
    m_tag = {(*texts)[0].bytes(), (*texts)[1].bytes(), (*texts)[2].bytes()};
    QDialog::accept();
}

}  // namespace corvinel::editor::ui
