/*
 * Builds a SourceHelp from a compiled help read through CompiledHelpFile. The title, contents
 * file, index file and default topic come from "#SYSTEM", with the file's stem as the title when
 * none is stored. ChmFiles lists the content files under the names the help's links use, and the
 * context numbers are matched against those names.
 */
#include "importer/compiled_help.h"

#include <memory>

#include "importer/compiled_help_file.h"
#include "text/sjis.h"

namespace corvinel::importer {

namespace fs = std::filesystem;

namespace {

// A name as the help's links write it: Shift_JIS. Compilers store either the
// links' own bytes or UTF-8.
std::string linkName(std::string_view stored) {
    // The stored name is taken as UTF-8 only when converting it to Shift_JIS and back gives the
    // same bytes; otherwise the stored bytes are kept as they are.
    if (auto sjis = text::utf8ToSjis(stored); sjis && text::sjisToUtf8(*sjis) == stored) {
        return std::move(*sjis);
    }
    return std::string(stored);
}

class ChmFiles final : public SourceFiles {
  public:
    explicit ChmFiles(std::shared_ptr<const CompiledHelpFile> help) : m_help(std::move(help)) {
        m_names.reserve(m_help->contentNames().size());
        for (const std::string& name : m_help->contentNames()) {
            // substr(1) drops the leading "/" of each content name. Positions match contentNames,
            // so read(index) uses the stored name, not the converted one.
            m_names.push_back(linkName(std::string_view(name).substr(1)));
        }
    }

    std::size_t size() const noexcept override { return m_names.size(); }
    const std::string& name(std::size_t index) const override { return m_names[index]; }
    std::string read(std::size_t index) const override {
        return m_help->read(m_help->contentNames()[index]);
    }

  private:
    std::shared_ptr<const CompiledHelpFile> m_help;
    std::vector<std::string> m_names;
};

// Some compilers store a mapped page with the build machine's folder in
// front: the longest tail that names a file counts.
void addContextNumbers(const CompiledHelpFile& chm, const FileIndex& files, SourceHelp& help) {
    for (const CompiledContextNumber& mapped : chm.contextNumbers()) {
        std::string_view page = mapped.page;
        // Front folders are dropped one at a time until a tail names a file. For example,
        // "C:\build\page.htm" becomes "build\page.htm", then "page.htm". A page with no matching
        // tail ends empty and is left out.
        while (!page.empty() && !files.find(page)) {
            const std::size_t separator = page.find_first_of("/\\");
            page = separator == std::string_view::npos ? std::string_view()
                                                       : page.substr(separator + 1);
        }
        if (!page.empty()) {
            help.numberedPages.push_back({std::to_string(mapped.number), std::string(page)});
        }
    }
}

}  // namespace

SourceHelp openCompiledHelp(const fs::path& file) {
    auto chm = std::make_shared<const CompiledHelpFile>(file);
    SourceHelp help;
    help.origin = file;
    help.title = text::utf8ToSjisOrKeep(file.stem().string());
    const CompiledHelpSystem system = chm->system();
    help.contentsFile = system.contentsFile;
    help.indexFile = system.indexFile;
    help.defaultTopic = system.defaultTopic;
    if (!system.title.empty()) {
        help.title = system.title;
    }
    help.ownFiles = {help.contentsFile, help.indexFile};
    auto files = std::make_unique<ChmFiles>(chm);
    // The index is built over the files before the unique_ptr is moved into help; the move keeps
    // the same object.
    addContextNumbers(*chm, FileIndex(*files), help);
    help.files = std::move(files);
    return help;
}

}  // namespace corvinel::importer
