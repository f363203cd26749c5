/*
 * Turns template marker names into the HTML or text that a project page shows in their place.
 * PageSubject::of gathers a page's record, node and previous/next targets once.
 * TemplateValues::valueOf then maps each name, using the settings held by reference, the date
 * source and that subject. expand feeds valueOf to expandMarkers for every marker of a text.
 */
#include "pages/template_values.h"

#include "pages/page_name.h"
#include "pages/template_markers.h"
#include "text/sjis.h"

namespace corvinel::pages {

namespace {

// Only the opening tag is made, with no closing "</a>". A null target gives the empty string, so
// the marker simply disappears.
std::string linkOpening(const core::TreeNode* target) {
    if (target == nullptr) {
        return {};
    }
    return "<a href=\"" + pageNameOf(target->item().FileName) + "\">";
}

// Makes a complete link around one picture. For example, theme "blue" and "back.gif" give
// src="blue/back.gif", relative to the page's own folder. The result is empty when there is no
// target.
std::string imageLink(const core::TreeNode* target, std::string_view alt,
                      std::string_view imageClass, std::string_view theme,
                      std::string_view picture) {
    if (target == nullptr) {
        return {};
    }
    std::string link = linkOpening(target);
    link += "<img alt=\"";
    link += alt;
    link += "\" class=\"";
    link += imageClass;
    link += "\" src=\"";
    link += theme;
    link += "/";
    link += picture;
    link += "\"></a>";
    return link;
}

// Converted to Shift_JIS once, on first use, and shared after that.
const std::string& backAlt() {
    static const std::string alt = text::sjisLiteral("前へ");
    return alt;
}

const std::string& nextAlt() {
    static const std::string alt = text::sjisLiteral("次へ");
    return alt;
}

}  // namespace

PageSubject PageSubject::of(const core::ContentTree& tree, const core::TreeNode* node,
                            const core::TTopicItem* item, bool checkNBHeader) {
    PageSubject subject{item, node, {}};
    if (node != nullptr) {
        subject.targets = navigationTargetsOf(tree, *node, checkNBHeader);
    }
    return subject;
}

// Names are compared exactly, byte for byte. The date source is called anew for each
// HelpUpdateTime marker.
std::string TemplateValues::valueOf(std::string_view name, const PageSubject& subject) const {
    const NavigationTargets& targets = subject.targets;
    if (name == "HelpUpdateTime") {
        return m_today();
    }
    if (name == "HelpCopyRight") {
        return m_settings.Copyright.bytes();
    }
    if (name == "ProjectName") {
        return m_settings.Title.bytes();
    }
    if (name == "WebPage") {
        return m_settings.Web.bytes();
    }
    if (name == "WebPageLink") {
        return "<a href=\"" + m_settings.Web.bytes() + "\">";
    }
    if (name == "TipTitle") {
        return subject.item != nullptr ? subject.item->Name.bytes() : std::string();
    }
    if (name == "Back") {
        return linkOpening(targets.previous);
    }
    if (name == "Next") {
        return linkOpening(targets.next);
    }
    if (name == "Back2") {
        return imageLink(targets.previous, backAlt(), "backnaviimg", m_settings.Theme, "back.gif");
    }
    if (name == "Next2") {
        return imageLink(targets.next, nextAlt(), "nextnaviimg", m_settings.Theme, "next.gif");
    }
    if (name == "Navi") {
        return subject.node != nullptr ? breadcrumbOf(*subject.node) : std::string();
    }
    return {};
}

std::string TemplateValues::expand(std::string_view text, const PageSubject& subject) const {
    return expandMarkers(text, [&](std::string_view name) { return valueOf(name, subject); });
}

}  // namespace corvinel::pages
