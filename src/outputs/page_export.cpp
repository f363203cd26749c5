#include "outputs/page_export.h"

#include <unordered_set>

#include "core/contents_store.h"
#include "outputs/project_files.h"
#include "pages/folder_copy.h"
#include "pages/navigation.h"
#include "pages/page_composer.h"
#include "pages/page_name.h"
#include "pages/theme_folder.h"
#include "text/file_error.h"
#include "text/files.h"
#include "text/sjis.h"
#include "text/stored_path.h"

namespace corvinel::outputs {

namespace fs = std::filesystem;

namespace {

bool isSameFolder(const fs::path& a, const fs::path& b) {
    std::error_code error;
    return fs::equivalent(a, b, error);
}

void copyProjectFolder(const fs::path& projectFolder, const fs::path& target) {
    std::error_code error;
    fs::directory_iterator entries(projectFolder, error);
    for (; !error && entries != fs::directory_iterator(); entries.increment(error)) {
        const fs::path& source = entries->path();
        std::error_code entryError;
        if (entries->is_directory(entryError)) {
            if (!isSameFolder(source, target)) {
                pages::copyFolder(source, target / source.filename(), target);
            }
        } else if (isPublishedFile(source)) {
            pages::copyFileReplacing(source, target / source.filename());
        }
    }
}

// The body as the project store reads it; no topic file gives an empty body.
// The file is read first and only a failure looks whether it exists: a stat
// for every page would cost as much as composing it.
std::string topicBody(const fs::path& projectFolder, std::string_view fileName) {
    if (fileName.empty()) {
        return {};
    }
    const fs::path file = text::resolveStoredName(projectFolder, fileName);
    try {
        return core::readTopicBody(file);
    } catch (const text::FileError&) {
        std::error_code error;
        if (!fs::exists(file, error) && !error) {
            return {};
        }
        throw;
    }
}

}  // namespace

bool isPublishedFile(const fs::path& file) {
    const std::string extension = lowerExtension(file.filename().string());
    return extension != ".tdb" && extension != ".db" && extension != ".cprj" && extension != ".tag";
}

void exportPages(const fs::path& target, const OutputProject& project) {
    if (!isSameFolder(target, project.folder)) {
        copyProjectFolder(project.folder, target);
    }
    const pages::ThemeTemplates templates =
        pages::readThemeTemplates(pages::plainSubfolder(project.folder, project.settings.Theme));
    const pages::TemplateValues values(project.settings, project.today);
    std::unordered_set<std::string> written;
    written.reserve(project.tree.size());
    for (const pages::NavigatedNode& page :
         pages::navigateTree(project.tree, project.checkNBHeader)) {
        const core::TTopicItem& item = page.node->item();
        std::string pageName = pages::pageNameOf(item.FileName);
        if (!written.insert(pageName).second) {
            continue;
        }
        const std::string body = topicBody(project.folder, item.FileName);
        const pages::PageSubject subject{&item, page.node, page.targets};
        text::writeDerivedFile(text::resolveStoredName(target, pageName),
                               pages::composePage(templates, body, values, subject));
    }
}

}  // namespace corvinel::outputs
