/*
 * Drives one conversion. It reads the contents sitemap, copies the pages it names and writes
 * menu.htm and index.htm from their templates. It then reads the index sitemap, copies the pages
 * that only the index names and writes keyword.htm, and with --search writes the full-text search
 * files last. While a SitemapReader walks a sitemap through the shared SitemapRun, PageCopies
 * collects the page names; copyAdded then copies them in one run. Once ClosingLine is constructed,
 * it prints the closing message on the early return and on any exception.
 */
#include "translator/conversion.h"

#include <optional>
#include <stdexcept>

#include "text/contained_path.h"
#include "text/file_error.h"
#include "text/files.h"
#include "text/folder_copy.h"
#include "text/sjis.h"
#include "text/stored_path.h"
#include "translator/page_copies.h"
#include "translator/page_lines.h"
#include "translator/page_output.h"
#include "translator/page_template.h"
#include "translator/resource_images.h"
#include "translator/search_pages.h"
#include "translator/sitemap_reader.h"

namespace corvinel::translator {

namespace {

namespace fs = std::filesystem;

// The menu and keyword templates share this marker; searchTab fills it only under --search.
constexpr std::string_view kSearchTabMarker = "<!%-----SEARCHTAB-----%!>";

// Prints the closing line however the conversion ends.
class ClosingLine {
  public:
    explicit ClosingLine(Console& console) : m_console(console) {}
    ClosingLine(const ClosingLine&) = delete;
    ClosingLine& operator=(const ClosingLine&) = delete;
    // A destructor runs on a normal return and while an exception unwinds, so the message comes
    // after every other line in both cases.
    ~ClosingLine() { m_console.message("変換作業終了"); }

  private:
    Console& m_console;
};

// A sitemap named in the project file, when its name stays inside the
// project's folder; one that leads outside it through a link throws
// text::OutsideFolderError.
std::optional<fs::path> sitemapFile(const text::ContainingFolder& sourceFolder,
                                    std::string_view name) {
    // An unsafe name gives none; convertProject treats that as no contents (a quiet end) but as an
    // error for the index.
    if (!text::isSafeStoredName(name)) {
        return std::nullopt;
    }
    fs::path file = text::resolveStoredName(sourceFolder.folder(), name);
    // resolve is called only so that it throws for a path that leads outside through a link; its
    // result is dropped and the unresolved path is returned.
    static_cast<void>(sourceFolder.resolve(file));
    return file;
}

// The pages go on being copied; each refused one is named.
void copyPages(PageCopies& pages, Console& console) {
    // A refused page does not stop the conversion: each refusal is printed and the remaining pages
    // are still copied.
    for (const text::FileError& refusal : pages.copyAdded()) {
        console.message(refusal.what());
    }
}

void writePage(const fs::path& file, std::string_view templateText,
               std::initializer_list<TemplateMarker> markers) {
    PageFile page(file);
    writeTemplate(templateText, markers, page);
    page.close();
}

void createOutputFolder(const fs::path& folder, Console& console) {
    // The step is printed before the empty check, so an empty output argument still shows its line
    // before the exception.
    console.line(text::utf8ToSjisOrKeep(folder.string()) +
                 text::sjisLiteral("ディレクトリ生成・・・"));
    if (folder.empty()) {
        throw std::runtime_error("ディレクトリを作成できません");
    }
    text::createFolders(folder);
}

// An empty list gives no pieces; otherwise n commas give n+1 pieces, empty ones kept: "a,,b" gives
// "a", "", "b" and "a," gives "a", "".
std::vector<std::string> splitAtCommas(std::string_view list) {
    std::vector<std::string> pieces;
    if (list.empty()) {
        return pieces;
    }
    std::size_t start = 0;
    for (;;) {
        const auto comma = list.find(',', start);
        // For the last piece comma is npos, and npos - start still exceeds the rest, so substr
        // takes everything to the end.
        pieces.emplace_back(list.substr(start, comma - start));
        if (comma == std::string_view::npos) {
            return pieces;
        }
        start = comma + 1;
    }
}

}  // namespace

TranslatorArguments TranslatorArguments::fromConsole(const std::vector<std::string>& arguments,
                                                     CodeSet codeSet) {
    // A missing argument reads as empty without conversion; the error message counts arguments
    // from 1, so arguments[0] is named 1.
    const auto at = [&](std::size_t i) {
        if (i >= arguments.size()) {
            return std::string();
        }
        auto sjis = sjisOfConsoleText(arguments[i], codeSet);
        if (!sjis) {
            throw std::runtime_error("引数" + std::to_string(i + 1) + "「" + arguments[i] +
                                     "」はShift_JISに変換できません");
        }
        return std::move(*sjis);
    };
    // The order is project file, image folders, output folder, default topic, title; search starts
    // false here.
    return {at(0), at(1), at(2), at(3), at(4), false};
}

void copyImageFolders(std::string_view folderList, const fs::path& htmlFolder,
                      const fs::path& outputFolder, Console& console) {
    const std::vector<std::string> pieces = splitAtCommas(folderList);
    for (const std::string& piece : pieces) {
        // Every piece is listed, empty ones included, before any copying starts, and then flushed
        // once.
        console.line(piece);
    }
    console.flush();
    for (const std::string& piece : pieces) {
        if (piece.empty()) {
            // So "a,,b" copies only a, although all three pieces were listed above.
            break;  // the folder list ends at an empty piece
        }
        fs::path source = text::sjisToUtf8(piece);
        // A trailing separator leaves no file name: "/x/img/" becomes "/x/img", and the copy is
        // then named img.
        if (!source.has_filename()) {
            source = source.parent_path();
        }
        std::error_code ignored;
        // A piece that is not a folder, or cannot be examined, is skipped without a message.
        if (fs::is_directory(source, ignored) && !text::isSameFolder(source, outputFolder)) {
            if (const auto failure =
                    text::copyFolder(source, htmlFolder / source.filename(), outputFolder)) {
                console.message(failure->what());  // the other folders are still copied
            }
        }
    }
}

void convertProject(const fs::path& projectFile, std::string_view contentsName,
                    std::string_view indexName, const TranslatorArguments& arguments,
                    Console& console) {
    console.message("変換作業開始・・・");
    const std::string menuTemplate = loadTemplate("HTMLITEM");
    const std::string indexTemplate = loadTemplate("HTMLINDEX");
    const std::string keywordTemplate = loadTemplate("HTMLKEYWORD");
    const ClosingLine closingLine(console);

    const text::ContainingFolder sourceFolder(projectFile.parent_path());
    const auto contentsFile = sitemapFile(sourceFolder, contentsName);
    std::error_code ignored;
    // A contents name that is unsafe or that is not a regular file ends the conversion here:
    // nothing is created and only the closing line follows.
    if (!contentsFile || !fs::is_regular_file(*contentsFile, ignored)) {
        return;
    }
    const SitemapLines contentsLines = SitemapLines::read(*contentsFile);

    const fs::path outputFolder = text::sjisToUtf8(arguments.outputFolder);
    const fs::path htmlFolder = outputFolder / "html";
    createOutputFolder(outputFolder, console);
    createOutputFolder(htmlFolder, console);
    createOutputFolder(outputFolder / "Images", console);
    writeTreeImages(outputFolder, console);

    PageCopies pages(sourceFolder.folder(), htmlFolder);
    std::optional<SearchPages> search;
    if (arguments.search) {
        // The receiver is set before the first page is added, so every copied page reaches the
        // search; the lambda holds search by reference, and both search and pages live until this
        // function returns.
        search.emplace();
        pages.handPagesTo([&search](const std::string& local, std::string_view html) {
            search->takePage(local, html);
        });
    }
    SitemapRun run{console, pages, outputFolder};
    console.message("hhcパース開始");
    TZuTree contentsRoot;
    SitemapReader(contentsLines, *contentsFile, run)
        .readContentsLevel(0, -1, static_cast<long>(contentsLines.size()), contentsRoot);
    // Pages named by the contents are copied before the menu is written.
    copyPages(pages, console);

    // The menu is made as its file is written, below: its lines grow with
    // the square of the depth and are never held whole.
    console.message("HTMLツリーのビルド");

    console.message("画像ディレクトリのコピー");
    copyImageFolders(arguments.imageFolders, htmlFolder, outputFolder, console);

    // Without the search the tab's marker leaves nothing: the pages stay as they were.
    const auto searchTab = [&](std::string_view tab) {
        return [&arguments, tab](PageOutput& out) {
            if (arguments.search) {
                out.write(tab);
            }
        };
    };
    console.message("メニューファイルの出力");
    writePage(outputFolder / "menu.htm", menuTemplate,
              {{"<!%-------OUTPUT-------%!>",
                [&](PageOutput& out) { writeMenuItems(contentsRoot, out); }},
               {"<!%-------SCRIPTOUTPUT-------%!>",
                [&](PageOutput& out) { writeMenuScript(contentsRoot, out); }},
               {kSearchTabMarker, searchTab(searchTabOfMenu())}});
    // The default topic and the title are written as their raw Shift_JIS bytes, with no escaping.
    writePage(
        outputFolder / "index.htm", indexTemplate,
        {{"<!%-----DEFAULT-----%!>", [&](PageOutput& out) { out.write(arguments.defaultTopic); }},
         {"<!%-----HELPTITLE-----%!>", [&](PageOutput& out) { out.write(arguments.title); }}});

    console.message("hhkパース開始");
    const auto indexFile = sitemapFile(sourceFolder, indexName);
    // An index name that is not safe is an error, unlike a contents name; the message names the
    // path under the source folder.
    if (!indexFile) {
        throw text::FileError(sourceFolder.folder() / text::sjisToUtf8(indexName),
                              "キーワードファイルの名前が正しくありません");
    }
    const SitemapLines indexLines = SitemapLines::read(*indexFile);
    TZuTree indexRoot;
    SitemapReader(indexLines, *indexFile, run)
        .readIndexLevel(0, -1, static_cast<long>(indexLines.size()), indexRoot);
    // This copies only the pages that the index alone names: add skips any name the contents
    // already noted.
    copyPages(pages, console);

    console.message("キーワードファイルのビルド");
    writePage(outputFolder / "keyword.htm", keywordTemplate,
              {{"<!%------------KEYWORD----------%!>",
                [&](PageOutput& out) { writeKeywords(indexRoot, out); }},
               {kSearchTabMarker, searchTab(searchTabOfKeywords())}});

    // The search files come last, once both trees are complete.
    if (search) {
        console.message("全文検索ファイルの出力");
        search->write(contentsRoot, indexRoot, outputFolder);
    }
}

}  // namespace corvinel::translator
