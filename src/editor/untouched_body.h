#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace corvinel::editor {

// The two editable panes of the workspace.
enum class EditPane { Edit = 0, Source = 1 };

// The body of the node just opened, kept as it was stored while the user has
// changed nothing. The browser engine writes a loaded page back in its own way
// (quotes, letter case, <tbody>), so storing its text for an untouched body
// would rewrite the topic file without a change by the user.
//
// Each pane reports the text it reads back right after being loaded with the
// untouched body; any later reading that differs from it is a user change and
// drops the kept body for good (until the next node opens).
class UntouchedBody final {
  public:
    // A node opened with this stored body.
    void open(std::string body);
    // Nothing is kept (no node is loaded).
    void clear() noexcept;

    // The pane now holds the kept body and reads back as text.
    void paneLoaded(EditPane pane, std::string text);
    // The pane's text now.
    void paneRead(EditPane pane, std::string_view text);

    // The stored body while nothing was changed.
    const std::optional<std::string>& body() const noexcept { return m_body; }

  private:
    std::optional<std::string> m_body;
    std::array<std::optional<std::string>, 2> m_loadedText;
};

}  // namespace corvinel::editor
