/*
 * Drives one shown WebBrowser pane through a real web engine and checks the HTML it reads back.
 * initTestCase creates one pane and one temporary folder that the cases share. For most cases,
 * openBody writes a Shift_JIS page into that folder and loads it in design mode; the case then
 * edits it through commands, find and replace, or key clicks. Settings one case changes on the
 * shared pane stay for later cases unless that case resets them. Cases that need a pane with no
 * history build their own. Replace operations raise a confirmation box, so answerNextBox must arm
 * its poll before the call that raises it.
 */
#include "editor/ui/web_browser.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTimer>
#include <QWebEngineScriptCollection>
#include <QtTest>
#include <optional>

#include "support/temp_folder.h"
#include "text/ui/qt_text.h"

namespace corvinel::editor::ui {

using corvinel::testing::TempFolder;

namespace {

// The page's own script keeps the engine busy most of the time, so every
// answer comes late and a wait for it lasts.
const std::string kBusyPageScript =
    "<script>setInterval(function () { var end = Date.now() + 100; "
    "while (Date.now() < end) {} }, 5);</script>";

}  // namespace

// One engine and one pane for every case: each case loads its own page.
class WebBrowserTest final : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void designModeIsKeptForThePageAfterTheBlankPage();
    void typedTextReachesTheDocument();
    void formatCommandsChangeTheSelection();
    void unknownCommandNamesAreRefused();
    void insertTableGoesBeforeTheSelection();
    void wrapSelectionUsesThePlainText();
    void wrapSelectionBlockReplacesTheElement();
    void findSearchesFromTheSelection();
    void findAndReplaceAsksFirst();
    void replaceAllEndsAndReplacesEveryMatch();
    void anchorsAreListedAndReachable();
    void shiftJisTextSurvivesLoadEditAndRead();
    void noDocumentMeansNothingHappens();
    void commandStatesArriveWithoutWaitingAndFollowThePage();
    void anOperationAskedWhileAnotherWaitsIsRefused();
    void thePanesScriptsReachPagesThatRunNoScriptOfTheirOwn();
    void aPageWithoutTheInjectedScriptStillAnswers();

  private:
    // A page in design mode holding the Shift_JIS body, as the edit pane gets it.
    void openBody(const std::string& sjisBody);
    QString body() { return m_browser->bodyHtml(); }
    // The body with the engine's no-break spaces, which it writes beside
    // inserted markup to keep spaces visible, as plain spaces.
    QString bodyText() {
        // For example, "<p>cat&nbsp;<b>dog</b></p>" comes back as "<p>cat <b>dog</b></p>", so
        // expected strings can use ordinary spaces.
        return body().replace(QStringLiteral("&nbsp;"), QStringLiteral(" ")).trimmed();
    }
    // Answers the next confirmation box with the button whose text starts so.
    void answerNextBox(const QString& button);

    // Emplaced in initTestCase, not at construction; every page and extra file the cases write
    // goes here and stays until the test object is destroyed.
    std::optional<TempFolder> m_folder;
    // Created and shown once; security and added CSS set on it carry into later cases, which is
    // why the case that changes them restores the defaults.
    std::unique_ptr<WebBrowser> m_browser;
    // Numbers the files openBody writes (page1.htm, page2.htm, ...) so that no case overwrites a
    // file an earlier case loaded.
    int m_pages = 0;
};

// Runs once before all cases; the 600 by 400 viewport is what lets anchorsAreListedAndReachable
// scroll a taller page by more than 100 pixels.
void WebBrowserTest::initTestCase() {
    m_folder.emplace();
    m_browser = std::make_unique<WebBrowser>();
    m_browser->resize(600, 400);
    m_browser->show();
}

void WebBrowserTest::openBody(const std::string& sjisBody) {
    // The body goes in as raw bytes between CRLF-ended skeleton lines, so callers must pass text
    // already encoded as Shift_JIS, for example via testing::sjis.
    const std::string page =
        "<html>\r\n<head>\r\n"
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=Shift_JIS\">\r\n"
        "</head>\r\n<body>\r\n" +
        sjisBody + "\r\n</body>\r\n</html>\r\n";
    const auto file = m_folder->write("page" + std::to_string(++m_pages) + ".htm", page);
    // Design mode is turned off for about:blank and on only before the real page is loaded;
    // designModeIsKeptForThePageAfterTheBlankPage checks that the setting reaches the page
    // navigated to next.
    m_browser->setDesignMode(false);
    m_browser->navigate(QUrl(QStringLiteral("about:blank")));
    QVERIFY(m_browser->waitUntilReady());
    m_browser->setDesignMode(true);
    m_browser->navigate(QUrl::fromLocalFile(text::ui::fromPath(file)));
    QVERIFY(m_browser->waitUntilReady());
    // A true wait alone is not taken as proof of a full load; the state must also be Complete.
    QCOMPARE(m_browser->readyState(), ReadyState::Complete);
}

// The poll ticks every 10 ms and returns at once while no QMessageBox is the active modal widget.
// The first tick that finds one stops the timer and deletes it later, so each call answers exactly
// one box.
void WebBrowserTest::answerNextBox(const QString& button) {
    // The pane's own waits run timers too, so look until the box is up.
    auto* poll = new QTimer(this);
    connect(poll, &QTimer::timeout, poll, [poll, button] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) {
            return;
        }
        poll->stop();
        poll->deleteLater();
        // Title and text are copied before the click closes the box, and they are compared only
        // afterwards: a failed QCOMPARE returns from the lambda, and it must not leave the box
        // open with the run blocked.
        const QString title = box->windowTitle();
        const QString question = box->text();
        // Every button whose label begins with the given text is clicked, because this is a prefix
        // match, not an equality test.
        for (QAbstractButton* candidate : box->buttons()) {
            if (candidate->text().startsWith(button)) {
                candidate->click();
            }
        }
        QCOMPARE(title, QStringLiteral("確認"));
        QCOMPARE(question, QStringLiteral("置き換えてよろしいですか？\n"));
    });
    poll->start(10);
}

void WebBrowserTest::designModeIsKeptForThePageAfterTheBlankPage() {
    // Select all followed by delete removes the 'x' only if the page is editable. The undo must
    // then bring back exactly "<p>x</p>".
    openBody("<p>x</p>");
    QVERIFY(m_browser->hasDocument());
    QVERIFY(m_browser->canSelectAll());
    m_browser->runCommand(EditCommand::SelectAll);
    m_browser->runCommand(EditCommand::Delete);
    QVERIFY2(!body().contains(u'x'), qPrintable(body()));  // editable: the delete took effect
    QVERIFY(m_browser->canUndo());
    m_browser->runCommand(EditCommand::Undo);
    QVERIFY(body().contains(QStringLiteral("<p>x</p>")));
}

void WebBrowserTest::typedTextReachesTheDocument() {
    openBody("<p>end</p>");
    m_browser->setFocus();
    // Searching down from the start selects "end", so the typed keys replace it and give
    // "<p>typed</p>". QTRY is used because key events reach the page asynchronously.
    QVERIFY(m_browser->find(QStringLiteral("end"), true, false, false));
    QTest::keyClicks(m_browser->focusProxy(), QStringLiteral("typed"));
    QTRY_VERIFY2(body().contains(QStringLiteral("<p>typed</p>")), qPrintable(body()));
}

void WebBrowserTest::formatCommandsChangeTheSelection() {
    struct Case {
        const char* command;
        QString value;
        QString expected;
    };
    const Case cases[] = {
        {"Bold", {}, QStringLiteral("<b>two</b>")},
        {"CreateLink", QStringLiteral("next.htm"), QStringLiteral("<a href=\"next.htm\">two</a>")},
        {"CreateBookmark", QStringLiteral("ソ\"mark"),
         QStringLiteral("<a name=\"ソ&quot;mark\">two</a>")},
        {"InsertUnorderedList", {}, QStringLiteral("<ul><li>one two three</li></ul>")},
    };
    // Each command gets a fresh page so the formats do not pile up. The bookmark case shows that
    // the quote in the value is escaped as &quot; in the attribute. The list case shows that the
    // whole paragraph is wrapped, not only the selected word.
    for (const Case& c : cases) {
        openBody("<p>one two three</p>");
        QVERIFY(m_browser->find(QStringLiteral("two"), true, true, true));
        m_browser->execCommand(QString::fromLatin1(c.command), c.value);
        QVERIFY2(body().contains(c.expected), qPrintable(c.command + (": " + body())));
    }
    openBody("<p>one two three</p>");
    QVERIFY(m_browser->find(QStringLiteral("two"), true, true, true));
    // The colour is given as "#ff0000" but is read back in rgb() form.
    m_browser->execCommand(QStringLiteral("ForeColor"), QStringLiteral("#ff0000"));
    QCOMPARE(m_browser->queryCommandValue(QStringLiteral("ForeColor")),
             QStringLiteral("rgb(255, 0, 0)"));
}

void WebBrowserTest::unknownCommandNamesAreRefused() {
    openBody("<p>one</p>");
    // Names outside the pane's own sets throw BrowserError. "Bold" is refused as a query, although
    // ForeColor is accepted for queries, so the two sets differ. The unchanged body shows that the
    // refused insertHTML never reached the page.
    QVERIFY_THROWS_EXCEPTION(
        BrowserError, m_browser->execCommand(QStringLiteral("insertHTML"), QStringLiteral("<x>")));
    QVERIFY_THROWS_EXCEPTION(BrowserError, m_browser->queryCommandValue(QStringLiteral("Bold")));
    QCOMPARE(body().trimmed(), QStringLiteral("<p>one</p>"));
}

void WebBrowserTest::insertTableGoesBeforeTheSelection() {
    openBody("<p>one two</p>");
    QVERIFY(m_browser->find(QStringLiteral("two"), true, false, false));
    // The body holds two <tr> with three cells each, so the first argument gives the rows. The
    // last argument 1 appears as border="1". Each empty cell holds &nbsp;, and the table closes
    // before the selected "two".
    m_browser->insertTable(2, 3, QString(), 1);
    const QString html = body();
    QVERIFY2(html.contains(QStringLiteral("<table border=\"1\">")), qPrintable(html));
    QCOMPARE(html.count(QStringLiteral("<tr>")), 2);
    QCOMPARE(html.count(QStringLiteral("<td>&nbsp;</td>")), 6);
    QVERIFY2(html.indexOf(QStringLiteral("</table>")) < html.indexOf(QStringLiteral("two")),
             qPrintable(html));
}

// Only the selection's plain text is wrapped: the <b> around "abc" is dropped. In the second wrap,
// the "<" that was found as text is written back as &lt;, not as a tag.
void WebBrowserTest::wrapSelectionUsesThePlainText() {
    openBody("<p><b>abc</b> x &lt; y</p>");
    QVERIFY(m_browser->find(QStringLiteral("abc"), true, false, false));
    m_browser->wrapSelection(QStringLiteral("<i>"), QStringLiteral("</i>"));
    QVERIFY2(body().contains(QStringLiteral("<i>abc</i>")), qPrintable(body()));
    QVERIFY2(!body().contains(QStringLiteral("<b>")), qPrintable(body()));

    // Text that looks like markup stays text.
    QVERIFY(m_browser->find(QStringLiteral("x < y"), true, false, false));
    m_browser->wrapSelection(QStringLiteral("<u>"), QStringLiteral("</u>"));
    QVERIFY2(body().contains(QStringLiteral("<u>x &lt; y</u>")), qPrintable(body()));
}

void WebBrowserTest::wrapSelectionBlockReplacesTheElement() {
    // The selection lies in the second paragraph, so the whole <p class="k"> is replaced by the
    // <h2>. Its inner <b> is kept but its class is not, and the first paragraph is untouched.
    openBody("<p>one</p><p class=\"k\">two <b>three</b></p>");
    QVERIFY(m_browser->find(QStringLiteral("two"), true, false, false));
    m_browser->wrapSelectionBlock(QStringLiteral("<h2>"), QStringLiteral("</h2>"));
    QCOMPARE(body().trimmed(), QStringLiteral("<p>one</p><h2>two <b>three</b></h2>"));
}

void WebBrowserTest::findSearchesFromTheSelection() {
    // The candidates are "Word", "word", the "word" inside "sword", and the second paragraph's
    // "word". The calls below select them as Word, word, then paragraph two's word, and then fail
    // while that last selection stays.
    openBody("<p>Word word sword</p><p>word</p>");
    // Down from the start: the first match, then each next one.
    QVERIFY(m_browser->find(QStringLiteral("word"), true, false, false));
    QCOMPARE(m_browser->selectedPlainText(), QStringLiteral("Word"));
    QVERIFY(m_browser->find(QStringLiteral("word"), true, true, true));
    QCOMPARE(m_browser->selectedPlainText(), QStringLiteral("word"));
    QVERIFY(m_browser->find(QStringLiteral("word"), true, true, true));  // skips "sword"
    QVERIFY(!m_browser->find(QStringLiteral("word"), true, true, true));
    QCOMPARE(m_browser->selectedPlainText(), QStringLiteral("word"));  // the last match stays
    // Up finds what lies before the selection; a match never spans two paragraphs.
    QVERIFY(m_browser->find(QStringLiteral("sword"), false, false, false));
    QVERIFY(!m_browser->find(QStringLiteral("swordword"), false, false, false));
    QVERIFY(!m_browser->find(QString(), true, false, false));
}

void WebBrowserTest::findAndReplaceAsksFirst() {
    openBody("<p>cat cat</p>");
    // Armed before the call, because the box appears inside findAndReplace. The first button text
    // given leaves the found "cat" selected and the body unchanged, yet the call still reports
    // true.
    answerNextBox(QStringLiteral("いいえ"));
    QVERIFY(m_browser->findAndReplace(QStringLiteral("cat"), QStringLiteral("dog"), true, true,
                                      false, false));
    QCOMPARE(m_browser->selectedPlainText(), QStringLiteral("cat"));
    QCOMPARE(body().trimmed(), QStringLiteral("<p>cat cat</p>"));

    // This search starts from the first "cat" that is still selected, so only the second one is
    // replaced. The markup in the replacement is inserted as an element.
    answerNextBox(QStringLiteral("はい"));
    QVERIFY(m_browser->findAndReplace(QStringLiteral("cat"), QStringLiteral("<b>dog</b>"), true,
                                      true, false, false));
    QCOMPARE(bodyText(), QStringLiteral("<p>cat <b>dog</b></p>"));
    // No box is armed for "cow": with no match, the call returns false before any question.
    QVERIFY(!m_browser->findAndReplace(QStringLiteral("cow"), QStringLiteral("x"), false, true,
                                       false, false));
}

void WebBrowserTest::replaceAllEndsAndReplacesEveryMatch() {
    struct Case {
        const char* body;
        QString text;
        QString replacement;
        bool down;
        bool replaced;
        QString expected;
    };
    const Case cases[] = {
        {"<p>a a a</p>", QStringLiteral("a"), QStringLiteral("aa"), true, true,
         QStringLiteral("<p>aa aa aa</p>")},
        {"<p>aaaa</p>", QStringLiteral("a"), QStringLiteral("ba"), true, true,
         QStringLiteral("<p>babababa</p>")},
        {"<p>x and x</p>", QStringLiteral("x"), QStringLiteral("<b>x</b>"), true, true,
         QStringLiteral("<p><b>x</b> and <b>x</b></p>")},
        {"<p>none here</p>", QStringLiteral("zz"), QStringLiteral("y"), true, false,
         QStringLiteral("<p>none here</p>")},
    };
    // A replacement holding the searched text must not loop: "a a a" becomes "aa aa aa" and "aaaa"
    // becomes "babababa", each original match replaced once. With no match, the call returns false
    // and leaves the body unchanged.
    for (const Case& c : cases) {
        openBody(c.body);
        QCOMPARE(m_browser->replaceAll(c.text, c.replacement, c.down, false, false), c.replaced);
        QCOMPARE(bodyText(), c.expected);
    }
    // Up from the end, with the replacement holding the text it replaces.
    openBody("<p>ab ab</p>");
    QVERIFY(m_browser->find(QStringLiteral("ab"), true, true, false));
    QVERIFY(m_browser->find(QStringLiteral("ab"), true, true, false));  // the last one
    // With the second "ab" selected, the upward run yields "abab ab". So only the match before the
    // selection is replaced, and the inserted "abab" is not matched again.
    QVERIFY(
        m_browser->replaceAll(QStringLiteral("ab"), QStringLiteral("abab"), false, true, false));
    QCOMPARE(bodyText(), QStringLiteral("<p>abab ab</p>"));
}

void WebBrowserTest::anchorsAreListedAndReachable() {
    std::string tall = "<p><a name=\"top\"></a>start</p>";
    // The 80 filler paragraphs make the page far taller than the 400-pixel pane. The second
    // anchor's Shift_JIS name must come back decoded, in document order after "top". QTRY is used
    // because scrolling happens asynchronously.
    for (int line = 0; line < 80; ++line) {
        tall += "<p>line</p>";
    }
    tall += "<p><a name=\"" + testing::sjis("下") + "\">end</a></p>";
    openBody(tall);
    QCOMPARE(m_browser->anchorNames(), (QStringList{QStringLiteral("top"), QStringLiteral("下")}));
    m_browser->scrollToAnchor(QStringLiteral("下"));
    QTRY_VERIFY(m_browser->page()->scrollPosition().y() > 100);
}

void WebBrowserTest::shiftJisTextSurvivesLoadEditAndRead() {
    const std::string characters = testing::sjis("ソ表〜①ｱｶﾞ");
    openBody("<p>" + characters + " bold</p>");
    QVERIFY(m_browser->find(QStringLiteral("bold"), true, false, false));
    m_browser->execCommand(QStringLiteral("Bold"));
    // The HTML read back is encoded to Shift_JIS again; nullopt here would mean a character had no
    // byte form. The original bytes must appear around the new <b>.
    const auto stored = text::ui::toSjis(body());
    QVERIFY(stored.has_value());
    QVERIFY2(stored->bytes().find("<p>" + characters + " <b>bold</b></p>") != std::string::npos,
             stored->bytes().c_str());
}

void WebBrowserTest::noDocumentMeansNothingHappens() {
    // A pane that has never navigated answers Uninitialized and returns false or empty from each
    // query, rather than throwing.
    WebBrowser fresh;
    QVERIFY(!fresh.hasDocument());
    QCOMPARE(fresh.readyState(), ReadyState::Uninitialized);
    QVERIFY(!fresh.find(QStringLiteral("x"), true, false, false));
    QVERIFY(!fresh.replaceAll(QStringLiteral("x"), QStringLiteral("y"), true, false, false));
    QVERIFY(fresh.bodyHtml().isEmpty());
    QVERIFY(fresh.anchorNames().isEmpty());
}

void WebBrowserTest::commandStatesArriveWithoutWaitingAndFollowThePage() {
    openBody("<p>x</p>");
    // States are cached and are requested when the page loads, so they arrive without
    // refreshCommandStates being called.
    QTRY_VERIFY(m_browser->commandStates().selectAll);  // asked for when the page loaded
    QVERIFY(!m_browser->commandStates().undo);
    m_browser->runCommand(EditCommand::SelectAll);
    m_browser->runCommand(EditCommand::Delete);
    QSignalSpy changed(m_browser.get(), &WebBrowser::commandStatesChanged);
    m_browser->refreshCommandStates();
    // refreshCommandStates emits nothing synchronously; exactly one signal follows once the answer
    // arrives through the event loop.
    QVERIFY(changed.isEmpty());  // the answer comes later, through the event loop
    QTRY_VERIFY(m_browser->commandStates().undo);
    QCOMPARE(changed.size(), 1);

    // The next page starts with nothing the previous one allowed.
    const auto next = m_folder->write("next.htm", "<html><body><p>y</p></body></html>");
    m_browser->navigate(QUrl::fromLocalFile(text::ui::fromPath(next)));
    QVERIFY(m_browser->waitUntilReady());
    // The undo state is cleared at navigation, before the new page's answer arrives, and stays
    // false once selectAll comes in.
    QVERIFY(!m_browser->commandStates().undo);
    QTRY_VERIFY(m_browser->commandStates().selectAll);
    QVERIFY(!m_browser->commandStates().undo);
}

void WebBrowserTest::anOperationAskedWhileAnotherWaitsIsRefused() {
    // The busy script keeps the engine occupied, so find's wait below lasts long enough for the
    // zero-delay timer to fire inside it.
    openBody(kBusyPageScript + "<p>one</p>");
    std::optional<QString> refusal;
    // A timer runs inside the pane's wait below and asks for another operation.
    QTimer::singleShot(0, this, [this, &refusal] {
        try {
            m_browser->wrapSelection(QStringLiteral("<b>"), QStringLiteral("</b>"));
        } catch (const BrowserError& error) {
            // The refusal is a BrowserError whose message names the refused operation.
            refusal = QString::fromUtf8(error.what());
        }
    });
    QVERIFY(m_browser->find(QStringLiteral("one"), true, false, false));
    QVERIFY(refusal.has_value());
    QVERIFY2(refusal->contains(QStringLiteral("wrapSelection")), qPrintable(*refusal));
    // Refused before it reached the page, and the pane answers again.
    QCOMPARE(m_browser->selectedPlainText(), QStringLiteral("one"));
    QVERIFY2(!body().contains(QStringLiteral("<b>")), qPrintable(body()));
}

void WebBrowserTest::thePanesScriptsReachPagesThatRunNoScriptOfTheirOwn() {
    // Scripts are turned off for the page, yet the added CSS colour is still reported by
    // queryCommandValue, which shows that the pane's scripts still run.
    m_browser->setAddCss(QStringLiteral("p { color: rgb(1, 2, 3); }"));
    BrowserSecurity noScripts;
    noScripts.javaScript = false;
    m_browser->setSecurity(noScripts);
    openBody("<p>one</p>");
    QVERIFY(m_browser->find(QStringLiteral("one"), true, false, false));
    QCOMPARE(m_browser->queryCommandValue(QStringLiteral("ForeColor")),
             QStringLiteral("rgb(1, 2, 3)"));
    // Restores the defaults on the shared pane so later cases see the default colour and scripts
    // again.
    m_browser->setSecurity({});
    m_browser->setAddCss({});
    openBody("<p>two</p>");
    QVERIFY(m_browser->find(QStringLiteral("two"), true, false, false));
    QCOMPARE(m_browser->queryCommandValue(QStringLiteral("ForeColor")),
             QStringLiteral("rgb(0, 0, 0)"));
}

void WebBrowserTest::aPageWithoutTheInjectedScriptStillAnswers() {
    WebBrowser bare;
    // Clearing the page's script collection before loading removes the injected script; find,
    // selection and command states must still work without it.
    bare.page()->scripts().clear();
    const auto file = m_folder->write("bare.htm", "<html><body><p>bare text</p></body></html>");
    bare.navigate(QUrl::fromLocalFile(text::ui::fromPath(file)));
    QVERIFY(bare.waitUntilReady());
    QVERIFY(bare.find(QStringLiteral("text"), true, false, false));
    QCOMPARE(bare.selectedPlainText(), QStringLiteral("text"));
    QTRY_VERIFY(bare.commandStates().selectAll);
}

}  // namespace corvinel::editor::ui

int main(int argc, char** argv) {
    // Qt WebEngine needs this attribute set before the application object exists, so it comes
    // first. The application is a QApplication because the pane is a widget.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);
    corvinel::editor::ui::WebBrowserTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "web_browser_test.moc"
