#include "core/topic_operations.h"

#include "core/contents_store.h"
#include "text/files.h"
#include "text/lines.h"
#include "text/sjis.h"
#include "text/stored_path.h"

namespace corvinel::core {

namespace {

constexpr const char* kTopicFileExtension = ".db";
// Longest UTF-8 file name most Linux file systems take.
constexpr std::size_t kMaxFileNameBytes = 255;

std::string topicFileHeader(const NodeFields& fields) {
    std::string bytes;
    text::appendLine(bytes, "[Info]");
    text::appendLine(bytes, "Name=" + fields.Name);
    text::appendLine(bytes, "KeyWord=" + fields.KeyWord);
    text::appendLine(bytes, "Context=" + fields.Context);
    text::appendLine(bytes, "[Date]");
    return bytes;
}

// A title used as a file stem must name one file in the project folder.
void checkTitleStem(const std::string& stem) {
    const std::string utf8 = text::sjisToUtf8(stem);
    const std::string name = utf8 + kTopicFileExtension;
    const auto refuse = [&name](const char* reason) {
        throw TopicFileNameError("\"" + name + "\": " + reason);
    };
    if (utf8.empty() || utf8 == "." || utf8 == "..") {
        refuse("タイトルはファイル名に使えません");
    }
    if (utf8.find_first_of("/\\") != std::string::npos || utf8.find('\0') != std::string::npos) {
        refuse("タイトルにファイル名に使えない文字 (/ または \\) があります");
    }
    if (name.size() > kMaxFileNameBytes) {
        refuse("タイトルが長すぎてファイル名にできません");
    }
}

bool nameTakenInTree(const ContentTree& tree, const std::string& fileName) {
    bool taken = false;
    tree.forEach([&](const TreeNode& node) {
        taken = taken || text::equalsIgnoreCase(node.item().FileName, fileName);
    });
    return taken;
}

// Creates the topic file under the first free name: stem, stem_2, stem_3...
std::string createTopicFile(const Project& project, const std::string& stem,
                            const std::string& bytes) {
    for (int attempt = 1;; ++attempt) {
        const std::string fileName =
            stem + (attempt == 1 ? "" : "_" + std::to_string(attempt)) + kTopicFileExtension;
        if (nameTakenInTree(project.tree(), fileName)) {
            continue;
        }
        if (text::createNewFile(text::resolveStoredName(project.folder(), fileName), bytes)) {
            return fileName;
        }
    }
}

// New nodes go last: under a selected header when made as its child, else
// among the selected node's siblings (the roots when nothing is selected).
TreeNode* placementParent(TreeNode* selected, bool asChild) {
    if (selected == nullptr) {
        return nullptr;
    }
    if (asChild && selected->item().isHeader()) {
        return selected;
    }
    return selected->parent();
}

void deleteTopicFile(const Project& project, const TTopicItem& item) {
    if (item.Kind != kHeader && item.Kind != kTopic) {
        return;
    }
    if (!text::isSafeStoredName(item.FileName)) {
        return;  // never delete outside the project folder
    }
    std::error_code ignored;
    std::filesystem::remove(text::resolveStoredName(project.folder(), item.FileName), ignored);
}

}  // namespace

NodeFields NodeFields::of(const TTopicItem& item) {
    return NodeFields{item.Name,       item.KeyWord,   item.Context, item.ContextNumber,
                      item.ImageIndex, item.NoWYSIWYG, item.BookEdit};
}

void NodeFields::assignTo(TTopicItem& item) const {
    item.Name = Name;
    item.KeyWord = KeyWord;
    item.Context = Context;
    item.ContextNumber = ContextNumber;
    item.ImageIndex = ImageIndex;
    item.NoWYSIWYG = NoWYSIWYG;
    item.BookEdit = BookEdit;
}

NewNodeProposal proposeNewNode(const ProjectSettings& settings, TopicKind kind) {
    const bool header = kind == kHeader;
    return NewNodeProposal{"IDH_HELP" + std::to_string(settings.ContextUpdate),
                           std::to_string(settings.ContextUpdate + 10000LL),
                           header ? settings.StartImageHead : settings.StartImageTopic, header};
}

std::string timeStampName(const LocalTime& t) {
    std::string stem;
    for (const int field : {t.year, t.month, t.day, t.hour, t.minute, t.second, t.millisecond}) {
        stem += std::to_string(field);
    }
    return stem;
}

TreeNode& createNode(Project& project, TreeNode* selected, const NewNodeRequest& request,
                     const LocalClock& clock) {
    project.setModified();
    ++project.settings().ContextUpdate;
    std::string stem;
    if (project.settings().GenNameTitle) {
        checkTitleStem(request.fields.Name);
        stem = request.fields.Name;
    } else {
        stem = timeStampName(clock());
    }
    TTopicItem item;
    item.Kind = request.Kind;
    request.fields.assignTo(item);
    item.FileName = createTopicFile(project, stem, topicFileHeader(request.fields));

    TreeNode& node =
        project.tree().appendChild(placementParent(selected, request.AsChild), std::move(item));
    setNodeImage(node);
    return node;
}

std::optional<NodeProperties> editableProperties(const TreeNode* node) {
    if (node == nullptr || (node->item().Kind != kHeader && node->item().Kind != kTopic)) {
        return std::nullopt;
    }
    return NodeProperties{NodeFields::of(node->item()), node->item().isHeader()};
}

void applyProperties(Project& project, TreeNode& node, const NodeProperties& properties) {
    project.setModified();
    properties.fields.assignTo(node.item());
    setNodeImage(node);
}

void deleteBranch(Project& project, TreeNode& node) {
    while (TreeNode* child = node.lastChild()) {
        deleteBranch(project, *child);
    }
    deleteTopicFile(project, node.item());
    project.tree().remove(node);
}

void deleteSelectedNode(Project& project, TreeNode* selected,
                        const Project::StoreEditingBody& storeEditingBody) {
    project.setModified();
    if (selected != nullptr) {
        if (project.editingNode() != nullptr && project.editingNode()->isInBranchOf(*selected)) {
            project.setEditingNode(nullptr);
        }
        deleteBranch(project, *selected);
    }
    project.save(storeEditingBody);
}

}  // namespace corvinel::core
