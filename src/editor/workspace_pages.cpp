/*
 * Builds the text of the pages the workspace loads: the edit pane's skeleton around a body, the
 * body taken back from the pane, temporary page files and the theme-based preview. Line output for
 * bodies and templates goes through text::appendLine and appendLines.
 */
#include "editor/workspace_pages.h"

#include "pages/page_composer.h"
#include "pages/scratch_page.h"
#include "pages/theme_folder.h"
#include "text/files.h"
#include "text/temp_files.h"
#include "text/lines.h"

namespace corvinel::editor {

namespace {

// Each head line is written as its own line before the body, and the tail lines after it.
constexpr std::string_view kSkeletonHead[] = {
    "<html>", "<head>",
    R"(<meta http-equiv="Content-Type" content="text/html; charset=Shift_JIS">)", "</head>",
    "<body>"};
constexpr std::string_view kSkeletonTail[] = {"</body>", "</html>"};

// The template is read whole and passed through appendLines like a body, with no fallback when
// reading fails.
std::string requiredTemplate(const std::filesystem::path& file) {
    std::string lines;
    text::appendLines(lines, text::readFile(file));
    return lines;
}

}  // namespace

std::string editSkeletonPage(std::string_view body) {
    std::string page;
    // The 160 bytes only leave room for the fixed lines; the string still grows as needed.
    page.reserve(body.size() + 160);
    for (const std::string_view line : kSkeletonHead) {
        text::appendLine(page, line);
    }
    text::appendLines(page, body);
    for (const std::string_view line : kSkeletonTail) {
        text::appendLine(page, line);
    }
    return page;
}

std::string editPaneBody(std::string_view bodyHtml) {
    constexpr std::string_view kLineBreaks = "\r\n";
    // Exactly one leading line break is removed: "\r\n", a lone "\n" or a lone "\r". For example,
    // "\n\n<p>" keeps its second "\n".
    if (bodyHtml.starts_with("\r\n")) {
        bodyHtml.remove_prefix(2);
    } else if (bodyHtml.starts_with('\n') || bodyHtml.starts_with('\r')) {
        bodyHtml.remove_prefix(1);
    }
    // Every trailing CR and LF goes: "<p>x</p>\r\n\r\n" ends at "</p>". A body that is empty or
    // made only of line breaks gives the empty string.
    const std::size_t end = bodyHtml.find_last_not_of(kLineBreaks);
    std::string lines;
    if (end != std::string_view::npos) {
        text::appendLines(lines, bodyHtml.substr(0, end + 1));
    }
    return lines;
}

std::filesystem::path createTempPage(const std::filesystem::path& projectFolder,
                                     const std::filesystem::path& scratchFolder,
                                     std::string_view page) {
    constexpr std::string_view kExtension = ".htm";
    // The project folder is tried first. Only the scratch copy gets a base folder added.
    if (text::canWriteInto(projectFolder)) {
        return text::createTempFile(projectFolder, kExtension, page);
    }
    text::createFolders(scratchFolder);
    return text::createTempFile(scratchFolder, kExtension,
                                pages::withBaseFolder(page, projectFolder));
}

std::string previewPage(const std::filesystem::path& themeFolder, std::string_view body,
                        const pages::TemplateValues& values, const pages::PageSubject& subject) {
    // Both templates are read before composing, header first, so a failure in either one stops the
    // preview.
    const pages::ThemeTemplates templates{requiredTemplate(themeFolder / pages::kHeaderFile),
                                          requiredTemplate(themeFolder / pages::kFooterFile)};
    return pages::composePage(templates, body, values, subject);
}

}  // namespace corvinel::editor
