#include "pages/theme_library.h"

#include <algorithm>

#include "pages/page_composer.h"
#include "pages/template_markers.h"
#include "pages/theme_folder.h"
#include "text/files.h"
#include "text/folder_listing.h"
#include "text/lines.h"
#include "text/sjis.h"

namespace corvinel::pages {

namespace fs = std::filesystem;

namespace {

// The sample links show an alert instead of leaving the preview.
std::string sampleLink() {
    return text::sjisLiteral(
        "<a href=\"#\" onClick=\"window.alert('リンクがクリックされました');\">");
}

// Has the same shape as a project page's Back2/Next2 link, but the link raises the alert and the
// picture is themeName/picture.
std::string sampleImageLink(std::string_view themeName, const char* picture) {
    return sampleLink() + text::sjisLiteral("<img alt=\"リンク\" src=\"") + std::string(themeName) +
           "/" + picture + "\"></a>";
}

// Each line is converted from UTF-8 to Shift_JIS and appended as its own line.
std::string linesOf(std::initializer_list<std::string_view> utf8Lines) {
    std::string body;
    for (const std::string_view line : utf8Lines) {
        text::appendLine(body, text::sjisLiteral(line));
    }
    return body;
}

std::string repeated(std::string_view piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) {
        out += piece;
    }
    return out;
}

}  // namespace

std::vector<InstalledTheme> listInstalledThemes(const fs::path& library) {
    std::vector<InstalledTheme> themes;
    for (const text::FolderEntry& entry : text::listFolder(library)) {
        const fs::path folder = library / entry.name;
        std::error_code error;
        // The error_code form of exists means a folder that cannot be checked is skipped instead
        // of throwing.
        if (!entry.isFolder || !fs::exists(folder / kFooterFile, error)) {
            continue;
        }
        // utf8ToSjis gives no value for a name with no Shift_JIS form, and that folder is dropped.
        if (auto name = text::utf8ToSjis(entry.name)) {
            themes.push_back({std::move(*name), folder});
        }
    }
    // In Shift_JIS order, which differs from the order of the names on disk.
    std::sort(themes.begin(), themes.end(),
              [](const InstalledTheme& a, const InstalledTheme& b) { return a.name < b.name; });
    return themes;
}

std::string sampleMarkerValue(std::string_view name, std::string_view themeName,
                              const LongDateSource& today) {
    if (name == "HelpUpdateTime") {
        return today();
    }
    if (name == "HelpCopyRight") {
        return "(c) CopyRight 2005- ABCDEFG";
    }
    if (name == "ProjectName") {
        return text::sjisLiteral("サンプルプロジェクトタイトル");
    }
    if (name == "WebPage") {
        return "http://www.example.com/";
    }
    // Back and Next give only an opening tag, as TemplateValues does. Back2 and Next2 give closed
    // image links.
    if (name == "WebPageLink" || name == "Back" || name == "Next") {
        return sampleLink();
    }
    if (name == "TipTitle") {
        return text::sjisLiteral("サンプルタイトル");
    }
    // The theme's own pictures stand in for a picture every viewer carries.
    if (name == "Back2") {
        return sampleImageLink(themeName, kBackPicture);
    }
    if (name == "Next2") {
        return sampleImageLink(themeName, kNextPicture);
    }
    if (name == "Navi") {
        return sampleLink() + text::sjisLiteral("ナビゲーション１</a> > ナビゲーション２");
    }
    return {};
}

std::string themeSampleBody() {
    return linesOf({
        "<p>" + repeated("サンプルヘルプ", 8) + "</p>",
        "<h1>サンプル</h1>",
        "<h2>サンプル</h2>",
        "<h3>サンプル</h3>",
        "<h4>サンプル</h4>",
        "<h5>サンプル</h5>",
        "<h6>サンプル</h6>",
        "<hr><br>",
        "<ul><li>サンプル</ul><BR>",
        "<ol><li>サンプル</ol><BR>",
        "<dl><dt>サンプル</dt><dd>サンプルサンプルサンプルサンプル</dd></dl><br>",
        "<table border=1><tr><th>サンプル</th><th>サンプル</th></tr>",
        "<tr><td>サンプルサンプル</td><td>サンプルサンプルサンプル</td></tr></table>",
    });
}

std::string wizardSampleBody() {
    std::string body;
    // Makes four paragraphs, with 2, 4, 6 and 8 repetitions of the sample phrase.
    for (const int times : {2, 4, 6, 8}) {
        text::appendLine(body,
                         text::sjisLiteral("<p>" + repeated("サンプルヘルプ", times) + "</p>"));
    }
    return body;
}

std::string themePreviewPage(const fs::path& themeFolder, const LongDateSource& today) {
    // A folder name with no Shift_JIS form yields an empty theme name, so the sample picture
    // addresses become "/back.gif" and "/next.gif".
    const std::string themeName = text::utf8ToSjis(themeFolder.filename().string()).value_or("");
    return expandMarkers(
        joinPage(readThemeTemplates(themeFolder), themeSampleBody()),
        [&](std::string_view name) { return sampleMarkerValue(name, themeName, today); });
}

fs::path writeThemePreview(const fs::path& themeFolder, ScratchPage& scratch,
                           const LongDateSource& today) {
    return scratch.write(themePreviewPage(themeFolder, today), themeFolder.parent_path());
}

std::string wizardPreviewPage(const fs::path& themeFolder, std::string_view title,
                              std::string_view copyright, const TemplateValues& openProject) {
    std::string page = joinPage(readThemeTemplates(themeFolder), wizardSampleBody());
    // The typed values go in first and match their markers in any letter case. expand then sees
    // only the markers left, with an empty PageSubject, so Navi comes out empty.
    page = text::replaceIgnoringCase(page, "<!--%TipTitle%-->", title);
    page = text::replaceIgnoringCase(page, "<!--%HelpCopyRight%-->", copyright);
    return openProject.expand(page, PageSubject{});
}

std::string crossPlatformWarning(const InstalledTheme& theme) {
    std::error_code error;
    // A check that fails counts as no marker file, so no warning is given.
    if (!fs::exists(theme.folder / kNoCrossPlatformFile, error)) {
        return {};
    }
    return text::sjisToUtf8(theme.name) + "テーマはIE以外では正常表示できません。";
}

}  // namespace corvinel::pages
