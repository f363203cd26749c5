#include "app/help_commands.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QMessageBox>
#include <QUrl>
#include <QWidget>
#include <optional>

#include "app/action_registry.h"
#include "compile/run_rules.h"
#include "core/program_folder.h"

namespace corvinel::app {

namespace {

// Where the program's own help would be shown. It needs the HTML Help entry,
// which Linux lacks, so the rules give no call and nothing is shown.
void showOwnHelp(const std::optional<compile::HelpCall>& call) {
    Q_UNUSED(call);
}

// The version dialog stands in as a plain box until it comes.
void showVersion(QWidget& window) {
    QMessageBox::about(&window, QStringLiteral("バージョン情報"),
                       QStringLiteral("Corvinel %1").arg(QStringLiteral(CORVINEL_VERSION)));
}

}  // namespace

void connectHelpCommands(const ActionRegistry& registry, QWidget& window,
                         const core::ProgramFolder& programFolder) {
    const compile::OwnHelp ownHelp{false, programFolder.root()};
    QObject::connect(registry.action("aacHelp"), &QAction::triggered, &window, [ownHelp] {
        const QWidget* active = QApplication::focusWidget();
        const std::string control =
            active == nullptr ? std::string() : active->objectName().toStdString();
        showOwnHelp(compile::contextHelpCall(ownHelp, control));
    });
    QObject::connect(registry.action("aacTutorial"), &QAction::triggered, &window,
                     [ownHelp] { showOwnHelp(compile::tutorialCall(ownHelp)); });
    QObject::connect(registry.action("aacWeb"), &QAction::triggered, &window,
                     [] { QDesktopServices::openUrl(QUrl(QString::fromLatin1(kAuthorSite))); });
    QObject::connect(registry.action("aacVarInfo"), &QAction::triggered, &window,
                     [&window] { showVersion(window); });
}

}  // namespace corvinel::app
