/*
 * Turns an opened help source into a new project folder. ImportPlan::run works in a fixed order:
 * files are sorted into theme frames, pages and plain copies, and the contents sitemap yields tree
 * nodes and the pages they lead to. Each page's content is read; pages the contents miss are
 * matched to pageless items by their frame title, or put under a header of their own. Nodes are
 * then linked to children, index keywords and context IDs are assigned, and file names are chosen.
 * Only write() touches the disk, and it removes what it wrote if anything fails or the import is
 * cancelled.
 */
#include "importer/help_import.h"

#include <algorithm>
#include <deque>
#include <map>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "core/content_tree.h"
#include "core/contents_store.h"
#include "core/project_settings.h"
#include "core/topic_file.h"
#include "importer/context_ids.h"
#include "importer/help_source.h"
#include "importer/index_keywords.h"
#include "importer/page_content.h"
#include "importer/planned_help.h"
#include "markup/links.h"
#include "markup/sitemap.h"
#include "pages/new_project.h"
#include "pages/page_name.h"
#include "text/file_error.h"
#include "text/files.h"
#include "text/folder_copy.h"
#include "text/ini_file.h"
#include "text/numbers.h"
#include "text/sjis.h"
#include "text/stored_name.h"
#include "text/stored_path.h"

namespace corvinel::importer {

namespace fs = std::filesystem;

namespace {

constexpr const char* kTheme = "Default";
constexpr int kPictureCount = 42;
constexpr const char* kKeywordSeparator = ", ";

class ImportPlan {
  public:
    // m_index is built from m_help's files, so it relies on m_help being declared before it.
    explicit ImportPlan(const ImportRequest& request)
        : m_request(request), m_help(openHelpSource(request.source)), m_index(*m_help.files) {}

    ImportResult run() {
        // Checked before anything is read, so a used folder fails early; write() relies on the
        // folder being empty or absent when it clears up.
        refuseUsedFolder(m_request.projectFolder);
        for (SourceNote& note : m_help.notes) {
            m_notes.push_back({std::move(note.file), std::move(note.text)});
        }
        classifyFiles();
        readContents();
        readPages();
        findDefaultPage();
        addPagesOutsideContents();
        linkChildren();
        readIndex();
        // IDs come after the tree and index exist and before file names, since a node without a
        // page takes its file name from its context ID.
        m_counter = assignContextIds(m_plan, m_help, resolver(), m_notes);
        assignFileNames();
        return write();
    }

  private:
    const SourceFiles& files() const { return *m_help.files; }
    const std::string& nameOf(std::size_t file) const { return files().name(file); }
    // Names compared as the help's own links find them.
    static std::string keyOf(std::string_view name) { return text::StoredName(name).key(); }

    void note(std::string file, std::string text) {
        m_notes.push_back({std::move(file), std::move(text)});
    }

    // Pages, files to copy, and the frames of the themes the help was made
    // with: a subfolder whose header.htm and footer.htm hold template markers.
    void classifyFiles() {
        std::unordered_set<std::string> own;
        for (const std::string& name : m_help.ownFiles) {
            own.insert(keyOf(name));
        }
        std::unordered_set<std::string> themeFolders;
        // First pass: a folder's header.htm is paired with the footer.htm of the same folder. A
        // header.htm at the top never counts, and a folder counts only when both files hold
        // template markers.
        for (std::size_t i = 0; i < files().size(); ++i) {
            const text::StoredName key(keyOf(nameOf(i)));
            const std::string folder = key.folder();
            const auto footer = m_index.find(folder + "footer.htm");
            if (!folder.empty() && key.bytes() == folder + "header.htm" && footer &&
                addFrame(i, *footer)) {
                themeFolders.insert(folder);
            }
        }
        // Second pass: files in a theme folder and the help's own files are left out; each
        // remaining file is either a page or a file to copy.
        for (std::size_t i = 0; i < files().size(); ++i) {
            const text::StoredName key(keyOf(nameOf(i)));
            if (own.count(key.bytes()) != 0 || themeFolders.count(key.folder()) != 0) {
                continue;
            }
            if (key.isPage()) {
                // A page's index in m_plan.pages is given lazily by pageFor, so pages reached from
                // the contents are numbered first.
                m_pageOfFile.emplace(i, std::nullopt);
            } else {
                m_copies.push_back(i);
            }
        }
    }

    bool addFrame(std::size_t header, std::size_t footer) {
        ThemeFrame frame;
        text::appendLines(frame.header, files().read(header));
        text::appendLines(frame.footer, files().read(footer));
        if (!isTemplate(frame.header) || !isTemplate(frame.footer)) {
            return false;
        }
        m_frames.push_back(std::move(frame));
        return true;
    }

    std::optional<std::size_t> pageFor(std::size_t file) {
        auto found = m_pageOfFile.find(file);
        if (found == m_pageOfFile.end()) {
            return std::nullopt;
        }
        // The first request creates the page, so a file reached twice maps to one page; a file
        // that is not a page gives none.
        if (!found->second) {
            found->second = m_plan.pages.size();
            m_plan.pages.push_back({file, {}, {}, {}, {}, {}, false, {}});
        }
        return found->second;
    }

    // A file the project file names (contents, index), none when it has none.
    std::optional<std::size_t> ownFile(const std::string& name) const {
        return name.empty() ? std::nullopt : m_index.find(name);
    }

    // The page a reference from the project file or a sitemap leads to.
    std::optional<std::size_t> pageOfReference(std::string_view reference) {
        // Candidate paths are tried in order; the first that names a file decides, even when that
        // file is not a page.
        for (const std::string& path : referencedPaths({}, reference)) {
            if (const auto file = m_index.find(path)) {
                return pageFor(*file);
            }
        }
        return std::nullopt;
    }

    void readContents() {
        const auto contents = ownFile(m_help.contentsFile);
        if (!contents) {
            note({}, text::sjisLiteral(
                         "目次ファイルがないため、すべてのページを「未分類」に入れました"));
            return;
        }
        const std::size_t contentsFile = *contents;
        int previousLevel = -1;
        for (const markup::SitemapEntry& entry : markup::readSitemap(files().read(contentsFile))) {
            PlannedNode node;
            // A level may rise by at most one over the previous item, so levels 0 and 3 become 0
            // and 1.
            node.level = std::min(entry.level, previousLevel + 1);
            previousLevel = node.level;
            node.title = std::string(entry.first("Name"));
            const std::string_view local = entry.first("Local");
            if (!local.empty()) {
                node.page = pageOfReference(local);
                if (!node.page) {
                    note(nameOf(contentsFile),
                         text::sjisLiteral("目次の項目「") + node.title +
                             text::sjisLiteral("」のページ ") + std::string(local) +
                             text::sjisLiteral(" が見つからないため、ページなしで取り込みました"));
                }
            }
            const auto image = text::parseInteger(entry.first("ImageNumber"));
            // Image numbers 1 to kPictureCount are stored zero-based; any other value leaves the
            // default image.
            if (image && *image >= 1 && *image <= kPictureCount) {
                node.image = *image - 1;
            }
            node.listedPage = node.page.has_value();
            if (node.page) {
                PlannedPage& page = m_plan.pages[*node.page];
                // The first contents item to reach a page gives it its title.
                if (!page.listed) {
                    page.listed = true;
                    page.title = node.title;
                }
            }
            m_plan.nodes.push_back(std::move(node));
        }
    }

    void findDefaultPage() {
        if (m_help.defaultTopic.empty()) {
            return;
        }
        m_defaultPage = pageOfReference(m_help.defaultTopic);
        if (!m_defaultPage) {
            note(m_help.defaultTopic,
                 text::sjisLiteral(
                     "既定のトピックに当たるページがないため、デフォルトページは空です"));
        }
    }

    std::size_t stepCount() const { return m_pageOfFile.size() + m_copies.size(); }

    void readPages() {
        std::size_t done = 0;
        for (const auto& entry : m_pageOfFile) {
            // Pages count as the first steps of progress; writeInto continues from
            // m_pageOfFile.size().
            step(done++, stepCount());
            // pageFor creates the pages the contents did not reach, after those it did.
            PlannedPage& page = m_plan.pages[*pageFor(entry.first)];
            page.content = readPageContent(files().read(page.file), m_frames);
            for (std::string& text : page.content.notes) {
                note(nameOf(page.file), std::move(text));
            }
            takeFrameSettings(page.content.frameValues);
        }
    }

    // Contents items without a page, by title, in tree order: this program
    // writes a page for every header, also those the contents do not lead
    // to, and that page's frame shows the header's title.
    std::unordered_map<std::string, std::deque<std::size_t>> itemsWithoutPage() const {
        std::unordered_map<std::string, std::deque<std::size_t>> items;
        for (std::size_t i = 0; i < m_plan.nodes.size(); ++i) {
            if (!m_plan.nodes[i].page) {
                // Items are grouped by exact title, each group in tree order.
                items[m_plan.nodes[i].title].push_back(i);
            }
        }
        return items;
    }

    static std::optional<std::size_t> takeItemShownBy(
        const PlannedPage& page, std::unordered_map<std::string, std::deque<std::size_t>>& items) {
        const auto title = page.content.frameValues.find("TipTitle");
        if (title == page.content.frameValues.end() || title->second.empty()) {
            return std::nullopt;
        }
        const auto found = items.find(title->second);
        if (found == items.end() || found->second.empty()) {
            return std::nullopt;
        }
        // The front item is taken, so several pages with one frame title fill that title's items
        // in turn: the first such page gets the first item.
        const std::size_t item = found->second.front();
        found->second.pop_front();
        return item;
    }

    void addPagesOutsideContents() {
        std::vector<std::size_t> outside;
        auto items = itemsWithoutPage();
        // Pages the contents reached are already listed and skipped.
        for (std::size_t i = 0; i < m_plan.pages.size(); ++i) {
            PlannedPage& page = m_plan.pages[i];
            if (page.listed) {
                continue;
            }
            if (const auto item = takeItemShownBy(page, items)) {
                m_plan.nodes[*item].page = i;
                page.listed = true;
                page.title = m_plan.nodes[*item].title;
            } else {
                outside.push_back(i);
            }
        }
        if (outside.empty()) {
            return;
        }
        PlannedNode header;
        // The uncategorised header is appended at the end, and each of its pages is placed at
        // level 1 under it.
        header.title = text::sjisLiteral("未分類");
        m_plan.nodes.push_back(std::move(header));
        for (const std::size_t i : outside) {
            PlannedPage& page = m_plan.pages[i];
            // A page without a title of its own is named after its file name without the
            // extension.
            page.title = page.content.title.empty()
                             ? text::StoredName(nameOf(page.file)).withExtension("").bytes()
                             : page.content.title;
            PlannedNode node;
            node.level = 1;
            node.page = i;
            node.listedPage = true;
            m_plan.nodes.push_back(std::move(node));
            note(nameOf(page.file),
                 text::sjisLiteral("目次にないページなので「未分類」の下に入れました"));
        }
    }

    void linkChildren() {
        std::vector<std::size_t> open;
        for (std::size_t i = 0; i < m_plan.nodes.size(); ++i) {
            // open holds the chain of ancestors, cut to the node's level: with levels 0, 1, 1, 0,
            // nodes 1 and 2 become children of node 0, and node 3 starts afresh.
            while (static_cast<int>(open.size()) > m_plan.nodes[i].level) {
                open.pop_back();
            }
            if (!open.empty()) {
                m_plan.nodes[open.back()].children.push_back(i);
                // A node with any child becomes a header.
                m_plan.nodes[open.back()].header = true;
            }
            open.push_back(i);
        }
    }

    void readIndex() {
        if (const auto index = ownFile(m_help.indexFile)) {
            assignIndexKeywords(m_plan, markup::readSitemap(files().read(*index)), resolver());
        }
    }

    PageResolver resolver() {
        return [this](std::string_view reference) { return pageOfReference(reference); };
    }

    // A free name in the project folder for a topic file and its page,
    // which take the stem of the wanted name: its own where it can stay. A
    // stem no file in the folder itself can have becomes "topic"; suffixes
    // go on from the last one a stem took, so many pages of one name (an
    // index.htm in every folder) cost no search from the start each.
    std::string freeTopicName(std::string_view wanted) {
        // Only "/" ends a folder here: a context ID may hold a "\".
        std::string stem =
            text::StoredName(wanted.substr(wanted.rfind('/') + 1)).withExtension("").bytes();
        // The stem must make a plain name once ".db" is added; otherwise the stem becomes "topic",
        // shared by every such page.
        if (!text::isPlainStoredName(stem + ".db")) {
            stem = "topic";
        }
        // The reference stays valid through the loop because m_lastSuffix gets no insertion there;
        // the suffix is kept per stem key.
        int& suffix = m_lastSuffix[keyOf(stem)];
        while (true) {
            ++suffix;
            // Suffix 1 is the bare stem: index.db, then index_2.db, then index_3.db.
            const std::string candidate = suffix == 1 ? stem : stem + "_" + std::to_string(suffix);
            const std::string topic = candidate + ".db";
            const std::string page = candidate + ".htm";
            // Both the topic file and its .htm page must be free, and both are reserved together.
            if (m_takenNames.count(keyOf(topic)) == 0 && m_takenNames.count(keyOf(page)) == 0) {
                m_takenNames.insert(keyOf(topic));
                m_takenNames.insert(keyOf(page));
                return topic;
            }
        }
    }

    void assignFileNames() {
        // The contents file, the project file, the capture folder and every copied file are
        // reserved first, so no topic or page takes their names.
        m_takenNames = {keyOf(core::kContentsFileName), keyOf(projectFileName()),
                        keyOf(pages::kCaptureFolder)};
        for (const std::size_t file : m_copies) {
            m_takenNames.insert(keyOf(nameOf(file)));
        }
        for (PlannedPage& page : m_plan.pages) {
            page.fileName = freeTopicName(nameOf(page.file));
            const std::string newPage = pages::pageNameOf(page.fileName);
            // A page whose new name differs from its old one, folder included, is recorded so
            // links to it can follow.
            if (newPage != nameOf(page.file)) {
                m_renamedPages.emplace(keyOf(nameOf(page.file)), newPage);
            }
        }
        for (PlannedNode& node : m_plan.nodes) {
            if (!node.page) {
                // A node without a page takes its name from its context ID, which assignContextIds
                // has set.
                node.fileName = freeTopicName(node.context);
            }
        }
    }

    std::string projectFileName() const {
        return text::utf8ToSjisOrKeep(m_request.source.stem().string()) + ".cprj";
    }

    // Pages move to the project folder itself (theme files are linked from
    // there, and the compiler takes no folder in a context alias): a moved
    // page's relative links are made from its new place, and every link to
    // a page whose name changed follows it.
    std::string withMovedLinks(const PlannedPage& page, std::string_view body) const {
        const std::string folder = text::StoredName(nameOf(page.file)).folder();
        // A page already at the top, with no page renamed, needs no rewriting.
        if (folder.empty() && m_renamedPages.empty()) {
            return std::string(body);
        }
        return markup::replaceLinks(
            body, [&](std::string_view value) -> std::optional<std::string> {
                const markup::LinkParts parts = markup::splitLink(value);
                // Links with a scheme, or with no path, are left alone.
                if (!parts.scheme.empty() || parts.path.empty()) {
                    return std::nullopt;
                }
                // The path is percent-decoded and resolved against the page's old folder; a path
                // that does not resolve is left as it is.
                const auto target =
                    markup::resolveRelative(folder, markup::decodePercent(parts.path));
                if (!target) {
                    return std::nullopt;
                }
                std::string link;
                if (const auto renamed = m_renamedPages.find(keyOf(*target));
                    renamed != m_renamedPages.end()) {
                    link = renamed->second;
                } else if (!folder.empty()) {
                    link = *target;
                } else {
                    // A top-level page's link to a file that was not renamed is already right.
                    return std::nullopt;
                }
                if (parts.fragment) {
                    link += "#" + std::string(*parts.fragment);
                }
                return link;
            });
    }

    ImportResult write() {
        const fs::path folder = m_request.projectFolder;
        // Whether the folder existed is taken before writing, so clean-up removes the folder
        // itself only when the import made it.
        const bool existed = fs::exists(folder);
        try {
            return writeInto(folder);
        } catch (...) {
            removeWritten(folder, existed);
            throw;
        }
    }

    static void refuseUsedFolder(const fs::path& folder) {
        std::error_code error;
        // An absent folder or an empty directory passes; a file of that name, or a folder holding
        // anything, is refused.
        if (fs::exists(folder, error) &&
            !(fs::is_directory(folder, error) && fs::is_empty(folder, error))) {
            throw text::FileError(folder, "取り込み先のフォルダが空ではありません");
        }
    }

    static void removeWritten(const fs::path& folder, bool existed) noexcept {
        // Errors are collected in error and ignored, so clean-up never throws over the failure
        // that caused it.
        std::error_code error;
        if (!existed) {
            fs::remove_all(folder, error);
            return;
        }
        // An existing folder was empty when run began, so everything in it now came from the
        // import.
        for (const auto& entry : fs::directory_iterator(folder, error)) {
            fs::remove_all(entry.path(), error);
        }
    }

    void step(std::size_t done, std::size_t total) const {
        // A progress callback that returns false cancels the import; without a callback, the
        // import runs to the end.
        if (m_request.progress && !m_request.progress(done, total)) {
            throw ImportCancelled();
        }
    }

    ImportResult writeInto(const fs::path& folder) {
        text::createFolders(folder);
        // The theme is copied first, so copyFile later finds its files existing and does not write
        // over them.
        if (auto failure = text::copyFolder(m_request.themeLibrary / kTheme, folder / kTheme)) {
            throw std::move(*failure);
        }
        text::createFolders(folder / pages::kCaptureFolder);
        std::size_t done = m_pageOfFile.size();
        for (const std::size_t file : m_copies) {
            step(done++, stepCount());
            copyFile(folder, file);
        }
        // This step reports every file copied, before the tree and topic files are written.
        step(done, stepCount());
        core::ContentTree tree;
        buildTree(tree);
        writeTopicFiles(folder, tree);
        // One flush for every file copied and written, before the contents
        // and the project file make the folder a project.
        text::syncFileSystem(folder);
        text::writeFileAtomic(folder / core::kContentsFileName, core::serializeContents(tree));
        const fs::path projectFile = folder / text::sjisToUtf8(projectFileName());
        writeProjectFile(projectFile);
        return {projectFile, std::move(m_notes)};
    }

    // What the pages' frame shows of the project's settings.
    void takeFrameSettings(const std::map<std::string, std::string>& values) {
        if (m_frameSettingsTaken || values.empty()) {
            return;
        }
        m_frameSettingsTaken = true;
        const auto valueOf = [&values](const char* marker) {
            const auto found = values.find(marker);
            return found == values.end() ? std::string() : found->second;
        };
        m_copyright = valueOf("HelpCopyRight");
        m_web = valueOf("WebPage");
        // Next to its link ("<a href=...>") the address is what follows the tag.
        if (const std::string linked = valueOf("WebPageLink+WebPage"); !linked.empty()) {
            // With no '>', find gives npos, npos + 1 wraps to 0, and the whole value is kept;
            // otherwise only what follows the first '>' remains.
            m_web = linked.substr(std::min(linked.find('>') + 1, linked.size()));
        }
    }

    // Copied unflushed, as the topic files; never over the theme or the
    // project's own files.
    void copyFile(const fs::path& folder, std::size_t file) {
        const std::string& name = nameOf(file);
        // A name that would lead outside the project folder is skipped with a note, and the import
        // goes on.
        if (!text::isSafeStoredName(name)) {
            note(name, text::sjisLiteral("プロジェクトフォルダの外を指す名前なので取り込みません"));
            return;
        }
        const fs::path target = text::resolveStoredName(folder, name);
        const std::string key = keyOf(name);
        std::error_code error;
        // Comparing keys refuses the contents and project file names before those files exist;
        // fs::exists catches theme files already copied.
        if (key == keyOf(core::kContentsFileName) || key == keyOf(projectFileName()) ||
            fs::exists(target, error)) {
            note(name,
                 text::sjisLiteral("プロジェクトやテーマのファイルと同じ名前なので取り込みません"));
            return;
        }
        text::createFolders(target.parent_path());
        text::writeDerivedFile(target, files().read(file));
    }

    void buildTree(core::ContentTree& tree) const {
        std::vector<core::TreeNode*> open;
        for (const PlannedNode& node : m_plan.nodes) {
            // open is cut to the node's level, so its last entry is the nearest node one level up,
            // or there is none at level 0.
            open.resize(std::min<std::size_t>(open.size(), static_cast<std::size_t>(node.level)));
            core::TreeNode* parent = open.empty() ? nullptr : open.back();
            open.push_back(&tree.appendChild(parent, itemOf(node)));
        }
    }

    core::TTopicItem itemOf(const PlannedNode& node) const {
        core::TTopicItem item;
        item.Kind = node.header ? core::kHeader : core::kTopic;
        // BookEdit is set on a header whose listedPage is set: a header whose page came from its
        // own contents entry, not one matched later by frame title.
        item.BookEdit = node.header && node.listedPage;
        item.ImageIndex = node.image.value_or(node.header ? core::kHeaderImage : core::kTopicImage);
        if (node.page) {
            const PlannedPage& page = m_plan.pages[*node.page];
            // A node's own title wins; the page's title fills an empty one.
            item.Name = text::SjisText(node.title.empty() ? page.title : node.title);
            item.KeyWord = text::SjisText(joinedKeywords(page.keywords.inOrder()));
            item.FileName = text::SjisText(page.fileName);
            item.Context = text::SjisText(page.context);
            item.ContextNumber = text::SjisText(page.number);
        } else {
            item.Name = text::SjisText(node.title);
            item.KeyWord = text::SjisText(node.keyword);
            item.FileName = text::SjisText(node.fileName);
            item.Context = text::SjisText(node.context);
            item.ContextNumber = text::SjisText(node.number);
        }
        if (item.KeyWord.empty()) {
            item.KeyWord = item.Name;  // as a new node's keyword follows its title
        }
        return item;
    }

    static std::string joinedKeywords(const std::vector<std::string>& keywords) {
        std::string joined;
        for (const std::string& keyword : keywords) {
            if (!joined.empty()) {
                joined += kKeywordSeparator;
            }
            joined += keyword;
        }
        return joined;
    }

    // Each topic file once, with its page's body (none for a node without a
    // page). The files are new, in a folder of the import's own: written
    // unflushed, and flushed together afterwards.
    void writeTopicFiles(const fs::path& folder, const core::ContentTree& tree) const {
        // The keys view the pages' fileName strings, which do not change while this runs.
        std::unordered_map<std::string_view, const PlannedPage*> pageOfFile;
        for (const PlannedPage& page : m_plan.pages) {
            pageOfFile.emplace(page.fileName, &page);
        }
        std::unordered_set<std::string_view> written;
        tree.forEach([&](const core::TreeNode& node) {
            const core::TTopicItem& item = node.item();
            // Several nodes may share a file name, as when one page is reached from two items, so
            // each file is written once, by the first node in tree order.
            if (!written.insert(item.FileName).second) {
                return;
            }
            const auto page = pageOfFile.find(item.FileName);
            const std::string body =
                page == pageOfFile.end()
                    ? std::string()
                    : withMovedLinks(*page->second, page->second->content.body);
            text::writeDerivedFile(
                text::resolveStoredName(folder, item.FileName),
                core::topicFileWithBody(core::newTopicFile(item.Name, item.KeyWord, item.Context),
                                        body));
        });
    }

    void writeProjectFile(const fs::path& projectFile) const {
        core::ProjectSettings settings;
        settings.Title = text::SjisText(m_help.title);
        settings.Theme = text::SjisText(kTheme);
        settings.Copyright = text::SjisText(m_copyright);
        settings.Web = text::SjisText(m_web);
        // The counter from assignContextIds becomes the project's next context ID.
        settings.ContextUpdate = m_counter;
        if (m_defaultPage) {
            settings.defaultpage = text::SjisText(m_plan.pages[*m_defaultPage].fileName);
        }
        text::IniFile file;
        core::writeProjectSettings(file, settings);
        file.save(projectFile);
    }

    // A reference, so the request must outlive the plan.
    const ImportRequest& m_request;
    SourceHelp m_help;
    FileIndex m_index;
    std::vector<ImportNote> m_notes;
    std::vector<ThemeFrame> m_frames;
    // A page file maps to its index in m_plan.pages, which stays empty until pageFor creates the
    // page.
    std::map<std::size_t, std::optional<std::size_t>> m_pageOfFile;  // page files in name order
    // Files copied as they are: neither pages, theme frames nor the help's own files.
    std::vector<std::size_t> m_copies;
    PlannedHelp m_plan;
    std::int32_t m_counter = 1;  // the project's next context ID
    std::optional<std::size_t> m_defaultPage;
    bool m_frameSettingsTaken = false;
    std::string m_copyright;
    std::string m_web;
    // Keys of the names reserved in the project folder by assignFileNames and freeTopicName.
    std::unordered_set<std::string> m_takenNames;
    std::unordered_map<std::string, int> m_lastSuffix;            // by stem key
    std::unordered_map<std::string, std::string> m_renamedPages;  // old key: new page name
};

}  // namespace

std::string formatNote(const ImportNote& note) {
    // A note without a file is shown as its text alone.
    return note.file.empty() ? note.text : note.file + ": " + note.text;
}

ImportResult importHelp(const ImportRequest& request) {
    // The plan lives only for this call; its notes move into the result.
    return ImportPlan(request).run();
}

}  // namespace corvinel::importer
