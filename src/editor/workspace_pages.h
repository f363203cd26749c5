#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "pages/template_values.h"

namespace corvinel::editor {

// The page the edit pane loads: the body's lines between a fixed head, which
// names Shift_JIS, and tail; CR LF after every line. Nothing else is added.
std::string editSkeletonPage(std::string_view body);

// The body the edit pane holds, as lines: the engine keeps the skeleton's
// line break after "<body>" and moves those after the body's end into it;
// dropped, a body read back after an edit does not grow at each save.
std::string editPaneBody(std::string_view bodyHtml);

// Writes a temporary page of the workspace, to be deleted once loaded: into
// the project folder, where the body's relative addresses resolve; when the
// user cannot write there (a CD, another user's project) into the scratch
// folder with a <base> at the project folder, so the project can still be
// read. Throws text::FileError.
std::filesystem::path createTempPage(const std::filesystem::path& projectFolder,
                                     const std::filesystem::path& scratchFolder,
                                     std::string_view page);

// The preview: the theme folder's header.htm, the body's lines and its
// footer.htm, every marker expanded for subject. Unlike the built pages, a
// missing template is an error here (text::FileError naming it).
std::string previewPage(const std::filesystem::path& themeFolder, std::string_view body,
                        const pages::TemplateValues& values, const pages::PageSubject& subject);

}  // namespace corvinel::editor
