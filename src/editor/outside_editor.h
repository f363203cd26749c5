#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/program_folder.h"

namespace corvinel::editor {

// SelEditor.db: the editor programs offered for editing a body outside,
// most recently used first. UTF-16 little endian after the mark FF FE, CR LF
// after every line. The programs here are UTF-8 paths or names.
std::string editorListFileBytes(const std::vector<std::string>& editors);
// Without the mark the file is read as Shift_JIS, as older lists were.
// A character that is no valid UTF-16 becomes U+FFFD; empty lines are kept.
std::vector<std::string> parseEditorList(std::string_view bytes);

// The list with editor first and an entry equal to it, letters compared
// without regard to case, taken out.
std::vector<std::string> withEditorFirst(std::vector<std::string> editors,
                                         const std::string& editor);

// The program an Exec line of a desktop entry starts: its first word, quotes
// removed. None without a [Desktop Entry] Exec line, or for a program that
// runs in a terminal.
std::optional<std::string> desktopEntryProgram(std::string_view desktopFile);

// The editor list and Setting.ini's [Option] ActiveEditor, the user's own
// files of the program folder.
class OutsideEditorChoices final {
  public:
    // Reads both; throws text::FileError for a file that exists but cannot be read.
    explicit OutsideEditorChoices(const core::ProgramFolder& programFolder);

    const std::vector<std::string>& editors() const noexcept { return m_editors; }
    // The editor used last, none before the first use.
    const std::optional<std::string>& activeEditor() const noexcept { return m_activeEditor; }

    // Editing starts with editor: it heads the list, the list and
    // ActiveEditor are written. Throws text::FileError naming the file; the
    // list kept here is updated all the same.
    void remember(const std::string& editor);

  private:
    core::ProgramFolder m_programFolder;
    std::vector<std::string> m_editors;
    std::optional<std::string> m_activeEditor;
};

}  // namespace corvinel::editor
