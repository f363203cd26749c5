/*
 * Turns the program's arguments into CommandLineOptions: each argument starting with "--" is
 * looked up in the kOptions table, whose entry says whether it takes the next argument and applies
 * its effect, and any other argument becomes the project file. After the loop, check() rejects
 * combinations that do not fit the chosen command. The same table drives usageText, so the parser
 * and the help text list the same options in the same order.
 */
#include "cli/command_line_options.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include "text/numbers.h"

namespace corvinel::cli {

namespace {

using Command = CommandLineOptions::Command;

// Compile is the default, so any earlier command-setting option makes a second one fail; --help
// and --version set the command directly and bypass this.
void setCommand(CommandLineOptions& options, Command command) {
    if (options.command != Command::Compile) {
        throw UsageError("--save、--export、--no-tool、--import、--check は一つだけ指定できます");
    }
    options.command = command;
}

// Accepts only whole numbers 0 through 3; "4", "-1" or anything parseInteger cannot read throws a
// UsageError naming the value.
std::int32_t helpTypeOf(const std::string& value) {
    const auto type = text::parseInteger(value);
    if (!type || *type < 0 || *type > 3) {
        throw UsageError("--type は 0 から 3 で指定してください: " + value);
    }
    return *type;
}

// One option: its name, the name of its value (empty for a switch), its help
// (UTF-8; "\n" starts another line in the help's column) and what it sets.
struct Option {
    std::string_view name;
    std::string_view valueName;
    std::string_view help;
    // A plain function pointer, so each entry's lambda must be captureless; switches are passed an
    // empty value.
    void (*apply)(CommandLineOptions& options, const std::string& value);
};

// The order is the order of the usage text.
constexpr std::array kOptions{
    Option{"--type", "N", "プロジェクトの HelpType の代わりに N (0-3) で出力します",
           [](CommandLineOptions& o, const std::string& v) { o.helpType = helpTypeOf(v); }},
    Option{"--workshop", "PATH", "Setting.ini の WorkShop の代わりに使う HTML Help コンパイラ",
           [](CommandLineOptions& o, const std::string& v) { o.workShop = v; }},
    Option{"--jar", "PATH", "Setting.ini の jar の代わりに使う jar",
           [](CommandLineOptions& o, const std::string& v) { o.jar = v; }},
    Option{"--help2dir", "DIR", "Setting.ini の HTML2XDir の代わりに使う Help 2 ツールのフォルダ",
           [](CommandLineOptions& o, const std::string& v) { o.help2Dir = v; }},
    Option{"--save", "", "プロジェクトを読み込み、上書き保存と同じ手順で保存します",
           [](CommandLineOptions& o, const std::string&) { setCommand(o, Command::Save); }},
    Option{"--export", "DIR", "DIR/タイトル に HTML Help Workshop プロジェクトとページを出力します",
           [](CommandLineOptions& o, const std::string& v) {
               setCommand(o, Command::Export);
               o.exportFolder = v;
           }},
    Option{"--no-tool", "",
           "--type N の出力ファイルとページをプロジェクトフォルダに書きます\n"
           "(外部ツールは起動しません)",
           [](CommandLineOptions& o, const std::string&) { setCommand(o, Command::WriteFiles); }},
    Option{"--import", "SOURCE",
           "HTML Help Workshop プロジェクト (.hhp) かコンパイル済みヘルプ (.chm) から\n"
           "新しいプロジェクトをフォルダ DIR に作ります",
           [](CommandLineOptions& o, const std::string& v) {
               setCommand(o, Command::Import);
               o.importSource = v;
           }},
    Option{"--check", "",
           "リンク切れ、ないファイル、重複したコンテキスト ID などを一行ずつ出し、\n"
           "問題があれば終了コード 1 で終わります",
           [](CommandLineOptions& o, const std::string&) { setCommand(o, Command::Check); }},
    Option{"--web-links", "", "--check で外部の http(s) リンクも確かめます",
           [](CommandLineOptions& o, const std::string&) { o.checkWebLinks = true; }},
    Option{"--help", "", "この使い方を表示して終わります",
           [](CommandLineOptions& o, const std::string&) { o.command = Command::ShowHelp; }},
    Option{"--version", "", "バージョンを表示して終わります",
           [](CommandLineOptions& o, const std::string&) { o.command = Command::ShowVersion; }},
};

// Linear search by exact name; returns null for an unknown name, which the parser reports, so
// abbreviations or "--name=value" forms do not match.
const Option* findOption(std::string_view name) {
    const auto found = std::find_if(kOptions.begin(), kOptions.end(),
                                    [name](const Option& option) { return option.name == name; });
    return found == kOptions.end() ? nullptr : &*found;
}

// Help and version stop the loop at once, so later arguments and check() cannot turn them into a
// usage error.
bool endsParsing(Command command) {
    return command == Command::ShowHelp || command == Command::ShowVersion;
}

// Runs once after all arguments are read. For --import the lone plain argument is the target
// folder, so it is moved from projectFile to importFolder, leaving projectFile empty; every other
// command needs a project file. E.g. "--import a.chm out" ends with importSource a.chm and
// importFolder out.
void check(CommandLineOptions& options) {
    if (options.command == Command::Import) {
        if (options.projectFile.empty()) {
            throw UsageError("--import には取り込み先のフォルダが必要です");
        }
        options.importFolder = std::exchange(options.projectFile, {});
    } else if (options.projectFile.empty()) {
        throw UsageError("プロジェクトファイルを指定してください");
    }
    if (options.checkWebLinks && options.command != Command::Check) {
        throw UsageError("--web-links は --check の時だけ指定できます");
    }
    if (options.command == Command::WriteFiles && !options.helpType) {
        throw UsageError("--no-tool には --type が必要です");
    }
    const bool toolGiven = options.workShop || options.jar || options.help2Dir;
    if (toolGiven && options.command != Command::Compile) {
        throw UsageError("--workshop、--jar、--help2dir はコンパイルの時だけ指定できます");
    }
    if (options.helpType && options.command != Command::Compile &&
        options.command != Command::WriteFiles) {
        throw UsageError("--type はコンパイルか --no-tool の時だけ指定できます");
    }
}

}  // namespace

// Arguments are read left to right; a value-taking option consumes the next argument even if it
// starts with "--", so "--export --save" exports to a folder named "--save".
CommandLineOptions parseCommandLine(const std::vector<std::string>& arguments) {
    CommandLineOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (!argument.starts_with("--")) {
            if (!options.projectFile.empty()) {
                throw UsageError("プロジェクトファイルは一つだけ指定してください");
            }
            options.projectFile = argument;
            continue;
        }
        const Option* option = findOption(argument);
        if (option == nullptr) {
            throw UsageError("知らないオプションです: " + argument);
        }
        if (option->valueName.empty()) {
            option->apply(options, {});
        } else if (i + 1 == arguments.size()) {
            throw UsageError(argument + " の値がありません");
        } else {
            option->apply(options, arguments[++i]);
        }
        if (endsParsing(options.command)) {
            return options;
        }
    }
    check(options);
    return options;
}

// Each option line is the name and value name padded to column 19, or two spaces past a longer
// head; each "\n" in the help starts a new line indented to the same column. E.g. "  --export DIR"
// is 14 characters and is padded to 19 before its help.
std::string usageText() {
    constexpr std::size_t kHelpColumn = 19;
    std::string usage =
        "使い方: corvinel-build PROJECT.cprj [--type N] [--workshop PATH] [--jar PATH]"
        " [--help2dir DIR]\n"
        "        corvinel-build PROJECT.cprj --save\n"
        "        corvinel-build PROJECT.cprj --export DIR\n"
        "        corvinel-build PROJECT.cprj --type N --no-tool\n"
        "        corvinel-build PROJECT.cprj --check [--web-links]\n"
        "        corvinel-build --import SOURCE DIR\n"
        "オプションがなければコンパイルします: 出力ファイルとページを書き、外部ツールを実行して\n"
        "アウトプットの行を標準出力に出します。\n";
    for (const Option& option : kOptions) {
        std::string head = "  " + std::string(option.name);
        if (!option.valueName.empty()) {
            head += " " + std::string(option.valueName);
        }
        head.resize(std::max(kHelpColumn, head.size() + 2), ' ');
        std::string_view help = option.help;
        for (std::size_t end = help.find('\n'); end != std::string_view::npos;
             end = help.find('\n')) {
            usage += head + std::string(help.substr(0, end)) + "\n";
            // Continuation lines start blank up to the help column instead of repeating the option
            // name.
            head.assign(kHelpColumn, ' ');
            help.remove_prefix(end + 1);
        }
        usage += head + std::string(help) + "\n";
    }
    return usage;
}

}  // namespace corvinel::cli
