/*
 * Topic files are "[Info]" field lines, a "[Date]" line, then the body. newTopicFile writes the
 * part before the body, topicBodyOf takes the lines after the first "[Date]", and
 * topicFileWithBody keeps the lines through it and appends a new body. saveTopicFile starts from
 * the file on disk, or from a fresh header when the file is missing, and writes or stages the
 * result only when its bytes changed.
 */
#include "core/topic_file.h"

#include "text/files.h"
#include "text/lines.h"
#include "text/stored_path.h"

namespace corvinel::core {

namespace {

constexpr std::string_view kDateLine = "[Date]";

void appendField(std::string& out, std::string_view key, std::string_view value) {
    out += key;
    out += '=';
    text::appendLine(out, value);
}

}  // namespace

// Example: name A, keyword k and context IDH_HELP1 give "[Info]", "Name=A", "KeyWord=k",
// "Context=IDH_HELP1" and "[Date]", each ending in CR LF.
std::string newTopicFile(std::string_view name, std::string_view keyword,
                         std::string_view context) {
    std::string bytes;
    text::appendLine(bytes, "[Info]");
    appendField(bytes, "Name", name);
    appendField(bytes, "KeyWord", keyword);
    appendField(bytes, "Context", context);
    text::appendLine(bytes, kDateLine);
    return bytes;
}

std::string topicBodyOf(std::string_view topicFileBytes) {
    // forEachLine stops at the first line the callback rejects, which is the first "[Date]", and
    // returns the offset after it; it returns npos when no line matches.
    const std::size_t bodyStart =
        text::forEachLine(topicFileBytes, [](std::string_view line) { return line != kDateLine; });
    std::string body;
    if (bodyStart != std::string_view::npos) {
        text::appendLines(body, topicFileBytes.substr(bodyStart));
    }
    return body;
}

std::string readTopicBody(const std::filesystem::path& topicFile) {
    return topicBodyOf(text::readFile(topicFile));
}

std::string readTopicBody(const text::ContainingFolder& project, std::string_view fileName) {
    const std::filesystem::path file = text::resolveStoredName(project.folder(), fileName);
    // Called only so that a name leading outside the project throws before the read; the
    // unresolved path is what gets read.
    static_cast<void>(project.resolve(file));
    return readTopicBody(file);
}

bool saveTopicFile(const text::ContainingFolder& project, const TTopicItem& item,
                   text::StagedFiles* staged) {
    const std::filesystem::path named = text::resolveStoredName(project.folder(), item.FileName);
    const std::filesystem::path resolved = project.resolve(named);
    // Renamed over, a link would become a copy: the file it leads to is written.
    std::error_code error;
    const std::filesystem::path file =
        std::filesystem::is_symlink(std::filesystem::symlink_status(named, error)) ? resolved
                                                                                   : named;
    const std::optional<std::string> existing = text::readFileIfExists(file);
    const std::string current =
        existing ? *existing : newTopicFile(item.Name, item.KeyWord, item.Context);
    const std::string wanted = topicFileWithBody(current, item.Body);
    // An absent file never equals wanted, so a missing file is always written.
    if (wanted == existing) {
        return false;
    }
    if (staged != nullptr) {
        staged->stage(file, wanted);
    } else {
        text::writeFileAtomic(file, wanted);
    }
    return !existing;
}

std::string topicFileWithBody(std::string_view current, std::string_view body) {
    std::string out;
    out.reserve(current.size() + body.size() + 8);
    // The "[Date]" line is appended before the callback stops, so it stays; the old body after it
    // is dropped.
    const std::size_t end = text::forEachLine(current, [&out](std::string_view line) {
        text::appendLine(out, line);
        return line != kDateLine;
    });
    if (end == std::string_view::npos) {
        text::appendLine(out, kDateLine);
    }
    text::appendLines(out, body);
    return out;
}

}  // namespace corvinel::core
