#include <unistd.h>

#include <QApplication>
#include <QIcon>
#include <string>
#include <vector>

#include "app/focus_return.h"
#include "app/main_window.h"
#include "app/qt_words.h"
#include "core/program_folder.h"
#include "core/start_arguments.h"
#include "help/ui/help_scheme.h"
#include "help/ui/help_viewers.h"
#include "pages/ui/theme_viewer_window.h"

int main(int argc, char* argv[]) {
    // The browser engine's sandbox cannot start for root (scripts/run on a
    // fresh machine runs as root): without this the editor would not open.
    if (::geteuid() == 0) {
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    }
    // The theme previews' browser panes share the window's graphics context.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // Before the browser engine starts: help pages are read through it.
    corvinel::help::ui::registerHelpScheme();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Corvinel"));
    corvinel::app::installQtWords(application);
    corvinel::app::returnFocusWhenWindowsClose(application);
    if (QIcon::themeName().isEmpty()) {
        QIcon::setThemeName(QStringLiteral("Adwaita"));
    }

    // The arguments as the file system spells them.
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) {
        arguments.emplace_back(argv[i]);
    }

    if (const auto help = corvinel::core::helpViewerArgument(arguments)) {
        return corvinel::help::ui::runHelpViewer(*help);
    }
    if (corvinel::core::wantsThemeViewer(arguments)) {
        const auto programFolder = corvinel::core::ProgramFolder::ofRunningProgram();
        corvinel::pages::ui::ThemeViewerWindow viewer(programFolder);
        viewer.show();
        return QApplication::exec();
    }
    corvinel::app::MainWindow window(corvinel::core::ProgramFolder::ofRunningProgram());
    window.show();
    window.openAfterShown(std::move(arguments));
    return QApplication::exec();
}
