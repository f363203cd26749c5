#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "help/help_contents.h"
#include "importer/compiled_help_file.h"

namespace corvinel::help {

// A compiled help (.chm) opened for showing: its files found by the names
// links give them, its contents and index, its context numbers. Texts and
// names are UTF-8, decoded with the charset of the help's language.
class CompiledHelp {
  public:
    // Opens the file once its layout is found sound and reads its contents
    // and index. Throws text::FileError naming the file.
    explicit CompiledHelp(const std::filesystem::path& file);

    const std::filesystem::path& file() const noexcept { return m_file.path(); }
    // The help's title, else the file's name without its extension.
    const std::string& title() const noexcept { return m_title; }
    // The charset (an iconv name) of its texts.
    const std::string& charset() const noexcept { return m_charset; }

    // Its files (pages, pictures, sitemaps) by names from the top, "/"
    // between folders.
    std::size_t fileCount() const noexcept { return m_names.size(); }
    const std::string& fileName(std::size_t file) const { return m_names[file]; }
    // The file a path from the top names, as Windows finds it ("Sub\Page.HTM"
    // finds "sub/page.htm"); a leading "/" is allowed.
    std::optional<std::size_t> findFile(std::string_view path) const;
    // Throws text::FileError naming the help when the file cannot be read whole.
    std::string readFile(std::size_t file) const;
    // Every file, in the order reading them all is quickest.
    std::vector<std::size_t> storageOrder() const { return m_file.storageOrder(); }

    // The page shown when no page is asked for: the default topic, else the
    // contents' first page, else the first page of the file.
    std::optional<std::size_t> homePage() const;
    const HelpContents& contents() const noexcept { return m_contents; }
    const HelpIndex& index() const noexcept { return m_index; }

    // The page a context number leads to: through the [MAP] and [ALIAS]
    // data compiled into the help, else through the Workshop project
    // ({name}.hhp, with the {name}.h it includes) beside the file.
    std::optional<std::size_t> contextPage(std::uint32_t number) const;

  private:
    std::string sitemapText(const std::string& name) const;
    std::optional<std::size_t> projectContextPage(std::uint32_t number) const;

    importer::CompiledHelpFile m_file;
    std::string m_charset;
    std::string m_title;
    std::vector<std::string> m_names;
    std::unordered_map<std::string, std::size_t> m_byKey;
    std::string m_defaultTopic;
    HelpContents m_contents;
    HelpIndex m_index;
    std::unordered_map<std::uint32_t, std::size_t> m_contextPages;
};

}  // namespace corvinel::help
