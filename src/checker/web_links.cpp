/*
 * Makes a WebLinkProbe that runs curl once per URL and reads back only the status code curl
 * writes, the page itself going to /dev/null; a nonzero curl exit, unreadable output or a code of
 * 0 gives a connection problem, 400 or more gives an HTTP problem, and anything else means the
 * link works.
 */
#include "checker/web_links.h"

#include <string>

#include "compile/child_process.h"
#include "text/file_error.h"
#include "text/numbers.h"
#include "text/sjis.h"

namespace corvinel::checker {

WebLinkProbe curlProbe(std::filesystem::path curl, std::chrono::seconds timeout) {
    return [curl = std::move(curl), timeout](const std::string& url) -> std::optional<std::string> {
        compile::ChildProcess child({{curl.string(), "--silent", "--location", "--max-time",
                                      std::to_string(timeout.count()), "--output", "/dev/null",
                                      "--write-out", "%{http_code}", "--", url}});
        std::string output;
        // Both conditions must hold before stopping, so output written just before the process
        // exits is still read.
        while (!child.hasEnded() || !child.outputClosed()) {
            child.waitForActivity(std::chrono::milliseconds(100));
            child.readAvailable(output);
        }
        const int status = child.exitStatus().value_or(compile::ChildProcess::kUnknownStatus);
        const auto code = text::parseInteger(output);
        if (status != 0 || !code || *code == 0) {
            return text::sjisLiteral("外部のリンク先に接続できません (curl の終了コード ") +
                   std::to_string(status) + ")";
        }
        if (*code >= 400) {
            return text::sjisLiteral("外部のリンク先が HTTP ") + std::to_string(*code) +
                   text::sjisLiteral(" を返しました");
        }
        return std::nullopt;
    };
}

}  // namespace corvinel::checker
