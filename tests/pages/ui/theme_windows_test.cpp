/*
 * Drives NewProjectWizard and ThemeSwitchDialog through Qt Test on a temporary program folder.
 * Widgets are found by object name with child, and ScriptedPrompts records messages, warnings and
 * questions and supplies answers instead of showing message boxes. init rewrites the library
 * before each test slot in the one temporary folder the slots share. Previews are checked by
 * reading back the file a web view shows.
 */
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEngineView>
#include <filesystem>
#include <fstream>

#include "pages/ui/new_project_wizard.h"
#include "pages/ui/theme_switch_dialog.h"
#include "support/modal_steps.h"
#include "support/scripted_prompts.h"
#include "text/files.h"

namespace fs = std::filesystem;
using namespace corvinel;

namespace {

// Parent folders are created first; the stream is binary, so the bytes land without line-end
// translation.
void write(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

// A library of two themes: "Plain" with a title marker, "IEOnly" marked as
// showing only in one browser; "NoFooter" is no theme at all.
void makeLibrary(const fs::path& library) {
    write(library / "Plain" / "header.htm", "<html><title><!--%TipTitle%--></title><body>\r\n");
    write(library / "Plain" / "footer.htm", "<!--%helpcopyright%--></body></html>\r\n");
    write(library / "IEOnly" / "footer.htm", "</body>\r\n");
    write(library / "IEOnly" / "nocrossplatform.txt", "");
    write(library / "NoFooter" / "header.htm", "<html>\r\n");
}

using testing::child;

// The page a preview pane shows, read from its file.
std::string shownPage(QObject& parent, const char* pane) {
    // Turns the view's URL back into a local path and reads the preview file from there.
    return text::readFile(child<QWebEngineView>(parent, pane)->url().toLocalFile().toStdString());
}

}  // namespace

class ThemeWindowsTest final : public QObject {
    Q_OBJECT

  private slots:
    // On failure QVERIFY returns from init before the root is set.
    void init() {
        QVERIFY(m_dir.isValid());
        m_root = fs::path(m_dir.path().toStdString());
        makeLibrary(m_root / "Theme");
        // Previews are scratch pages: the program's and the project's folders stay as they are.
        qputenv("XDG_CACHE_HOME", QByteArray::fromStdString((m_root / "cache").string()));
    }

    // The cache folder may never have been created if no preview was written; both cases count as
    // empty.
    bool cacheIsEmpty() const {
        return !fs::exists(m_root / "cache" / "corvinel") ||
               fs::is_empty(m_root / "cache" / "corvinel");
    }

    void theWizardChecksEachPageAndCreatesTheProjectWithTheChosenTheme() {
        core::ProgramFolder folder(m_root);
        fs::create_directories(m_root / "Project" / "Taken");
        core::ProjectSettings none;
        pages::ui::NewProjectWizard wizard(folder, none);
        testing::ScriptedPrompts prompts;
        wizard.setPrompts(prompts);
        wizard.show();
        auto* pages = child<QStackedWidget>(wizard, "PageControl1");
        auto* next = child<QPushButton>(wizard, "NextButton");
        auto* back = child<QPushButton>(wizard, "BackButton");
        QCOMPARE(child<QLineEdit>(wizard, "TitleBox")->text(), QStringLiteral("SampleHelp"));
        QVERIFY(!back->isEnabled());

        // Clears earlier messages and presses Next, then requires exactly one message, the
        // expected one.
        const auto refusedWith = [&](const QString& expected) {
            prompts.messages.clear();
            next->click();
            QCOMPARE(prompts.messages, QStringList{expected});
        };
        child<QLineEdit>(wizard, "ProjectEdit")->setText(QStringLiteral("Taken"));
        refusedWith(QStringLiteral("このプロジェクトは既に存在しています。"));
        child<QLineEdit>(wizard, "ProjectEdit")->clear();
        refusedWith(QStringLiteral("必須項目を選択してください"));
        // Both refusals keep the wizard on its first page.
        QCOMPARE(pages->currentIndex(), 0);

        child<QLineEdit>(wizard, "ProjectEdit")->setText(QStringLiteral("新ヘルプ"));
        child<QLineEdit>(wizard, "TitleBox")->setText(QStringLiteral("表題ソ"));
        child<QLineEdit>(wizard, "CopyEdit")->setText(QStringLiteral("(c) 作者"));
        next->click();
        QCOMPARE(pages->currentIndex(), 1);
        QVERIFY(back->isEnabled());
        refusedWith(QStringLiteral("テーマを選択してください"));

        auto* themes = child<QListWidget>(wizard, "ThemeListBox");
        QCOMPARE(themes->count(), 2);  // NoFooter is no theme
        auto* cross = child<QLabel>(wizard, "CrossLabel");
        // Themes are listed in name order, so row 0 is IEOnly and row 1 is Plain.
        themes->setCurrentRow(0);  // "IEOnly", in name order
        QCOMPARE(cross->text(), QStringLiteral("IEOnlyテーマはIE以外では正常表示できません。"));
        themes->setCurrentRow(1);
        QVERIFY(cross->text().isEmpty());
        // The preview carries the typed title and copyright.
        const std::string preview = shownPage(wizard, "WebBrowser1");
        QVERIFY(!fs::exists(m_root / "Theme" / "preview.htm"));
        QVERIFY(preview.find("<title>\x95\x5c\x91\xe8\x83\x5c</title>") != std::string::npos);
        QVERIFY(preview.find("(c) \x8d\xec\x8e\xd2</body>") != std::string::npos);
        // A title the project file cannot hold is refused, naming its field.
        child<QLineEdit>(wizard, "TitleBox")->setText(QStringLiteral("表題€"));
        // Choosing a theme rebuilds the preview, and that is when the title is checked and the
        // warning appears.
        themes->setCurrentRow(0);
        QCOMPARE(
            prompts.warnings,
            QStringList{QStringLiteral("「タイトル」にShift_JISで保存できない文字があります。")});
        // Restores a storable title and Plain before going on.
        child<QLineEdit>(wizard, "TitleBox")->setText(QStringLiteral("表題ソ"));
        themes->setCurrentRow(1);

        next->click();
        QCOMPARE(pages->currentIndex(), 2);
        // On the last page Next becomes the finish button, and Back turns it into Next again.
        QCOMPARE(next->text(), QStringLiteral("完了(&N)"));
        QCOMPARE(child<QLabel>(wizard, "LabelProject")->text(), QStringLiteral("新ヘルプ"));
        back->click();
        QCOMPARE(next->text(), QStringLiteral("次へ(&N)"));
        QVERIFY(back->isEnabled());
        next->click();
        // Having returned to the last page, nothing has been created yet; only the next click
        // finishes.
        QVERIFY(
            !fs::exists(m_root / "Project" / "\xe6\x96\xb0\xe3\x83\x98\xe3\x83\xab\xe3\x83\x97"));
        next->click();

        // The project file's bytes are compared exactly, including CRLF line ends and the empty
        // Web key.
        QCOMPARE(wizard.result(), int(QDialog::Accepted));
        const fs::path project =
            m_root / "Project" / "\xe6\x96\xb0\xe3\x83\x98\xe3\x83\xab\xe3\x83\x97";
        QCOMPARE(wizard.projectFile(),
                 project / "\xe6\x96\xb0\xe3\x83\x98\xe3\x83\xab\xe3\x83\x97.cprj");
        QCOMPARE(text::readFile(wizard.projectFile()),
                 std::string("[Project]\r\nTitle=\x95\x5c\x91\xe8\x83\x5c\r\nCopyright=(c) "
                             "\x8d\xec\x8e\xd2\r\nWeb=\r\nTheme=Plain\r\n"));
        QVERIFY(fs::exists(project / "Plain" / "footer.htm"));
        QVERIFY(fs::is_directory(project / "Capture"));
    }

    // Each round builds a fresh dialog: a false answer must reject it and a true answer accept it.
    void theThemeSwitchPreviewsBothThemesAndAsksBeforeAccepting() {
        core::ProgramFolder folder(m_root);
        const fs::path project = m_root / "Project" / "P";
        write(project / "Old" / "footer.htm", "old</body>\r\n");

        for (const auto& [answer, expected] :
             {std::pair{false, QDialog::Rejected}, {true, QDialog::Accepted}}) {
            pages::ui::ThemeSwitchDialog dialog(folder, project, text::SjisText("Old"));
            testing::ScriptedPrompts prompts;
            prompts.okCancelAnswers = {answer};
            dialog.setPrompts(prompts);
            dialog.show();
            // WebBrowser1 shows the current theme from the project's own folder.
            QVERIFY(shownPage(dialog, "WebBrowser1").find("old</body>") != std::string::npos);
            auto* ok = child<QPushButton>(dialog, "SpTBXButton2");
            // OK stays disabled until a theme is chosen.
            QVERIFY(!ok->isEnabled());
            child<QListWidget>(dialog, "ThemeListBox")->setCurrentRow(1);
            QVERIFY(ok->isEnabled());
            QCOMPARE(child<QLabel>(dialog, "ChangeSkinLabel")->text(), QStringLiteral("Plain"));
            QVERIFY(shownPage(dialog, "WebBrowser2").find("</body></html>") != std::string::npos);

            ok->click();
            // Exactly one question is asked, and its answer decides the result; chosenTheme
            // reports the choice either way.
            QCOMPARE(prompts.questions.size(), 1);
            QVERIFY(prompts.questions.front().startsWith(
                QStringLiteral("OldをPlainスキンに以降、またはアップデートします。\n")));
            QCOMPARE(dialog.result(), int(expected));
            QCOMPARE(dialog.chosenTheme(), std::string("Plain"));
        }
        // The dialog itself leaves the project's theme alone: the command switches.
        QVERIFY(fs::exists(project / "Old" / "footer.htm"));
        QVERIFY(!fs::exists(project / "preview2.htm"));
        QVERIFY(!fs::exists(m_root / "Theme" / "preview.htm"));
        QVERIFY(cacheIsEmpty());  // the dialogs took their previews along
    }

    // Each current name leads out of the project folder, to a sibling project or to the root,
    // which both hold a footer. The first pane must stay empty and no preview file may be written.
    void aCurrentThemeNamedOutsideTheProjectIsNotPreviewed() {
        core::ProgramFolder folder(m_root);
        const fs::path project = m_root / "Project" / "P";
        fs::create_directories(project);
        write(m_root / "Project" / "Other" / "footer.htm", "secret</body>\r\n");
        write(m_root / "footer.htm", "secret</body>\r\n");
        for (const char* theme : {"../Other", "..\\Other", "../..", ".."}) {
            pages::ui::ThemeSwitchDialog dialog(folder, project, text::SjisText(theme));
            dialog.show();
            QVERIFY2(child<QWebEngineView>(dialog, "WebBrowser1")->url().isEmpty(), theme);
        }
        QVERIFY(cacheIsEmpty());
    }

  private:
    QTemporaryDir m_dir;
    fs::path m_root;
};

int main(int argc, char* argv[]) {
    // Qt WebEngine needs this attribute set before the application object exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);
    ThemeWindowsTest test;
    // Runs the test object's private slots, with init before each one.
    return QTest::qExec(&test, argc, argv);
}

#include "theme_windows_test.moc"
