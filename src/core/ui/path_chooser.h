#pragma once

#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace corvinel::core::ui {

// The file and folder pickers the settings dialogs open, behind one value so
// tests answer them without modal loops. None: cancelled.
struct PathChooser {
    // executablesOnly lists only files that can run (the Linux form of an
    // ".exe" filter); nameFilter narrows the names further.
    std::function<std::optional<QString>(QWidget* parent, const QString& title,
                                         const QString& nameFilter, bool executablesOnly,
                                         const QString& start)>
        file;
    std::function<std::optional<QString>(QWidget* parent, const QString& title,
                                         const QString& start)>
        folder;
};

// Qt's own file and folder dialogs.
PathChooser systemPathChooser();

}  // namespace corvinel::core::ui
