/*
 * Drives the Qt help viewer end to end: HelpViewers opens one HelpViewerWindow per compiled help
 * and shows its pages in a QWebEngineView. The tests act on the window's named child widgets and
 * run scripts in the page to read what it shows. Each slot gets fresh ScriptedPrompts and
 * HelpViewers from init. cleanup destroys the viewers and requires foundHelpEntry to be null
 * afterwards, while the first slot checks it points at the live HelpViewers. Messages meant for
 * the user are collected in ScriptedPrompts::errors.
 */
#include <QAbstractItemModel>
#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QProcess>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QWebEngineView>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "compile/ui/api_tester_dialog.h"
#include "help/ui/help_scheme.h"
#include "help/ui/help_viewer_window.h"
#include "help/ui/help_viewers.h"
#include "support/modal_steps.h"
#include "support/scripted_prompts.h"
#include "text/sjis.h"

namespace corvinel::help::ui {

namespace fs = std::filesystem;

namespace {

// The sample's path as a std::string, so page addresses can be built by appending "::/page".
const std::string kSample = SAMPLE_CHM;

using testing::child;

// Runs the event loop, as the program does, until the condition holds;
// false after 15 s. (QTest::qWaitFor sleeps between its rounds, and the
// browser engine needs many rounds for one page.)
bool waitUntil(const std::function<bool()>& condition) {
    // A 5 ms timer tests the condition and quits the loop when it holds; a 15 s single shot quits
    // it regardless. The condition is tried once before exec so a loop is not entered needlessly,
    // and tried again at the end, so a timeout returns false.
    QEventLoop loop;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (condition()) {
            loop.quit();
        }
    });
    check.start(5);
    QTimer::singleShot(15000, &loop, &QEventLoop::quit);
    if (!condition()) {
        loop.exec();
    }
    return condition();
}

// What a script in the page gives back, waited for.
QVariant evaluate(QWebEngineView& view, const QString& script) {
    std::optional<QVariant> result;
    // runJavaScript answers asynchronously through the callback; waiting on the optional tells "no
    // answer yet" from an answer that is itself empty. qFatal ends the whole run if the page never
    // answers.
    view.page()->runJavaScript(script, [&result](const QVariant& value) { result = value; });
    if (!waitUntil([&result] { return result.has_value(); })) {
        qFatal("no answer from the page");
    }
    return *result;
}

// Waits until the window shows the page (a path from the help's top) loaded whole.
bool showsPage(HelpViewerWindow& window, const std::string& page) {
    QWebEngineView& view = window.pageView();
    // The help's pages are served with their path under the root, so a loaded page reads e.g.
    // "complete /202612139002.htm". A page still loading, or another page, keeps the poll going.
    const QString expected = QStringLiteral("complete /") + QString::fromStdString(page);
    return waitUntil([&] {
        return evaluate(view, QStringLiteral("document.readyState + ' ' + location.pathname"))
                   .toString() == expected;
    });
}

void write(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    // Creates the parent folders first and writes bytes unchanged, so Shift_JIS text and CRLFs
    // reach chmcmd as given.
    std::ofstream(file, std::ios::binary) << bytes;
}

// The files of a project folder compiled by chmcmd into {name}.chm there.
std::string compiled(const fs::path& project, const std::string& name,
                     const std::vector<std::string>& files) {
    // The first file becomes the default topic, so files must not be empty.
    std::string hhp = "[OPTIONS]\r\nCompiled file=" + name +
                      ".chm\r\nDefault topic=" + files.front() +
                      "\r\nLanguage=0x411\r\n\r\n[FILES]\r\n";
    for (const std::string& file : files) {
        hhp += file + "\r\n";
    }
    write(project / (name + ".hhp"), hhp);
    QProcess chmcmd;
    chmcmd.setWorkingDirectory(QString::fromStdString(project.string()));
    chmcmd.start(QStringLiteral("/usr/bin/chmcmd"), {QString::fromStdString(name + ".hhp")});
    // The .chm path is returned whether or not chmcmd succeeded; a caller that needs the file
    // checks it exists.
    chmcmd.waitForFinished(30000);
    return (project / (name + ".chm")).string();
}

}  // namespace

class HelpViewerTest final : public QObject {
    Q_OBJECT

  private slots:
    // A new HelpViewers per slot, built on the prompts, so no window, pop-up or recorded error
    // carries over between slots.
    void init() {
        m_prompts = std::make_unique<testing::ScriptedPrompts>();
        m_viewers = std::make_unique<HelpViewers>(*m_prompts);
    }
    void cleanup() {
        // Destroying the viewers must unregister them as the found help entry.
        m_viewers.reset();
        QCOMPARE(foundHelpEntry(), nullptr);
    }

    void showsTheSamplesFirstPageContentsAndIndex() {
        QCOMPARE(foundHelpEntry(), m_viewers.get());
        m_viewers->displayTopic(kSample);
        HelpViewerWindow* window = m_viewers->windowOf(kSample);
        QVERIFY(window != nullptr);
        QCOMPARE(window->windowTitle(), QStringLiteral("Corvinel サンプルヘルプ"));
        // The window title is the help's title and the first page shown is the home page.
        QVERIFY(showsPage(*window, "202612139002.htm"));
        // The Shift_JIS page is read as Japanese.
        QVERIFY(evaluate(window->pageView(), QStringLiteral("document.body.innerText"))
                    .toString()
                    .contains(QStringLiteral("Corvinel について")));
        // Its pictures and style sheet come from inside the file too.
        QVERIFY(evaluate(window->pageView(),
                         QStringLiteral("Array.from(document.images).every(i => i.naturalWidth > 0)"
                                        " && document.styleSheets.length > 0"))
                    .toBool());

        auto* contents = child<QTreeView>(*window, "HelpContents");
        QAbstractItemModel* model = contents->model();
        QCOMPARE(model->rowCount(), 3);
        QCOMPARE(model->index(0, 0).data().toString(), QStringLiteral("はじめに"));
        // The contents tree mirrors the compiled contents: three roots, two children under the
        // first.
        QCOMPARE(model->rowCount(model->index(0, 0)), 2);
        // The contents follow the page shown.
        QCOMPARE(contents->currentIndex().data().toString(), QStringLiteral("Corvinel について"));
        QVERIFY(child<QListView>(*window, "HelpIndex")->model()->rowCount() > 5);
    }

    // History here is 002, 003, 006, 001, so Alt+Left returns to 006 and Alt+Right to 001.
    void contentsLinksAndHistoryMoveBetweenPages() {
        m_viewers->displayTopic(kSample);
        HelpViewerWindow& window = *m_viewers->windowOf(kSample);
        QVERIFY(showsPage(window, "202612139002.htm"));
        auto* contents = child<QTreeView>(window, "HelpContents");
        // The second child of the first root, which opens 202612139003.htm when Return is pressed.
        const QModelIndex install = contents->model()->index(1, 0, contents->model()->index(0, 0));
        contents->setCurrentIndex(install);
        QTest::keyClick(contents, Qt::Key_Return);
        QVERIFY(showsPage(window, "202612139003.htm"));

        // A link of the page leads to another page of the file.
        evaluate(window.pageView(),
                 QStringLiteral("document.querySelector('a[href=\"202612139006.htm\"]').click()"));
        QVERIFY(showsPage(window, "202612139006.htm"));
        QCOMPARE(contents->currentIndex().data().toString(), QStringLiteral("プロジェクトを作る"));

        contents->setCurrentIndex(contents->model()->index(0, 0));
        QTest::keyClick(contents, Qt::Key_Return);
        QVERIFY(showsPage(window, "202612139001.htm"));
        // Back and forward by their keys, as the toolbar's buttons do.
        QTest::keyClick(&window, Qt::Key_Left, Qt::AltModifier);
        QVERIFY(showsPage(window, "202612139006.htm"));
        QTest::keyClick(&window, Qt::Key_Right, Qt::AltModifier);
        QVERIFY(showsPage(window, "202612139001.htm"));
    }

    void entryCommandsShowWhatTheyAskFor() {
        m_viewers->displayTopic(kSample + "::/202612139008.htm#top");
        HelpViewerWindow& window = *m_viewers->windowOf(kSample);
        QVERIFY(showsPage(window, "202612139008.htm"));
        // The anchor of the address ends up as the URL fragment.
        QCOMPARE(window.pageView().url().fragment(), QStringLiteral("top"));

        m_viewers->displayContext(kSample, 10001);
        QVERIFY(showsPage(window, "202612139001.htm"));
        QVERIFY(m_prompts->errors.isEmpty());
        // An unmapped context number adds one error naming the number.
        m_viewers->displayContext(kSample, 4242);
        QCOMPARE(m_prompts->errors.size(), 1);
        QVERIFY(m_prompts->errors.front().contains(QStringLiteral("4242")));

        // The second keyword replaces the first: the index tab (1) is shown, the field holds
        // "インスト" and the list selects the first keyword starting so.
        m_viewers->displayIndex(kSample, "いんすとーる");
        m_viewers->displayIndex(kSample, "インスト");
        QCOMPARE(child<QTabWidget>(window, "HelpNavigation")->currentIndex(), 1);
        QCOMPARE(child<QLineEdit>(window, "IndexKeyword")->text(), QStringLiteral("インスト"));
        QCOMPARE(child<QListView>(window, "HelpIndex")->currentIndex().data(Qt::AccessibleTextRole),
                 QStringLiteral("インストール"));
        // The arrow keys in the field move through the list.
        auto* keywordField = child<QLineEdit>(window, "IndexKeyword");
        // Down and Up move the list's selection while focus stays in the field; Return then opens
        // the selected keyword's page.
        QTest::keyClick(keywordField, Qt::Key_Down);
        QCOMPARE(child<QListView>(window, "HelpIndex")->currentIndex().data(Qt::AccessibleTextRole),
                 QStringLiteral("キーワード"));
        QTest::keyClick(keywordField, Qt::Key_Up);
        QCOMPARE(child<QListView>(window, "HelpIndex")->currentIndex().data(Qt::AccessibleTextRole),
                 QStringLiteral("インストール"));
        QTest::keyClick(keywordField, Qt::Key_Return);
        QVERIFY(showsPage(window, "202612139003.htm"));

        m_viewers->displaySearch(kSample, "サンプル");
        // Search selects tab 2, and the hit-count label starts with the number of listed hits.
        QCOMPARE(child<QTabWidget>(window, "HelpNavigation")->currentIndex(), 2);
        auto* hits = child<QListWidget>(window, "SearchResults");
        QVERIFY(hits->count() > 0);
        QVERIFY(child<QLabel>(window, "SearchHitCount")
                    ->text()
                    .startsWith(QString::number(hits->count())));

        m_viewers->displayContents(kSample + "::/202612139009.htm");
        QVERIFY(showsPage(window, "202612139009.htm"));
        // displayContents shows the page and switches to the contents tab (0).
        QCOMPARE(child<QTabWidget>(window, "HelpNavigation")->currentIndex(), 0);

        // A QPointer turns null once the window is deleted, which shows closeAll destroyed it
        // rather than hiding it. The error count is still one, so nothing since the 4242 context
        // added an error.
        QPointer<HelpViewerWindow> shown(&window);
        m_viewers->closeAll();
        QVERIFY(shown.isNull());
        QVERIFY(m_viewers->windows().empty());
        QCOMPARE(m_prompts->errors.size(), 1);
    }

    // The API tester's commands reach the viewer with their data as the entry reads it.
    void theApiTesterSendsItsCommandsToTheViewer() {
        // Each row of ListBox1 is one entry command, and run fills that command's field before
        // running it. Rows used here: 0 close, 1 pop-up, 2 topic, 3 context, 4 index, 5 search.
        compile::ui::ApiTesterDialog tester(kSample, m_viewers.get());
        auto* commands = child<QListWidget>(tester, "ListBox1");
        const auto run = [&](int command, const char* field, const QVariant& value) {
            commands->setCurrentRow(command);
            if (auto* spin = tester.findChild<QSpinBox*>(QString::fromLatin1(field))) {
                spin->setValue(value.toInt());
            } else if (auto* edit = tester.findChild<QLineEdit*>(QString::fromLatin1(field))) {
                edit->setText(value.toString());
            }
            tester.run();
        };
        // The context command opens the help's window on the page mapped to 10001.
        run(3, "SpinEdit2", 10001);
        HelpViewerWindow* window = m_viewers->windowOf(kSample);
        QVERIFY(window != nullptr);
        QVERIFY(showsPage(*window, "202612139001.htm"));
        run(2, "LabeledEdit1", QStringLiteral("202612139009.htm"));
        QVERIFY(showsPage(*window, "202612139009.htm"));
        run(4, "LabeledEdit2", QStringLiteral("インストール"));
        QCOMPARE(
            child<QListView>(*window, "HelpIndex")->currentIndex().data(Qt::AccessibleTextRole),
            QStringLiteral("インストール"));
        run(5, "LabeledEdit3", QStringLiteral("サンプル"));
        QVERIFY(child<QListWidget>(*window, "SearchResults")->count() > 0);
        // The pop-up command opens a pop-up whose label names textpopup.txt.
        run(1, "SpinEdit1", 10000);
        QVERIFY(m_viewers->popup() != nullptr);
        QVERIFY(m_viewers->popup()->findChild<QLabel*>()->text().contains(
            QStringLiteral("textpopup.txt")));
        // The close command removes both the window and the pop-up.
        run(0, "", {});
        QVERIFY(m_viewers->windows().empty());
        QVERIFY(m_viewers->popup() == nullptr);
    }

    void textPopupShowsTheTextItsIdNames() {
        QTemporaryDir folder;
        const fs::path project = fs::path(folder.path().toStdString()) / "pop";
        write(project / "a.htm", "<html><head><title>a</title></head><body>a</body></html>");
        // The popup file is Shift_JIS, with one topic named by IDH_NAMED and one by the number
        // 10000. popup.h, compiled into the help, makes IDH_NAMED 10001.
        write(project / "textpopup.txt",
              text::sjisLiteral(".topic IDH_NAMED\r\n名前で呼ぶポップアップ\r\n.topic 10000\r\n"
                                "番号で呼ぶポップアップ\r\n"));
        write(project / "popup.h", "#define IDH_NAMED 10001\r\n");
        const std::string chm = compiled(project, "pop", {"a.htm", "textpopup.txt", "popup.h"});
        QVERIFY(fs::exists(chm));

        for (const auto& [id, expected] : {std::pair{10000, "番号で呼ぶポップアップ"},
                                           std::pair{10001, "名前で呼ぶポップアップ"}}) {
            // The same pop-up slot is reused for each id, showing at the given screen point.
            m_viewers->displayTextPopup(chm + "::/textpopup.txt", id, {40, 50});
            QWidget* popup = m_viewers->popup();
            QVERIFY(popup != nullptr);
            QVERIFY(popup->isVisible());
            QCOMPARE(popup->findChild<QLabel*>()->text(), QString::fromUtf8(expected));
        }
        QVERIFY2(m_viewers->windows().empty(), "a pop-up opens no window");
        m_viewers->closeAll();
        QVERIFY(m_viewers->popup() == nullptr);
    }

    // "ms-its:" links: to a page of the same help in its window, to another
    // help (beside it) in that help's window.
    void linksToCompiledHelpsOpenTheirPages() {
        // A.htm links to A's own page by "ms-its:" and to B.chm by "mk:@MSITStore:", both by bare
        // file names. B is found beside A, since both are compiled into the one folder.
        QTemporaryDir folder;
        const fs::path project = fs::path(folder.path().toStdString());
        write(project / "a.htm",
              "<html><head><title>a</title></head><body><a id=same href=\"ms-its:A.chm::/a2.htm\">"
              "same</a> <a id=other href=\"mk:@MSITStore:B.chm::/b.htm\">other</a></body></html>");
        write(project / "a2.htm", "<html><head><title>a2</title></head><body>a2</body></html>");
        write(project / "b.htm", "<html><head><title>b</title></head><body>b</body></html>");
        const std::string a = compiled(project, "A", {"a.htm", "a2.htm"});
        const std::string b = compiled(project, "B", {"b.htm"});
        m_viewers->displayTopic(a);
        HelpViewerWindow& window = *m_viewers->windowOf(a);
        QVERIFY(showsPage(window, "a.htm"));
        evaluate(window.pageView(), QStringLiteral("document.getElementById('same').click()"));
        QVERIFY(showsPage(window, "a2.htm"));
        // Back in the view itself must return to a.htm after the same-help link.
        window.pageView().back();
        QVERIFY(showsPage(window, "a.htm"));
        evaluate(window.pageView(), QStringLiteral("document.getElementById('other').click()"));
        // The other help's window opens through the event loop, so it is waited for rather than
        // checked at once.
        QVERIFY(waitUntil([&] { return m_viewers->windowOf(b) != nullptr; }));
        QVERIFY(showsPage(*m_viewers->windowOf(b), "b.htm"));
    }

    void aDamagedHelpIsReportedAndOpensNoWindow() {
        QTemporaryDir folder;
        const fs::path damaged = fs::path(folder.path().toStdString()) / "damaged.chm";
        std::ifstream in(kSample, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), {});
        // Half the sample's bytes, so the file cannot be opened.
        bytes.resize(bytes.size() / 2);
        write(damaged, bytes);
        m_viewers->displayTopic(damaged.string() + "::/202612139001.htm");
        m_viewers->displayContext(damaged.string(), 10001);
        // Each of the two calls reports its own error naming the file, and neither leaves a
        // window.
        QCOMPARE(m_prompts->errors.size(), 2);
        QVERIFY(m_prompts->errors.front().contains(QString::fromStdString(damaged.string())));
        QVERIFY(m_viewers->windows().empty());
    }

  private:
    // m_viewers is built on *m_prompts, so it must be destroyed first; cleanup resets it
    // explicitly for its check.
    std::unique_ptr<testing::ScriptedPrompts> m_prompts;
    std::unique_ptr<HelpViewers> m_viewers;
};

}  // namespace corvinel::help::ui

int main(int argc, char** argv) {
    // The help scheme is registered before the QApplication is created; the order must be kept.
    corvinel::help::ui::registerHelpScheme();
    QApplication application(argc, argv);
    corvinel::help::ui::HelpViewerTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "help_viewer_test.moc"
