/*
 * Runs the command line. Leading options are taken first; then --version or --help answers at
 * once. Otherwise the remaining arguments name a project, whose Contents file and Index file
 * entries under OPTIONS go to convertProject. The exit status is 2 for a usage problem, 1 for a
 * missing project or a failed conversion, and 0 for success.
 */
#include "translator/translator_main.h"

#include <exception>
#include <filesystem>
#include <optional>
#include <stdexcept>

#include "text/ini_file.h"
#include "text/sjis.h"
#include "translator/console.h"
#include "translator/conversion.h"

namespace corvinel::translator {

namespace {

void printBanner(Console& console, std::string_view version) {
    // The banner is framed above and below by a rule of 45 dashes.
    const std::string rule(45, '-');
    console.line(rule);
    console.line("TZuJavaScriptHelp Translator version " + std::string(version));
    console.line(rule);
}

void printUsage(Console& console) {
    for (const char* line : {
             "TZuJavaScriptHelp Translatorの使い方・・・",
             "zujshelp [HHPのパス] [画像ディレクトリ(,)区切り]",
             "    [出力先] [デフォルトトピック(ファイル名)]",
             "    [タイトル]",
             "  --search  全文検索のページ(search.htm)も作ります",
             "",
             "TZuJavaScriptHelp Translator(以下TZUJST)は",
             "HTML Help ProjectからJavaScriptを用いた",
             "比較的クロスプラットフォームなヘルプを生成するツールです。",
         }) {
        console.message(line);
    }
}

enum class Request { Convert, Help, Version };

struct Options {
    Request request = Request::Convert;
    bool search = false;
};

class UsageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Takes the options off the front of the arguments. Only leading "--"
// arguments are options ("--" ends them), so a title such as "--draft" in
// the fifth place stays a title.
Options takeOptions(std::vector<std::string>& arguments) {
    auto next = arguments.begin();
    Options options;
    // A later request overrides an earlier one, so "--help --version" prints the version. An
    // unknown option throws even when --help came before it.
    for (; next != arguments.end() && next->starts_with("--"); ++next) {
        if (*next == "--") {
            ++next;
            break;
        }
        if (*next == "--help") {
            options.request = Request::Help;
        } else if (*next == "--version") {
            options.request = Request::Version;
        } else if (*next == "--search") {
            options.search = true;
        } else {
            throw UsageError("知らないオプションです: " + *next);
        }
    }
    // Only the options and a "--" are removed; the positional arguments keep their order.
    arguments.erase(arguments.begin(), next);
    return options;
}

}  // namespace

int runTranslator(std::vector<std::string> arguments, std::string_view version, CodeSet codeSet,
                  std::ostream& out, std::ostream& err) {
    Console console(out, codeSet);
    Options options;
    try {
        options = takeOptions(arguments);
    } catch (const UsageError& error) {
        // The reason and the hint are converted to the console's code set before they go to err.
        err << "zujshelp: " << console.inCodeSet(error.what()) << '\n'
            << console.inCodeSet("「zujshelp --help」で使い方を表示します") << '\n';
        return 2;
    }
    // This is checked before the banner, so --version prints a single line to out.
    if (options.request == Request::Version) {
        out << "zujshelp (Corvinel) " << version << '\n';
        return 0;
    }
    printBanner(console, version);
    if (options.request == Request::Help) {
        printUsage(console);
        return 0;
    }
    std::optional<TranslatorArguments> parsed;
    try {
        parsed = TranslatorArguments::fromConsole(arguments, codeSet);
        parsed->search = options.search;
        const std::filesystem::path projectFile = text::sjisToUtf8(parsed->projectFile);
        // This is the non-throwing overload: an error while checking counts as no file.
        std::error_code ignored;
        // Without a project the usage is the answer; a status of 0 would
        // tell a script that a help was made.
        if (parsed->projectFile.empty()) {
            printUsage(console);
            return 2;
        }
        if (!std::filesystem::is_regular_file(projectFile, ignored)) {
            printUsage(console);
            // The buffered usage is flushed first, so it appears before the error line on err.
            console.flush();
            err << "zujshelp: " << arguments.front() << ": "
                << console.inCodeSet("HHP ファイルが見つかりません") << '\n';
            return 1;
        }
        const text::IniFile project = text::IniFile::load(projectFile);
        // Keys missing from the project read as empty strings.
        convertProject(projectFile, project.readString("OPTIONS", "Contents file", ""),
                       project.readString("OPTIONS", "Index file", ""), *parsed, console);
    } catch (const std::exception& error) {
        // Console lines written before the failure come out ahead of the error text.
        console.flush();
        err << console.inCodeSet(error.what()) << '\n';
        return 1;
    }
    return 0;
}

}  // namespace corvinel::translator
