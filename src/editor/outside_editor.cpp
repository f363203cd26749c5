/*
 * Reads and rewrites the list of outside editor programs and the active editor setting. File bytes
 * pass through parseEditorList into UTF-8 strings, and editorListFileBytes turns the strings back
 * into UTF-16 little endian behind the mark. The local helpers convert between UTF-8, code points
 * and UTF-16 units to do this. OutsideEditorChoices loads both files when it is built. Its
 * remember method reorders the list with withEditorFirst, then writes the list file and then the
 * setting file. desktopEntryProgram stands apart: it picks a program out of a desktop entry's
 * text.
 */
#include "editor/outside_editor.h"

#include <algorithm>

#include "core/app_settings.h"
#include "core/program_folder.h"
#include "text/files.h"
#include "text/ini_file.h"
#include "text/lines.h"
#include "text/sjis.h"

namespace corvinel::editor {

namespace {

// parseEditorList tests for this prefix, and editorListFileBytes writes it first.
constexpr std::string_view kByteOrderMark = "\xFF\xFE";
constexpr char32_t kReplacement = 0xFFFD;
constexpr const char* kActiveEditorKey = "ActiveEditor";

// The path inside the settings folder; callers pass it through readable or writable before using
// it.
std::filesystem::path editorListFile(const core::ProgramFolder& folder) {
    return folder.settingsFolder() / "SelEditor.db";
}

// Picks 1 to 4 bytes by range, putting the payload bits into the lead byte and the continuation
// bytes. For example, U+00E9 gives 0xC0|(0xE9>>6)=0xC3, then 0x80|(0xE9&0x3F)=0xA9.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Each unit is written low byte first. Above U+FFFF a surrogate pair is written: U+1F600 gives
// 0xD800+(0xF600>>10)=0xD83D, then 0xDC00+(0xF600&0x3FF)=0xDE00.
void appendUtf16(std::string& out, char32_t c) {
    const auto unit = [&out](char32_t u) {
        out += static_cast<char>(u & 0xFF);
        out += static_cast<char>(u >> 8);
    };
    if (c < 0x10000) {
        unit(c);
    } else {
        unit(0xD800 + ((c - 0x10000) >> 10));
        unit(0xDC00 + ((c - 0x10000) & 0x3FF));
    }
}

// The code points of UTF-8 text; an invalid sequence gives U+FFFD for its first byte.
std::u32string codePoints(std::string_view utf8) {
    std::u32string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto byte = [&utf8](std::size_t at) { return static_cast<unsigned char>(utf8[at]); };
        const unsigned char lead = byte(i);
        // The length comes from the lead byte alone. A stray continuation byte (0x80 to 0xBF)
        // counts as 2 here, and the validity check below rejects it.
        const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        // The mask keeps the lead's payload bits: 0x1F for length 2, 0x0F for 3, 0x07 for 4.
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        // This rejects continuation bytes and the overlong leads 0xC0 and 0xC1 as a lead, leads of
        // 0xF5 and above, and a sequence cut off by the end of the text.
        bool valid = (length == 1 || lead >= 0xC2) && lead < 0xF5 && i + length <= utf8.size();
        for (std::size_t k = 1; valid && k < length; ++k) {
            valid = (byte(i + k) & 0xC0) == 0x80;
            c = (c << 6) | (byte(i + k) & 0x3F);
        }
        out += valid ? c : kReplacement;
        // After an invalid sequence the scan moves on by one byte, so the next byte is read again
        // as a lead. For example, "\xC3A" gives U+FFFD and then 'A'.
        i += valid ? length : 1;
    }
    return out;
}

std::string utf16ToUtf8(std::string_view bytes) {
    std::string out;
    const auto unitAt = [&bytes](std::size_t i) {
        return static_cast<char32_t>(static_cast<unsigned char>(bytes[i]) |
                                     (static_cast<unsigned char>(bytes[i + 1]) << 8));
    };
    // Units are read low byte first. The loop needs two bytes left, so an odd last byte is
    // ignored.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const char32_t unit = unitAt(i);
        // A high surrogate followed by a low one becomes one code point: D83D DE00 gives
        // 0x10000+(0x3D<<10)+0x200=0x1F600.
        if (unit >= 0xD800 && unit < 0xDC00 && i + 3 < bytes.size()) {
            const char32_t low = unitAt(i + 2);
            if (low >= 0xDC00 && low < 0xE000) {
                appendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
                i += 2;
                continue;
            }
        }
        // A lone surrogate, high or low, becomes U+FFFD.
        appendUtf8(out, unit >= 0xD800 && unit < 0xE000 ? kReplacement : unit);
    }
    return out;
}

char lowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// UTF-8 bytes of other characters are all 0x80 or more: folding ASCII alone is safe.
bool equalIgnoringCase(std::string_view a, std::string_view b) {
    // std::ranges::equal is false when the lengths differ; the projection lowers each byte on both
    // sides.
    return std::ranges::equal(a, b, {}, lowerAscii, lowerAscii);
}

// Bytes Shift_JIS lacks stay as they were in sjisToUtf8: as U+FFFD here,
// so the list holds UTF-8 only and writes back as it was read.
std::string validUtf8(std::string_view text) {
    std::string out;
    // Every code point is encoded again, so invalid input bytes come out as the encoded U+FFFD.
    for (const char32_t c : codePoints(text)) {
        appendUtf8(out, c);
    }
    return out;
}

}  // namespace

// CR LF follows every entry, so an empty list gives the mark alone. Each entry passes through
// codePoints, so invalid UTF-8 is written as U+FFFD.
std::string editorListFileBytes(const std::vector<std::string>& editors) {
    std::string bytes(kByteOrderMark);
    for (const std::string& editor : editors) {
        for (const char32_t c : codePoints(editor) + U"\r\n") {
            appendUtf16(bytes, c);
        }
    }
    return bytes;
}

// The mark alone decides how the rest is decoded.
std::vector<std::string> parseEditorList(std::string_view bytes) {
    const std::string text = bytes.starts_with(kByteOrderMark)
                                 ? utf16ToUtf8(bytes.substr(kByteOrderMark.size()))
                                 : validUtf8(text::sjisToUtf8(bytes));
    return text::splitLines(text);
}

// Only the first entry that matches ignoring case is removed; later duplicates stay. The editor is
// then inserted as passed, so its spelling replaces the older one.
std::vector<std::string> withEditorFirst(std::vector<std::string> editors,
                                         const std::string& editor) {
    const auto same = std::ranges::find_if(
        editors, [&editor](const std::string& each) { return equalIgnoringCase(each, editor); });
    if (same != editors.end()) {
        editors.erase(same);
    }
    editors.insert(editors.begin(), editor);
    return editors;
}

std::optional<std::string> desktopEntryProgram(std::string_view desktopFile) {
    bool inEntry = false;
    bool inTerminal = false;
    std::string program;
    // Every '[' line resets the section. The first Exec line in a [Desktop Entry] section wins.
    // Terminal=true in such a section rejects the program even when it comes after the Exec line.
    text::forEachLine(desktopFile, [&](std::string_view line) {
        line = text::trim(line);
        if (line.starts_with('[')) {
            inEntry = line == "[Desktop Entry]";
        } else if (inEntry && line.starts_with("Exec=") && program.empty()) {
            std::string_view exec = text::trim(line.substr(5));
            if (exec.starts_with('"')) {
                exec.remove_prefix(1);
                // A quoted program runs up to the closing quote, or to the end of the line if
                // there is none.
                program = exec.substr(0, exec.find('"'));
            } else {
                // An unquoted program ends at the first space or tab: "Exec=gedit %U" gives
                // "gedit".
                program = exec.substr(0, exec.find_first_of(" \t"));
            }
        } else if (inEntry && line == "Terminal=true") {
            inTerminal = true;
        }
        return true;
    });
    // Started without a terminal, a terminal editor would never show.
    if (program.empty() || inTerminal) {
        return std::nullopt;
    }
    return program;
}

// A missing list file leaves the list empty. ActiveEditor is stored as Shift_JIS and is held here
// as UTF-8.
OutsideEditorChoices::OutsideEditorChoices(const core::ProgramFolder& programFolder)
    : m_programFolder(programFolder) {
    const auto list = text::readFileIfExists(programFolder.readable(editorListFile(programFolder)));
    if (list) {
        m_editors = parseEditorList(*list);
    }
    const text::IniFile settings =
        text::IniFile::load(programFolder.readable(programFolder.settingFile()));
    if (auto active = settings.value(core::kOptionSection, kActiveEditorKey)) {
        m_activeEditor = text::sjisToUtf8(*active);
    }
}

void OutsideEditorChoices::remember(const std::string& editor) {
    // The list and the active editor are updated before any write, so a throw from a write leaves
    // them changed here.
    m_editors = withEditorFirst(std::move(m_editors), editor);
    m_activeEditor = editor;
    text::writeFileAtomic(m_programFolder.writable(editorListFile(m_programFolder)),
                          editorListFileBytes(m_editors));
    const std::filesystem::path settingFile =
        m_programFolder.writable(m_programFolder.settingFile());
    // The setting file is loaded, one key is changed and the file is saved, so its other keys are
    // kept. utf8ToSjisOrKeep matches the sjisToUtf8 used when the value is read.
    text::IniFile settings = text::IniFile::load(settingFile);
    settings.writeString(core::kOptionSection, kActiveEditorKey, text::utf8ToSjisOrKeep(editor));
    settings.save(settingFile);
}

}  // namespace corvinel::editor
