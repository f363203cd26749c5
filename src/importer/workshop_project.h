#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "importer/help_source.h"

namespace corvinel::importer {

// The files under a folder and its subfolders, in name order. Links to
// folders are not followed.
class FolderFiles final : public SourceFiles {
  public:
    explicit FolderFiles(std::filesystem::path folder);

    std::size_t size() const noexcept override { return m_names.size(); }
    const std::string& name(std::size_t index) const override { return m_names[index]; }
    std::string read(std::size_t index) const override;

  private:
    void addFolder(const std::filesystem::path& relative);

    std::filesystem::path m_folder;
    std::vector<std::string> m_names;
    std::vector<std::filesystem::path> m_paths;
};

// Reads an HTML Help Workshop project: [OPTIONS], [ALIAS] and [MAP] with
// the files they "#include"; the files are those of the project's folder.
// Throws text::FileError naming the file that cannot be read.
SourceHelp openWorkshopProject(const std::filesystem::path& projectFile);

}  // namespace corvinel::importer
