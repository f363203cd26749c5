/*
 * Opens, closes, saves and copies the single Project object, keeping its modified flag and
 * revision counter in step. Observers are told when a project opens or closes and when the flag
 * changes. open sets every field before loading the contents, so a failed load leaves the project
 * open with the nodes read and a recorded problem. That recorded problem makes save refuse. save
 * writes the project file, stores the editor's body, then writes the topic and contents files.
 */
#include "core/project.h"

#include "core/contents_store.h"
#include "text/file_error.h"
#include "text/files.h"
#include "text/ini_file.h"
#include "text/sjis.h"

namespace corvinel::core {

namespace {

std::string sjisStem(const std::filesystem::path& projectFile) {
    const std::string stem = projectFile.stem().string();
    // The stem is used in Shift_JIS, so a name with no Shift_JIS form is rejected before any
    // member changes.
    auto bytes = text::utf8ToSjis(stem);
    if (!bytes) {
        throw text::FileError(projectFile, "ファイル名に Shift_JIS で表せない文字があります");
    }
    return std::move(*bytes);
}

}  // namespace

void Project::setModified(bool modified) {
    if (modified) {
        // The revision grows on every true call even while the flag is already set, so markSaved
        // can tell a later edit from none.
        ++m_revision;
    }
    // Observers hear only real transitions of the flag.
    if (m_modified != modified) {
        m_modified = modified;
        m_observers.notify(
            [modified](ProjectObserver& observer) { observer.modifiedChanged(modified); });
    }
}

void Project::open(const std::filesystem::path& projectFile, Leftovers leftovers) {
    const auto absoluteFile = std::filesystem::absolute(projectFile);
    // The name is converted and the file read before any member is touched, so a failure here
    // leaves the previous project as it was.
    std::string name = sjisStem(absoluteFile);
    const auto file = text::IniFile::load(absoluteFile);
    if (leftovers == Leftovers::Remove) {
        text::removeLeftoverTemporaryFiles(absoluteFile.parent_path());
    }

    m_editingNode = nullptr;
    m_file = absoluteFile;
    m_name = std::move(name);
    // The current counter is passed along for a project file that lacks one.
    m_settings = readProjectSettings(file, m_settings.ContextUpdate);
    m_loadProblem.reset();
    try {
        // Loaded after m_file is set, since folder() derives from it.
        loadContents(m_tree, folder() / kContentsFileName, folder());
    } catch (const std::exception& error) {
        m_loadProblem = error.what();
        // Observers still hear opened on failure, because the project stays open with a partial
        // tree; then the error is rethrown.
        m_observers.notify([](ProjectObserver& observer) { observer.opened(); });
        throw;
    }
    m_observers.notify([](ProjectObserver& observer) { observer.opened(); });
}

void Project::close() {
    m_editingNode = nullptr;
    m_tree.clear();
    m_file.clear();
    m_name.clear();
    // Only the context counter survives the reset to default settings.
    const std::int32_t counter = m_settings.ContextUpdate;
    m_settings = ProjectSettings{};
    m_settings.ContextUpdate = counter;
    m_loadProblem.reset();
    setModified(false);
    m_observers.notify([](ProjectObserver& observer) { observer.closed(); });
}

void Project::writeProjectFile() const {
    auto file = text::IniFile::load(m_file);
    writeProjectSettings(file, m_settings);
    file.save(m_file);
}

std::vector<std::filesystem::path> Project::save(const StoreEditingBody& storeEditingBody) {
    std::error_code error;
    // With an error code, is_regular_file reports false instead of throwing when the file cannot
    // be examined.
    if (!isOpen() || !std::filesystem::is_regular_file(m_file, error)) {
        throw SaveRefusedError(m_file, "プロジェクトファイルが見つからないため保存できません");
    }
    if (m_loadProblem) {
        throw SaveRefusedError(
            m_file,
            "プロジェクトを最後まで読み込めなかったため、保存すると読み込めなかった項目が失われます"
            "。"
            "原因を取り除いてからプロジェクトを開き直してください。\n" +
                *m_loadProblem);
    }
    writeProjectFile();
    // The editor's body is stored before saveContents so the topic files get the latest text. If
    // any step throws, setModified(false) is never reached and the flag stays set.
    this->storeEditingBody(storeEditingBody);
    auto madeAnew = saveContents(m_tree, folder());
    setModified(false);
    return madeAnew;
}

void Project::storeEditingBody(const StoreEditingBody& storeEditingBody) {
    if (storeEditingBody && m_editingNode != nullptr) {
        m_tree.updateItem(*m_editingNode, storeEditingBody);
    }
}

std::unique_ptr<Project> Project::detachedCopy() const {
    // Observers and the editing node are not copied, so saving the copy never notifies this
    // object's observers.
    auto copy = std::make_unique<Project>();
    copy->m_file = m_file;
    copy->m_name = m_name;
    copy->m_settings = m_settings;
    copy->m_tree.appendCopyOf(m_tree);
    copy->m_modified = m_modified;
    copy->m_revision = m_revision;
    copy->m_loadProblem = m_loadProblem;
    return copy;
}

void Project::markSaved(std::uint64_t revision) {
    // For example, a copy taken at revision 5 and saved while the user edited on to revision 6
    // leaves the flag set.
    if (revision == m_revision) {
        setModified(false);
    }
}

std::string madeAnewNotice(const std::vector<std::filesystem::path>& topicFiles) {
    std::string notice =
        "次のトピックファイルが見つからなかったため、目次の内容と編集中の本文から作り直しました。";
    for (const auto& file : topicFiles) {
        notice += "\n" + file.string();
    }
    return notice;
}

}  // namespace corvinel::core
