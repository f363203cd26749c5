#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/content_tree.h"
#include "core/project_settings.h"

namespace corvinel::checker {

// One problem the check found. Texts are Shift_JIS.
struct Finding {
    const core::TreeNode* node = nullptr;  // the topic, none for a file no node uses
    std::string file;                      // the topic file (stored name) or the file concerned
    std::size_t line = 0;                  // in the body, from 1; 0 for the topic as a whole
    std::size_t offset = 0;                // of the spot in the body, for an editor to go to
    std::string problem;
};

// The one line an Output pane or a console shows: "file:line: 「title」 problem".
std::string formatFinding(const Finding& finding);
// The line that closes a check: how many problems it found, or that there were none.
std::string formatSummary(std::size_t findings);

// Asks whether an outside link works: a problem text, or none when it does.
using WebLinkProbe = std::function<std::optional<std::string>(const std::string& url)>;
// Called before each topic; returns false to cancel the check.
using CheckProgress = std::function<bool(std::size_t done, std::size_t total)>;

struct CheckOptions {
    bool webLinks = false;  // also ask every http(s) link through webLinkProbe
    WebLinkProbe webLinkProbe = {};
    CheckProgress progress = {};
};

class CheckCancelled : public std::runtime_error {
  public:
    CheckCancelled() : std::runtime_error("check cancelled") {}
};

// Checks the project in its folder with the tree as it is (bodies as held in
// the records, unsaved edits included): links to pages, anchors and files
// that do not exist or leave the project folder, duplicate context IDs and
// numbers, topic files no node uses, empty titles, page names that differ
// only in letter case, page names the HTML Help compiler cannot take, pages
// that the compiler's full-text index passes over (composed with the
// project's theme: no <title> and no <body>), and temporary files a killed
// save left. A theme that cannot be read throws text::FileError.
// Findings come in tree order, project-wide ones last.
std::vector<Finding> checkProject(const std::filesystem::path& projectFolder,
                                  const core::ContentTree& tree,
                                  const core::ProjectSettings& settings,
                                  const CheckOptions& options = {});

}  // namespace corvinel::checker
