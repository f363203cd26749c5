/*
 * Provides two dialogs for context IDs: a list of every entry an editor holds, and a small form
 * that edits one entry's ID and number. The list is filled in the editor's entry order, so a row's
 * index is also that entry's index. A double click or F2 opens the form for the selected row. When
 * the form is accepted, its Shift_JIS texts go to the editor and only that row's first two columns
 * are refreshed.
 */
#include "core/ui/context_id_dialogs.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "text/ui/qt_text.h"

namespace corvinel::core::ui {

namespace {

using text::ui::fromSjis;

}  // namespace

ContextEditDialog::ContextEditDialog(const text::SjisText& context,
                                     const text::SjisText& contextNumber, QWidget* parent)
    : DialogWithHelp(parent) {
    setObjectName(QStringLiteral("TContextEdForm"));
    setWindowTitle(QStringLiteral("コンテキストIDの編集"));
    auto* group = new QGroupBox(QStringLiteral("編集項目"), this);
    // Both fields start with the entry's Shift_JIS texts shown as Unicode; they are converted back
    // only in accept.
    m_conIdEdit = new QLineEdit(fromSjis(context), group);
    m_conIdEdit->setObjectName(QStringLiteral("ConIDEdit"));
    m_conIdEdit->setMinimumWidth(240);
    m_conNumEdit = new QLineEdit(fromSjis(contextNumber), group);
    m_conNumEdit->setObjectName(QStringLiteral("ConNumEdit"));
    auto* fields = new QFormLayout(group);
    fields->addRow(labelFor(*m_conIdEdit, QStringLiteral("コンテキストID"), group), m_conIdEdit);
    fields->addRow(labelFor(*m_conNumEdit, QStringLiteral("コンテキスト番号"), group),
                   m_conNumEdit);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(okCancelHelpRow([] { return kContextIdEditHelp; }));
    // The fixed size constraint pins the dialog to its layout's size hint, so it cannot be
    // resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void ContextEditDialog::accept() {
    // storedTexts keeps the order given, so index 0 is the ID and 1 the number; on a refused
    // character it has already warned, and returning here keeps the dialog open.
    const auto texts = storedTexts({{QStringLiteral("コンテキストID"), m_conIdEdit->text()},
                                    {QStringLiteral("コンテキスト番号"), m_conNumEdit->text()}});
    if (!texts) {
        return;
    }
    m_context = (*texts)[0];
    m_contextNumber = (*texts)[1];
    QDialog::accept();
}

ContextIdListDialog::ContextIdListDialog(ContextIdEditor& editor, QWidget* parent)
    : DialogWithHelp(parent), m_editor(editor) {
    setObjectName(QStringLiteral("TEditContextID"));
    setWindowTitle(QStringLiteral("コンテキストIDエディタ"));

    auto* group = new QGroupBox(QStringLiteral("ID一覧"), this);
    auto* hint = new QLabel(
        QStringLiteral("項目をダブルクリックするか、F2を押すことで編集できます。"), group);
    m_list = new QTreeWidget(group);
    m_list->setObjectName(QStringLiteral("ListView1"));
    m_list->setAccessibleName(QStringLiteral("ID一覧"));
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setHeaderLabels({QStringLiteral("コンテキストID"), QStringLiteral("コンテキスト番号"),
                             QStringLiteral("タイトル"), QStringLiteral("リンク先ファイル")});
    int listWidth = 0;
    // The four widths add up to 800, so with 24 pixels to spare the list's minimum width is 824.
    for (const auto& [column, width] : {std::pair{0, 180}, {1, 120}, {2, 300}, {3, 200}}) {
        m_list->setColumnWidth(column, width);
        listWidth += width;
    }
    m_list->setMinimumSize(listWidth + 24, 320);
    const QIcon picture = QIcon::fromTheme(QStringLiteral("text-x-generic"));
    // Rows are added in the editor's entry order; editSelected and showEntry rely on row n being
    // entry n.
    for (const ContextIdEditor::Entry& entry : m_editor.entries()) {
        auto* item =
            new QTreeWidgetItem(m_list, {fromSjis(entry.Context), fromSjis(entry.ContextNumber),
                                         fromSjis(entry.Name), fromSjis(entry.FileName)});
        item->setIcon(0, picture);
    }
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this] { editSelected(); });
    m_list->installEventFilter(this);

    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(hint);
    groupLayout->addWidget(m_list);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(okCancelHelpRow([] { return kContextIdListHelp; }));
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

bool ContextIdListDialog::eventFilter(QObject* watched, QEvent* event) {
    // Only F2 pressed on the list is taken, and returning true keeps the key from the list; every
    // other event goes to the base class.
    if (watched == m_list && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_F2) {
        editSelected();
        return true;
    }
    return DialogWithHelp::eventFilter(watched, event);
}

void ContextIdListDialog::editSelected() {
    const QList<QTreeWidgetItem*> selected = m_list->selectedItems();
    if (selected.isEmpty()) {
        return;
    }
    const int row = m_list->indexOfTopLevelItem(selected.front());
    const ContextIdEditor::Entry& entry = m_editor.entries().at(static_cast<std::size_t>(row));
    ContextEditDialog edit(entry.Context, entry.ContextNumber, this);
    // Help requests from the edit dialog are passed on as this dialog's own, so whatever handles
    // this dialog's help serves both.
    connect(&edit, &DialogWithHelp::helpRequested, this, &DialogWithHelp::helpRequested);
    // Emitted before exec, while the dialog exists but has not yet started its modal loop.
    emit editDialogOpened(&edit);
    if (edit.exec() == QDialog::Accepted) {
        // Only an accepted edit reaches the editor; the row is then redrawn from the editor's
        // stored texts, not from the edit fields.
        m_editor.edit(static_cast<std::size_t>(row), edit.context(), edit.contextNumber());
        showEntry(row);
    }
}

// Redraws only the ID and number columns, the two that the edit dialog can change.
void ContextIdListDialog::showEntry(int row) {
    const ContextIdEditor::Entry& entry = m_editor.entries().at(static_cast<std::size_t>(row));
    QTreeWidgetItem* item = m_list->topLevelItem(row);
    item->setText(0, fromSjis(entry.Context));
    item->setText(1, fromSjis(entry.ContextNumber));
}

}  // namespace corvinel::core::ui
