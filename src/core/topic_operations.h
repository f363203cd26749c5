#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

#include "core/local_time.h"
#include "core/project.h"

namespace corvinel::core {

// What the new-node dialog proposes when it opens.
struct NewNodeProposal {
    text::SjisText Context;        // "IDH_HELP" + ContextUpdate
    text::SjisText ContextNumber;  // ContextUpdate + 10000
    std::int32_t ImageIndex;       // StartImageTopic or StartImageHead
    bool bookEditEnabled;          // headers only
};

NewNodeProposal proposeNewNode(const ProjectSettings& settings, TopicKind kind);

// The fields of a record that the node dialog edits.
struct NodeFields {
    text::SjisText Name;
    text::SjisText KeyWord;
    text::SjisText Context;
    text::SjisText ContextNumber;
    std::int32_t ImageIndex = 0;
    bool NoWYSIWYG = false;
    bool BookEdit = false;

    static NodeFields of(const TTopicItem& item);
    void assignTo(TTopicItem& item) const;
};

// The dialog's data when it closes with one of its create buttons.
struct NewNodeRequest {
    TopicKind Kind = kTopic;
    bool AsChild = false;
    NodeFields fields;
};

// The clock stem of a new topic file: year, month, day, hour, minute,
// second and millisecond in decimal without leading zeros, run together.
std::string timeStampName(const LocalTime& time);

// A title that cannot name a file (under GenNameTitle).
class TopicFileNameError : public text::FileError {
  public:
    TopicFileNameError(std::filesystem::path fileName, std::string reason)
        : FileError(RefusedName{}, std::move(fileName), std::move(reason)) {}
};

// Adds a node and writes its topic file ("[Info]" lines and "[Date]").
// The counter rises and the project is marked modified first, so a failure
// to create the file (TopicFileNameError, text::FileError) leaves both
// changed and adds no node. An existing file is never overwritten: the stem
// gains "_2", "_3", ... until the name is free. The selection does not move
// and nothing is saved.
TreeNode& createNode(Project& project, TreeNode* selected, const NewNodeRequest& request,
                     const LocalClock& clock = currentLocalTime);

// The properties dialog's data for a node; none for no node or a kind other
// than header and topic (the edit command then does nothing).
struct NodeProperties {
    NodeFields fields;
    bool bookEditEnabled = false;  // headers only
};

std::optional<NodeProperties> editableProperties(const TreeNode* node);

// OK of the properties dialog: the fields change, Kind and FileName never.
void applyProperties(Project& project, TreeNode& node, const NodeProperties& properties);

// Titles change only through the properties dialog: an in-place rename is
// always refused, and the edit command runs instead (doing nothing for a
// node that editableProperties refuses).
inline constexpr bool kInPlaceRenameAllowed = false;

// Deletes the node's branch: children from the last to the first, then the
// node; the topic files of headers and topics are deleted (a failure is
// ignored), those of other kinds stay, and so does a file another node still
// uses or one of the project's own files.
void deleteBranch(Project& project, TreeNode& node);

// The delete command after the user agreed: marks the project modified,
// deletes the selected branch (clearing the editing node when it lies in
// it), then saves the project, also when nothing was selected.
void deleteSelectedNode(Project& project, TreeNode* selected,
                        const Project::StoreEditingBody& storeEditingBody = {});

}  // namespace corvinel::core
