/*
 * Writes a Help 2 collection as Shift_JIS XML: the collection file, the table of contents, the
 * keyword index, the named-URL index and the file list, then exports the pages. The indexes come
 * from one pass over the topic tree with forEach. The table of contents comes from walkTree, whose
 * second function closes each header node. The file list takes the tree's listed pages first, then
 * every publishable file below the project folder, leaving out a name already written in any
 * letter case. writeHelp2Files builds the keyword entries once for both indexes.
 */
#include "outputs/help2_collection.h"

#include <unordered_set>

#include "outputs/disk_names.h"
#include "outputs/markup_escape.h"
#include "outputs/output_file_names.h"
#include "outputs/page_export.h"
#include "outputs/tree_walk.h"
#include "pages/page_name.h"
#include "text/files.h"
#include "text/folder_listing.h"
#include "text/lines.h"
#include "text/sjis.h"
#include "text/stored_name.h"

namespace corvinel::outputs {

namespace fs = std::filesystem;

namespace {

// Every file here declares Shift_JIS, so names and titles go in as Shift_JIS bytes; disk names
// pass through appendPathText.
constexpr std::string_view kXmlDeclaration = "<?xml version=\"1.0\" encoding=\"shift_jis\"?>";
constexpr std::string_view kIndexDoctype =
    "<!DOCTYPE HelpIndex SYSTEM \"MS-Help://Hx/Resources/HelpIndex.DTD\">";

std::string pageOf(const core::TreeNode& node) {
    return pages::pageNameOf(node.item().FileName);
}

// A jump line, built in place: an index has one per topic and more.
void appendJump(std::string& out, std::string_view page) {
    out += "<Jump Url = \"";
    appendEscapedMarkup(out, page);
    out += "\" />\r\n";
}

void appendKeywordEntry(std::string& out, const core::TreeNode& node) {
    // A topic gets a keyword with a jump to its page. A header gets one only when it has children
    // or BookEdit, with its own page only under BookEdit, then one jump per direct child. A
    // BookEdit header with two children gives three jumps, its own page first.
    const core::TTopicItem& item = node.item();
    const bool hasEntry = item.Kind == core::kTopic ||
                          (item.Kind == core::kHeader && (node.hasChildren() || item.BookEdit));
    if (!hasEntry) {
        return;
    }
    out += "<Keyword Term = \"";
    appendEscapedMarkup(out, item.KeyWord);
    out += "\">\r\n";
    if (item.Kind == core::kTopic || item.BookEdit) {
        appendJump(out, pageOf(node));
    }
    if (item.Kind == core::kHeader) {
        for (std::size_t i = 0; i < node.childCount(); ++i) {
            appendJump(out, pageOf(*node.child(i)));
        }
    }
    text::appendLine(out, "</Keyword>");
}

std::string keywordEntries(const OutputProject& project) {
    std::string out;
    // About 100 bytes a node: a reserve only, never a limit.
    out.reserve(100 * project.tree.size());
    project.tree.forEach([&](const core::TreeNode& node) { appendKeywordEntry(out, node); });
    return out;
}

// The keyword index around its entries.
std::string keywordIndex(std::string_view entries) {
    std::string out;
    text::appendLine(out, kXmlDeclaration);
    text::appendLine(out, kIndexDoctype);
    // The name "K" is what the collection's !DefaultKeywordIndex moniker points at through
    // InitData.
    text::appendLine(out, "<HelpIndex Name = \"K\" DTDVersion = \"1.0\" Visible = \"Yes\"");
    text::appendLine(out, "\tLangId = \"1041\">");
    out += entries;
    text::appendLine(out, "</HelpIndex>");
    return out;
}

// The named-URL index: the default page, then the same entries again.
std::string namedUrlIndex(const OutputProject& project, std::string_view entries) {
    std::string out;
    text::appendLine(out, kXmlDeclaration);
    text::appendLine(out, kIndexDoctype);
    text::appendLine(out,
                     "<HelpIndex Name = \"NamedUrlIndex\" DTDVersion = \"1.0\" Visible = \"No\">");
    // The DefaultPage keyword is always written; it holds a jump only when the project has a
    // default page.
    text::appendLine(out, "\t<Keyword Term = \"DefaultPage\">");
    if (const auto page = project.defaultPage()) {
        out += "\t";
        appendJump(out, *page);
    }
    text::appendLine(out, "</Keyword>");
    out += entries;
    text::appendLine(out, "</HelpIndex>");
    return out;
}

bool isListedExtension(std::string_view fileName) {
    // Built once; extensions compare after lower-casing, so ".HTM" counts.
    static const std::unordered_set<std::string> extensions = {
        ".htm", ".html", ".jpg", ".gif", ".png", ".jpeg", ".bmp", ".ico", ".js", ".css", ".txt"};
    // The name is read in its Shift_JIS form, as project names are.
    const text::StoredName name(text::utf8ToSjisOrKeep(fileName));
    return extensions.count(name.lowerExtension()) != 0;
}

// A file with a listed extension, or a folder to walk: a link to a folder is
// not walked, as one to an ancestor would never end; a link to a file counts
// as the file.
bool isWalked(const text::FolderEntry& entry) {
    return entry.isFolder ? !entry.isLink : isListedExtension(entry.name);
}

// The file list: a line is added only when no line equal to it without
// regard to letter case is there yet. The lines differ only in their
// address, so comparing the addresses will do.
class FileList {
  public:
    FileList(std::string& out, std::size_t expected) : m_out(out) { m_seen.reserve(expected); }

    // The first spelling written wins: "Page.htm" after "page.htm" is dropped.
    void add(std::string_view address) {
        if (m_seen.find(address) != m_seen.end()) {
            return;
        }
        m_seen.emplace(address);
        m_out += "<File Url = \"";
        appendEscapedMarkup(m_out, address);
        m_out += "\" />\r\n";
    }

    // Every publishable file below folder, depth first, relative with "\".
    void addFolder(const fs::path& folder, const std::string& prefix) {
        // One buffer is reused for every entry; a subfolder gets its own copy with a backslash
        // added, so the loop may overwrite the buffer afterwards.
        std::string address;
        for (const text::FolderEntry& entry : text::listFolder(folder)) {
            if (!isWalked(entry)) {
                continue;
            }
            address.assign(prefix);
            appendPathText(address, entry.name);
            if (entry.isFolder) {
                addFolder(folder / entry.name, address + "\\");
            } else {
                add(address);
            }
        }
    }

  private:
    std::string& m_out;
    std::unordered_set<std::string, text::IgnoringCaseHash, text::IgnoringCaseEqual> m_seen;
};

}  // namespace

std::string hxcText(const OutputProject& project) {
    // Title and project name are escaped once. The TOC, index and include entries below join the
    // project name to the same suffixes writeHelp2Files names those files with. The named-URL
    // index keeps its fixed name in both places.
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
             "\t<CompilerOptions OutputFile = \"" + pn + kHelp2HelpSuffix + "\"",
             std::string("\t\tCreateFullTextIndex = \"Yes\""),
             std::string("\t\tCompileResult = \"Hxs\">"),
             "\t<IncludeFile File = \"" + pn + kHelp2IncludeSuffix + "\"/>",
             std::string("\t</CompilerOptions>"),
             "\t<TOCDef File = \"" + pn + kHelp2TocSuffix + "\"/>",
             "\t<KeywordIndexDef File = \"" + pn + kHelp2IndexSuffix + "\"/>",
             "\t<KeywordIndexDef File = \"" + std::string(kNamedUrlIndexFile) + "\"/>",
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
    out.reserve(70 * project.tree.size());
    text::appendLine(out, kXmlDeclaration);
    text::appendLine(out, "<!DOCTYPE HelpTOC SYSTEM \"MS-Help://Hx/Resources/HelpTOC.DTD\">");
    text::appendLine(out, "<HelpTOC DTDVersion = \"1.0\" LangId = \"1041\">");
    // The first function writes each node as it is reached and the second runs after its children.
    // A topic closes its own element, while a header's element stays open until the second
    // function closes it.
    walkTree(
        project.tree,
        [&](const core::TreeNode& node) {
            const core::TTopicItem& item = node.item();
            if (item.Kind != core::kTopic && item.Kind != core::kHeader) {
                return;
            }
            out += "<HelpTOCNode Title = \"";
            appendEscapedMarkup(out, item.Name);
            out += "\"";
            // Url only for a listed item, so an unlisted header is a title that just holds its
            // children.
            if (item.isListed()) {
                out += " Url = \"";
                appendEscapedMarkup(out, pageOf(node));
                out += "\"";
            }
            out += item.Kind == core::kTopic ? " />\r\n" : ">\r\n";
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
    return keywordIndex(keywordEntries(project));
}

std::string namedUrlIndexText(const OutputProject& project) {
    return namedUrlIndex(project, keywordEntries(project));
}

std::string hxfText(const OutputProject& project) {
    std::string out;
    out.reserve(60 * project.tree.size());
    text::appendLine(out, kXmlDeclaration);
    text::appendLine(out,
                     "<!DOCTYPE HelpFileList SYSTEM \"MS-Help://Hx/Resources/HelpFileList.DTD\">");
    text::appendLine(out, "<HelpFileList DTDVersion = \"1.0\">");
    // Room for about two names a node: the tree's pages and the files on disk.
    FileList files(out, 2 * project.tree.size());
    project.tree.forEach([&](const core::TreeNode& node) {
        if (node.item().isListed()) {
            files.add(pages::pageNameOf(node.item().FileName));
        }
    });
    // The project folder is walked from its top with no prefix; any page the tree already gave
    // that is found again there is skipped by add.
    files.addFolder(project.folder, "");
    text::appendLine(out, "</HelpFileList>");
    return out;
}

void writeHelp2Files(const fs::path& target, const OutputProject& project) {
    const fs::path stem = target / outputStem(project);
    // Built once for both index files; hxkText and namedUrlIndexText each build their own.
    const std::string entries = keywordEntries(project);
    // Each name is a fresh copy of stem with the suffix added to its last part, with no separator
    // between.
    text::writeDerivedFile(fs::path(stem).concat(kHelp2CollectionSuffix), hxcText(project));
    text::writeDerivedFile(fs::path(stem).concat(kHelp2TocSuffix), hxtText(project));
    text::writeDerivedFile(fs::path(stem).concat(kHelp2IndexSuffix), keywordIndex(entries));
    text::writeDerivedFile(target / kNamedUrlIndexFile, namedUrlIndex(project, entries));
    text::writeDerivedFile(fs::path(stem).concat(kHelp2IncludeSuffix), hxfText(project));
}

void writeHelp2Collection(const fs::path& target, const OutputProject& project) {
    // The collection files are written before exportPages writes the pages.
    writeHelp2Files(target, project);
    exportPages(target, project);
}

}  // namespace corvinel::outputs
