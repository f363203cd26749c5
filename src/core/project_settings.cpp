#include "core/project_settings.h"

#include <initializer_list>
#include <string_view>

#include "text/files.h"
#include "text/ini_file.h"

namespace corvinel::core {

namespace {

// One place for the keys: their order is the order of writing.
template <typename Settings, typename Visit>
void forEachKey(Settings& s, Visit visit) {
    visit("ContextUpdate", s.ContextUpdate);
    visit("Title", s.Title);
    visit("Theme", s.Theme);
    visit("Copyright", s.Copyright);
    visit("Web", s.Web);
    visit("deploy", s.deploy);
    visit("defaultpage", s.defaultpage);
    visit("GenNameTitle", s.GenNameTitle);
    visit("deployname", s.deployname);
    visit("HelpType", s.HelpType);
    visit("StartImageTopic", s.StartImageTopic);
    visit("StartImageHead", s.StartImageHead);
    visit("NavWidth", s.NavWidth);
    visit("X", s.X);
    visit("Y", s.Y);
    visit("Width", s.Width);
    visit("Height", s.Height);
}

// Newer than the others and off unless chosen: a project that never turned
// it on keeps the bytes of its file.
constexpr const char* kWebHelpSearchKey = "WebHelpSearch";

}  // namespace

ProjectSettings readProjectSettings(const text::IniFile& file, std::int32_t currentContextUpdate) {
    ProjectSettings settings;
    settings.ContextUpdate = currentContextUpdate;
    forEachKey(settings, [&file](const char* key, auto& field) {
        text::readField(file, kProjectSection, key, field);
    });
    text::readField(file, kProjectSection, kWebHelpSearchKey, settings.WebHelpSearch);
    return settings;
}

void writeProjectSettings(text::IniFile& file, const ProjectSettings& settings) {
    forEachKey(settings, [&file](const char* key, const auto& field) {
        text::writeField(file, kProjectSection, key, field);
    });
    if (settings.WebHelpSearch || file.value(kProjectSection, kWebHelpSearchKey)) {
        text::writeField(file, kProjectSection, kWebHelpSearchKey, settings.WebHelpSearch);
    }
}

void writeNewProjectFile(const std::filesystem::path& file, const ProjectSettings& settings) {
    text::IniFile ini;
    for (const std::string_view wanted : {"Title", "Copyright", "Web", "Theme"}) {
        forEachKey(settings, [&ini, wanted](const char* key, const auto& field) {
            if (key == wanted) {
                text::writeField(ini, kProjectSection, key, field);
            }
        });
    }
    // A file made key by key has no blank line after its only section.
    std::string bytes = ini.serialize();
    bytes.resize(bytes.size() - 2);
    text::writeFileAtomic(file, bytes);
}

}  // namespace corvinel::core
