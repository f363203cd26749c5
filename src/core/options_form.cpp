/*
 * Builds the options dialog's model from a settings file and writes it back in a fixed order. The
 * model holds one shortcut row and one gesture row per command, the [Option] values, and the
 * gesture switch and width. One visitor template drives both reading and writing of the [Option]
 * keys, so both follow one key order. The gesture editor keeps a working text that is copied into
 * the selected gesture row on every change. save reloads the file before writing, so sections and
 * keys the form does not touch survive.
 */
#include "core/options_form.h"

#include <algorithm>
#include <stdexcept>

#include "core/app_settings.h"
#include "text/ini_file.h"
#include "text/sjis.h"

namespace corvinel::core {

namespace {

// The [Option] keys the dialog writes, in the order it writes them; one
// visitor serves filling and writing.
template <typename IniFileRef, typename ValuesRef, typename Field>
void visitOptionFields(IniFileRef& file, ValuesRef& v, Field field) {
    // The order of these calls is the order writeTo emits the keys. The same calls read into
    // values when the file is const and write from values when it is mutable.
    field(file, "WorkShop", v.WorkShop);
    field(file, "BodyEditor", v.BodyEditor);
    field(file, "TBXTheme", v.TBXTheme);
    field(file, "NoCloseInfo", v.NoCloseInfo);
    field(file, "NoEndCapture", v.NoEndCapture);
    field(file, "CheckNBHeader", v.CheckNBHeader);
    field(file, "SmoothDrag", v.SmoothDrag);
    field(file, "SmoothDock", v.SmoothDock);
    field(file, "FixToolbar", v.FixToolbar);
    field(file, "Capinfo", v.Capinfo);
    field(file, "hsviewer", v.javaHelpViewer);
    field(file, "jar", v.jar);
    field(file, "HTML2XDir", v.HTML2XDir);
    field(file, "Dexplorepath", v.Dexplorepath);
}

void sortByShownKey(std::vector<CommandSetting>& list) {
    // Comparing the UTF-8 forms orders rows by Unicode code point rather than by Shift_JIS bytes.
    // stable_sort keeps command-list order for equal keys.
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
        return text::sjisToUtf8(a.key) < text::sjisToUtf8(b.key);
    });
}

// The list's spelling of a look, matched without regard to case; empty for none.
std::string lookNamed(const std::vector<std::string>& looks, const std::string& name) {
    // Returns the list's own spelling, so "classic" read from the file becomes "Classic" if that
    // is how looks spells it. A name not in the list yields empty.
    const auto found = std::find_if(looks.begin(), looks.end(), [&name](const std::string& look) {
        return text::equalsIgnoreCase(look, name);
    });
    return found == looks.end() ? std::string() : *found;
}

}  // namespace

std::string gestureSymbolText(GestureSymbol symbol) {
    switch (symbol) {
        case GestureSymbol::Up:
            return text::sjisLiteral("↑");
        case GestureSymbol::Right:
            return text::sjisLiteral("→");
        case GestureSymbol::Left:
            return text::sjisLiteral("←");
        case GestureSymbol::Down:
            return text::sjisLiteral("↓");
        case GestureSymbol::WheelDown:
            return text::sjisLiteral("▽");
        case GestureSymbol::WheelUp:
            return text::sjisLiteral("△");
    }
    // Reached only for a value outside the enumerators, since every named one returns above.
    throw std::invalid_argument("no such gesture symbol");
}

OptionsForm::OptionsForm(const text::IniFile& settings, std::span<const Shortcut> currentShortcuts,
                         std::vector<std::string> looks, const std::string& lookInUse)
    : m_looks(std::move(looks)) {
    const auto commands = mainWindowCommands();
    // Shortcuts are paired with commands by index, so a size mismatch would give commands the
    // wrong shortcuts.
    if (currentShortcuts.size() != commands.size()) {
        throw std::invalid_argument("one current shortcut per command is needed");
    }
    for (std::size_t i = 0; i < commands.size(); ++i) {
        const CommandInfo& command = commands[i];
        const std::string key = commandKey(command);
        // A [HotKey] key missing from the file falls back to the command's current shortcut in
        // text form.
        m_hotKeys.push_back(
            {&command, key,
             settings.readString(kHotKeySection, key, formatShortcut(currentShortcuts[i]))});
        m_gestures.push_back({&command, key, configuredGesture(settings, command)});
    }
    // Sorting waits until both lists are built, so index i still matched currentShortcuts[i]. From
    // here on, the indexes taken by setShortcut and selectGesture refer to sorted order.
    sortByShownKey(m_hotKeys);
    sortByShownKey(m_gestures);

    // Set before reading, so it is what remains when the file holds no TBXTheme.
    values.TBXTheme = lookInUse;
    visitOptionFields(settings, values, [](const text::IniFile& file, const char* key, auto& f) {
        text::readField(file, kOptionSection, key, f);
    });
    // A stored name that matches no look becomes empty, which shows as no selection.
    values.TBXTheme = lookNamed(m_looks, values.TBXTheme);
    // An out-of-range capture entry such as 7 or -1 falls back to entry 0, within the five
    // choices.
    if (values.Capinfo < 0 || values.Capinfo >= kCaptureChoices) {
        values.Capinfo = 0;
    }
    text::readField(settings, kGestureSection, "Ges", values.Ges);
    text::readField(settings, kGestureSection, "ItemNinsiki", values.gestureWidth);
}

void OptionsForm::setShortcut(std::size_t index, const Shortcut& shortcut) {
    // at() throws std::out_of_range for an index past the sorted list.
    m_hotKeys.at(index).value = formatShortcut(shortcut);
}

void OptionsForm::selectGesture(std::size_t index) {
    m_selectedGesture = index;
    // Only selecting copies a row into the editor. After that, edits flow the other way through
    // setGestureEditor.
    m_gestureEditor = m_gestures.at(index).value;
}

void OptionsForm::appendGesture(GestureSymbol symbol) {
    setGestureEditor(m_gestureEditor + gestureSymbolText(symbol));
}

void OptionsForm::removeLastGestureSymbol() {
    std::size_t lastStart = 0;
    // Walks the Shift_JIS characters to find where the last one starts, so a two-byte symbol such
    // as "↑" is removed whole. On an empty editor lastStart stays 0 and the text stays empty.
    for (const text::SjisCharacter character : text::SjisCharacters(m_gestureEditor)) {
        lastStart = character.offset;
    }
    setGestureEditor(m_gestureEditor.substr(0, lastStart));
}

void OptionsForm::clearGesture() {
    setGestureEditor({});
}

// Every gesture edit passes through here, so the selected row always matches the editor. With
// nothing selected, only the editor text changes.
void OptionsForm::setGestureEditor(std::string text) {
    m_gestureEditor = std::move(text);
    if (m_selectedGesture) {
        m_gestures.at(*m_selectedGesture).value = m_gestureEditor;
    }
}

void OptionsForm::writeTo(text::IniFile& settings) const {
    visitOptionFields(settings, values, [](text::IniFile& file, const char* key, const auto& f) {
        text::writeField(file, kOptionSection, key, f);
    });
    // Hotkey rows are written in their sorted order, after all [Option] keys.
    for (const CommandSetting& entry : m_hotKeys) {
        settings.writeString(kHotKeySection, entry.key, entry.value);
    }
    text::writeField(settings, kGestureSection, "Ges", values.Ges);
    text::writeField(settings, kGestureSection, "ItemNinsiki", values.gestureWidth);
    for (const CommandSetting& entry : m_gestures) {
        settings.writeString(kGestureSection, entry.key, entry.value);
    }
}

void OptionsForm::save(const std::filesystem::path& settingFile) const {
    text::IniFile settings = text::IniFile::load(settingFile);
    writeTo(settings);
    settings.save(settingFile);
}

}  // namespace corvinel::core
