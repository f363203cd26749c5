#include "outputs/javahelp_set.h"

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

// The document type lines with the public and system identifiers that the
// JavaHelp library recognises; an unknown public identifier makes it refuse
// or silently empty the file.
void appendProlog(std::string& out, std::string_view root, std::string_view publicId,
                  std::string_view systemId) {
    text::appendLine(out, "<?xml version='1.0' encoding='Shift-JIS' ?>");
    text::appendLine(out, "<!DOCTYPE " + std::string(root));
    text::appendLine(out, "  PUBLIC \"" + std::string(publicId) + "\"");
    text::appendLine(out, "         \"" + std::string(systemId) + "\">");
}

std::string sjis(std::string_view utf8) {
    return text::utf8ToSjis(utf8).value();
}

std::string keywordOf(const core::TreeNode& node) {
    return escapeMarkup(node.item().KeyWord);
}

std::string contextOf(const core::TreeNode& node) {
    return escapeMarkup(node.item().Context);
}

std::string indexTarget(const core::TreeNode& node) {
    return "  <indexitem text=\"" + keywordOf(node) + "\" target=\"" + contextOf(node) + "\"/>";
}

void appendIndexEntry(std::string& out, const core::TreeNode& node) {
    const core::TTopicItem& item = node.item();
    if (item.Kind == core::kTopic) {
        text::appendLine(out, indexTarget(node));
        return;
    }
    if (item.Kind != core::kHeader || !(node.hasChildren() || item.BookEdit)) {
        return;
    }
    text::appendLine(out, "<indexitem text=\"" + keywordOf(node) + "\" expand=\"false\">");
    if (item.BookEdit) {
        text::appendLine(out, indexTarget(node));
    }
    for (std::size_t i = 0; i < node.childCount(); ++i) {
        text::appendLine(out, indexTarget(*node.child(i)));
    }
    text::appendLine(out, "</indexitem>");
}

}  // namespace

std::string helpSetText(const OutputProject& project) {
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
             "    <mapref location=\"" + pn + "JMap.jhm\"/>",
             std::string("  </maps>"),
             std::string("  <view>"),
             std::string("    <name>TOC</name>"),
             sjis("    <label>目次</label>"),
             std::string("    <type>javax.help.TOCView</type>"),
             "    <data>" + pnText + "JToc.xml</data>",
             std::string("  </view>"),
             std::string("  <view>"),
             std::string("    <name>TOC</name>"),
             sjis("    <label>索引</label>"),
             std::string("    <type>javax.help.IndexView</type>"),
             "    <data>" + pnText + "JIndex.xml</data>",
             std::string("  </view>"),
             std::string("  <view>"),
             std::string("    <name>FAV</name>"),
             sjis("    <label>お気に入り</label>"),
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
    appendProlog(out, "map", "-//Sun Microsystems Inc.//DTD JavaHelp Map Version 1.0//EN",
                 "http://java.sun.com/products/javahelp/map_1_0.dtd");
    text::appendLine(out, "<map version=\"1.0\">");
    text::appendLine(out, "\t<mapID target=\"toplevelfolder\" url=\"images/toplevel.gif\" />");
    if (const auto page = project.defaultPage()) {
        text::appendLine(out, "\t<mapID target=\"top\" url=\"" + escapeMarkup(*page) + "\" />");
    }
    project.tree.forEach([&](const core::TreeNode& node) {
        text::appendLine(out, "\t<mapID target=\"" + contextOf(node) + "\" url=\"" +
                                  escapeMarkup(pages::pageNameOf(node.item().FileName)) + "\" />");
    });
    text::appendLine(out, "</map>");
    return out;
}

std::string javaHelpTocText(const OutputProject& project) {
    std::string out;
    appendProlog(out, "toc", "-//Sun Microsystems Inc.//DTD JavaHelp TOC Version 1.0//EN",
                 "http://java.sun.com/products/javahelp/toc_1_0.dtd");
    text::appendLine(out, "<toc xml:lang=\"ja\">");
    walkTree(
        project.tree,
        [&](const core::TreeNode& node) {
            const core::TTopicItem& item = node.item();
            const std::string opening = "tocitem text=\"" + keywordOf(node) + "\"";
            const std::string target = " target=\"" + contextOf(node) + "\"";
            if (item.Kind == core::kTopic) {
                text::appendLine(out, "  <" + opening + target + "/>");
            } else if (item.Kind == core::kHeader) {
                text::appendLine(out, "<" + opening + (item.BookEdit ? target : "") + ">");
            }
        },
        [&](const core::TreeNode& node) {
            if (node.item().Kind == core::kHeader) {
                text::appendLine(out, "</tocitem>");
            }
        });
    text::appendLine(out, "</toc>");
    return out;
}

std::string javaHelpIndexText(const OutputProject& project) {
    std::string out;
    appendProlog(out, "index", "-//Sun Microsystems Inc.//DTD JavaHelp Index Version 1.0//EN",
                 "http://java.sun.com/products/javahelp/index_1_0.dtd");
    text::appendLine(out, "<index version=\"1.0\">");
    project.tree.forEach([&](const core::TreeNode& node) { appendIndexEntry(out, node); });
    text::appendLine(out, "</index>");
    return out;
}

void writeJavaHelpSet(const fs::path& target, const OutputProject& project) {
    const std::string stem = outputStem(project).string();
    text::writeFileAtomic(target / (stem + "JHS.hs"), helpSetText(project));
    text::writeFileAtomic(target / (stem + "JMap.jhm"), javaHelpMapText(project));
    text::writeFileAtomic(target / (stem + "JToc.xml"), javaHelpTocText(project));
    text::writeFileAtomic(target / (stem + "JIndex.xml"), javaHelpIndexText(project));
    exportPages(target, project);
}

}  // namespace corvinel::outputs
