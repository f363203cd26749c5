#include "core/project_settings_form.h"

namespace corvinel::core {

std::vector<DefaultPageEntry> defaultPageEntries(const ContentTree& tree) {
    std::vector<DefaultPageEntry> entries;
    tree.forEach([&entries](const TreeNode& node) {
        if (node.item().isListed()) {
            entries.push_back({node.item().Name, &node.item()});
        }
    });
    return entries;
}

std::optional<std::size_t> defaultPageSelection(const std::vector<DefaultPageEntry>& entries,
                                                const std::string& defaultpage) {
    if (entries.empty()) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].item->FileName == defaultpage) {
            return i;
        }
    }
    return 0;
}

ProjectSettingsForm fillProjectSettingsForm(const Project& project) {
    const ProjectSettings& s = project.settings();
    ProjectSettingsForm form{s.Title,
                             s.Copyright,
                             s.Web,
                             s.deploy,
                             s.deployname,
                             s.HelpType,
                             s.StartImageTopic,
                             s.StartImageHead,
                             s.NavWidth,
                             s.X,
                             s.Y,
                             s.Width,
                             s.Height,
                             s.GenNameTitle,
                             defaultPageEntries(project.tree()),
                             std::nullopt};
    form.defaultPageIndex = defaultPageSelection(form.defaultPages, s.defaultpage);
    return form;
}

void applyProjectSettingsForm(Project& project, const ProjectSettingsForm& form) {
    project.setModified();
    ProjectSettings& s = project.settings();
    if (form.defaultPageIndex && *form.defaultPageIndex < form.defaultPages.size()) {
        s.defaultpage = form.defaultPages[*form.defaultPageIndex].item->FileName;
    }
    s.StartImageTopic = form.StartImageTopic;
    s.StartImageHead = form.StartImageHead;
    s.Title = form.Title;
    s.Copyright = form.Copyright;
    s.Web = form.Web;
    s.deployname = form.deployname;
    s.HelpType = form.HelpType;
    s.deploy = form.deploy;
    s.GenNameTitle = form.GenNameTitle;
    s.NavWidth = form.NavWidth;
    s.X = form.X;
    s.Y = form.Y;
    s.Width = form.Width;
    s.Height = form.Height;
}

}  // namespace corvinel::core
