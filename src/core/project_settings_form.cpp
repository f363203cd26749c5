/*
 * Connects the project settings dialog to a Project. Filling copies the settings, lists the listed
 * tree items and selects the entry matching the current defaultpage. Applying writes the edited
 * values back but keeps ContextUpdate, Theme and defaultpage from the project. defaultpage changes
 * only when a valid entry is selected.
 */
#include "core/project_settings_form.h"

namespace corvinel::core {

std::vector<DefaultPageEntry> defaultPageEntries(const ContentTree& tree) {
    std::vector<DefaultPageEntry> entries;
    tree.forEach([&entries](const TreeNode& node) {
        if (node.item().isListed()) {
            // Entries point into the tree's items, so the list is valid only while the tree is not
            // changed.
            entries.push_back({node.item().Name, &node.item()});
        }
    });
    return entries;
}

std::optional<std::size_t> defaultPageSelection(const std::vector<DefaultPageEntry>& entries,
                                                const text::SjisText& defaultpage) {
    if (entries.empty()) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].item->FileName == defaultpage) {
            return i;
        }
    }
    // No match, including an empty defaultpage, selects the first entry.
    return 0;
}

ProjectSettingsForm fillProjectSettingsForm(const Project& project) {
    ProjectSettingsForm form{project.settings(), defaultPageEntries(project.tree()), std::nullopt};
    form.defaultPageIndex = defaultPageSelection(form.defaultPages, project.settings().defaultpage);
    return form;
}

void applyProjectSettingsForm(Project& project, const ProjectSettingsForm& form) {
    project.setModified();
    ProjectSettings& settings = project.settings();
    ProjectSettings edited = form.values;
    // The form's copies of these three fields are overwritten, so the dialog cannot change them.
    edited.ContextUpdate = settings.ContextUpdate;
    edited.Theme = settings.Theme;
    edited.defaultpage = settings.defaultpage;
    // An index past the list is ignored just like no selection, and the old defaultpage stays.
    if (form.defaultPageIndex && *form.defaultPageIndex < form.defaultPages.size()) {
        edited.defaultpage = form.defaultPages[*form.defaultPageIndex].item->FileName;
    }
    settings = std::move(edited);
}

}  // namespace corvinel::core
