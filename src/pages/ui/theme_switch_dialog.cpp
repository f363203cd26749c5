/*
 * Lets the user pick a library theme to replace the project's current one, with both shown side by
 * side as previews. Selecting a row updates the chosen name, its label, the lower preview and
 * whether OK is enabled. OK then asks for confirmation before accepting. Each preview writes into
 * its own scratch page, so the two never overwrite each other's file.
 */
#include "pages/ui/theme_switch_dialog.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "pages/theme_folder.h"
#include "pages/theme_switch.h"
#include "text/file_error.h"
#include "text/ui/qt_text.h"

namespace corvinel::pages::ui {

namespace {

using core::ui::named;
using text::ui::fromSjis;

// Moves the label into a new titled group and gives it the title as its accessible name, so a
// screen reader announces what the label shows.
QGroupBox* labelGroup(const QString& title, QLabel* label, QWidget* parent) {
    auto* group = new QGroupBox(title, parent);
    label->setParent(group);
    label->setAccessibleName(title);
    (new QVBoxLayout(group))->addWidget(label);
    return group;
}

}  // namespace

ThemeSwitchDialog::ThemeSwitchDialog(const core::ProgramFolder& programFolder,
                                     const std::filesystem::path& projectFolder,
                                     const text::SjisText& currentTheme, QWidget* parent)
    : DialogWithHelp(parent), m_current(currentTheme) {
    setObjectName(QStringLiteral("TChangeSkinForm"));
    setWindowTitle(QStringLiteral("スキンの切り替え"));

    // The shared list is built with a generic title, then retitled here for this dialog.
    m_themes = installedThemeList(programFolder.themeLibrary(), this);
    m_themes.group->setTitle(QStringLiteral("切り替えたいスキン"));
    m_themes.list->setAccessibleName(QStringLiteral("切り替えたいスキン"));
    const PreviewPane current = previewPane(QStringLiteral("現在のスキン"), "WebBrowser1", this);
    const PreviewPane chosen =
        previewPane(QStringLiteral("切り替え後のスキン"), "WebBrowser2", this);
    m_skinNameLabel = named(new QLabel(fromSjis(currentTheme)), "SkinNameLabel");
    m_changeSkinLabel = named(new QLabel, "ChangeSkinLabel");

    // A hand-edited Theme that is no plain folder name ("..\..") shows nothing:
    // the preview reads only the project's own theme copy.
    try {
        showThemePreview(*current.view, plainSubfolder(projectFolder, currentTheme.bytes()),
                         m_currentPreview);
    } catch (const text::FileError&) {
    }
    // The pane pointers are copied into the lambda because the PreviewPane locals end with the
    // constructor. A row of -1 (no selection) still runs choose, which clears the choice and
    // disables OK, but it writes no new preview.
    connect(m_themes.list, &QListWidget::currentRowChanged, this, [this, chosen](int row) {
        choose(row);
        if (row >= 0) {
            showThemePreview(*chosen.view, m_themes.themes.at(static_cast<std::size_t>(row)).folder,
                             m_chosenPreview);
        }
    });

    auto* left = new QVBoxLayout;
    left->addWidget(
        labelGroup(QStringLiteral("現在利用しているスキンファイル"), m_skinNameLabel, this));
    left->addWidget(m_themes.group, 1);
    left->addWidget(labelGroup(QStringLiteral("切り替え後のスキン名"), m_changeSkinLabel, this));
    auto* previews = new QVBoxLayout;
    previews->addWidget(current.group);
    previews->addWidget(chosen.group);
    auto* body = new QHBoxLayout;
    body->addLayout(left);
    body->addLayout(previews, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    QHBoxLayout* buttons = okCancelHelpRow([] { return core::kThemeSwitchHelp; });
    layout->addLayout(buttons);
    // choose dereferences m_ok, so the button must be found before any row change reaches choose.
    // OK starts disabled until a theme is chosen.
    m_ok = findChild<QPushButton*>(QStringLiteral("SpTBXButton2"));
    m_ok->setEnabled(false);
}

void ThemeSwitchDialog::choose(int row) {
    // An empty name stands for no choice, and it keeps OK disabled.
    m_chosen = row >= 0 ? m_themes.themes.at(static_cast<std::size_t>(row)).name : std::string();
    m_changeSkinLabel->setText(fromSjis(m_chosen));
    m_ok->setEnabled(!m_chosen.empty());
}

void ThemeSwitchDialog::accept() {
    const QString question = QString::fromStdString(themeSwitchQuestion(m_current, m_chosen));
    // Either answer closes the dialog. Cancel turns the OK press into a rejection, so the caller
    // sees the dialog as rejected.
    if (prompts().askOkCancel(question)) {
        DialogWithHelp::accept();
    } else {
        reject();
    }
}

}  // namespace corvinel::pages::ui
