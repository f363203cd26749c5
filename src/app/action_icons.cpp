#include "app/action_icons.h"

#include <QDir>
#include <QStandardPaths>

namespace corvinel::app {

namespace {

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

QIcon commandIcon(const core::CommandInfo& command) {
    const QString picture = QString::fromLatin1(command.picture);
    return picture.isEmpty() ? QIcon() : adwaitaIcon(picture);
}

}  // namespace corvinel::app
