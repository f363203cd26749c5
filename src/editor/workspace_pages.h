#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "pages/template_values.h"

namespace corvinel::editor {

// The page the edit pane loads: the body's lines between a fixed head, which
// names Shift_JIS, and tail; CR LF after every line. Nothing else is added.
std::string editSkeletonPage(std::string_view body);

// The preview: the theme folder's header.htm, the body's lines and its
// footer.htm, every marker expanded for subject. Unlike the built pages, a
// missing template is an error here (text::FileError naming it).
std::string previewPage(const std::filesystem::path& themeFolder, std::string_view body,
                        const pages::TemplateValues& values, const pages::PageSubject& subject);

}  // namespace corvinel::editor
