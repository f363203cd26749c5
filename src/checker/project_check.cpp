/*
 * Checks a project's content tree against the pages the outputs would write and returns the
 * findings. run first collects every page by a key that ignores case. When the theme's header
 * lacks a title or body tag, it also gathers the navigation targets. It then checks each node for
 * an empty title, bad page names, duplicate context IDs or numbers, and broken links, and finally
 * probes web links and looks for unused .db topic files and leftover temporary files. checkNode
 * and linkProblem read the maps that collectPages fills, so collectPages must run first. A
 * progress callback returning false throws CheckCancelled out of checkProject.
 */
#include "checker/project_check.h"

#include <algorithm>
#include <map>
#include <unordered_map>
#include <unordered_set>

#include "core/topic_item.h"
#include "markup/character_references.h"
#include "markup/links.h"
#include "pages/long_date.h"
#include "pages/navigation.h"
#include "pages/page_composer.h"
#include "pages/page_name.h"
#include "pages/page_skeleton.h"
#include "pages/template_markers.h"
#include "pages/theme_folder.h"
#include "text/file_error.h"
#include "text/files.h"
#include "text/folder_listing.h"
#include "text/lines.h"
#include "text/numbers.h"
#include "text/sjis.h"
#include "text/stored_name.h"

namespace corvinel::checker {

namespace fs = std::filesystem;

namespace {

std::optional<std::string> normalPath(std::string_view name) {
    // Resolving against the empty base gives the name's normal path from the project root; nullopt
    // is treated as a name outside the project folder.
    return markup::resolveRelative({}, name);
}

// A link that a marker opens is only known once the page is composed.
bool startsWithMarker(std::string_view value) {
    const auto marker = pages::findMarker(value);
    // Only a marker at offset 0 counts; a value with a marker further in is checked as written.
    return marker && marker->begin == 0;
}

bool isBlankText(std::string_view text) {
    return text::trim(text).empty();
}

// A listed node's page as the outputs name it.
struct Page {
    const core::TreeNode* node;
    std::string name;  // normal path
};

class ProjectCheck {
  public:
    ProjectCheck(const fs::path& folder, const core::ContentTree& tree,
                 const core::ProjectSettings& settings, const CheckOptions& options)
        : m_folder(folder),
          m_tree(tree),
          m_options(options),
          m_templates(pages::readThemeTemplates(pages::plainSubfolder(folder, settings.Theme))),
          m_values(settings, pages::systemLongDate()),
          m_everyPageHasTitleOrBody(pages::templateGivesTitleOrBody(m_templates.header)) {}

    std::vector<Finding> run() {
        collectPages();
        // Only composedPage needs the targets, and it runs only when this flag is false, the only
        // case where m_targets.at is reached.
        if (!m_everyPageHasTitleOrBody) {
            // Previous/next links add no title or body tag, so which headers
            // they may lead to does not matter here.
            for (const pages::NavigatedNode& page : pages::navigateTree(m_tree, false)) {
                m_targets.emplace(page.node, page.targets);
            }
        }
        const std::size_t total = m_tree.size();
        std::size_t done = 0;
        m_tree.forEach([&](const core::TreeNode& node) {
            // Progress is reported before each node; for 10 nodes the calls are (0,10) through
            // (9,10).
            if (m_options.progress && !m_options.progress(done++, total)) {
                throw CheckCancelled();
            }
            checkNode(node);
        });
        checkWebLinks();
        checkUnusedTopicFiles();
        checkLeftoverTemporaryFiles();
        // checkProject builds a new ProjectCheck for every call, so the findings are moved out
        // once.
        return std::move(m_findings);
    }

  private:
    void add(const core::TreeNode* node, std::size_t offset, std::string problem) {
        Finding finding;
        finding.node = node;
        if (node != nullptr) {
            finding.file = node->item().FileName;
            if (offset != std::string::npos) {
                const std::string_view body = node->item().Body;
                finding.line = 1 + static_cast<std::size_t>(
                                       std::count(body.begin(), body.begin() + offset, '\n'));
                finding.offset = offset;
            }
        }
        finding.problem = std::move(problem);
        m_findings.push_back(std::move(finding));
    }

    void addForTopic(const core::TreeNode& node, std::string problem) {
        add(&node, std::string::npos, std::move(problem));
    }

    // Pages by name without regard to case, the first node of each topic
    // file speaking for it: the outputs write one page per name, also for
    // headers without a page in the contents, which links may reach. The
    // topics with a page of their own are checked further.
    void collectPages() {
        m_usedFiles.reserve(m_tree.size());
        m_listedFiles.reserve(m_tree.size());
        m_pageByKey.reserve(m_tree.size());
        m_checkedBodies.reserve(m_tree.size());
        m_tree.forEach([&](const core::TreeNode& node) {
            const core::TTopicItem& item = node.item();
            if (item.FileName.empty()) {
                return;
            }
            // firstUse lets the outside-folder finding appear only once per file name.
            const bool firstUse = m_usedFiles.insert(item.FileName.bytes()).second;
            const auto name = normalPath(pages::pageNameOf(item.FileName));
            if (!name) {
                if (firstUse) {
                    addForTopic(
                        node, text::sjisLiteral("トピックファイルの名前がプロジェクトフォルダの外を"
                                                "指しています"));
                }
                return;
            }
            const auto place =
                m_pageByKey.emplace(text::StoredName(*name).key(), Page{&node, *name}).first;
            // Unlisted nodes still own a page that links can reach, but their bodies are not
            // checked; a second listed node of the same file is skipped too.
            if (!item.isListed() || !m_listedFiles.insert(item.FileName.bytes()).second) {
                return;
            }
            // A different spelling under the same key is a case collision, for example Intro.htm
            // against intro.htm.
            if (place->second.name != *name) {
                m_caseCollisions.emplace(&node, &place->second);
            }
            m_checkedBodies.insert(&node);
        });
    }

    void checkNode(const core::TreeNode& node) {
        const core::TTopicItem& item = node.item();
        // The title is checked for every node, whether or not its body is checked.
        if (isBlankText(item.Name)) {
            addForTopic(node, text::sjisLiteral("タイトルが空です"));
        }
        // Only nodes chosen by collectPages reach the page checks, so their names are known to
        // resolve.
        if (m_checkedBodies.count(&node) == 0) {
            return;
        }
        const std::string page = pages::pageNameOf(item.FileName);
        if (const auto collision = m_caseCollisions.find(&node);
            collision != m_caseCollisions.end()) {
            const Page& other = *collision->second;
            addForTopic(node,
                        text::sjisLiteral("ページ名 ") + page + text::sjisLiteral(" は「") +
                            other.node->item().Name.bytes() + text::sjisLiteral("」のページ ") +
                            other.name +
                            text::sjisLiteral(" と大文字小文字しか違わず、ヘルプの中で重なります"));
        }
        if (text::StoredName(page).hasBackslashTrailByte()) {
            addForTopic(node, text::sjisLiteral("ページ名 ") + page +
                                  text::sjisLiteral(" に 2 バイト目が「\\」(0x5C) の文字があり、"
                                                    "HTML Help コンパイラ (chmcmd) が扱えません"));
        }
        // The page is composed only when the header template alone does not supply a title or
        // body.
        if (!m_everyPageHasTitleOrBody && !pages::hasTitleOrBody(composedPage(node))) {
            addForTopic(node, text::sjisLiteral("ページ ") + page +
                                  text::sjisLiteral(
                                      " に <title> も <body> もないので、"
                                      "HTML Help コンパイラ (chmcmd) の全文検索の索引に入りません"
                                      "(本文が検索で見つからず、どのページもこうだと"
                                      "コンパイラが終了コード 217 で止まります)"));
        }
        checkContext(node);
        checkLinks(node);
    }

    // The page as the outputs write it, the theme applied.
    std::string composedPage(const core::TreeNode& node) const {
        const pages::PageSubject subject{&node.item(), &node, m_targets.at(&node)};
        return pages::composePage(m_templates, node.item().Body, m_values, subject);
    }

    void checkContext(const core::TreeNode& node) {
        const core::TTopicItem& item = node.item();
        if (!item.Context.empty()) {
            // The first node with a context ID keeps it; each later one is reported, naming the
            // first.
            const auto [place, added] = m_nodeByContext.emplace(item.Context, &node);
            if (!added) {
                addForTopic(node, text::sjisLiteral("コンテキスト ID ") + item.Context.bytes() +
                                      text::sjisLiteral(" が「") +
                                      place->second->item().Name.bytes() +
                                      text::sjisLiteral("」と重複しています"));
            }
        }
        if (!item.ContextNumber.empty()) {
            const auto value = text::parseInteger(item.ContextNumber);
            // Numbers are compared by value, so "007" and "7" collide; text that does not parse is
            // compared as written.
            const std::string key = value ? std::to_string(*value) : item.ContextNumber.bytes();
            const auto [place, added] = m_nodeByNumber.emplace(key, &node);
            if (!added) {
                addForTopic(node, text::sjisLiteral("コンテキスト番号 ") +
                                      item.ContextNumber.bytes() + text::sjisLiteral(" が「") +
                                      place->second->item().Name.bytes() +
                                      text::sjisLiteral("」と重複しています"));
            }
        }
    }

    void checkLinks(const core::TreeNode& node) {
        const std::string& body = node.item().Body.bytes();
        // The folder of this page's normal name is the base for relative links; the dereference
        // holds because collectPages dropped names that do not resolve.
        const std::string folder =
            text::StoredName(*normalPath(pages::pageNameOf(node.item().FileName))).folder();
        for (const markup::Link& link : markup::findLinks(body)) {
            // Links are trimmed and their character references decoded, so a link written with
            // entities is tested as a browser reads it.
            const std::string value = markup::decodeCharacterReferences(text::trim(link.value));
            if (value.empty() || startsWithMarker(value)) {
                continue;
            }
            if (auto problem = linkProblem(node, folder, value, link.offset)) {
                add(&node, link.offset, std::move(*problem));
            }
        }
    }

    std::optional<std::string> linkProblem(const core::TreeNode& node, const std::string& folder,
                                           const std::string& value, std::size_t offset) {
        const markup::LinkParts parts = markup::splitLink(value);
        // Any scheme ends the check here: file is refused, http and https are kept for probing
        // under their exact text, and the rest pass.
        if (!parts.scheme.empty()) {
            const std::string scheme = text::toLowerAscii(parts.scheme);
            if (scheme == "file") {
                return text::sjisLiteral("リンク ") + value +
                       text::sjisLiteral(" はプロジェクトフォルダの外を指しています");
            }
            if (scheme == "http" || scheme == "https") {
                m_webLinks[value].push_back({&node, offset});
            }
            return std::nullopt;
        }
        // A fragment-only link is looked up among this topic's own anchors.
        if (parts.path.empty()) {
            if (parts.fragment && !hasAnchor(node, *parts.fragment)) {
                return text::sjisLiteral("アンカー #") + std::string(*parts.fragment) +
                       text::sjisLiteral(" がこのトピックにありません");
            }
            return std::nullopt;
        }
        // Percent escapes are decoded before resolving, so "a%20b.htm" is looked up as "a b.htm".
        const std::string path = markup::decodePercent(parts.path);
        // Absolute paths are treated like paths that leave the project folder.
        const auto target = text::StoredName(path).isAbsolute()
                                ? std::nullopt
                                : markup::resolveRelative(folder, path);
        if (!target) {
            return text::sjisLiteral("リンク ") + value +
                   text::sjisLiteral(" はプロジェクトフォルダの外を指しています");
        }
        // A page the outputs write is found by its case-free key, so its anchors can also be
        // checked.
        if (const auto page = m_pageByKey.find(text::StoredName(*target).key());
            page != m_pageByKey.end()) {
            if (parts.fragment && !hasAnchor(*page->second.node, *parts.fragment)) {
                return text::sjisLiteral("リンク先のトピック「") +
                       page->second.node->item().Name.bytes() +
                       text::sjisLiteral("」にアンカー #") + std::string(*parts.fragment) +
                       text::sjisLiteral(" がありません");
            }
            return std::nullopt;
        }
        // Otherwise, any file on disk under the UTF-8 form of the target is enough.
        std::error_code error;
        if (fs::exists(m_folder / text::sjisToUtf8(*target), error)) {
            return std::nullopt;
        }
        return text::StoredName(*target).isPage()
                   ? text::sjisLiteral("リンク先のページ ") + *target +
                         text::sjisLiteral(" がありません")
                   : text::sjisLiteral("ファイル ") + *target + text::sjisLiteral(" がありません");
    }

    // An empty fragment and "top" lead to the page's top in any browser.
    bool hasAnchor(const core::TreeNode& node, std::string_view anchor) {
        if (anchor.empty() || text::equalsIgnoreCase(anchor, "top")) {
            return true;
        }
        // Each node's anchors are parsed and decoded once and then reused for every later link to
        // it.
        auto [place, added] = m_anchors.try_emplace(&node);
        if (added) {
            for (const std::string_view name : markup::findAnchors(node.item().Body)) {
                place->second.insert(markup::decodeCharacterReferences(name));
            }
        }
        return place->second.count(markup::decodeCharacterReferences(anchor)) != 0;
    }

    void checkWebLinks() {
        // Probing needs both the option and a probe function.
        if (!m_options.webLinks || !m_options.webLinkProbe) {
            return;
        }
        // Each distinct URL is probed once, in sorted order, and its problem is added at every
        // place that uses it.
        for (const auto& [url, uses] : m_webLinks) {
            if (const auto problem = m_options.webLinkProbe(url)) {
                for (const auto& [node, offset] : uses) {
                    add(node, offset, url + ": " + *problem);
                }
            }
        }
    }

    // A topic file ("[Info]" first) in the project folder that no node uses.
    void checkUnusedTopicFiles() {
        for (const text::FolderEntry& entry : text::listFolder(m_folder)) {
            // Listed names are turned back to Shift_JIS to match the file names the tree stores.
            const std::string name = text::utf8ToSjisOrKeep(entry.name);
            if (entry.isFolder || text::StoredName(name).lowerExtension() != ".db" ||
                m_usedFiles.count(name) != 0) {
                continue;
            }
            std::string firstLine;
            // Returning false stops after the first line, which is all the test needs.
            text::forEachLine(text::readFile(m_folder / entry.name), [&](std::string_view line) {
                firstLine = line;
                return false;
            });
            if (firstLine == "[Info]") {
                Finding finding;
                finding.file = name;
                finding.problem =
                    text::sjisLiteral("どの目次項目からも使われていないトピックファイルです");
                m_findings.push_back(std::move(finding));
            }
        }
    }

    void checkLeftoverTemporaryFiles() {
        // These findings name only a file, with no node or line.
        for (const fs::path& file : text::leftoverTemporaryFiles(m_folder)) {
            Finding finding;
            finding.file = text::utf8ToSjisOrKeep(file.filename().string());
            finding.problem = text::sjisLiteral(
                "保存が中断されたときの一時ファイルが残っています"
                "(プロジェクトを開くと削除されます)");
            m_findings.push_back(std::move(finding));
        }
    }

    struct Use {
        const core::TreeNode* node;
        std::size_t offset;
    };

    const fs::path& m_folder;
    const core::ContentTree& m_tree;
    const CheckOptions& m_options;
    const pages::ThemeTemplates m_templates;
    const pages::TemplateValues m_values;
    const bool m_everyPageHasTitleOrBody;
    std::unordered_map<const core::TreeNode*, pages::NavigationTargets> m_targets;
    std::vector<Finding> m_findings;
    // File names as the tree holds them, which outlives the check.
    std::unordered_set<std::string_view> m_listedFiles;
    std::unordered_set<std::string_view> m_usedFiles;
    std::unordered_set<const core::TreeNode*> m_checkedBodies;
    // Keyed by StoredName::key, each entry holding the first page met for that key.
    std::unordered_map<std::string, Page> m_pageByKey;
    // The pointers go into m_pageByKey's values, which keep their place when the unordered_map
    // rehashes.
    std::unordered_map<const core::TreeNode*, const Page*> m_caseCollisions;
    std::unordered_map<std::string, const core::TreeNode*> m_nodeByContext;
    std::unordered_map<std::string, const core::TreeNode*> m_nodeByNumber;
    std::unordered_map<const core::TreeNode*, std::unordered_set<std::string>> m_anchors;
    // An ordered map, so that web links are probed and reported in URL order.
    std::map<std::string, std::vector<Use>> m_webLinks;
};

}  // namespace

std::string formatFinding(const Finding& finding) {
    std::string line = finding.file;
    if (finding.line != 0) {
        line += ":" + std::to_string(finding.line);
    }
    line += ": ";
    if (finding.node != nullptr) {
        line +=
            text::sjisLiteral("「") + finding.node->item().Name.bytes() + text::sjisLiteral("」 ");
    }
    return line + finding.problem;
}

std::string formatSummary(std::size_t findings) {
    // Zero findings get a sentence of their own instead of a count.
    if (findings == 0) {
        return text::sjisLiteral("問題は見つかりませんでした");
    }
    return text::sjisLiteral("問題が ") + std::to_string(findings) +
           text::sjisLiteral(" 件見つかりました");
}

std::vector<Finding> checkProject(const fs::path& projectFolder, const core::ContentTree& tree,
                                  const core::ProjectSettings& settings,
                                  const CheckOptions& options) {
    // The check holds references to the folder, tree and options only while run executes.
    return ProjectCheck(projectFolder, tree, settings, options).run();
}

}  // namespace corvinel::checker
