/*
 * Writes a synthetic project whose records, topic files and theme all derive from each node's
 * index, with Japanese text turned into Shift_JIS. generateProject walks the indices once, adding
 * a twelve-line record per node to Contents.tdb and writing one topic file with an [Info] section;
 * only topics, not headers, get a body. It then writes the contents file, the Default theme, and
 * the project file, whose ContextUpdate equals the node count.
 */
#include "bench/core/project_generator.h"

#include <fstream>
#include <string>

#include "text/lines.h"
#include "text/sjis.h"

namespace corvinel::bench {

namespace {

std::string sjis(const std::string& utf8) {
    return text::utf8ToSjis(utf8).value();
}

void writeBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Checked after the write, so a file that cannot be opened and a write that fails both throw.
    if (!out) {
        throw std::runtime_error("cannot write " + file.string());
    }
}

// A body of about 2 KiB of Japanese paragraphs.
std::string bodyFor(std::size_t index) {
    const std::string paragraph = sjis(
        "<p>この段落はベンチマーク用の本文です。ソフトウェアの表示や操作について説明します。"
        "項目番号 " +
        std::to_string(index) + " を含みます。</p>");
    std::string body = sjis("<h1>トピック ") + std::to_string(index) + "</h1>\r\n";
    // Repeats the paragraph until the body reaches 2048 bytes, so it overshoots by less than one
    // paragraph line.
    while (body.size() < 2048) {
        text::appendLine(body, paragraph);
    }
    return body;
}

// Levels cycle: a root header, then under it headers of levels 1 and 2 with
// topics at level 3, so headers nest three deep.
int levelOf(std::size_t index) {
    // The checks run in order: index 0 is level 0; 1 and 21 are level 1; 2, 7 and 12 are level 2;
    // 3 to 6 are level 3.
    if (index % 100 == 0) {
        return 0;
    }
    if (index % 20 == 1) {
        return 1;
    }
    if (index % 5 == 2) {
        return 2;
    }
    return 3;
}

// The theme "Default" frames each page as an author's theme does: the HTML
// Help compiler indexes only what lies in <title> and <body>.
void writeTheme(const std::filesystem::path& folder) {
    const std::filesystem::path theme = folder / "Default";
    std::filesystem::create_directories(theme);
    std::string header;
    for (const char* line :
         {"<html>", "<head>",
          "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=Shift_JIS\">",
          "<title><!--%TipTitle%--></title>", "</head>", "<body>"}) {
        text::appendLine(header, line);
    }
    writeBytes(theme / "header.htm", header);
    writeBytes(theme / "footer.htm", "</body>\r\n</html>\r\n");
}

}  // namespace

std::filesystem::path generateProject(const std::filesystem::path& folder, std::size_t nodeCount) {
    std::filesystem::create_directories(folder);
    std::string contents;
    for (std::size_t i = 0; i < nodeCount; ++i) {
        const int level = levelOf(i);
        const bool header = level < 3;
        // Headers, levels 0 to 2, get 5:0 and 6:0 in their records and no body in their topic
        // files; topics get 5:1 and 6:8.
        const std::string name = sjis(header ? "見出し表示 " : "ソフトの説明 ") + std::to_string(i);
        const std::string file = "t" + std::to_string(i) + ".db";
        // Contexts start at IDH_HELP1, one above the index, and field 7 numbers the nodes from
        // 10001.
        const std::string context = "IDH_HELP" + std::to_string(i + 1);
        for (const std::string& line :
             {std::string("!!!"), "0:" + std::to_string(level), "1:" + name, "2:" + name,
              "3:" + file, "4:" + context, std::string(header ? "5:0" : "5:1"),
              std::string(header ? "6:0" : "6:8"), "7:" + std::to_string(10001 + i),
              std::string("8:0"), std::string("9:0"), std::string("!!!!")}) {
            text::appendLine(contents, line);
        }
        std::string topic = "[Info]\r\nName=" + name + "\r\nKeyWord=" + name +
                            "\r\nContext=" + context + "\r\n[Date]\r\n";
        if (!header) {
            topic += bodyFor(i);
        }
        writeBytes(folder / file, topic);
    }
    writeBytes(folder / "Contents.tdb", contents);
    writeTheme(folder);
    const auto projectFile = folder / "Bench.cprj";
    writeBytes(projectFile, "[Project]\r\nContextUpdate=" + std::to_string(nodeCount) +
                                "\r\nTitle=" + sjis("ベンチマーク") + "\r\nTheme=Default\r\n");
    return projectFile;
}

}  // namespace corvinel::bench
