/*
 * Builds the PathChooser that the dialogs use outside tests, answering its file and folder calls
 * with Qt's own file dialogs. Either call returns no value when the user cancels, which callers
 * treat as "keep the field as it was".
 */
#include "core/ui/path_chooser.h"

#include <QDir>
#include <QFileDialog>

namespace corvinel::core::ui {

namespace {

std::optional<QString> chooseFile(QWidget* parent, const QString& title, const QString& nameFilter,
                                  bool executablesOnly, const QString& start) {
    QFileDialog dialog(parent, title, start, nameFilter);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (executablesOnly) {
        // Only Qt's own dialog honours a filter on the executable bit.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        // AllDirs keeps folders listed whatever the other flags say, so the user can still walk
        // into them. NoDot hides only the "." entry.
        dialog.setFilter(QDir::AllDirs | QDir::Files | QDir::Executable | QDir::NoDot);
    }
    // A cancel and an accepted dialog with no selected file both count as no choice.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return dialog.selectedFiles().front();
}

std::optional<QString> chooseFolder(QWidget* parent, const QString& title, const QString& start) {
    const QString folder = QFileDialog::getExistingDirectory(parent, title, start);
    // getExistingDirectory gives an empty string on cancel, which is turned into no value here.
    return folder.isEmpty() ? std::nullopt : std::optional<QString>(folder);
}

}  // namespace

PathChooser systemPathChooser() {
    return {chooseFile, chooseFolder};
}

}  // namespace corvinel::core::ui
