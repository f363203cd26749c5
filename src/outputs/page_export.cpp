#include "outputs/page_export.h"

#include <optional>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "core/project_lock.h"
#include "core/topic_file.h"
#include "pages/navigation.h"
#include "pages/page_composer.h"
#include "pages/page_name.h"
#include "pages/theme_folder.h"
#include "text/contained_path.h"
#include "text/file_error.h"
#include "text/files.h"
#include "text/folder_copy.h"
#include "text/folder_listing.h"
#include "text/sjis.h"
#include "text/stored_name.h"
#include "text/stored_path.h"

namespace corvinel::outputs {

namespace fs = std::filesystem;

namespace {

// A file of the project folder that is a link is copied only when it
// leads to a place inside the project.
std::optional<text::FileError> copyProjectFile(const text::ContainingFolder& project,
                                               const text::FolderEntry& entry,
                                               const fs::path& target) {
    const fs::path source = project.folder() / entry.name;
    if (entry.isLink) {
        if (auto refusal = project.refusalOf(source)) {
            return refusal;
        }
    }
    return text::copyFileReplacing(source, target / entry.name);
}

// Copies what it can, then throws the first failure.
void copyProjectFolder(const text::ContainingFolder& project, const fs::path& target) {
    std::optional<text::FileError> failure;
    for (const text::FolderEntry& entry : text::listFolder(project.folder())) {
        const fs::path source = project.folder() / entry.name;
        std::optional<text::FileError> copyFailure;
        if (entry.isFolder) {
            if (!text::isSameFolder(source, target)) {
                copyFailure = text::copyFolder(project, source, target / entry.name, target);
            }
        } else if (isPublishedFile(entry.name)) {
            copyFailure = copyProjectFile(project, entry, target);
        }
        if (!failure) {
            failure = std::move(copyFailure);
        }
    }
    if (failure) {
        throw *failure;
    }
}

// The body as the project store reads it; no topic file gives an empty body.
// The file is read first and only a failure looks whether it exists: a stat
// for every page would cost as much as composing it.
std::string topicBody(const text::ContainingFolder& project, std::string_view fileName) {
    if (fileName.empty()) {
        return {};
    }
    try {
        return core::readTopicBody(project, fileName);
    } catch (const text::FileError&) {
        const fs::path file = text::resolveStoredName(project.folder(), fileName);
        std::error_code error;
        if (!fs::exists(file, error) && !error) {
            return {};
        }
        throw;
    }
}

struct PlannedPage {
    const pages::NavigatedNode* page;
    std::string name;
};

// One page per distinct page name; the first node in display order wins it.
std::vector<PlannedPage> distinctPages(const std::vector<pages::NavigatedNode>& navigated) {
    std::vector<PlannedPage> planned;
    std::unordered_set<std::string> names;
    names.reserve(navigated.size());
    for (const pages::NavigatedNode& page : navigated) {
        std::string name = pages::pageNameOf(page.node->item().FileName);
        if (names.insert(name).second) {
            planned.push_back({&page, std::move(name)});
        }
    }
    return planned;
}

fs::path canonicalOr(const fs::path& path) {
    std::error_code error;
    fs::path canonical = fs::weakly_canonical(path, error);
    return error ? path : canonical;
}

// A topic file already named like a page (a hand-made Contents.tdb) would be
// replaced by its own composed page: refused before anything is written.
void refusePagesOverTopicFiles(const fs::path& target, const fs::path& projectFolder,
                               const std::vector<pages::NavigatedNode>& navigated,
                               const std::vector<PlannedPage>& planned) {
    const fs::path folder = canonicalOr(projectFolder);
    const fs::path into = canonicalOr(target);
    const fs::path relative = into.lexically_relative(folder);
    if (relative.empty() || *relative.begin() == "..") {
        return;  // outside the project folder no topic file can be hit
    }
    std::unordered_set<std::string> topicFiles;
    topicFiles.reserve(navigated.size());
    for (const pages::NavigatedNode& page : navigated) {
        const std::string& fileName = page.node->item().FileName.bytes();
        if (!fileName.empty() && text::isSafeStoredName(fileName)) {
            topicFiles.insert(text::resolveStoredName(folder, fileName).native());
        }
    }
    for (const PlannedPage& page : planned) {
        const fs::path file = text::resolveStoredName(into, page.name);
        if (topicFiles.count(file.native()) != 0) {
            throw text::FileError(file, "トピックのファイルなので、ページで上書きしません");
        }
    }
}

}  // namespace

bool isPublishedFile(const fs::path& file) {
    const std::string extension =
        text::StoredName(text::utf8ToSjisOrKeep(file.filename().string())).lowerExtension();
    return extension != ".tdb" && extension != ".db" && extension != ".cprj" && extension != ".tag" &&
           !core::isProjectLockFileName(file);
}

void exportPages(const fs::path& target, const OutputProject& project) {
    const std::vector<pages::NavigatedNode> navigated =
        pages::navigateTree(project.tree, project.checkNBHeader);
    const std::vector<PlannedPage> planned = distinctPages(navigated);
    refusePagesOverTopicFiles(target, project.folder, navigated, planned);
    const text::ContainingFolder projectFolder(project.folder);
    if (!text::isSameFolder(target, project.folder)) {
        copyProjectFolder(projectFolder, target);
    }
    const pages::ThemeTemplates templates =
        pages::readThemeTemplates(pages::plainSubfolder(project.folder, project.settings.Theme));
    const pages::TemplateValues values(project.settings, project.today);
    for (const PlannedPage& page : planned) {
        const core::TTopicItem& item = page.page->node->item();
        std::string read;
        const std::string& body = project.bodiesAsRead
                                      ? item.Body.bytes()
                                      : (read = topicBody(projectFolder, item.FileName));
        const pages::PageSubject subject{&item, page.page->node, page.page->targets};
        text::writeDerivedFile(text::resolveStoredName(target, page.name),
                               pages::composePage(templates, body, values, subject));
    }
}

}  // namespace corvinel::outputs
