#include "core/project_settings.h"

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

}  // namespace

ProjectSettings readProjectSettings(const text::IniFile& file, std::int32_t currentContextUpdate) {
    ProjectSettings settings;
    settings.ContextUpdate = currentContextUpdate;
    forEachKey(settings, [&file](const char* key, auto& field) {
        text::readField(file, kProjectSection, key, field);
    });
    return settings;
}

void writeProjectSettings(text::IniFile& file, const ProjectSettings& settings) {
    forEachKey(settings, [&file](const char* key, const auto& field) {
        text::writeField(file, kProjectSection, key, field);
    });
}

}  // namespace corvinel::core
