#pragma once

#include <concepts>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "text/sjis_text.h"

namespace corvinel::text {

// An INI file held whole, Shift_JIS bytes as read. Lines are trimmed; empty
// lines and ";" comments are skipped; "[name]" opens a section; other lines
// split at their first "=". Names compare without regard to case and the
// first occurrence of a key counts. Writing keeps sections and keys in their
// order and drops comments and empty lines.
class IniFile {
  public:
    struct Entry {
        std::string key;
        std::string value;
    };
    struct Section {
        std::string name;
        std::vector<Entry> entries;
    };

    IniFile() = default;
    static IniFile parse(std::string_view bytes);
    // A missing file reads as an empty one; any other failure throws FileError.
    static IniFile load(const std::filesystem::path& file);

    const std::vector<Section>& sections() const noexcept { return m_sections; }

    std::optional<std::string> value(std::string_view section, std::string_view key) const;
    std::string readString(std::string_view section, std::string_view key,
                           std::string_view fallback) const;
    // A value that is no integer yields the fallback.
    std::int32_t readInteger(std::string_view section, std::string_view key,
                             std::int32_t fallback) const;
    // An integer other than 0 is true; a value that is no integer yields the fallback.
    bool readBool(std::string_view section, std::string_view key, bool fallback) const;

    // A present key keeps its place; a missing one goes to the end of its
    // section, a missing section to the end of the file.
    void writeString(std::string_view section, std::string_view key, std::string_view value);
    void writeInteger(std::string_view section, std::string_view key, std::int32_t value);
    void writeBool(std::string_view section, std::string_view key, bool value);

    // Each section: "[name]", its "key=value" lines, one empty line; CR LF.
    std::string serialize() const;
    void save(const std::filesystem::path& file) const;

  private:
    const Section* findSection(std::string_view section) const;
    Section& sectionForWrite(std::string_view section);

    std::vector<Section> m_sections;
};

// Typed access for settings records: the field's value is the fallback when
// reading, so one visitor over a record's keys serves both directions.
void readField(const IniFile& file, std::string_view section, std::string_view key,
               std::string& field);
void readField(const IniFile& file, std::string_view section, std::string_view key,
               SjisText& field);
void readField(const IniFile& file, std::string_view section, std::string_view key, bool& field);
void readField(const IniFile& file, std::string_view section, std::string_view key,
               std::int32_t& field);
void writeField(IniFile& file, std::string_view section, std::string_view key,
                const std::string& field);
void writeField(IniFile& file, std::string_view section, std::string_view key,
                const SjisText& field);
void writeField(IniFile& file, std::string_view section, std::string_view key, bool field);
void writeField(IniFile& file, std::string_view section, std::string_view key, std::int32_t field);

// An enumeration stored as its number; any number read is kept.
template <typename Enum>
requires std::is_enum_v<Enum> && std::same_as<std::underlying_type_t<Enum>, std::int32_t>
void readField(const IniFile& file, std::string_view section, std::string_view key, Enum& field) {
    auto number = static_cast<std::int32_t>(field);
    readField(file, section, key, number);
    field = static_cast<Enum>(number);
}
template <typename Enum>
requires std::is_enum_v<Enum> && std::same_as<std::underlying_type_t<Enum>, std::int32_t>
void writeField(IniFile& file, std::string_view section, std::string_view key, Enum field) {
    writeField(file, section, key, static_cast<std::int32_t>(field));
}

}  // namespace corvinel::text
