/*
 * Writes the menu and keyword markup of the generated pages from TZuTree items. walkMenu visits
 * the items depth first and picks each item's connector pictures from its place among its
 * siblings. MenuScriptWriter writes one expandtree call per branch for the script block, and
 * MenuItemsWriter writes nested div lines prefixed by the pictures of their ancestors' columns.
 * Names are escaped byte by byte in Shift_JIS, and in page addresses single-byte backslashes
 * become slashes.
 */
#include "translator/page_lines.h"

#include <string>

#include "text/sjis.h"
#include "translator/console.h"

namespace corvinel::translator {

namespace {

enum class Position { kFirst, kMiddle, kLast };

struct Connector {
    std::string_view leaf;
    std::string_view expanded;
    std::string_view collapsed;
};

// Gives the pictures for a leaf, an expanded branch and a collapsed branch; kMiddle and any other
// value get the B set.
Connector connectorFor(Position position) {
    switch (position) {
        case Position::kFirst:
            return {"Images/Tree_E.gif", "Images/Tree_E_2.gif", "Images/Tree_E_1.gif"};
        case Position::kLast:
            return {"Images/Tree_A.gif", "Images/Tree_F_2.gif", "Images/Tree_F_1.gif"};
        case Position::kMiddle:
            break;
    }
    return {"Images/Tree_B.gif", "Images/Tree_B_2.gif", "Images/Tree_B_1.gif"};
}

const std::string& treeImageAlt() {
    // A function-local static is converted only once, on first use.
    static const std::string alt = text::sjisLiteral("ツリー画像");
    return alt;
}

const std::string& openCloseAlt() {
    static const std::string alt = text::sjisLiteral("ツリーの開閉");
    return alt;
}

// Calls visitor.enter(item, connector) for every item below parent in menu
// order, and visitor.leave(item) after the subtree of an item with children.
template <typename Visitor>
void walkMenu(const TZuTree& parent, bool topLevel, Visitor& visitor) {
    const std::size_t count = parent.Children.size();
    for (std::size_t k = 0; k < count; ++k) {
        // kFirst is tested before kLast: with three top-level items the positions are First,
        // Middle, Last; a single top-level item is First; a single nested child is Last.
        const Position position = topLevel && k == 0 ? Position::kFirst
                                  : k == count - 1   ? Position::kLast
                                                     : Position::kMiddle;
        const TZuTree& item = *parent.Children[k];
        visitor.enter(item, connectorFor(position));
        if (!item.Children.empty()) {
            walkMenu(item, false, visitor);
            // Only items with children get a leave call, which matches MenuItemsWriter: a leaf
            // closes its own div.
            visitor.leave(item);
        }
    }
}

void writeItemId(PageOutput& out, const TZuTree& item) {
    out.write("'item");
    out.writeNumber(item.Id);
    out.write("'");
}

void writeExpandCall(PageOutput& out, const TZuTree& item, const Connector& connector) {
    // For item 7 with children 8 and 9 in a middle position this writes expandtree(new
    // Array('item8','item9'), 'image7','Images/Tree_B_2.gif', 'Images/Tree_B_1.gif').
    out.write("expandtree(new Array(");
    for (std::size_t k = 0; k < item.Children.size(); ++k) {
        if (k > 0) {
            out.write(",");
        }
        writeItemId(out, *item.Children[k]);
    }
    out.write("), 'image");
    out.writeNumber(item.Id);
    out.write("','");
    out.write(connector.expanded);
    out.write("', '");
    out.write(connector.collapsed);
    out.write("')");
}

// The item's name, linked into the right-hand frame when it has a page.
void writeLinkedName(PageOutput& out, const TZuTree& item) {
    if (item.Local.empty()) {
        writeEscapedName(out, item.Name);
        return;
    }
    out.write("<a href=\"");
    writePageAddress(out, item.Local);
    out.write("\" target=\"mainFrame\">");
    writeEscapedName(out, item.Name);
    out.write("</a>");
}

void writeContentsPicture(PageOutput& out, const TZuTree& item) {
    out.write("<img alt=\"");
    out.write(treeImageAlt());
    out.write("\" src=\"Images/treeimages_");
    // The file number is ImageNumber minus one: ImageNumber 1 names treeimages_0.gif.
    out.writeNumber(item.ImageNumber - 1);
    out.write(".gif\" width=\"16\" height=\"16\">");
}

class MenuScriptWriter {
  public:
    explicit MenuScriptWriter(PageOutput& out) : m_out(out) {}

    void enter(const TZuTree& item, const Connector& connector) {
        // A leaf has nothing to expand, so only branches get a script line.
        if (item.Children.empty()) {
            return;
        }
        m_out.write("\t\t");
        writeExpandCall(m_out, item, connector);
        m_out.line(";");
    }
    void leave(const TZuTree&) {}

  private:
    PageOutput& m_out;
};

// Each line starts with one column picture per ancestor below the root, in
// one of two forms: the columns are kept for the level being written and
// grow and shrink with the walk, so memory follows the depth only.
class MenuItemsWriter {
  public:
    explicit MenuItemsWriter(PageOutput& out) : m_out(out) {}

    void enter(const TZuTree& item, const Connector& connector) {
        m_out.write("<div id=\"item");
        m_out.writeNumber(item.Id);
        m_out.write("\">");
        if (item.Children.empty()) {
            writeLeaf(item, connector);
        } else {
            writeBranch(item, connector);
            // The branch's column is appended after its own line, so only its descendants carry
            // it.
            m_branchColumns += branchColumn(item);
            m_leafColumns += leafColumn(item);
        }
    }
    void leave(const TZuTree& item) {
        // leave picks the form by the same item's IsLast as enter did, so it removes exactly the
        // length that was appended.
        m_branchColumns.resize(m_branchColumns.size() - branchColumn(item).size());
        m_leafColumns.resize(m_leafColumns.size() - leafColumn(item).size());
        // This closes the div that writeBranch left open, so a branch's whole subtree lies inside
        // its div.
        m_out.line("</div>");
    }

  private:
    static const std::string& branchColumn(const TZuTree& ancestor) {
        // The branch and leaf strings differ only in the order of their attributes; each is built
        // once and indexed by IsLast.
        static const std::string forms[2] = {
            "<img src=\"Images/Tree_D.gif\" width=\"16\" height=\"16\" alt=\"" + treeImageAlt() +
                "\">",
            "<img src=\"Images/Tree_C.gif\" width=\"16\" height=\"16\" alt=\"" + treeImageAlt() +
                "\">"};
        return forms[ancestor.IsLast ? 1 : 0];
    }
    static const std::string& leafColumn(const TZuTree& ancestor) {
        static const std::string forms[2] = {
            "<img alt=\"" + treeImageAlt() +
                "\" src=\"Images/Tree_D.gif\" width=\"16\" height=\"16\">",
            "<img alt=\"" + treeImageAlt() +
                "\" src=\"Images/Tree_C.gif\" width=\"16\" height=\"16\">"};
        return forms[ancestor.IsLast ? 1 : 0];
    }

    void writeBranch(const TZuTree& item, const Connector& connector) {
        m_out.write(m_branchColumns);
        m_out.write("<img alt=\"");
        m_out.write(openCloseAlt());
        m_out.write("\" src=\"");
        m_out.write(connector.expanded);
        m_out.write("\" name=\"image");
        m_out.writeNumber(item.Id);
        m_out.write("\" width=\"16\" height=\"16\" onClick=\"");
        writeExpandCall(m_out, item, connector);
        m_out.write("\">");
        writeContentsPicture(m_out, item);
        writeLinkedName(m_out, item);
        // The branch line has no closing tag; leave writes it after the subtree.
        m_out.line("");
    }
    void writeLeaf(const TZuTree& item, const Connector& connector) {
        m_out.write(m_leafColumns);
        m_out.write("<img alt=\"");
        m_out.write(treeImageAlt());
        m_out.write("\" src=\"");
        m_out.write(connector.leaf);
        m_out.write("\" name=\"image");
        m_out.writeNumber(item.Id);
        m_out.write("\" width=\"16\" height=\"16\">");
        writeContentsPicture(m_out, item);
        writeLinkedName(m_out, item);
        m_out.line("</div>");
    }

    PageOutput& m_out;
    std::string m_branchColumns;
    std::string m_leafColumns;
};

}  // namespace

// Only <, > and " are replaced, and the bytes between them are written in runs: a<b writes a, then
// &lt;, then b.
void writeEscapedName(PageOutput& out, std::string_view sjis) {
    // <, > and " are below 0x40: never the second byte of a character.
    std::size_t done = 0;
    for (std::size_t i = 0; i < sjis.size(); ++i) {
        std::string_view reference;
        switch (sjis[i]) {
            case '<':
                reference = "&lt;";
                break;
            case '>':
                reference = "&gt;";
                break;
            case '"':
                reference = "&quot;";
                break;
            default:
                continue;
        }
        out.write(sjis.substr(done, i - done));
        out.write(reference);
        done = i + 1;
    }
    out.write(sjis.substr(done));
}

void writePageAddress(PageOutput& out, std::string_view local) {
    std::size_t done = 0;
    // The walk goes by characters because a double-byte Shift_JIS character can have 0x5C as its
    // second byte; only a single-byte backslash becomes a slash, so a\b.htm gives a/b.htm, with
    // each piece escaped.
    for (const text::SjisCharacter c : text::SjisCharacters(local)) {
        if (c.single() == '\\') {
            writeEscapedName(out, local.substr(done, c.offset - done));
            out.write("/");
            done = c.offset + 1;
        }
    }
    writeEscapedName(out, local.substr(done));
}

void writeMenuScript(const TZuTree& root, PageOutput& out) {
    MenuScriptWriter writer(out);
    walkMenu(root, true, writer);
}

void writeMenuItems(const TZuTree& root, PageOutput& out) {
    MenuItemsWriter writer(out);
    walkMenu(root, true, writer);
}

void writeKeywords(const TZuTree& node, PageOutput& out) {
    // Each keyword's div is closed before its children are written, so these divs are flat
    // siblings, not nested like the menu's; the recursion goes as deep as the tree.
    for (const auto& child : node.Children) {
        out.write("<div id=\"item");
        out.writeNumber(child->Id);
        out.write("\" title=\"");
        writeEscapedName(out, child->Name);
        out.write("\">");
        writeLinkedName(out, *child);
        out.line("</div>");
        writeKeywords(*child, out);
    }
}

}  // namespace corvinel::translator
