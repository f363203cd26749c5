/*
 * Parses INI bytes into an ordered vector of sections, each with ordered key/value entries, and
 * serializes them back. Every lookup is a linear scan by findByName through equalsIgnoreCase,
 * shared by const reads and by writes that need a mutable entry. Typed reads and writes all go
 * through value and writeString, with numbers as decimal text. readField and writeField pair a
 * settings field with a key, and the field's current value is the fallback. load treats a missing
 * file as empty, and save writes through writeFileAtomic.
 */
#include "text/ini_file.h"

#include "text/file_error.h"
#include "text/files.h"
#include "text/lines.h"
#include "text/numbers.h"
#include "text/sjis.h"

namespace corvinel::text {

namespace {

// The first item whose name matches, const or not as the range is.
template <typename Range, typename Name>
auto findByName(Range& range, Name nameOf, std::string_view wanted) -> decltype(&*range.begin()) {
    // The first match wins, so a duplicate key or section later in the file is kept but never
    // found.
    for (auto& item : range) {
        if (equalsIgnoreCase(nameOf(item), wanted)) {
            return &item;
        }
    }
    return nullptr;
}

template <typename SectionType>
auto findEntry(SectionType& section, std::string_view key) {
    return findByName(
        section.entries, [](const IniFile::Entry& e) -> const std::string& { return e.key; }, key);
}

template <typename Sections>
auto findSectionIn(Sections& sections, std::string_view name) {
    return findByName(
        sections, [](const IniFile::Section& s) -> const std::string& { return s.name; }, name);
}

}  // namespace

IniFile IniFile::parse(std::string_view bytes) {
    IniFile ini;
    Section* current = nullptr;
    for (const auto& rawLine : splitLines(bytes)) {
        const std::string_view line = trim(rawLine);
        // Only a leading ";" makes a comment, so "a=1 ; note" yields the value "1 ; note".
        if (line.empty() || line.front() == ';') {
            continue;
        }
        // Both tests passing needs at least two characters, so substr(1, size - 2) is valid; "[
        // Main ]" gives "Main" and "[]" an empty name.
        if (line.front() == '[' && endsWithAsciiChar(line, ']')) {
            ini.m_sections.push_back(
                Section{std::string(trim(line.substr(1, line.size() - 2))), {}});
            // current is taken afresh after each push_back, since growing m_sections may move the
            // sections it points into.
            current = &ini.m_sections.back();
            continue;
        }
        // Key lines before the first section header are dropped, so a save loses them.
        if (current == nullptr) {
            continue;
        }
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) {
            // A line without "=" becomes a key with an empty value and serializes back as "key=".
            current->entries.push_back(Entry{std::string(line), {}});
        } else {
            // The split is at the first "=", so "path=a=b" yields key "path" and value "a=b".
            current->entries.push_back(Entry{std::string(trim(line.substr(0, equals))),
                                             std::string(trim(line.substr(equals + 1)))});
        }
    }
    return ini;
}

IniFile IniFile::load(const std::filesystem::path& file) {
    const auto bytes = readFileIfExists(file);
    // Any failure other than a missing file is thrown by readFileIfExists and passes through.
    return bytes ? parse(*bytes) : IniFile{};
}

const IniFile::Section* IniFile::findSection(std::string_view section) const {
    return findSectionIn(m_sections, section);
}

std::optional<std::string> IniFile::value(std::string_view section, std::string_view key) const {
    const Section* found = findSection(section);
    if (found == nullptr) {
        return std::nullopt;
    }
    const Entry* entry = findEntry(*found, key);
    if (entry == nullptr) {
        return std::nullopt;
    }
    return entry->value;
}

std::string IniFile::readString(std::string_view section, std::string_view key,
                                std::string_view fallback) const {
    auto found = value(section, key);
    return found ? std::move(*found) : std::string(fallback);
}

std::int32_t IniFile::readInteger(std::string_view section, std::string_view key,
                                  std::int32_t fallback) const {
    const auto found = value(section, key);
    if (!found) {
        return fallback;
    }
    // A value that parseInteger rejects yields the fallback, just as a missing key does.
    return parseInteger(*found).value_or(fallback);
}

bool IniFile::readBool(std::string_view section, std::string_view key, bool fallback) const {
    // The fallback goes in as 1 or 0; a stored "2" reads true, "0" false.
    return readInteger(section, key, fallback ? 1 : 0) != 0;
}

IniFile::Section& IniFile::sectionForWrite(std::string_view section) {
    if (Section* found = findSectionIn(m_sections, section)) {
        return *found;
    }
    // Matching ignores case, so writing to "main" reuses an existing "Main" and keeps its
    // spelling; only a new section takes the caller's spelling.
    m_sections.push_back(Section{std::string(section), {}});
    return m_sections.back();
}

void IniFile::writeString(std::string_view section, std::string_view key, std::string_view value) {
    Section& target = sectionForWrite(section);
    if (Entry* entry = findEntry(target, key)) {
        // Only the first matching entry changes; a later duplicate keeps its old value and is
        // still serialized.
        entry->value = std::string(value);
        return;
    }
    target.entries.push_back(Entry{std::string(key), std::string(value)});
}

void IniFile::writeInteger(std::string_view section, std::string_view key, std::int32_t value) {
    writeString(section, key, std::to_string(value));
}

void IniFile::writeBool(std::string_view section, std::string_view key, bool value) {
    // "1" and "0" are the values readBool reads back as true and false.
    writeString(section, key, value ? "1" : "0");
}

std::string IniFile::serialize() const {
    std::string text;
    for (const auto& section : m_sections) {
        text += '[';
        text += section.name;
        // Each line ends in CR LF, and every section, the last one included, is followed by an
        // empty line; no sections give an empty string.
        text += "]\r\n";
        for (const auto& entry : section.entries) {
            text += entry.key;
            text += '=';
            text += entry.value;
            text += "\r\n";
        }
        text += "\r\n";
    }
    return text;
}

void IniFile::save(const std::filesystem::path& file) const {
    // Comments, empty lines and keys outside any section are gone after parsing, so saving a
    // loaded file drops them.
    writeFileAtomic(file, serialize());
}

void readField(const IniFile& file, std::string_view section, std::string_view key,
               std::string& field) {
    // The field is its own fallback: a missing key leaves it unchanged.
    field = file.readString(section, key, field);
}

void readField(const IniFile& file, std::string_view section, std::string_view key,
               SjisText& field) {
    // The field's bytes are the fallback, and the result is wrapped again as SjisText without
    // conversion.
    field = SjisText(file.readString(section, key, field.bytes()));
}

void readField(const IniFile& file, std::string_view section, std::string_view key, bool& field) {
    field = file.readBool(section, key, field);
}

void readField(const IniFile& file, std::string_view section, std::string_view key,
               std::int32_t& field) {
    field = file.readInteger(section, key, field);
}

void writeField(IniFile& file, std::string_view section, std::string_view key,
                const std::string& field) {
    file.writeString(section, key, field);
}

void writeField(IniFile& file, std::string_view section, std::string_view key,
                const SjisText& field) {
    file.writeString(section, key, field.bytes());
}

void writeField(IniFile& file, std::string_view section, std::string_view key, bool field) {
    file.writeBool(section, key, field);
}

void writeField(IniFile& file, std::string_view section, std::string_view key, std::int32_t field) {
    file.writeInteger(section, key, field);
}

}  // namespace corvinel::text
