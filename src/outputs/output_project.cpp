/*
 * Builds OutputProject views over an open project and chooses the page that opens first.
 */
#include "outputs/output_project.h"

#include "core/app_settings.h"
#include "pages/page_name.h"

namespace corvinel::outputs {

OutputProject OutputProject::of(const core::Project& project, bool checkNBHeader,
                                pages::LongDateSource today) {
    // The settings and tree references point into project, so project must outlive the result.
    return {project.folder(), project.name(), project.settings(),
            project.tree(),   checkNBHeader,  std::move(today)};
}

OutputProject OutputProject::withAppSettings(const core::Project& project,
                                             const core::AppSettings& appSettings) {
    return of(project, appSettings.CheckNBHeader, pages::systemLongDate());
}

std::optional<std::string> OutputProject::defaultPage() const {
    // A set defaultpage wins even if no node lists that page.
    if (!settings.defaultpage.empty()) {
        return pages::pageNameOf(settings.defaultpage);
    }
    // The first listed node in tree order gives the page. With none, the result is nullopt, and
    // the writers then omit the default topic.
    for (const core::TreeNode* node = tree.firstRoot(); node != nullptr;
         node = tree.nextInTreeOrder(*node)) {
        if (node->item().isListed()) {
            return pages::pageNameOf(node->item().FileName);
        }
    }
    return std::nullopt;
}

}  // namespace corvinel::outputs
