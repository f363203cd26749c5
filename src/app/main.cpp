#include <QApplication>
#include <QIcon>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "app/qt_words.h"
#include "app/theme_viewer_window.h"
#include "core/program_folder.h"
#include "core/start_arguments.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Corvinel"));
    corvinel::app::installQtWords(application);
    if (QIcon::themeName().isEmpty()) {
        QIcon::setThemeName(QStringLiteral("Adwaita"));
    }

    // The arguments as the file system spells them.
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) {
        arguments.emplace_back(argv[i]);
    }

    if (corvinel::core::wantsThemeViewer(arguments)) {
        corvinel::app::ThemeViewerWindow viewer;
        viewer.show();
        return QApplication::exec();
    }
    corvinel::app::MainWindow window(corvinel::core::ProgramFolder::ofRunningProgram());
    window.show();
    window.openAfterShown(std::move(arguments));
    return QApplication::exec();
}
