/*
 * Builds finished pages from a theme's header and footer and a topic body. readThemeTemplates
 * loads both templates once. composePage joins them around each body and then expands the markers
 * through TemplateValues.
 */
#include "pages/page_composer.h"

#include "pages/theme_folder.h"
#include "text/contained_path.h"
#include "text/files.h"
#include "text/lines.h"

namespace corvinel::pages {

namespace {

std::string readTemplate(const text::ContainingFolder& bounds, const std::filesystem::path& file) {
    // resolve runs only for its check, which throws when a link leads outside bounds; the resolved
    // path itself is not used.
    static_cast<void>(bounds.resolve(file));
    std::error_code error;
    if (!std::filesystem::exists(file, error)) {
        return {};
    }
    std::string lines;
    text::appendLines(lines, text::readFile(file));
    return lines;
}

}  // namespace

ThemeTemplates readThemeTemplates(const std::filesystem::path& themeFolder) {
    // A theme folder lies in a project folder or the theme library.
    const text::ContainingFolder bounds(themeFolder.parent_path());
    return {readTemplate(bounds, themeFolder / kHeaderFile),
            readTemplate(bounds, themeFolder / kFooterFile)};
}

std::string joinPage(const ThemeTemplates& templates, std::string_view body) {
    std::string page;
    // The 2 leave room for a CR LF ending a body whose last line has none.
    page.reserve(templates.header.size() + body.size() + templates.footer.size() + 2);
    page += templates.header;
    text::appendLines(page, body);
    page += templates.footer;
    return page;
}

std::string composePage(const ThemeTemplates& templates, std::string_view body,
                        const TemplateValues& values, const PageSubject& subject) {
    // Markers are expanded after joining, so markers in the templates and in the body are all
    // expanded.
    return values.expand(joinPage(templates, body), subject);
}

}  // namespace corvinel::pages
