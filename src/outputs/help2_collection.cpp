#include "outputs/help2_collection.h"

#include <unordered_set>

#include "outputs/markup_escape.h"
#include "outputs/page_export.h"
#include "outputs/project_files.h"
#include "outputs/tree_walk.h"
#include "pages/page_name.h"
#include "text/files.h"
#include "text/lines.h"
#include "text/sjis.h"

namespace corvinel::outputs {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kXmlDeclaration = "<?xml version=\"1.0\" encoding=\"shift_jis\"?>";
constexpr std::string_view kIndexDoctype =
    "<!DOCTYPE HelpIndex SYSTEM \"MS-Help://Hx/Resources/HelpIndex.DTD\">";

std::string pageOf(const core::TreeNode& node) {
    return escapeMarkup(pages::pageNameOf(node.item().FileName));
}

std::string jump(std::string_view page) {
    return "<Jump Url = \"" + std::string(page) + "\" />";
}

void appendKeywordEntry(std::string& out, const core::TreeNode& node) {
    const core::TTopicItem& item = node.item();
    const std::string term = "<Keyword Term = \"" + escapeMarkup(item.KeyWord) + "\">";
    if (item.Kind == core::kTopic) {
        text::appendLine(out, term);
        text::appendLine(out, jump(pageOf(node)));
        text::appendLine(out, "</Keyword>");
        return;
    }
    if (item.Kind != core::kHeader || !(node.hasChildren() || item.BookEdit)) {
        return;
    }
    text::appendLine(out, term);
    if (item.BookEdit) {
        text::appendLine(out, jump(pageOf(node)));
    }
    for (std::size_t i = 0; i < node.childCount(); ++i) {
        text::appendLine(out, jump(pageOf(*node.child(i))));
    }
    text::appendLine(out, "</Keyword>");
}

void appendKeywordEntries(std::string& out, const OutputProject& project) {
    project.tree.forEach([&](const core::TreeNode& node) { appendKeywordEntry(out, node); });
}

bool isListedExtension(const fs::path& file) {
    static const std::unordered_set<std::string> extensions = {
        ".htm", ".html", ".jpg", ".gif", ".png", ".jpeg", ".bmp", ".ico", ".js", ".css", ".txt"};
    return extensions.count(lowerExtension(file)) != 0;
}

// The file list: a line is added only when no line equal to it without
// regard to letter case is there yet.
class FileList {
  public:
    void add(std::string_view url) {
        const std::string line = "<File Url = \"" + escapeMarkup(url) + "\" />";
        if (m_seen.insert(text::toLowerAscii(line)).second) {
            text::appendLine(m_text, line);
        }
    }
    // Every publishable file below folder, depth first, relative with "\".
    void addFolder(const fs::path& folder, const std::string& prefix) {
        for (const fs::directory_entry& entry : sortedEntries(folder)) {
            const std::string name = prefix + pathText(entry.path().filename());
            std::error_code error;
            if (entry.is_directory(error)) {
                addFolder(entry.path(), name + "\\");
            } else if (isListedExtension(entry.path())) {
                add(name);
            }
        }
    }
    const std::string& text() const noexcept { return m_text; }

  private:
    std::string m_text;
    std::unordered_set<std::string> m_seen;
};

}  // namespace

std::string hxcText(const OutputProject& project) {
    const std::string title = escapeMarkup(project.settings.Title);
    const std::string pn = escapeMarkup(project.name);
    std::string out;
    for (const std::string& line : {
             std::string(kXmlDeclaration),
             std::string("<!DOCTYPE HelpCollection SYSTEM "
                         "\"MS-Help://Hx/Resources/HelpCollection.DTD\">"),
             std::string("<HelpCollection DTDVersion = \"1.0\""),
             std::string("\t\tLangId = \"1041\""),
             "\t\tTitle = \"" + title + "\"",
             std::string("\t\tFont = \"MS UI Gothic,10,128\">"),
             "\t<CompilerOptions OutputFile = \"" + pn + ".HxS\"",
             std::string("\t\tCreateFullTextIndex = \"Yes\""),
             std::string("\t\tCompileResult = \"Hxs\">"),
             "\t<IncludeFile File = \"" + pn + ".HxF\"/>",
             std::string("\t</CompilerOptions>"),
             "\t<TOCDef File = \"" + pn + ".HxT\"/>",
             "\t<KeywordIndexDef File = \"" + pn + ".HxK\"/>",
             std::string("\t<KeywordIndexDef File = \"NamedURLIndex.HxK\"/>"),
             std::string("\t<ItemMoniker Name = \"!DefaultTOC\""),
             std::string("\t\tProgId = \"HxDs.HxHierarchy\""),
             "\t\tInitData = \"" + title + "\"/>",
             std::string("\t<ItemMoniker Name = \"!DefaultFullTextSearch\""),
             std::string("\t\tProgId = \"HxDs.HxFullTextSearch\""),
             std::string("\t\tInitData = \"AnyString\"/>"),
             std::string("\t<ItemMoniker Name = \"!DefaultKeywordIndex\""),
             std::string("\t\tProgId = \"HxDs.HxIndex\""),
             std::string("\t\tInitData = \"K\"/>"),
             std::string("\t<ItemMoniker Name = \"!NamedURLIndex_index\""),
             std::string("\t\tProgId = \"HxDs.HxIndex\""),
             std::string("\t\tInitData = \"NamedURLIndex\"/>"),
             std::string("\t<ItemMoniker Name = \"!DefaultContextWindowIndex\""),
             std::string("\t\tProgId = \"HxDs.HxIndex\""),
             std::string("\t\tInitData = \"F\"/>"),
             std::string("\t<ItemMoniker Name = \"!DefaultNamedUrlIndex\""),
             std::string("\t\tProgId = \"HxDs.HxIndex\""),
             std::string("\t\tInitData = \"NamedUrlIndex\"/>"),
             std::string("</HelpCollection>"),
         }) {
        text::appendLine(out, line);
    }
    return out;
}

std::string hxtText(const OutputProject& project) {
    std::string out;
    text::appendLine(out, kXmlDeclaration);
    text::appendLine(out, "<!DOCTYPE HelpTOC SYSTEM \"MS-Help://Hx/Resources/HelpTOC.DTD\">");
    text::appendLine(out, "<HelpTOC DTDVersion = \"1.0\" LangId = \"1041\">");
    walkTree(
        project.tree,
        [&](const core::TreeNode& node) {
            const core::TTopicItem& item = node.item();
            const std::string open = "<HelpTOCNode Title = \"" + escapeMarkup(item.Name) + "\"";
            if (item.Kind == core::kTopic) {
                text::appendLine(out, open + " Url = \"" + pageOf(node) + "\" />");
            } else if (item.Kind == core::kHeader) {
                text::appendLine(
                    out, item.BookEdit ? open + " Url = \"" + pageOf(node) + "\">" : open + ">");
            }
        },
        [&](const core::TreeNode& node) {
            if (node.item().Kind == core::kHeader) {
                text::appendLine(out, "</HelpTOCNode>");
            }
        });
    text::appendLine(out, "</HelpTOC>");
    return out;
}

std::string hxkText(const OutputProject& project) {
    std::string out;
    text::appendLine(out, kXmlDeclaration);
    text::appendLine(out, kIndexDoctype);
    text::appendLine(out, "<HelpIndex Name = \"K\" DTDVersion = \"1.0\" Visible = \"Yes\"");
    text::appendLine(out, "\tLangId = \"1041\">");
    appendKeywordEntries(out, project);
    text::appendLine(out, "</HelpIndex>");
    return out;
}

std::string namedUrlIndexText(const OutputProject& project) {
    std::string out;
    text::appendLine(out, kXmlDeclaration);
    text::appendLine(out, kIndexDoctype);
    text::appendLine(out,
                     "<HelpIndex Name = \"NamedUrlIndex\" DTDVersion = \"1.0\" Visible = \"No\">");
    text::appendLine(out, "\t<Keyword Term = \"DefaultPage\">");
    if (const auto page = project.defaultPage()) {
        text::appendLine(out, "\t" + jump(escapeMarkup(*page)));
    }
    text::appendLine(out, "</Keyword>");
    appendKeywordEntries(out, project);
    text::appendLine(out, "</HelpIndex>");
    return out;
}

std::string hxfText(const OutputProject& project) {
    FileList files;
    project.tree.forEach([&](const core::TreeNode& node) {
        if (node.item().isListed()) {
            files.add(pages::pageNameOf(node.item().FileName));
        }
    });
    files.addFolder(project.folder, "");
    std::string out;
    text::appendLine(out, kXmlDeclaration);
    text::appendLine(out,
                     "<!DOCTYPE HelpFileList SYSTEM \"MS-Help://Hx/Resources/HelpFileList.DTD\">");
    text::appendLine(out, "<HelpFileList DTDVersion = \"1.0\">");
    out += files.text();
    text::appendLine(out, "</HelpFileList>");
    return out;
}

void writeHelp2Collection(const fs::path& target, const OutputProject& project) {
    const fs::path stem = target / outputStem(project);
    text::writeFileAtomic(fs::path(stem).concat(".HxC"), hxcText(project));
    text::writeFileAtomic(fs::path(stem).concat(".HxT"), hxtText(project));
    text::writeFileAtomic(fs::path(stem).concat(".HxK"), hxkText(project));
    text::writeFileAtomic(target / kNamedUrlIndexFile, namedUrlIndexText(project));
    text::writeFileAtomic(fs::path(stem).concat(".HxF"), hxfText(project));
    exportPages(target, project);
}

}  // namespace corvinel::outputs
