/*
 * Reads the [Option] and [Gesture] keys of a settings file into an AppSettings that starts from
 * the struct's defaults, through text::readField. The two smooth-toolbar keys have a third, unset
 * state. loadAppSettings picks which file is read.
 */
#include "core/app_settings.h"

#include "core/program_folder.h"
#include "text/ini_file.h"

namespace corvinel::core {

namespace {

// Gives three outcomes: an absent key yields none, a number yields true unless it is zero, and a
// value readInteger cannot read as a number falls back to -2 and yields none.
std::optional<bool> readOptionalBool(const text::IniFile& file, const char* key) {
    if (!file.value(kOptionSection, key)) {
        return std::nullopt;
    }
    const std::int32_t unset = -2;  // no Boolean writes it; means "no number"
    const std::int32_t value = file.readInteger(kOptionSection, key, unset);
    // Example: SmoothDrag=0 gives false, SmoothDrag=1 or 5 gives true, and no SmoothDrag key gives
    // none.
    return value == unset ? std::nullopt : std::optional<bool>(value != 0);
}

}  // namespace

AppSettings readAppSettings(const text::IniFile& file) {
    AppSettings s;
    const auto option = [&file](const char* key, auto& field) {
        text::readField(file, kOptionSection, key, field);
    };
    option("WorkShop", s.WorkShop);
    option("BodyEditor", s.BodyEditor);
    option("NoCloseInfo", s.NoCloseInfo);
    option("NoEndCapture", s.NoEndCapture);
    // The ini key and the field name differ here, as they do for ItemNinsiki below.
    option("hsviewer", s.javaHelpViewer);
    option("jar", s.jar);
    option("HTML2XDir", s.HTML2XDir);
    option("Capinfo", s.Capinfo);
    option("CheckNBHeader", s.CheckNBHeader);
    s.SmoothDrag = readOptionalBool(file, "SmoothDrag");
    s.SmoothDock = readOptionalBool(file, "SmoothDock");
    option("FixToolbar", s.FixToolbar);
    option("TBXTheme", s.TBXTheme);
    option("Dexplorepath", s.Dexplorepath);
    option("ActiveEditor", s.ActiveEditor);
    // Both gesture switches live in [Gesture], not [Option].
    text::readField(file, kGestureSection, "Ges", s.Ges);
    text::readField(file, kGestureSection, "ItemNinsiki", s.gestureWidth);
    return s;
}

// The program folder chooses which file is readable. IniFile::load turns the file into keys, and a
// file without keys leaves every default.
AppSettings loadAppSettings(const ProgramFolder& programFolder) {
    return readAppSettings(
        text::IniFile::load(programFolder.readable(programFolder.settingFile())));
}

}  // namespace corvinel::core
