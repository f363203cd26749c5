#include "translator/page_lines.h"

#include <vector>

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
    static const std::string alt = toSjis("ツリー画像");
    return alt;
}

const std::string& openCloseAlt() {
    static const std::string alt = toSjis("ツリーの開閉");
    return alt;
}

// The two ways the lines write an ancestor's column picture.
enum class AncestorForm { kSourceFirst, kAltFirst };

std::string ancestorPictures(const TZuTree& item, AncestorForm form) {
    std::vector<const TZuTree*> ancestors;
    for (const TZuTree* node = item.Parent; node != nullptr && node->Parent != nullptr;
         node = node->Parent) {
        ancestors.push_back(node);
    }
    std::string out;
    for (auto it = ancestors.rbegin(); it != ancestors.rend(); ++it) {
        const std::string_view source = (*it)->IsLast ? "Images/Tree_C.gif" : "Images/Tree_D.gif";
        if (form == AncestorForm::kSourceFirst) {
            out += "<img src=\"" + std::string(source) + "\" width=\"16\" height=\"16\" alt=\"" +
                   treeImageAlt() + "\">";
        } else {
            out += "<img alt=\"" + treeImageAlt() + "\" src=\"" + std::string(source) +
                   "\" width=\"16\" height=\"16\">";
        }
    }
    return out;
}

// The item's name, linked into the right-hand frame when it has a page.
std::string linkedName(const TZuTree& item) {
    const std::string name = escapeName(item.Name);
    if (item.Local.empty()) {
        return name;
    }
    return "<a href=\"" + pageAddress(item.Local) + "\" target=\"mainFrame\">" + name + "</a>";
}

std::string contentsPicture(const TZuTree& item) {
    return "<img alt=\"" + treeImageAlt() + "\" src=\"Images/treeimages_" +
           std::to_string(item.ImageNumber - 1) + ".gif\" width=\"16\" height=\"16\">";
}

std::string childIds(const TZuTree& item) {
    std::string out;
    for (const auto& child : item.Children) {
        if (!out.empty()) {
            out += ',';
        }
        out += "'item" + std::to_string(child->Id) + "'";
    }
    return out;
}

void writeItem(const TZuTree& item, Position position, text::Lines& menuLines,
               text::Lines& scriptLines) {
    const Connector connector = connectorFor(position);
    if (item.Children.empty()) {
        menuLines.push_back(menuLeafLine(item, connector.leaf) + "</div>");
        return;
    }
    menuLines.push_back(menuBranchLine(item, scriptLines, connector.expanded, connector.collapsed));
    writeMenuLevel(item, menuLines, scriptLines);
    menuLines.emplace_back("</div>");
}

}  // namespace

std::string escapeName(std::string_view sjis) {
    // <, > and " are below 0x40: never the second byte of a character.
    std::string out;
    out.reserve(sjis.size());
    for (const char c : sjis) {
        switch (c) {
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out.push_back(c);
        }
    }
    return out;
}

std::string pageAddress(std::string_view local) {
    std::string address;
    address.reserve(local.size());
    for (std::size_t i = 0; i < local.size(); ++i) {
        const char c = local[i];
        if (text::isLeadByte(static_cast<unsigned char>(c)) && i + 1 < local.size()) {
            address.push_back(c);
            address.push_back(local[++i]);
        } else {
            address.push_back(c == '\\' ? '/' : c);
        }
    }
    return escapeName(address);
}

void writeMenu(const TZuTree& root, text::Lines& menuLines, text::Lines& scriptLines) {
    const std::size_t count = root.Children.size();
    for (std::size_t k = 0; k < count; ++k) {
        const Position position = k == 0           ? Position::kFirst
                                  : k == count - 1 ? Position::kLast
                                                   : Position::kMiddle;
        writeItem(*root.Children[k], position, menuLines, scriptLines);
    }
}

void writeMenuLevel(const TZuTree& item, text::Lines& menuLines, text::Lines& scriptLines) {
    const std::size_t count = item.Children.size();
    for (std::size_t k = 0; k < count; ++k) {
        writeItem(*item.Children[k], k == count - 1 ? Position::kLast : Position::kMiddle,
                  menuLines, scriptLines);
    }
}

std::string menuBranchLine(const TZuTree& item, text::Lines& scriptLines, std::string_view expanded,
                           std::string_view collapsed) {
    const std::string id = std::to_string(item.Id);
    const std::string call = "expandtree(new Array(" + childIds(item) + "), 'image" + id + "','" +
                             std::string(expanded) + "', '" + std::string(collapsed) + "')";
    scriptLines.push_back("\t\t" + call + ";");
    return "<div id=\"item" + id + "\">" + ancestorPictures(item, AncestorForm::kSourceFirst) +
           "<img alt=\"" + openCloseAlt() + "\" src=\"" + std::string(expanded) +
           "\" name=\"image" + id + "\" width=\"16\" height=\"16\" onClick=\"" + call + "\">" +
           contentsPicture(item) + linkedName(item);
}

std::string menuLeafLine(const TZuTree& item, std::string_view connector) {
    const std::string id = std::to_string(item.Id);
    return "<div id=\"item" + id + "\">" + ancestorPictures(item, AncestorForm::kAltFirst) +
           "<img alt=\"" + treeImageAlt() + "\" src=\"" + std::string(connector) +
           "\" name=\"image" + id + "\" width=\"16\" height=\"16\">" + contentsPicture(item) +
           linkedName(item);
}

void writeKeywords(const TZuTree& node, text::Lines& keywordLines) {
    for (const auto& child : node.Children) {
        keywordLines.push_back("<div id=\"item" + std::to_string(child->Id) + "\" title=\"" +
                               escapeName(child->Name) + "\">" + linkedName(*child) + "</div>");
        writeKeywords(*child, keywordLines);
    }
}

}  // namespace corvinel::translator
