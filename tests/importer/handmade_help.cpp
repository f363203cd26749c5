/*
 * Writes a hand-made HTML Help Workshop project that the importer tests share, and compiles a
 * project with chmcmd. writeHandmadeHelp puts every file under one subfolder of a TempFolder,
 * passing most text through sjis, and returns the .hhp. compileWithChmcmd runs chmcmd in that
 * project's folder, reads its output until the process has ended and the output has closed, checks
 * the run, and returns the .chm path. Tests can then import the same project either as written or
 * as compiled.
 */
#include "importer/handmade_help.h"

#include <gtest/gtest.h>

#include <chrono>
#include <regex>

#include "compile/child_process.h"

namespace corvinel::importer::testing {

namespace fs = std::filesystem;
using corvinel::testing::sjis;

fs::path writeHandmadeHelp(const corvinel::testing::TempFolder& folder, const fs::path& subfolder) {
    const auto write = [&](const std::string& name, const std::string& bytes) {
        return folder.write(subfolder / name, bytes);
    };
    // alias.h adds the IDH_UTF8 alias through [ALIAS]. context.h supplies the numbers 10, 20 and
    // 25 through [MAP], and IDH_SJIS gets 30 inline there; the import tests expect these numbers.
    write("alias.h", "IDH_UTF8=guide/utf8.htm\r\n");
    write("context.h", "#define IDH_INTRO 10\r\n#define IDH_START 20\r\n#define IDH_UTF8 25\r\n");
    // The "使い方" item has no Local. The import test expects it to become a header with a generated
    // page. Paths use backslashes, as in Workshop files.
    write("Handbook.hhc", sjis(R"(<HTML><HEAD></HEAD><BODY>
<OBJECT type="text/site properties"><param name="ImageType" value="Folder"></OBJECT>
<UL>
	<LI> <OBJECT type="text/sitemap">
		<param name="Name" value="手引き &amp; 概要">
		<param name="Local" value="intro.htm">
		</OBJECT>
	<UL>
		<LI> <OBJECT type="text/sitemap">
			<param name="Name" value="はじめに">
			<param name="Local" value="guide\start.htm">
			</OBJECT>
		<LI> <OBJECT type="text/sitemap">
			<param name="Name" value="使い方">
			</OBJECT>
		<UL>
			<LI> <OBJECT type="text/sitemap">
				<param name="Name" value="UTF-8 のページ">
				<param name="Local" value="guide\utf8.htm">
				</OBJECT>
			<LI> <OBJECT type="text/sitemap">
				<param name="Name" value="Shift_JIS のページ">
				<param name="Local" value="guide\sjis.html">
				</OBJECT>
		</UL>
	</UL>
</UL>
</BODY></HTML>
)"));
    // The second item gives one keyword to two Name/Local pairs, and the third gives utf8.htm a
    // second keyword. The tests expect "文字コード, UTF-8" for that page.
    write("Handbook.hhk", sjis(R"(<HTML><BODY>
<UL>
	<LI> <OBJECT type="text/sitemap">
		<param name="Name" value="開始">
		<param name="Local" value="guide\start.htm">
		</OBJECT>
	<LI> <OBJECT type="text/sitemap">
		<param name="Name" value="文字コード">
		<param name="Name" value="UTF-8 のページ">
		<param name="Local" value="guide\utf8.htm">
		<param name="Name" value="Shift_JIS のページ">
		<param name="Local" value="guide\sjis.html">
		</OBJECT>
	<LI> <OBJECT type="text/sitemap">
		<param name="Name" value="UTF-8">
		<param name="Local" value="guide\utf8.htm">
		</OBJECT>
</UL>
</BODY></HTML>
)"));
    write("intro.htm",
          sjis("<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; "
               "charset=Shift_JIS\">\r\n<title>概要</title>\r\n<script>var a = 1;</script>\r\n"
               "</head>\r\n<body>\r\n<p>概要です。<a href=\"guide/start.htm#go\">始める</a></p>\r\n"
               "</body></html>\r\n"));
    write("guide/start.htm",
          sjis("<html><body>\r\n<p><a name=\"go\"></a><img src=\"../images/pic.gif\"> "
               "<a href=\"sjis.html#end\">次へ</a></p>\r\n</body></html>\r\n"));
    // The only page not passed through sjis; it holds a four-byte UTF-8 character that the import
    // test expects back as a numeric reference.
    write("guide/utf8.htm",
          "<html><head><meta charset=\"utf-8\"></head><body>\r\n<p>ソフト表示 "
          "\xF0\x9F\x98\x80</p>\r\n"
          "</body></html>\r\n");
    // LF line ends and unquoted or single-quoted meta attributes; the expected body has CRLF.
    write("guide/sjis.html", sjis("<html><head><meta http-equiv=Content-Type "
                                  "content='text/html;charset=shift_jis'></head><body>\n"
                                  "<p>表示</p>\n<a name=end></a>\n</body></html>\n"));
    // Listed in [FILES], but no contents item reaches it.
    write("extra.htm",
          sjis("<html><head><title>付録</title></head><body><p>付録</p></body></html>"));
    // The length 14 is given because the literal holds zero bytes that would otherwise cut the
    // string short.
    write("images/pic.gif", std::string("GIF89a\x01\x00\x01\x00\x00\x00\x00;", 14));
    return write("Handbook.hhp", sjis(R"([OPTIONS]
Compiled file=Handbook.chm
Contents file=Handbook.hhc
Index file=Handbook.hhk
Default topic=intro.htm
Title=手引き
Language=0x411 Japanese

[FILES]
intro.htm
guide\start.htm
guide\utf8.htm
guide\sjis.html
extra.htm

[ALIAS]
IDH_INTRO=intro.htm
IDH_START=guide/start.htm
IDH_SJIS=guide/sjis.html
#include alias.h

[MAP]
#include context.h
#define IDH_SJIS 30
)"));
}

fs::path compileWithChmcmd(const fs::path& projectFile, const std::string& chmName) {
    // chmcmd gets only the .hhp's file name and runs in the project's folder, so the names inside
    // the project resolve from there.
    compile::ChildProcess chmcmd({{"/usr/bin/chmcmd", projectFile.filename().string()},
                                  projectFile.parent_path(),
                                  {{"LOCPATH", CORVINEL_LOCALE_DIR}, {"LC_ALL", "ja_JP.CP932"}}});
    std::string output;
    // Stops only when the process has ended and its output has closed. Polling every 100 ms and
    // reading each time keeps output written just before exit.
    while (!chmcmd.hasEnded() || !chmcmd.outputClosed()) {
        chmcmd.waitForActivity(std::chrono::milliseconds(100));
        chmcmd.readAvailable(output);
    }
    const fs::path chm = projectFile.parent_path() / chmName;
    // EXPECT rather than ASSERT: a failed run is reported with its output, and the path is still
    // returned.
    EXPECT_EQ(chmcmd.exitStatus(), 0) << output;
    EXPECT_FALSE(std::regex_search(output, std::regex("Warning|corrupt|exception"))) << output;
    EXPECT_GT(fs::file_size(chm), 0u);
    return chm;
}

}  // namespace corvinel::importer::testing
