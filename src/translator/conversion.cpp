#include "translator/conversion.h"

#include <optional>
#include <stdexcept>

#include "text/file_error.h"
#include "text/files.h"
#include "text/folder_copy.h"
#include "text/numbers.h"
#include "text/sjis.h"
#include "text/stored_path.h"
#include "translator/page_copies.h"
#include "translator/page_lines.h"
#include "translator/page_template.h"
#include "translator/resource_images.h"
#include "translator/sitemap_reader.h"

namespace corvinel::translator {

namespace {

namespace fs = std::filesystem;

// Prints the closing line however the conversion ends.
class ClosingLine {
  public:
    explicit ClosingLine(Console& console) : m_console(console) {}
    ClosingLine(const ClosingLine&) = delete;
    ClosingLine& operator=(const ClosingLine&) = delete;
    ~ClosingLine() { m_console.message("変換作業終了"); }

  private:
    Console& m_console;
};

// A sitemap named in the project file, when its name stays inside the
// project's folder.
std::optional<fs::path> sitemapFile(const fs::path& sourceFolder, std::string_view name) {
    if (!text::isSafeStoredName(name)) {
        return std::nullopt;
    }
    return text::resolveStoredName(sourceFolder, name);
}

text::Lines readTrimmedLines(const fs::path& file) {
    text::Lines lines = text::readLines(file);
    for (std::string& line : lines) {
        line = std::string(text::trim(line));
    }
    return lines;
}

void createOutputFolder(const fs::path& folder, Console& console) {
    console.line(toSjis(folder.string()) + toSjis("ディレクトリ生成・・・"));
    if (folder.empty()) {
        throw std::runtime_error("ディレクトリを作成できません");
    }
    text::createFolders(folder);
}

std::vector<std::string> splitAtCommas(std::string_view list) {
    std::vector<std::string> pieces;
    if (list.empty()) {
        return pieces;
    }
    std::size_t start = 0;
    for (;;) {
        const auto comma = list.find(',', start);
        pieces.emplace_back(list.substr(start, comma - start));
        if (comma == std::string_view::npos) {
            return pieces;
        }
        start = comma + 1;
    }
}

}  // namespace

TranslatorArguments TranslatorArguments::fromList(const std::vector<std::string>& arguments) {
    const auto at = [&arguments](std::size_t i) {
        return i < arguments.size() ? arguments[i] : std::string();
    };
    return {at(0), at(1), at(2), at(3), at(4)};
}

void copyImageFolders(std::string_view folderList, const fs::path& htmlFolder,
                      const fs::path& outputFolder, Console& console) {
    const std::vector<std::string> pieces = splitAtCommas(folderList);
    for (const std::string& piece : pieces) {
        console.line(toSjis(piece));
    }
    console.flush();
    for (const std::string& piece : pieces) {
        if (piece.empty()) {
            break;  // the folder list ends at an empty piece
        }
        fs::path source = fs::path(piece);
        if (!source.has_filename()) {
            source = source.parent_path();
        }
        std::error_code ignored;
        if (fs::is_directory(source, ignored) && !text::isSameFolder(source, outputFolder)) {
            text::copyFolder(source, htmlFolder / source.filename(), outputFolder);
        }
    }
}

void convertProject(const fs::path& projectFile, std::string_view contentsName,
                    std::string_view indexName, const TranslatorArguments& arguments,
                    Console& console) {
    console.message("変換作業開始・・・");
    std::string menuPage = loadTemplate("HTMLITEM");
    std::string indexPage = loadTemplate("HTMLINDEX");
    std::string keywordPage = loadTemplate("HTMLKEYWORD");
    const ClosingLine closingLine(console);

    const fs::path sourceFolder = projectFile.parent_path();
    const auto contentsFile = sitemapFile(sourceFolder, contentsName);
    std::error_code ignored;
    if (!contentsFile || !fs::is_regular_file(*contentsFile, ignored)) {
        return;
    }
    const text::Lines contentsLines = readTrimmedLines(*contentsFile);

    const fs::path outputFolder = arguments.outputFolder;
    const fs::path htmlFolder = outputFolder / "html";
    createOutputFolder(outputFolder, console);
    createOutputFolder(htmlFolder, console);
    createOutputFolder(outputFolder / "Images", console);
    writeTreeImages(outputFolder, console);

    PageCopies pages(sourceFolder, htmlFolder);
    SitemapRun run{console, pages, outputFolder};
    console.message("hhcパース開始");
    TZuTree contentsRoot;
    SitemapReader(contentsLines, run)
        .readContentsLevel(0, -1, static_cast<long>(contentsLines.size()), contentsRoot);

    console.message("HTMLツリーのビルド");
    text::Lines menuLines;
    text::Lines scriptLines;
    writeMenu(contentsRoot, menuLines, scriptLines);
    replaceMarker(menuPage, "<!%-------OUTPUT-------%!>", menuLines);
    replaceMarker(menuPage, "<!%-------SCRIPTOUTPUT-------%!>", scriptLines);

    console.message("画像ディレクトリのコピー");
    copyImageFolders(arguments.imageFolders, htmlFolder, outputFolder, console);

    console.message("メニューファイルの出力");
    text::writeFileAtomic(outputFolder / "menu.htm", menuPage);
    replaceMarker(indexPage, "<!%-----DEFAULT-----%!>", toSjis(arguments.defaultTopic));
    replaceMarker(indexPage, "<!%-----HELPTITLE-----%!>", toSjis(arguments.title));
    text::writeFileAtomic(outputFolder / "index.htm", indexPage);

    console.message("hhkパース開始");
    const auto indexFile = sitemapFile(sourceFolder, indexName);
    if (!indexFile) {
        throw text::FileError(sourceFolder / text::sjisToUtf8(indexName),
                              "キーワードファイルの名前が正しくありません");
    }
    const text::Lines indexLines = readTrimmedLines(*indexFile);
    TZuTree indexRoot;
    SitemapReader(indexLines, run)
        .readIndexLevel(0, -1, static_cast<long>(indexLines.size()), indexRoot);

    console.message("キーワードファイルのビルド");
    text::Lines keywordLines;
    writeKeywords(indexRoot, keywordLines);
    replaceMarker(keywordPage, "<!%------------KEYWORD----------%!>", keywordLines);
    text::writeFileAtomic(outputFolder / "keyword.htm", keywordPage);
}

}  // namespace corvinel::translator
