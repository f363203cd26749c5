/*
 * Produces the four JavaHelp files as Shift_JIS XML text. The help set names the map, contents and
 * index files made from the project stem; the other three files are built from the tree. The map
 * ties each context ID to its page and adds a "top" entry for the default page. The contents walk
 * nests header items with enter and leave callbacks. The index takes nodes in forEach order and
 * groups a header's direct children under it.
 */
#include "outputs/javahelp_set.h"

#include "outputs/disk_names.h"
#include "outputs/markup_escape.h"
#include "outputs/output_file_names.h"
#include "outputs/page_export.h"
#include "outputs/tree_walk.h"
#include "pages/page_name.h"
#include "text/files.h"
#include "text/lines.h"
#include "text/sjis.h"

namespace corvinel::outputs {

namespace fs = std::filesystem;

namespace {

// The document type lines with the public and system identifiers that the
// JavaHelp library recognises; an unknown public identifier makes it refuse
// or silently empty the file.
void appendProlog(std::string& out, std::string_view root, std::string_view publicId,
                  std::string_view systemId) {
    // The declared encoding matches the Shift_JIS bytes the texts are stored in.
    text::appendLine(out, "<?xml version='1.0' encoding='Shift-JIS' ?>");
    text::appendLine(out, "<!DOCTYPE " + std::string(root));
    text::appendLine(out, "  PUBLIC \"" + std::string(publicId) + "\"");
    text::appendLine(out, "         \"" + std::string(systemId) + "\">");
}

// An item line built in place (there are tens of thousands): indent, the
// element labelled with the node's keyword, its target when asked, the end.
void appendItem(std::string& out, std::string_view indent, std::string_view element,
                const core::TreeNode& node, bool withTarget, std::string_view end) {
    out += indent;
    out += "<";
    out += element;
    out += " text=\"";
    appendEscapedMarkup(out, node.item().KeyWord);
    out += "\"";
    // Without a target the item carries only its label.
    if (withTarget) {
        out += " target=\"";
        appendEscapedMarkup(out, node.item().Context);
        out += "\"";
    }
    // "/>" closes a leaf item; ">" leaves the item open, and the caller writes its closing tag.
    out += end;
    out += "\r\n";
}

void appendIndexTarget(std::string& out, const core::TreeNode& node) {
    appendItem(out, "  ", "indexitem", node, true, "/>");
}

void appendMapId(std::string& out, std::string_view target, std::string_view page) {
    out += "\t<mapID target=\"";
    appendEscapedMarkup(out, target);
    out += "\" url=\"";
    appendEscapedMarkup(out, page);
    out += "\" />\r\n";
}

void appendIndexEntry(std::string& out, const core::TreeNode& node) {
    const core::TTopicItem& item = node.item();
    if (item.Kind == core::kTopic) {
        appendIndexTarget(out, node);
        return;
    }
    // This is the same selection rule as the HTML Help index.
    if (item.Kind != core::kHeader || !(node.hasChildren() || item.BookEdit)) {
        return;
    }
    // The header item stays open until its targets are written, then closes below.
    appendItem(out, "", "indexitem", node, false, " expand=\"false\">");
    if (item.BookEdit) {
        // A BookEdit header first lists itself as a target under its own label.
        appendIndexTarget(out, node);
    }
    for (std::size_t i = 0; i < node.childCount(); ++i) {
        appendIndexTarget(out, *node.child(i));
    }
    text::appendLine(out, "</indexitem>");
}

}  // namespace

std::string helpSetText(const OutputProject& project) {
    // pn goes into an attribute and takes named entities; pnText and the title go into element
    // text and take numeric references.
    const std::string pn = escapeMarkup(project.name);
    const std::string pnText = escapeNumerically(project.name);
    std::string out;
    appendProlog(out, "helpset", "-//Sun Microsystems Inc.//DTD JavaHelp HelpSet Version 2.0//EN",
                 "http://java.sun.com/products/javahelp/helpset_2_0.dtd");
    for (const std::string& line : {
             std::string("<helpset version=\"1.0\">"),
             "  <title>" + escapeNumerically(project.settings.Title) + "</title>",
             std::string("  <maps>"),
             std::string("    <homeID>top</homeID>"),
             "    <mapref location=\"" + pn + kJavaHelpMapSuffix + "\"/>",
             std::string("  </maps>"),
             std::string("  <view>"),
             std::string("    <name>TOC</name>"),
             text::sjisLiteral("    <label>目次</label>"),
             std::string("    <type>javax.help.TOCView</type>"),
             "    <data>" + pnText + kJavaHelpTocSuffix + "</data>",
             std::string("  </view>"),
             std::string("  <view>"),
             std::string("    <name>TOC</name>"),
             text::sjisLiteral("    <label>索引</label>"),
             std::string("    <type>javax.help.IndexView</type>"),
             "    <data>" + pnText + kJavaHelpIndexSuffix + "</data>",
             std::string("  </view>"),
             std::string("  <view>"),
             std::string("    <name>FAV</name>"),
             text::sjisLiteral("    <label>お気に入り</label>"),
             std::string("    <type>javax.help.FavoritesView</type>"),
             std::string("  </view>"),
             std::string("</helpset>"),
         }) {
        text::appendLine(out, line);
    }
    return out;
}

std::string javaHelpMapText(const OutputProject& project) {
    std::string out;
    out.reserve(60 * project.tree.size());
    appendProlog(out, "map", "-//Sun Microsystems Inc.//DTD JavaHelp Map Version 1.0//EN",
                 "http://java.sun.com/products/javahelp/map_1_0.dtd");
    text::appendLine(out, "<map version=\"1.0\">");
    // This fixed entry comes first, before any topic entries.
    text::appendLine(out, "\t<mapID target=\"toplevelfolder\" url=\"images/toplevel.gif\" />");
    // "top" is mapped only when a default page exists; the help set's homeID names it.
    if (const auto page = project.defaultPage()) {
        appendMapId(out, "top", *page);
    }
    // Each node the walk visits gets a mapID keyed by its Context, whether listed or not.
    project.tree.forEach([&](const core::TreeNode& node) {
        appendMapId(out, node.item().Context, pages::pageNameOf(node.item().FileName));
    });
    text::appendLine(out, "</map>");
    return out;
}

std::string javaHelpTocText(const OutputProject& project) {
    std::string out;
    out.reserve(60 * project.tree.size());
    appendProlog(out, "toc", "-//Sun Microsystems Inc.//DTD JavaHelp TOC Version 1.0//EN",
                 "http://java.sun.com/products/javahelp/toc_1_0.dtd");
    text::appendLine(out, "<toc xml:lang=\"ja\">");
    walkTree(
        project.tree,
        [&](const core::TreeNode& node) {
            const core::TTopicItem& item = node.item();
            // Topics are self-closed leaves. Headers stay open and have a target only with
            // BookEdit. Other kinds write nothing.
            if (item.Kind == core::kTopic) {
                appendItem(out, "  ", "tocitem", node, true, "/>");
            } else if (item.Kind == core::kHeader) {
                appendItem(out, "", "tocitem", node, item.BookEdit, ">");
            }
        },
        [&](const core::TreeNode& node) {
            // This closes exactly the items opened for headers above.
            if (node.item().Kind == core::kHeader) {
                text::appendLine(out, "</tocitem>");
            }
        });
    text::appendLine(out, "</toc>");
    return out;
}

std::string javaHelpIndexText(const OutputProject& project) {
    std::string out;
    out.reserve(100 * project.tree.size());
    appendProlog(out, "index", "-//Sun Microsystems Inc.//DTD JavaHelp Index Version 1.0//EN",
                 "http://java.sun.com/products/javahelp/index_1_0.dtd");
    text::appendLine(out, "<index version=\"1.0\">");
    project.tree.forEach([&](const core::TreeNode& node) { appendIndexEntry(out, node); });
    text::appendLine(out, "</index>");
    return out;
}

void writeJavaHelpFiles(const fs::path& target, const OutputProject& project) {
    // The suffixes carry no leading dot, so a stem "PN" gives "PNJHS.hs".
    const std::string stem = outputStem(project).string();
    text::writeDerivedFile(target / (stem + kHelpSetSuffix), helpSetText(project));
    text::writeDerivedFile(target / (stem + kJavaHelpMapSuffix), javaHelpMapText(project));
    text::writeDerivedFile(target / (stem + kJavaHelpTocSuffix), javaHelpTocText(project));
    text::writeDerivedFile(target / (stem + kJavaHelpIndexSuffix), javaHelpIndexText(project));
}

void writeJavaHelpSet(const fs::path& target, const OutputProject& project) {
    writeJavaHelpFiles(target, project);
    exportPages(target, project);
}

}  // namespace corvinel::outputs
