/*
 * Converts between the logic layer's Shift_JIS text and file system paths on one side and Qt's
 * QString on the other. Text goes through UTF-8, and paths go through QFile::encodeName and
 * QFile::decodeName.
 */
#include "text/ui/qt_text.h"

#include <QByteArray>
#include <QFile>

#include "text/sjis.h"

namespace corvinel::text::ui {

QString fromSjis(std::string_view sjis) {
    return QString::fromStdString(sjisToUtf8(sjis));
}

std::optional<SjisText> toSjis(const QString& text) {
    return SjisText::fromUtf8(text.toStdString());
}

QString fromPath(const std::filesystem::path& path) {
    return QFile::decodeName(QByteArray::fromStdString(path.string()));
}

std::filesystem::path toPath(const QString& file) {
    return std::filesystem::path(QFile::encodeName(file).toStdString());
}

}  // namespace corvinel::text::ui
