/*
 * Connects the help menu's commands and each dialog's help button to the program's own help, its
 * web page and the version box. Every help request builds an OwnHelp from whether a help entry is
 * found and the program folder's root, asks compile for a call, and sends that call to the entry
 * only when both exist, so a missing entry or an empty call does nothing.
 */
#include "app/help_commands.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QUrl>
#include <QWidget>
#include <optional>
#include <string_view>

#include "app/action_registry.h"
#include "app/version_dialog.h"
#include "compile/run_rules.h"
#include "core/program_folder.h"
#include "core/ui/dialog_with_help.h"
#include "help/ui/help_viewers.h"
#include "text/ui/qt_text.h"

namespace corvinel::app {

namespace {

compile::OwnHelp ownHelp(const core::ProgramFolder& programFolder) {
    return {help::ui::foundHelpEntry() != nullptr, programFolder.root()};
}

// The entry is looked up again here rather than trusted from OwnHelp, so a call made while no
// entry is found is dropped.
void showOwnHelp(const std::optional<compile::HelpCall>& call) {
    help::HelpEntry* entry = help::ui::foundHelpEntry();
    if (call && entry != nullptr) {
        compile::sendTo(*entry, *call);
    }
}

}  // namespace

QUrl programPage(const core::ProgramFolder& programFolder) {
    constexpr std::string_view kHomepage = CORVINEL_HOMEPAGE;
    if (!kHomepage.empty()) {
        return QUrl(QString::fromUtf8(kHomepage.data(), static_cast<qsizetype>(kHomepage.size())));
    }
    return QUrl::fromLocalFile(text::ui::fromPath(programFolder.root() / "README.md"));
}

void connectHelpCommands(ActionRegistry& registry, QWidget& window,
                         const core::ProgramFolder& programFolder) {
    using enum core::CommandId;
    registry.handle(aacHelp, window, [programFolder] {
        // The focused widget's object name picks the context page; with nothing focused the
        // control name is empty.
        const QWidget* active = QApplication::focusWidget();
        const std::string control =
            active == nullptr ? std::string() : active->objectName().toStdString();
        showOwnHelp(compile::contextHelpCall(ownHelp(programFolder), control));
    });
    registry.handle(aacTutorial, window, [programFolder] {
        showOwnHelp(compile::tutorialCall(ownHelp(programFolder)));
    });
    // Worked out once at connection time, so aacWeb and the version box open the same page.
    const QUrl page = programPage(programFolder);
    registry.handle(aacWeb, window, [page] { QDesktopServices::openUrl(page); });
    // The handler keeps a reference to window, which must outlive it.
    registry.handle(aacVarInfo, window, [page, &window] { VersionDialog(page, &window).exec(); });
}

void connectDialogHelp(core::ui::DialogWithHelp& dialog, const core::ProgramFolder& programFolder) {
    // programFolder is captured by reference and must outlive the dialog; using the dialog as
    // context ends the connection with it.
    QObject::connect(
        &dialog, &core::ui::DialogWithHelp::helpRequested, &dialog,
        [&programFolder](const QString& page) {
            showOwnHelp(compile::dialogHelpCall(ownHelp(programFolder), page.toStdString()));
        });
}

}  // namespace corvinel::app
