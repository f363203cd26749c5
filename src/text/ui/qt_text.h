#pragma once

#include <QString>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "text/sjis_text.h"

namespace corvinel::text::ui {

// The bridge between the logic layer's text and Qt's: stored text is
// Shift_JIS bytes, paths are the file system's bytes.
QString fromSjis(std::string_view sjis);
// Typed text as Shift_JIS; none when a character has no Shift_JIS form.
std::optional<SjisText> toSjis(const QString& text);
QString fromPath(const std::filesystem::path& path);
std::filesystem::path toPath(const QString& file);

}  // namespace corvinel::text::ui
