#include "editor/ui/editor_workspace.h"

#include <Qsci/qscilexerhtml.h>

#include <QApplication>
#include <QScopedValueRollback>
#include <QSignalSpy>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>
#include <optional>

#include "core/app_settings.h"
#include "core/topic_file.h"
#include "editor/ui/source_pane.h"
#include "editor/ui/web_browser.h"
#include "support/temp_folder.h"
#include "text/files.h"
#include "text/stored_path.h"
#include "text/ui/qt_text.h"

namespace corvinel::editor::ui {

using corvinel::testing::sjis;
using corvinel::testing::TempFolder;
namespace fs = std::filesystem;

namespace {

// Characters that trip code-page conversions: a trail byte of "\", a
// character only CP932 has, the wave dash and half-width katakana.
const std::string kTrickyText = "ソ表〜①ｱｶﾞ";

// The page's own script keeps the engine busy most of the time, so every
// answer the pane asks for comes late.
const std::string kBusyPageScript =
    "<script>setInterval(function () { var end = Date.now() + 100; "
    "while (Date.now() < end) {} }, 5);</script>";

std::string topicFile(const std::string& name, const std::string& body) {
    return sjis("[Info]\r\nName=" + name + "\r\nKeyWord=" + name + "\r\nContext=IDH_" + name +
                "\r\n[Date]\r\n" + body);
}

}  // namespace

// One engine for every case: the sample project is copied once, each case
// opens its own topics.
class EditorWorkspaceTest final : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void typedTextGoesThroughSourceAndPreviewIntoTheSavedFile();
    void anUntouchedTopicIsSavedByteIdentical();
    void shiftJisTextSurvivesEditSourceEditAndSave();
    void anEditedBodyDoesNotGrowAtEachSave();
    void aNoWysiwygTopicOpensInTheSourceTab();
    void aHeaderWithoutAPageHidesTheWorkspace();
    void theIdleUpdateNeverWaitsForASlowPage();
    void aMissingFooterIsReportedAndThePreviewStays();
    void noTemporaryFileIsLeftAfterClose();

  private:
    core::TreeNode& node(const std::string& name);
    void open(const std::string& name);
    void setItem(const std::string& name, const std::function<void(core::TTopicItem&)>& change);
    QString editHtml() { return m_workspace->editBrowser().bodyHtml(); }
    QString sourceText() { return m_workspace->sourcePane().text(); }
    std::string savedBody(const std::string& name);
    void waitForPreview();
    std::vector<fs::path> tempPages() const;

    std::optional<TempFolder> m_folder;
    core::Project m_project;
    core::AppSettings m_settings;
    std::unique_ptr<QWidget> m_panel;
    EditorWorkspace* m_workspace = nullptr;
};

void EditorWorkspaceTest::initTestCase() {
    m_folder.emplace();
    fs::copy(CORVINEL_SAMPLES "/Sample", m_folder->path(), fs::copy_options::recursive);
    // Markup the engine writes back otherwise: upper case, bare attributes, no <tbody>.
    m_folder->write("202612139003.db",
                    topicFile("インストール",
                              "<TABLE border=1><TR><TD class=x>ソ</TD></TR></TABLE>\r\n"
                              "<P align=center>中央</P>\r\n"));
    m_project.open(m_folder->path() / "Sample.cprj");
    m_panel = std::make_unique<QWidget>();
    m_panel->resize(700, 500);
    m_workspace = new EditorWorkspace(m_project, m_settings, *m_panel);
    (new QVBoxLayout(m_panel.get()))->addWidget(m_workspace);
    QVERIFY(m_panel->isHidden());
}

core::TreeNode& EditorWorkspaceTest::node(const std::string& name) {
    core::TreeNode* found = nullptr;
    m_project.tree().forEach([&](const core::TreeNode& each) {
        if (each.text() == sjis(name)) {
            found = const_cast<core::TreeNode*>(&each);
        }
    });
    if (found == nullptr) {
        throw std::logic_error("no node " + name);
    }
    return *found;
}

void EditorWorkspaceTest::open(const std::string& name) {
    QSignalSpy failures(m_workspace, &EditorWorkspace::failed);
    m_workspace->openNode(&node(name));
    QVERIFY2(failures.isEmpty(), failures.isEmpty() ? "" : qPrintable(failures[0][0].toString()));
    QVERIFY(m_workspace->isEnabled());
    if (!m_panel->isHidden()) {
        QApplication::setActiveWindow(m_panel.get());
        QVERIFY(QTest::qWaitForWindowActive(m_panel.get()));
    }
}

void EditorWorkspaceTest::setItem(const std::string& name,
                                  const std::function<void(core::TTopicItem&)>& change) {
    m_project.tree().updateItem(node(name), change);
}

std::string EditorWorkspaceTest::savedBody(const std::string& name) {
    m_project.save(m_workspace->bodyStore());
    return core::readTopicBody(
        text::resolveStoredName(m_folder->path(), node(name).item().FileName));
}

void EditorWorkspaceTest::waitForPreview() {
    QTRY_VERIFY(m_workspace->previewBrowser().readyState() == ReadyState::Complete);
}

std::vector<fs::path> EditorWorkspaceTest::tempPages() const {
    std::vector<fs::path> pages;
    for (const auto& entry : fs::directory_iterator(m_folder->path())) {
        if (entry.path().filename().string().starts_with("tmp")) {
            pages.push_back(entry.path());
        }
    }
    return pages;
}

void EditorWorkspaceTest::typedTextGoesThroughSourceAndPreviewIntoTheSavedFile() {
    QSignalSpy pages(m_workspace, &EditorWorkspace::editingPageChanged);
    open("Corvinel について");
    QVERIFY(!m_panel->isHidden());
    QCOMPARE(m_workspace->currentIndex(), int(EditorWorkspace::EditTab));
    QCOMPARE(pages.size(), 1);
    QCOMPARE(pages[0][0].toString(), QStringLiteral("202612139002.htm"));
    QCOMPARE(m_project.editingNode(), &node("Corvinel について"));
    QVERIFY(!m_project.modified());  // opening is no change

    WebBrowser& edit = m_workspace->editBrowser();
    QVERIFY(edit.designMode());
    QTest::mouseClick(edit.focusProxy(), Qt::LeftButton);  // the caret goes below the text
    QTest::keyClicks(edit.focusProxy(), QStringLiteral("Typed"));
    QTRY_VERIFY2(editHtml().contains(QStringLiteral("Typed")), qPrintable(editHtml()));
    QVERIFY(m_project.modified());  // a key in the edit pane
    m_project.setModified(false);

    m_workspace->setCurrentIndex(EditorWorkspace::SourceTab);
    QVERIFY2(sourceText().contains(QStringLiteral("Typed")), qPrintable(sourceText()));
    QVERIFY(sourceText().endsWith(QStringLiteral("\r\n")));
    QVERIFY(!m_project.modified());  // switching tabs is no change
    SourcePane& source = m_workspace->sourcePane();
    // Readable: the text is as large as the desktop's, tags and text alike.
    const int desktopPoints = QApplication::font().pointSize();
    QCOMPARE(source.SendScintilla(QsciScintillaBase::SCI_STYLEGETSIZE, QsciLexerHTML::Default),
             desktopPoints);
    QCOMPARE(source.SendScintilla(QsciScintillaBase::SCI_STYLEGETSIZE, QsciLexerHTML::Tag),
             desktopPoints);
    source.append(QStringLiteral("<p>ソースで追加</p>"));
    QVERIFY(m_project.modified());

    m_workspace->setCurrentIndex(EditorWorkspace::PreviewTab);
    QVERIFY(editHtml().contains(QStringLiteral("ソースで追加")));  // the edit pane is reloaded
    waitForPreview();
    const QUrl previewUrl = m_workspace->previewBrowser().url();
    QVERIFY(previewUrl.isLocalFile());
    const std::string preview =
        text::readFileIfExists(previewUrl.toLocalFile().toStdString()).value_or(std::string());
    // The sample header's title marker is expanded; the footer closes the page.
    QVERIFY2(preview.find(sjis("<title>Corvinel について - ")) != std::string::npos,
             preview.c_str());
    QVERIFY(preview.find(sjis("ソースで追加")) != std::string::npos);
    QVERIFY(preview.find("</html>") != std::string::npos);

    // Back from the preview: nothing is copied, the source is the current text.
    m_workspace->setCurrentIndex(EditorWorkspace::SourceTab);
    QVERIFY(sourceText().contains(QStringLiteral("ソースで追加")));
    m_workspace->runEditCommand(EditCommand::SelectAll);
    QCOMPARE(source.selectedText(), sourceText());
    m_workspace->setCurrentIndex(EditorWorkspace::EditTab);

    const std::string body = savedBody("Corvinel について");
    QVERIFY2(body.find("Typed") != std::string::npos, body.c_str());
    QVERIFY(body.find(sjis("<p>ソースで追加</p>")) != std::string::npos);
    QVERIFY(!m_project.modified());
}

void EditorWorkspaceTest::anUntouchedTopicIsSavedByteIdentical() {
    const fs::path file = m_folder->path() / "202612139003.db";
    const std::string original = m_folder->read("202612139003.db");
    open("インストール");
    // A click only moves the caret: the project counts as modified, the body is the same.
    QTest::mouseClick(m_workspace->editBrowser().focusProxy(), Qt::LeftButton);
    QVERIFY(m_project.modified());
    m_workspace->setCurrentIndex(EditorWorkspace::SourceTab);
    QVERIFY2(sourceText().contains(QStringLiteral("<tbody>")), qPrintable(sourceText()));
    m_workspace->setCurrentIndex(EditorWorkspace::EditTab);
    m_project.save(m_workspace->bodyStore());
    QCOMPARE(text::readFile(file), original);

    // The first real change stores the engine's text.
    QVERIFY(m_workspace->editBrowser().find(QStringLiteral("中央"), true, true, false));
    QTest::keyClicks(m_workspace->editBrowser().focusProxy(), QStringLiteral("X"));
    QTRY_VERIFY(editHtml().contains(QStringLiteral(">X<")));
    QVERIFY(savedBody("インストール").find("<tbody>") != std::string::npos);
}

void EditorWorkspaceTest::shiftJisTextSurvivesEditSourceEditAndSave() {
    const std::string body = sjis("<p>" + kTrickyText + "</p>\r\n");
    setItem("はじめに", [&](core::TTopicItem& item) { item.Body = text::SjisText(body); });
    open("はじめに");
    // As the code page reads the bytes: "〜" is the full-width tilde there.
    const QString shown = text::ui::fromSjis(sjis(kTrickyText));
    QVERIFY2(editHtml().contains(shown), qPrintable(editHtml()));
    m_workspace->setCurrentIndex(EditorWorkspace::SourceTab);
    QVERIFY(sourceText().contains(shown));
    m_workspace->sourcePane().append(QStringLiteral("<p>€</p>"));  // no Shift_JIS form
    m_workspace->setCurrentIndex(EditorWorkspace::EditTab);
    QVERIFY(editHtml().contains(shown));
    const std::string saved = savedBody("はじめに");
    QVERIFY2(saved.find(sjis(kTrickyText)) != std::string::npos, saved.c_str());
    QVERIFY(saved.find("&#8364;") != std::string::npos);
}

void EditorWorkspaceTest::anEditedBodyDoesNotGrowAtEachSave() {
    setItem("ソフトの表示",
            [](core::TTopicItem& item) { item.Body = text::SjisText("<p>one</p>\r\n"); });
    // Each round replaces the word the last one put in, as the replace command does.
    const std::pair<QString, QString> rounds[] = {{QStringLiteral("one"), QStringLiteral("X")},
                                                  {QStringLiteral("X"), QStringLiteral("Y")}};
    for (const auto& [word, replacement] : rounds) {
        open("ソフトの表示");
        QVERIFY2(m_workspace->editBrowser().replaceAll(word, replacement, true, true, false),
                 qPrintable(editHtml()));
        QCOMPARE(savedBody("ソフトの表示"), "<p>" + replacement.toStdString() + "</p>\r\n");
        open("Corvinel について");  // the next round loads the saved body afresh
    }
}

void EditorWorkspaceTest::aNoWysiwygTopicOpensInTheSourceTab() {
    setItem("基本操作", [](core::TTopicItem& item) {
        item.Kind = core::kTopic;
        item.NoWYSIWYG = true;
        item.Body = text::SjisText("abc");  // no line end: the source pane gives it one
    });
    open("基本操作");
    QCOMPARE(m_workspace->currentIndex(), int(EditorWorkspace::SourceTab));
    QVERIFY(!m_workspace->isTabVisible(EditorWorkspace::EditTab));
    QCOMPARE(sourceText(), QStringLiteral("abc\r\n"));
    const auto inputs = m_workspace->commandInputs();
    QCOMPARE(inputs.activeTab, core::EditorTab::Source);
    QVERIFY(inputs.panelVisible);

    // From the preview a new node opens in the edit tab, which shows again;
    // the body is stored from the edit pane, which leaving the source reloaded.
    m_workspace->sourcePane().append(QStringLiteral("def"));
    m_workspace->setCurrentIndex(EditorWorkspace::PreviewTab);
    m_workspace->sourcePane().setWholeText(QStringLiteral("not stored"));
    open("Corvinel について");
    QVERIFY(m_workspace->isTabVisible(EditorWorkspace::EditTab));
    QCOMPARE(m_workspace->currentIndex(), int(EditorWorkspace::EditTab));
    QCOMPARE(QString::fromStdString(node("基本操作").item().Body.bytes()),
             QStringLiteral("abc\r\ndef\r\n"));
}

void EditorWorkspaceTest::aHeaderWithoutAPageHidesTheWorkspace() {
    open("インストール");
    core::TreeNode& editing = *m_project.editingNode();
    setItem("使い方", [](core::TTopicItem& item) {
        item.Kind = core::kHeader;
        item.BookEdit = false;
    });
    open("使い方");
    QVERIFY(m_panel->isHidden());
    QCOMPARE(m_project.editingNode(), &editing);
    QVERIFY(!m_workspace->commandInputs().panelVisible);
    m_workspace->openNode(nullptr);  // nothing selected: nothing changes
    QVERIFY(m_workspace->isEnabled());
    QCOMPARE(m_project.editingNode(), &editing);
}

void EditorWorkspaceTest::theIdleUpdateNeverWaitsForASlowPage() {
    setItem("プロジェクトを作る", [](core::TTopicItem& item) {
        item.Body = text::SjisText(kBusyPageScript + "<p>slow</p>\r\n");
    });
    m_workspace->setCurrentIndex(EditorWorkspace::EditTab);
    open("プロジェクトを作る");
    // The window runs its idle update from a timer and on other events (a
    // selection in the tree); an update that starts while another is still
    // running means the first one waited in a loop that let events in.
    int passes = 0;
    int reentries = 0;
    bool inside = false;
    core::EditorCommandInputs last;
    const auto update = [&] {
        if (inside) {
            ++reentries;
            return;
        }
        const QScopedValueRollback running(inside, true);
        last = m_workspace->commandInputs();
        ++passes;
    };
    QTimer idle;
    QTimer otherEvents;
    connect(&idle, &QTimer::timeout, &idle, update);
    connect(&otherEvents, &QTimer::timeout, &otherEvents, update);
    idle.start(20);
    otherEvents.start(7);

    QTRY_VERIFY_WITH_TIMEOUT(last.canSelectAll, 10000);
    QVERIFY(!last.canUndo);
    WebBrowser& edit = m_workspace->editBrowser();
    QTest::mouseClick(edit.focusProxy(), Qt::LeftButton);
    QTest::keyClicks(edit.focusProxy(), QStringLiteral("Typed"));
    QTRY_VERIFY_WITH_TIMEOUT(last.canUndo, 10000);
    QTest::qWait(300);  // more passes while the page stays busy
    QCOMPARE(reentries, 0);
    QVERIFY2(passes >= 20, qPrintable(QString::number(passes)));
}

void EditorWorkspaceTest::aMissingFooterIsReportedAndThePreviewStays() {
    open("Corvinel について");
    m_workspace->setCurrentIndex(EditorWorkspace::PreviewTab);
    waitForPreview();
    const QUrl shown = m_workspace->previewBrowser().url();
    m_workspace->setCurrentIndex(EditorWorkspace::EditTab);

    fs::rename(m_folder->path() / "Default/footer.htm", m_folder->path() / "footer.away");
    QSignalSpy failures(m_workspace, &EditorWorkspace::failed);
    m_workspace->setCurrentIndex(EditorWorkspace::PreviewTab);
    fs::rename(m_folder->path() / "footer.away", m_folder->path() / "Default/footer.htm");
    QCOMPARE(failures.size(), 1);
    QVERIFY2(failures[0][0].toString().contains(QStringLiteral("footer.htm")),
             qPrintable(failures[0][0].toString()));
    QCOMPARE(m_workspace->previewBrowser().url(), shown);
    // Editing goes on: the source tab gets the edit pane's text as the
    // edit tab is still the one left (the failed switch did not count).
    m_workspace->setCurrentIndex(EditorWorkspace::SourceTab);
    QVERIFY(sourceText().contains(QStringLiteral("Typed")));
}

void EditorWorkspaceTest::noTemporaryFileIsLeftAfterClose() {
    QVERIFY(!m_workspace->tempFiles().files().empty() || !tempPages().empty());
    m_panel.reset();
    const std::vector<fs::path> left = tempPages();
    QVERIFY2(left.empty(), left.empty() ? "" : left.front().c_str());
}

}  // namespace corvinel::editor::ui

int main(int argc, char** argv) {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);
    corvinel::editor::ui::EditorWorkspaceTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "editor_workspace_test.moc"
