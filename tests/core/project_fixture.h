#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/contents_store.h"
#include "core/project.h"
#include "core/topic_operations.h"
#include "support/temp_folder.h"

namespace corvinel::core {

// An empty project on disk, opened, with helpers that build its tree through
// the real create command.
class ProjectFixture : public ::testing::Test {
  protected:
    ProjectFixture() {
        folder.write("p.cprj", "[Project]\r\n");
        project.open(folder / "p.cprj");
    }

    TreeNode& create(const std::string& name, TopicKind kind, TreeNode* selected = nullptr,
                     bool asChild = false) {
        const NewNodeProposal proposal = proposeNewNode(project.settings(), kind);
        NewNodeRequest request;
        request.fields.Context = proposal.Context;
        request.fields.ContextNumber = proposal.ContextNumber;
        request.Kind = kind;
        request.fields.Name = text::SjisText(name);
        request.fields.KeyWord = text::SjisText(name);
        request.AsChild = asChild;
        request.fields.ImageIndex = proposal.ImageIndex;
        return createNode(project, selected, request, [this] { return clockTime; });
    }
    TreeNode& header(const std::string& name, TreeNode* parent = nullptr) {
        return parent ? create(name, kHeader, parent, true) : create(name, kHeader);
    }
    TreeNode& topic(const std::string& name, TreeNode* parent = nullptr) {
        return parent ? create(name, kTopic, parent, true) : create(name, kTopic);
    }

    // "name@level" of every node in tree order.
    std::string shape() const {
        std::string out;
        project.tree().forEach([&out](const TreeNode& node) {
            out += node.text().bytes() + "@" + std::to_string(node.level()) + " ";
        });
        return out;
    }

    // Saves, reopens and returns the reloaded shape.
    std::string shapeAfterSaveAndReload() {
        project.save();
        project.open(folder / "p.cprj");
        return shape();
    }

    bool exists(const std::string& name) const { return std::filesystem::exists(folder / name); }

    testing::TempFolder folder;
    Project project;
    // The clock stands still unless a test moves it: nodes created at the same
    // time get the suffixes that keep their file names apart.
    LocalTime clockTime{2006, 1, 1, 9, 5, 3, 40};
};

}  // namespace corvinel::core
