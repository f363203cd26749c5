#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "core/content_tree.h"
#include "core/project.h"
#include "core/project_settings.h"
#include "pages/long_date.h"

namespace corvinel::core {
struct AppSettings;
}  // namespace corvinel::core

namespace corvinel::outputs {

// What the writers read of the open project. Texts are Shift_JIS bytes.
// The settings and the tree are held by reference, so none may be built
// from a temporary.
struct OutputProject {
    OutputProject(std::filesystem::path folder, std::string name,
                  const core::ProjectSettings& settings, const core::ContentTree& tree,
                  bool checkNBHeader = false, pages::LongDateSource today = {})
        : folder(std::move(folder)),
          name(std::move(name)),
          settings(settings),
          tree(tree),
          checkNBHeader(checkNBHeader),
          today(std::move(today)) {}
    OutputProject(std::filesystem::path, std::string, const core::ProjectSettings&&,
                  const core::ContentTree&, bool = false, pages::LongDateSource = {}) = delete;
    OutputProject(std::filesystem::path, std::string, const core::ProjectSettings&,
                  const core::ContentTree&&, bool = false, pages::LongDateSource = {}) = delete;

    std::filesystem::path folder;  // the project folder
    std::string name;              // ProjectName, the stem of every output file
    const core::ProjectSettings& settings;
    const core::ContentTree& tree;
    bool checkNBHeader = false;  // headers with a page of their own are previous/next targets
    pages::LongDateSource today;
    // The tree's bodies are its topic files' as just read (a console build
    // opens the project for this alone): the page export takes them instead
    // of reading every file a second time. Otherwise it reads the files.
    bool bodiesAsRead = false;

    static OutputProject of(const core::Project& project, bool checkNBHeader,
                            pages::LongDateSource today);
    static OutputProject of(const core::Project&& project, bool checkNBHeader,
                            pages::LongDateSource today) = delete;
    // With the program's own settings: CheckNBHeader from Setting.ini as
    // loaded, and today's date in the user's regional form.
    static OutputProject withAppSettings(const core::Project& project,
                                         const core::AppSettings& appSettings);
    static OutputProject withAppSettings(const core::Project&& project,
                                         const core::AppSettings& appSettings) = delete;

    // The page that opens first: defaultpage as a page name when set, else
    // the page of the first listed node in display order, else none.
    std::optional<std::string> defaultPage() const;
};

}  // namespace corvinel::outputs
