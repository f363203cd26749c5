#include "cli/command_line_options.h"

#include <string_view>

#include "text/numbers.h"

namespace corvinel::cli {

namespace {

using Command = CommandLineOptions::Command;

void setCommand(CommandLineOptions& options, Command command) {
    if (options.command != Command::Compile) {
        throw UsageError("--save、--export、--no-tool は一つだけ指定できます");
    }
    options.command = command;
}

std::int32_t helpTypeOf(const std::string& value) {
    const auto type = text::parseInteger(value);
    if (!type || *type < 0 || *type > 3) {
        throw UsageError("--type は 0 から 3 で指定してください: " + value);
    }
    return *type;
}

void check(const CommandLineOptions& options) {
    if (options.projectFile.empty()) {
        throw UsageError("プロジェクトファイルを指定してください");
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

CommandLineOptions parseCommandLine(const std::vector<std::string>& arguments) {
    CommandLineOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        const auto value = [&]() -> const std::string& {
            if (i + 1 == arguments.size()) {
                throw UsageError(argument + " の値がありません");
            }
            return arguments[++i];
        };
        if (argument == "--save") {
            setCommand(options, Command::Save);
        } else if (argument == "--no-tool") {
            setCommand(options, Command::WriteFiles);
        } else if (argument == "--export") {
            setCommand(options, Command::Export);
            options.exportFolder = value();
        } else if (argument == "--type") {
            options.helpType = helpTypeOf(value());
        } else if (argument == "--workshop") {
            options.workShop = value();
        } else if (argument == "--jar") {
            options.jar = value();
        } else if (argument == "--help2dir") {
            options.help2Dir = value();
        } else if (argument.starts_with("--")) {
            throw UsageError("知らないオプションです: " + argument);
        } else if (!options.projectFile.empty()) {
            throw UsageError("プロジェクトファイルは一つだけ指定してください");
        } else {
            options.projectFile = argument;
        }
    }
    check(options);
    return options;
}

}  // namespace corvinel::cli
