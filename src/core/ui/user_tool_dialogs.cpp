/*
 * Two dialogs for the user tools list. UserToolEntryDialog edits one tool's name and path and
 * converts them back to Shift_JIS only on accept, so tool() holds the edit only after OK.
 * UserToolDialog keeps the vector of tools as the model: every change edits m_tools and then
 * rebuilds the list widget through showTools, so a list row always matches a vector index. Its OK
 * hands the vector to the save callback and stays open when that throws text::FileError.
 */
#include "core/ui/user_tool_dialogs.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>

#include "core/ui/picture_lines.h"
#include "text/file_error.h"
#include "text/sjis.h"
#include "text/ui/qt_text.h"

namespace corvinel::core::ui {

using text::ui::fromSjis;

UserToolEntryDialog::UserToolEntryDialog(const UserTool& tool, PathChooser chooser, QWidget* parent)
    : DialogWithHelp(parent), m_chooser(std::move(chooser)), m_tool(tool) {
    setObjectName(QStringLiteral("TAddCustomToolForm"));
    setWindowTitle(QStringLiteral("カスタムツールの追加"));
    auto* group = new QGroupBox(QStringLiteral("設定項目"), this);
    auto* form = new QFormLayout(group);
    m_name = named(new QLineEdit(fromSjis(tool.Name), group), "NameEdit");
    m_name->setMinimumWidth(320);
    form->addRow(labelFor(*m_name, QStringLiteral("名前"), group), m_name);
    m_path = named(new QLineEdit(fromSjis(tool.Path), group), "PathEdit");
    auto* browse = named(new QToolButton(group), "SpTBXButton4");
    browse->setText(QStringLiteral("…"));
    browse->setAccessibleName(QStringLiteral("参照"));
    browse->setToolTip(QStringLiteral("参照"));
    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(m_path);
    pathRow->addWidget(browse);
    form->addRow(labelFor(*m_path, QStringLiteral("パス"), group), pathRow);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(okCancelHelpRow([] { return kUserToolEntryHelp; }));
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Looked up by object name once the button row is in the dialog's layout; updateOk needs it.
    m_ok = findChild<QPushButton*>(QStringLiteral("SpTBXButton2"));

    connect(browse, &QToolButton::clicked, this, [this] {
        // Any file: a program runs, a document opens in its application.
        if (const auto file = m_chooser.file(this, QString(), QString(), false, m_path->text())) {
            m_path->setText(*file);
        }
    });
    // A change to either field re-checks OK, which needs both fields to be nonempty.
    connect(m_name, &QLineEdit::textChanged, this, &UserToolEntryDialog::updateOk);
    connect(m_path, &QLineEdit::textChanged, this, &UserToolEntryDialog::updateOk);
    // Sets the starting state, so for an empty new tool OK starts disabled.
    updateOk();
}

void UserToolEntryDialog::updateOk() {
    m_ok->setEnabled(!m_name->text().isEmpty() && !m_path->text().isEmpty());
}

void UserToolEntryDialog::accept() {
    // When storedTexts yields nothing, the dialog stays open and m_tool keeps its old value.
    const auto name = storedTexts({{QStringLiteral("名前"), m_name->text()}});
    if (!name) {
        return;
    }
    // A path is the file system's bytes: kept as they are where Shift_JIS has no form.
    m_tool = {(*name)[0], text::SjisText(text::utf8ToSjisOrKeep(m_path->text().toStdString()))};
    QDialog::accept();
}

UserToolDialog::UserToolDialog(std::vector<UserTool> tools, QIcon picture, PathChooser chooser,
                               SaveList save, QWidget* parent)
    : DialogWithHelp(parent),
      m_tools(std::move(tools)),
      m_chooser(std::move(chooser)),
      m_save(std::move(save)) {
    setObjectName(QStringLiteral("TUserToolForm"));
    setWindowTitle(QStringLiteral("ユーザーツールエディタ"));
    auto* group = new QGroupBox(QStringLiteral("登録済みユーザーツール"), this);
    m_list = named(new QListWidget(group), "UserToolBox");
    m_list->setAccessibleName(group->title());
    drawAsPictureLines(*m_list, std::move(picture), 10);
    (new QVBoxLayout(group))->addWidget(m_list);

    auto* add = captionButton("SpTBXButton1", QStringLiteral("追加(&A)"), this);
    m_edit = captionButton("EditButton", QStringLiteral("編集(&E)"), this);
    m_up = captionButton("SpTBXButton3", QStringLiteral("上へ(&U)"), this);
    m_down = captionButton("SpTBXButton4", QStringLiteral("下へ(&D)"), this);
    m_delete = captionButton("SpTBXButton5", QStringLiteral("削除"), this);
    layOutListWithButtons(*group, {add, m_edit, m_up, m_down, m_delete},
                          [] { return kUserToolsHelp; });

    connect(add, &QPushButton::clicked, this, &UserToolDialog::addTool);
    connect(m_edit, &QPushButton::clicked, this, &UserToolDialog::editTool);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &UserToolDialog::editTool);
    connect(m_up, &QPushButton::clicked, this, [this] { moveTool(-1); });
    connect(m_down, &QPushButton::clicked, this, [this] { moveTool(1); });
    connect(m_delete, &QPushButton::clicked, this, &UserToolDialog::deleteTool);
    connect(m_list, &QListWidget::itemSelectionChanged, this, &UserToolDialog::updateButtons);
    showTools(-1);
}

int UserToolDialog::selectedRow() const {
    const auto selected = m_list->selectedItems();
    return selected.isEmpty() ? -1 : m_list->row(selected.front());
}

void UserToolDialog::addTool() {
    // A new tool starts empty and uses the same prompts as this dialog; on accept it is appended
    // and selected.
    UserToolEntryDialog entry(UserTool{}, m_chooser, this);
    entry.setPrompts(prompts());
    if (entry.exec() == QDialog::Accepted) {
        m_tools.push_back(entry.tool());
        showTools(static_cast<int>(m_tools.size()) - 1);
    }
}

void UserToolDialog::editTool() {
    // Also runs on a double click; with no row selected it does nothing.
    const int row = selectedRow();
    if (row < 0) {
        return;
    }
    UserToolEntryDialog entry(m_tools[static_cast<std::size_t>(row)], m_chooser, this);
    entry.setPrompts(prompts());
    if (entry.exec() == QDialog::Accepted) {
        m_tools[static_cast<std::size_t>(row)] = entry.tool();
        showTools(row);
    }
}

void UserToolDialog::moveTool(int step) {
    const int row = selectedRow();
    const int target = row + step;
    // Moves past either end are refused. With three tools, row 0 up gives target -1 and row 2 down
    // gives target 3.
    if (row < 0 || target < 0 || target >= static_cast<int>(m_tools.size())) {
        return;
    }
    std::swap(m_tools[static_cast<std::size_t>(row)], m_tools[static_cast<std::size_t>(target)]);
    // The selection follows the moved tool.
    showTools(target);
}

void UserToolDialog::deleteTool() {
    const int row = selectedRow();
    if (row < 0) {
        return;
    }
    m_tools.erase(m_tools.begin() + row);
    // Nothing stays selected, so Edit, Delete, Up and Down turn off.
    showTools(-1);
}

void UserToolDialog::showTools(int selected) {
    // The list is rebuilt whole from m_tools, which keeps row numbers equal to vector indices.
    m_list->clear();
    for (const UserTool& tool : m_tools) {
        m_list->addItem(fromSjis(tool.Name));
    }
    if (selected >= 0) {
        m_list->setCurrentRow(selected);
    }
    // Called directly so the buttons are right even when no selection change is signalled.
    updateButtons();
}

void UserToolDialog::updateButtons() {
    const int row = selectedRow();
    const int last = static_cast<int>(m_tools.size()) - 1;
    m_edit->setEnabled(row >= 0);
    m_delete->setEnabled(row >= 0);
    m_up->setEnabled(row > 0);
    // With three tools and row 2 selected, last is 2, so Up is on and Down is off; with no
    // selection, row is -1 and all four are off.
    m_down->setEnabled(row >= 0 && row < last);
}

void UserToolDialog::accept() {
    try {
        // A FileError is shown and the dialog stays open with the edits kept; other exceptions
        // pass out of accept.
        m_save(m_tools);
    } catch (const text::FileError& error) {
        prompts().showFailure(error);
        return;
    }
    QDialog::accept();
}

}  // namespace corvinel::core::ui
