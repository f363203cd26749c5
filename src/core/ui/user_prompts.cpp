/*
 * Implements the prompts interface with Qt's modal message boxes and file dialogs, each parented
 * to the window given at construction and titled with the application name. showFailure lives in
 * the base class and goes through the virtual showError, so a test double receives failures too.
 * The file and folder pickers turn the empty string that Qt returns on cancel into an empty
 * optional.
 */
#include "core/ui/user_prompts.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

namespace corvinel::core::ui {

void UserPrompts::showFailure(const std::exception& error) {
    // Every failure's text is UTF-8.
    showError(QString::fromStdString(error.what()));
}

Answer DialogPrompts::askYesNoCancel(const QString& text) {
    switch (QMessageBox::warning(&m_parent, QApplication::applicationName(), text,
                                 QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
        case QMessageBox::Yes:
            return Answer::Yes;
        case QMessageBox::No:
            return Answer::No;
        // Any other result, such as closing the box, counts as Cancel.
        default:
            return Answer::Cancel;
    }
}

bool DialogPrompts::askYesNo(const QString& text) {
    // Anything but Yes, closing the box included, reads as No.
    return QMessageBox::warning(&m_parent, QApplication::applicationName(), text,
                                QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

void DialogPrompts::showError(const QString& text) {
    QMessageBox::critical(&m_parent, QApplication::applicationName(), text);
}

void DialogPrompts::showMessage(const QString& text) {
    QMessageBox::information(&m_parent, QApplication::applicationName(), text);
}

void DialogPrompts::showWarning(const QString& text) {
    QMessageBox::warning(&m_parent, QApplication::applicationName(), text);
}

bool DialogPrompts::askOkCancel(const QString& text) {
    // Only an explicit OK gives true; closing the box counts as Cancel.
    return QMessageBox::information(&m_parent, QApplication::applicationName(), text,
                                    QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
}

std::optional<QString> DialogPrompts::chooseProjectFile() {
    // An empty caption leaves the file dialog's own default title.
    return chosenFile(QString(), QStringLiteral("Corvinelプロジェクト(*.cprj)"));
}

std::optional<QString> DialogPrompts::chooseHelpToImport() {
    return chosenFile(QStringLiteral("取り込むヘルプを選択してください"),
                      QStringLiteral("HTML Help (*.hhp *.chm);;"
                                     "HTML Help Workshop プロジェクト (*.hhp);;"
                                     "コンパイル済みヘルプ (*.chm)"));
}

std::optional<QString> DialogPrompts::chosenFile(const QString& caption, const QString& filter) {
    const QString file = QFileDialog::getOpenFileName(&m_parent, caption, QString(), filter);
    if (file.isEmpty()) {
        return std::nullopt;
    }
    return file;
}

std::optional<QString> DialogPrompts::chooseFolder(const QString& prompt) {
    // The prompt stands where the picker shows a caption.
    const QString folder = QFileDialog::getExistingDirectory(&m_parent, prompt);
    if (folder.isEmpty()) {
        return std::nullopt;
    }
    return folder;
}

}  // namespace corvinel::core::ui
