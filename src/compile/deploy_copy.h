#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "compile/output_pane.h"

namespace corvinel::core {
struct ProjectSettings;
}

namespace corvinel::compile {

// The copy of the compiled help into the project's deploy folder after a
// build: deploy, a relative one taken from the project folder, and in it
// deployname (empty: the project's stem) with ".chm".
class DeployCopy {
  public:
    DeployCopy(const std::filesystem::path& projectFolder, const core::ProjectSettings& settings,
               std::string_view stem);

    // Copies compiled when the deploy folder exists; a copy that fails (no
    // .chm was made) stays silent. A deployname that is not one plain file
    // name ("..", "..\x", "a/b") would put the copy elsewhere: nothing is
    // copied and the Output pane says why.
    void run(const std::filesystem::path& compiled, OutputSink& output) const;

  private:
    std::filesystem::path m_folder;
    std::string m_fileName;                    // file-system text, with ".chm"
    std::optional<std::string> m_refusedName;  // Shift_JIS, as set
};

}  // namespace corvinel::compile
