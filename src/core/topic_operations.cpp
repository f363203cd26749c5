#include "core/topic_operations.h"

#include <cstdint>
#include <unordered_set>
#include <vector>

#include "core/contents_store.h"
#include "core/topic_file.h"
#include "text/contained_path.h"
#include "text/files.h"
#include "text/lines.h"
#include "text/sjis.h"
#include "text/stored_path.h"

namespace corvinel::core {

namespace {

constexpr const char* kTopicFileExtension = ".db";
// Longest UTF-8 file name most Linux file systems take.
constexpr std::size_t kMaxFileNameBytes = 255;

// A title used as a file stem must name one file in the project folder.
void checkTitleStem(std::string_view stem) {
    const std::string fileName = std::string(stem) + kTopicFileExtension;
    const std::string shown = text::sjisToUtf8(fileName);
    const auto refuse = [&shown](const char* reason) { throw TopicFileNameError(shown, reason); };
    if (stem.empty() || stem == "." || stem == ".." || !text::isPlainStoredName(fileName)) {
        refuse(
            "タイトルはファイル名に使えません (/、\\、ドライブ名、制御文字を含むか、. または .. "
            "です)");
    }
    if (shown.size() > kMaxFileNameBytes) {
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
text::SjisText createTopicFile(const Project& project, const std::string& stem,
                               const std::string& bytes) {
    for (int attempt = 1;; ++attempt) {
        const std::string fileName =
            stem + (attempt == 1 ? "" : "_" + std::to_string(attempt)) + kTopicFileExtension;
        if (nameTakenInTree(project.tree(), fileName)) {
            continue;
        }
        if (text::createNewFile(text::resolveStoredName(project.folder(), fileName), bytes)) {
            return text::SjisText(fileName);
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

bool hasTopicFileToDelete(const TTopicItem& item) {
    return (item.Kind == kHeader || item.Kind == kTopic) && text::isSafeStoredName(item.FileName);
}

// Files that deleting a branch must leave alone: those other nodes still use
// (a hand-made Contents.tdb may share one) and the project's own files.
std::unordered_set<std::string> protectedFiles(const Project& project) {
    std::unordered_set<std::string> files{project.file().string(),
                                          (project.folder() / kContentsFileName).string()};
    project.tree().forEach([&](const TreeNode& node) {
        if (text::isSafeStoredName(node.item().FileName)) {
            files.insert(text::resolveStoredName(project.folder(), node.item().FileName).string());
        }
    });
    return files;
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
    return NewNodeProposal{text::SjisText("IDH_HELP" + std::to_string(settings.ContextUpdate)),
                           text::SjisText(std::to_string(settings.ContextUpdate + 10000LL)),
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
    std::int32_t& counter = project.settings().ContextUpdate;
    if (counter < INT32_MAX) {  // a hand-edited project file may hold the largest value
        ++counter;
    }
    std::string stem;
    if (project.settings().GenNameTitle) {
        checkTitleStem(request.fields.Name);
        stem = request.fields.Name.bytes();
    } else {
        stem = timeStampName(clock());
    }
    TTopicItem item;
    item.Kind = request.Kind;
    request.fields.assignTo(item);
    item.FileName = createTopicFile(
        project, stem,
        newTopicFile(request.fields.Name, request.fields.KeyWord, request.fields.Context));

    return project.tree().appendChild(placementParent(selected, request.AsChild), std::move(item));
}

std::optional<NodeProperties> editableProperties(const TreeNode* node) {
    if (node == nullptr || (node->item().Kind != kHeader && node->item().Kind != kTopic)) {
        return std::nullopt;
    }
    return NodeProperties{NodeFields::of(node->item()), node->item().isHeader()};
}

void applyProperties(Project& project, TreeNode& node, const NodeProperties& properties) {
    project.setModified();
    project.tree().updateItem(node, [&](TTopicItem& item) { properties.fields.assignTo(item); });
}

void deleteBranch(Project& project, TreeNode& node) {
    ContentTree& tree = project.tree();
    const text::ContainingFolder bounds(project.folder());
    // Children go before their parent and later siblings before earlier
    // ones: the branch's tree order, reversed.
    std::vector<std::filesystem::path> files;
    const TreeNode* afterBranch = tree.nextInTreeOrderSkippingBranch(node);
    for (const TreeNode* n = &node; n != afterBranch; n = tree.nextInTreeOrder(*n)) {
        if (hasTopicFileToDelete(n->item())) {
            files.push_back(text::resolveStoredName(project.folder(), n->item().FileName));
        }
    }
    tree.remove(node);
    const auto keep = protectedFiles(project);
    for (auto file = files.rbegin(); file != files.rend(); ++file) {
        // Reached through a folder link leading out, a file is not the
        // project's; a topic file that is such a link goes, what it leads to stays.
        if (!keep.contains(file->string()) && !bounds.refusalOf(file->parent_path())) {
            std::error_code ignored;  // a file that cannot be deleted stays
            std::filesystem::remove(*file, ignored);
        }
    }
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
