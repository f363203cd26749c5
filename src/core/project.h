#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/content_tree.h"
#include "core/observer_list.h"
#include "core/project_settings.h"
#include "text/file_error.h"

namespace corvinel::core {

// Told when a project opens or closes and when its modified flag changes.
class ProjectObserver {
  public:
    virtual ~ProjectObserver() = default;
    virtual void opened() = 0;
    virtual void closed() = 0;
    virtual void modifiedChanged(bool modified) = 0;
};

// The open project: its file, settings, content tree and unsaved-change flag.
// One object lives as long as the program: the context counter carries over
// from one project to the next when a project file lacks it.
class Project final {
  public:
    // Takes the editor's current text into the editing node's record.
    using StoreEditingBody = std::function<void(TTopicItem& editingItem)>;

    Project() = default;
    Project(const Project&) = delete;
    Project& operator=(const Project&) = delete;

    // Observers are told of every later change while their subscription lasts.
    Subscription subscribe(ProjectObserver& observer) { return m_observers.subscribe(observer); }

    // What opening does with the temporary files a killed save left in the
    // project folder: a check that only reads keeps them to report them.
    enum class Leftovers { Remove, Keep };

    // Reads the project file (missing: every default), then "Contents.tdb".
    // A failure while reading the contents throws with the nodes read so far
    // kept; the project stays open but refuses to save (see loadProblem).
    void open(const std::filesystem::path& projectFile, Leftovers leftovers = Leftovers::Remove);

    // Forgets the open project and its tree, keeping the context counter for
    // the next one; the modified flag is cleared.
    void close();

    // Writes the settings into the project file's "[Project]" section,
    // keeping its other sections and keys.
    void writeProjectFile() const;

    // Writes the project file, every topic file in tree order, then
    // "Contents.tdb"; clears the modified flag. Throws text::FileError naming
    // the file that failed (modified flag kept), or SaveRefusedError. Returns
    // the topic files that had vanished and were made anew.
    std::vector<std::filesystem::path> save(const StoreEditingBody& storeEditingBody = {});

    // Takes the editor's text into the editing node's record, as a save does first.
    void storeEditingBody(const StoreEditingBody& storeEditingBody);

    // A copy of the file, settings and tree with no observers and no editing
    // node: saved or written out on another thread while this one stays in use.
    std::unique_ptr<Project> detachedCopy() const;

    // Counts the changes: it grows with every setModified(true).
    std::uint64_t revision() const noexcept { return m_revision; }
    // After a copy taken at revision was saved: clears the modified flag
    // unless the project changed since.
    void markSaved(std::uint64_t revision);

    // True once a project was opened.
    bool isOpen() const noexcept { return !m_file.empty(); }
    const std::filesystem::path& file() const noexcept { return m_file; }
    std::filesystem::path folder() const { return m_file.parent_path(); }
    // The project file's stem as Shift_JIS bytes: the stem of every output file.
    const std::string& name() const noexcept { return m_name; }

    ProjectSettings& settings() noexcept { return m_settings; }
    const ProjectSettings& settings() const noexcept { return m_settings; }
    ContentTree& tree() noexcept { return m_tree; }
    const ContentTree& tree() const noexcept { return m_tree; }

    bool modified() const noexcept { return m_modified; }
    void setModified(bool modified = true);

    // The node whose body the editor holds; cleared when a project opens.
    TreeNode* editingNode() const noexcept { return m_editingNode; }
    void setEditingNode(TreeNode* node) noexcept { m_editingNode = node; }

    // Set when the last open stopped before the whole tree was read: a save
    // would drop the unread records, so it is refused. Holds the reason.
    const std::optional<std::string>& loadProblem() const noexcept { return m_loadProblem; }

  private:
    std::filesystem::path m_file;
    std::string m_name;
    ProjectSettings m_settings;
    ContentTree m_tree;
    bool m_modified = false;
    std::uint64_t m_revision = 0;
    TreeNode* m_editingNode = nullptr;
    std::optional<std::string> m_loadProblem;
    ObserverList<ProjectObserver> m_observers;
};

// What the user is told of the topic files a save made anew.
std::string madeAnewNotice(const std::vector<std::filesystem::path>& topicFiles);

// A save that would lose data or has nothing to write to.
class SaveRefusedError : public text::FileError {
  public:
    using FileError::FileError;
};

}  // namespace corvinel::core
