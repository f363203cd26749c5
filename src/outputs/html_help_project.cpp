/*
 * Builds the HTML Help Workshop inputs from the project's tree. The contents sitemap walks the
 * tree with enter and leave callbacks, so each node with children opens and closes its own list.
 * The index sitemap and the alias lists take each node once, in forEach order. htmlHelpNames
 * gathers the names the project file lists: first the listed pages, once each, then the theme
 * folder's files, and it counts how many are pages. writeHtmlHelpFiles builds the alias lists once
 * and shares them between the project file's [ALIAS]/[MAP] sections and the .h file, so both carry
 * the same defines.
 */
#include "outputs/html_help_project.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "outputs/disk_names.h"
#include "outputs/markup_escape.h"
#include "outputs/output_file_names.h"
#include "outputs/page_export.h"
#include "outputs/tree_walk.h"
#include "pages/page_name.h"
#include "pages/theme_folder.h"
#include "text/contained_path.h"
#include "text/files.h"
#include "text/lines.h"

namespace corvinel::outputs {

namespace fs = std::filesystem;

namespace {

// A sitemap parameter line, built in place: a project writes tens of thousands.
void appendParam(std::string& out, std::string_view name, std::string_view value) {
    // Only the value is escaped; every call here passes a literal as the name.
    out += "<param name=\"";
    out += name;
    out += "\" value=\"";
    appendEscapedMarkup(out, value);
    out += "\">\r\n";
}

std::string pageOf(const core::TreeNode& node) {
    return pages::pageNameOf(node.item().FileName);
}

void appendSitemapHead(std::string& out, const OutputProject& project) {
    text::appendLine(out, "<html>");
    text::appendLine(out, "<head>");
    text::appendLine(out, "<title>" + escapeMarkup(project.settings.Title) + "</title>");
    text::appendLine(out, "</head>");
    text::appendLine(out, "<body>");
}

void appendSitemapTail(std::string& out) {
    text::appendLine(out, "</UL>");
    text::appendLine(out, "</body>");
    text::appendLine(out, "</html>");
}

void appendContentsEntry(std::string& out, const core::TreeNode& node) {
    const core::TTopicItem& item = node.item();
    text::appendLine(out, "<LI><OBJECT type=\"text/sitemap\">");
    appendParam(out, "Name", item.Name);
    if (item.Kind == core::kHeader || item.Kind == core::kTopic) {
        // The index is widened to 64 bits before adding 1, so the sum cannot overflow; ImageIndex
        // 0 is written as "1".
        appendParam(out, "ImageNumber", std::to_string(std::int64_t{item.ImageIndex} + 1));
        // An unlisted header or topic still appears, as a name with no page link.
        if (item.isListed()) {
            appendParam(out, "Local", pageOf(node));
        }
    }
    text::appendLine(out, "</object>");
    // This list is closed by hhcText's leave callback, which tests hasChildren the same way, so
    // opens and closes stay paired.
    if (node.hasChildren()) {
        text::appendLine(out, "<UL>");
    }
}

void appendIndexEntry(std::string& out, const core::TreeNode& node) {
    const core::TTopicItem& item = node.item();
    if (item.Kind == core::kTopic) {
        text::appendLine(out, "<LI><OBJECT type=\"text/sitemap\">");
        appendParam(out, "Name", item.KeyWord);
        appendParam(out, "Local", pageOf(node));
        text::appendLine(out, "</OBJECT>");
        return;
    }
    // A header enters the index only if it has children or BookEdit. Other kinds, and childless
    // plain headers, write nothing.
    if (item.Kind != core::kHeader || !(node.hasChildren() || item.BookEdit)) {
        return;
    }
    text::appendLine(out, "<LI><OBJECT type=\"text/sitemap\">");
    appendParam(out, "Name", item.KeyWord);
    if (item.BookEdit) {
        // The first Name is the keyword; each later Name/Local pair is one topic.
        if (node.hasChildren()) {
            appendParam(out, "Name", item.KeyWord);
        }
        appendParam(out, "Local", pageOf(node));
    }
    // Each direct child adds one Name/Local pair to the header's single object, so one keyword
    // lists every child topic. Deeper levels are not read here.
    for (std::size_t i = 0; i < node.childCount(); ++i) {
        const core::TreeNode& child = *node.child(i);
        appendParam(out, "Name", child.item().KeyWord);
        appendParam(out, "Local", pageOf(child));
    }
    text::appendLine(out, "</OBJECT>");
}

// The window syntax has no quoting: a '"' in the caption would end the field
// and shift every later one (the contents file would be lost), so it becomes "'".
std::string windowCaption(std::string title) {
    std::replace(title.begin(), title.end(), '"', '\'');
    return title;
}

std::string windowLine(const OutputProject& project, const HtmlHelpNames& names) {
    const core::ProjectSettings& s = project.settings;
    // With no default topic the field stays empty, but its commas remain so later fields keep
    // their positions.
    const std::string defaultField =
        names.defaultTopic ? "\"" + *names.defaultTopic + "\"" : std::string();
    // The rectangle is left, top, right, bottom, with the sums taken in 64 bits: X 10 and Width
    // 600 give a right edge of 610.
    return "defwnd=\"" + windowCaption(s.Title.bytes()) + "\",\"" + names.contentsFile + "\",\"" +
           names.indexFile + "\"," + defaultField + ",,,,,,0x21720," + std::to_string(s.NavWidth) +
           ",0x10180E,[" + std::to_string(s.X) + "," + std::to_string(s.Y) + "," +
           std::to_string(std::int64_t{s.X} + s.Width) + "," +
           std::to_string(std::int64_t{s.Y} + s.Height) + "],,0x0,,,,,0";
}

// Listed pages once each.
std::vector<std::string> listedPages(const OutputProject& project) {
    std::vector<std::string> pages;
    std::unordered_set<std::string> listed;
    // Pages are deduplicated by page name and kept in order of first appearance in the walk.
    listed.reserve(project.tree.size());
    project.tree.forEach([&](const core::TreeNode& node) {
        if (node.item().isListed()) {
            std::string page = pageOf(node);
            if (listed.insert(page).second) {
                pages.push_back(std::move(page));
            }
        }
    });
    return pages;
}

// The files of the project's theme folder, appended.
void appendThemeFiles(const OutputProject& project, std::vector<std::string>& files) {
    const fs::path themeFolder = pages::plainSubfolder(project.folder, project.settings.Theme);
    for (const std::string& file :
         sortedFileNames(text::ContainingFolder(project.folder), themeFolder)) {
        // Each theme file is listed as the theme name, a backslash, then the file name.
        files.push_back(project.settings.Theme.bytes() + "\\" + file);
    }
}

// The [ALIAS] lines and the "#define" lines, made in one walk: one pair for
// each listed node whose topic file is met the first time.
struct AliasLists {
    std::string aliases;
    std::string map;
};

AliasLists aliasLists(const OutputProject& project) {
    AliasLists lists;
    // The views point at FileName strings held in the tree, which outlives this call.
    // Deduplication here is by FileName, not by page name as in listedPages.
    std::unordered_set<std::string_view> met;
    met.reserve(project.tree.size());
    project.tree.forEach([&](const core::TreeNode& node) {
        const core::TTopicItem& item = node.item();
        if (!item.isListed() || !met.insert(item.FileName).second) {
            return;
        }
        text::appendLine(lists.aliases, item.Context.bytes() + "=" + pageOf(node));
        text::appendLine(lists.map,
                         "#define " + item.Context.bytes() + " " + item.ContextNumber.bytes());
    });
    return lists;
}

}  // namespace

std::string hhcText(const OutputProject& project) {
    std::string out;
    // The size is only an estimate per node; the string grows past it if needed.
    out.reserve(180 * project.tree.size());
    appendSitemapHead(out, project);
    text::appendLine(out, "<OBJECT type=\"text/site properties\">");
    text::appendLine(out, "<param name=\"ImageType\" value=\"Folder\">");
    text::appendLine(out, "<param name=\"Window Styles\" value=\"0x800027\">");
    text::appendLine(out, "</OBJECT>");
    // This outer list is closed by the "</UL>" in appendSitemapTail.
    text::appendLine(out, "<UL>");
    walkTree(
        project.tree, [&](const core::TreeNode& node) { appendContentsEntry(out, node); },
        [&](const core::TreeNode& node) {
            if (node.hasChildren()) {
                text::appendLine(out, "</UL>");
            }
        });
    appendSitemapTail(out);
    return out;
}

std::string hhkText(const OutputProject& project) {
    std::string out;
    out.reserve(220 * project.tree.size());
    appendSitemapHead(out, project);
    // The outer list is closed by appendSitemapTail, as in the contents file.
    text::appendLine(out, "<UL>");
    project.tree.forEach([&](const core::TreeNode& node) { appendIndexEntry(out, node); });
    appendSitemapTail(out);
    return out;
}

std::string contextMapText(const OutputProject& project) {
    // Both lists are built and only the defines are kept.
    return aliasLists(project).map;
}

HtmlHelpNames htmlHelpNames(const OutputProject& project) {
    const std::string& pn = project.name;
    // pageCount starts at 0 and is set just below, before the theme files are added.
    HtmlHelpNames names{pn + kHtmlHelpProjectSuffix,
                        pn + kContentsSuffix,
                        pn + kIndexSuffix,
                        pn + kCompiledHelpSuffix,
                        project.defaultPage(),
                        listedPages(project),
                        0};
    // This must come before appendThemeFiles, so the count covers only listed pages.
    names.pageCount = names.files.size();
    appendThemeFiles(project, names.files);
    return names;
}

namespace {

std::string hhpWithAliases(const OutputProject& project, const HtmlHelpNames& names,
                           const fs::path& errorLogFile, const AliasLists& lists) {
    std::string out;
    out.reserve(50 * project.tree.size());
    for (const std::string& line : {
             std::string("[OPTIONS]"),
             std::string("Auto Index=Yes"),
             std::string("Binary Index=Yes"),
             "Compiled file=" + names.compiledFile,
             "Contents file=" + names.contentsFile,
             "Index file=" + names.indexFile,
             std::string("Default Font=MS UI Gothic,10,128"),
             std::string("Default Window=defwnd"),
             std::string("Display compile progress=Yes"),
         }) {
        text::appendLine(out, line);
    }
    // The line is left out when there is no default page.
    if (names.defaultTopic) {
        text::appendLine(out, "Default topic=" + *names.defaultTopic);
    }
    text::appendLine(out, "Error log file=" + pathText(errorLogFile.string()));
    text::appendLine(out, "Flat=No");
    text::appendLine(out, "Full-text search=Yes");
    text::appendLine(out, "Language=0x0411 Japanese");
    // The title is written unescaped here, unlike in the sitemaps.
    text::appendLine(out, "Title=" + project.settings.Title.bytes());
    text::appendLine(out, "");
    text::appendLine(out, "[WINDOWS]");
    text::appendLine(out, windowLine(project, names));
    text::appendLine(out, "");
    text::appendLine(out, "[FILES]");
    for (const std::string& file : names.files) {
        text::appendLine(out, file);
    }
    text::appendLine(out, "");
    text::appendLine(out, "[ALIAS]");
    // Each alias already ends with its own line break from appendLine.
    out += lists.aliases;
    text::appendLine(out, "");
    text::appendLine(out, "[MAP]");
    out += lists.map;
    return out;
}

}  // namespace

std::string hhpText(const OutputProject& project, const fs::path& errorLogFile) {
    // Each call recomputes the names and the alias lists.
    return hhpWithAliases(project, htmlHelpNames(project), errorLogFile, aliasLists(project));
}

HtmlHelpNames writeHtmlHelpFiles(const fs::path& target, const OutputProject& project) {
    const fs::path stem = target / outputStem(project);
    // Built once and used for both the project file and the .h file, so their defines match.
    const AliasLists lists = aliasLists(project);
    HtmlHelpNames names = htmlHelpNames(project);
    // Files are written in the order contents, index, project file, header; a throw stops the
    // later writes.
    text::writeDerivedFile(fs::path(stem).concat(kContentsSuffix), hhcText(project));
    text::writeDerivedFile(fs::path(stem).concat(kIndexSuffix), hhkText(project));
    text::writeDerivedFile(
        fs::path(stem).concat(kHtmlHelpProjectSuffix),
        hhpWithAliases(project, names, fs::path(stem).concat(kCompilerLogSuffix), lists));
    text::writeDerivedFile(fs::path(stem).concat(kContextMapSuffix), lists.map);
    return names;
}

HtmlHelpNames writeHtmlHelpProject(const fs::path& target, const OutputProject& project) {
    HtmlHelpNames names = writeHtmlHelpFiles(target, project);
    // The pages are exported only after all four project files are written.
    exportPages(target, project);
    return names;
}

}  // namespace corvinel::outputs
