#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "text/sjis_text.h"

namespace corvinel::text {
class IniFile;
}

namespace corvinel::core {

// The output formats HelpType names; a project file may hold other numbers,
// which are kept as they are.
enum HelpFormat : std::int32_t {
    kHtmlHelp1 = 0,
    kJavaHelp = 1,
    kHtmlHelp2 = 2,
    kWebHelp = 3,
};

// The "[Project]" section of a project file.
struct ProjectSettings {
    std::int32_t ContextUpdate = 0;
    text::SjisText Title;
    text::SjisText Theme{"Default"};
    text::SjisText Copyright;
    text::SjisText Web;
    text::SjisText deploy;
    text::SjisText defaultpage;
    bool GenNameTitle = false;
    text::SjisText deployname;
    HelpFormat HelpType = kHtmlHelp1;
    std::int32_t StartImageTopic = 8;
    std::int32_t StartImageHead = 0;
    std::int32_t NavWidth = 200;
    std::int32_t X = 380;
    std::int32_t Y = 211;
    std::int32_t Width = 564;
    std::int32_t Height = 445;
    bool WebHelpSearch = false;  // the web help gets its full-text search page
};

inline constexpr const char* kProjectSection = "Project";

// Reads every key with the defaults above; a missing ContextUpdate keeps
// the counter's current value.
ProjectSettings readProjectSettings(const text::IniFile& file, std::int32_t currentContextUpdate);

// Sets the seventeen keys in their fixed order into the file's "[Project]",
// then WebHelpSearch when it is on or already in the file.
void writeProjectSettings(text::IniFile& file, const ProjectSettings& settings);

// The file of a project the wizard makes: "[Project]" with Title,
// Copyright, Web and Theme only, in that order; the others keep their
// defaults when it is read. Written atomically; throws text::FileError.
void writeNewProjectFile(const std::filesystem::path& file, const ProjectSettings& settings);

}  // namespace corvinel::core
