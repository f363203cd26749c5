#include "app/action_icons.h"

#include <QDir>
#include <QStandardPaths>
#include <array>
#include <utility>

namespace corvinel::app {

namespace {

// Freedesktop icon names.
constexpr std::array<std::pair<std::string_view, const char*>, 54> kIconNames = {{
    {"aacNewProject", "document-new"},
    {"aacOpenProject", "document-open"},
    {"aacSaveProject", "document-save"},
    {"aacExport", "document-send"},
    {"aacExit", "application-exit"},
    {"aacNewTopic", "document-new"},
    {"aacNewHeader", "folder-new"},
    {"aacDelTopic", "edit-delete"},
    {"aaEditTopic", "document-edit"},
    {"aaUp", "go-up"},
    {"aaDown", "go-down"},
    {"aaRight", "go-next"},
    {"aaLeft", "go-previous"},
    {"aaSettingProject", "document-properties"},
    {"aacUndo", "edit-undo"},
    {"aacRedo", "edit-redo"},
    {"aacCopy", "edit-copy"},
    {"aacCut", "edit-cut"},
    {"aacPaste", "edit-paste"},
    {"aacDelete", "edit-clear"},
    {"aacSelectAll", "edit-select-all"},
    {"aacFind", "edit-find"},
    {"aacFindNext", "go-down"},
    {"aacRep", "edit-find-replace"},
    {"aaLink", "insert-link"},
    {"aaImage", "insert-image"},
    {"aaBookMark", "bookmark-new"},
    {"aaLine", "list-remove"},
    {"aacInsertTable", "view-grid"},
    {"aaEditFont", "font-select"},
    {"aaList", "view-list-bullet"},
    {"aaNumList", "view-list-ordered"},
    {"aaCustomTag", "insert-object"},
    {"aaDeleteFormat", "format-text-plaintext"},
    {"aaBold", "format-text-bold"},
    {"aaItalic", "format-text-italic"},
    {"aaUnderLine", "format-text-underline"},
    {"aaStrikOut", "format-text-strikethrough"},
    {"aaLeftYose", "format-justify-left"},
    {"aaCenterYose", "format-justify-center"},
    {"aaRightYose", "format-justify-right"},
    {"aaIndent", "format-indent-more"},
    {"aaUnIndent", "format-indent-less"},
    {"aacCapture", "camera-photo"},
    {"aacSourceEdit", "text-x-generic"},
    {"aaContextIDMap", "view-list"},
    {"aacHTMLHelpAPI", "applications-engineering"},
    {"aacUserTool", "applications-utilities"},
    {"aacOption", "preferences-system"},
    {"aacCompile", "system-run"},
    {"aacRun", "media-playback-start"},
    {"aacHelp", "help-browser"},
    {"aacWeb", "go-home"},
    {"aacVarInfo", "help-about"},
}};

QIcon adwaitaIcon(const QString& name) {
    // Adwaita ships action icons only as "-symbolic" SVGs and their PNG
    // renderings ("name-symbolic.symbolic.png"); Qt without its SVG plugin
    // reads only the PNGs, which the theme lookup does not find by name.
    const QString symbolic = name + QStringLiteral("-symbolic");
    QIcon icon = QIcon::fromTheme(symbolic);
    if (!icon.isNull()) {
        return icon;
    }
    const QString file = symbolic + QStringLiteral(".symbolic.png");
    for (const QString& data :
         QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
        for (const char* size : {"16x16", "24x24", "32x32", "48x48"}) {
            const QDir sizeFolder(data + QStringLiteral("/icons/Adwaita/") + QLatin1String(size));
            for (const QString& context : sizeFolder.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
                const QString path = sizeFolder.filePath(context + QLatin1Char('/') + file);
                if (QFile::exists(path)) {
                    icon.addFile(path);
                }
            }
        }
        if (!icon.isNull()) {
            break;
        }
    }
    return icon;
}

}  // namespace

QIcon commandIcon(std::string_view commandName) {
    for (const auto& [command, icon] : kIconNames) {
        if (command == commandName) {
            return adwaitaIcon(QString::fromLatin1(icon));
        }
    }
    return {};
}

}  // namespace corvinel::app
