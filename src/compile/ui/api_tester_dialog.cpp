/*
 * Builds the API tester dialog: a list of seven help commands beside a stack of option pages, one
 * page per row, switched by the list's currentRowChanged signal. The row index is also the page
 * index and the command number that input() hands to apiTestCall, so list items and pages must be
 * added in the same order. Run gathers the current row, both spin-box values, the three text
 * fields passed through text::utf8ToSjisOrKeep, and the global mouse position into an
 * ApiTestInput. The resulting call is sent through the help entry only when apiTestCall returns
 * one. Run leaves the dialog open; Cancel rejects it.
 */
#include "compile/ui/api_tester_dialog.h"

#include <QCursor>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <limits>

#include "text/sjis.h"

namespace corvinel::compile::ui {

namespace {

using core::ui::captionButton;
using core::ui::labelFor;

// Starting value of both topic-ID spin boxes.
constexpr int kDefaultTopicId = 10000;

// Page for a command without options: the note wraps, and the stretch keeps it at the top of the
// stacked widget.
QWidget* notePage(const QString& note) {
    auto* page = new QWidget;
    auto* label = new QLabel(note, page);
    label->setWordWrap(true);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(label);
    layout->addStretch();
    return page;
}

// The caption above its field, as the option pages have always shown it.
QWidget* fieldPage(QWidget* field, const QString& caption) {
    auto* page = new QWidget;
    // The page takes ownership of the field, while the dialog keeps its own pointer to read the
    // value in input().
    field->setParent(page);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(labelFor(*field, caption, page));
    layout->addWidget(field);
    layout->addStretch();
    return page;
}

// Spin box for a numeric topic ID. Its range is the whole int range, so any ID can be typed, and
// it starts at kDefaultTopicId.
QSpinBox* topicId(const char* name) {
    auto* box = new QSpinBox;
    // Object names are ASCII literals, so Latin-1 decoding is enough.
    box->setObjectName(QString::fromLatin1(name));
    box->setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    box->setValue(kDefaultTopicId);
    return box;
}

QLineEdit* textField(const char* name) {
    auto* field = new QLineEdit;
    field->setObjectName(QString::fromLatin1(name));
    field->setMinimumWidth(220);
    return field;
}

}  // namespace

// entry may be null. run() passes that fact to apiTestCall and never reaches sendTo without a
// returned call.
ApiTesterDialog::ApiTesterDialog(std::filesystem::path helpFile, help::HelpEntry* entry,
                                 QWidget* parent)
    : DialogWithHelp(parent), m_helpFile(std::move(helpFile)), m_entry(entry) {
    setObjectName(QStringLiteral("TAPITestForm"));
    setWindowTitle(QStringLiteral("APIテスター"));

    auto* group = new QGroupBox(QStringLiteral("APIコマンド"), this);
    m_commands = new QListWidget(group);
    m_commands->setObjectName(QStringLiteral("ListBox1"));
    m_commands->setAccessibleName(QStringLiteral("APIコマンド"));
    // This row order fixes the command number that input() reports, and it must match the order of
    // the pages added below.
    m_commands->addItems({QStringLiteral("HH_CLOSE_ALL(ヘルプを閉じる)"),
                          QStringLiteral("HH_DISPLAY_TEXT_POPUP(TEXT_POPUPを呼び出す)"),
                          QStringLiteral("HH_DISPLAY_TOPIC(ヘルプの表示)"),
                          QStringLiteral("HH_HELP_CONTEXT(マップIDでヘルプを呼ぶ)"),
                          QStringLiteral("HH_DISPLAY_INDEX(キーワード部を呼ぶ)"),
                          QStringLiteral("HH_DISPLAY_SEARCH(正常動作せず)"),
                          QStringLiteral("HH_DISPLAY_TOC(ヘルプの表示)")});
    // Widens the list to its longest caption plus a small margin, so no caption is cut off.
    m_commands->setMinimumWidth(m_commands->sizeHintForColumn(0) + 8);
    (new QVBoxLayout(group))->addWidget(m_commands);

    // The fields are created before the pages so that each fieldPage call can reparent its field.
    m_popupId = topicId("SpinEdit1");
    m_topicFile = textField("LabeledEdit1");
    m_contextId = topicId("SpinEdit2");
    m_indexKeyword = textField("LabeledEdit2");
    m_searchQuery = textField("LabeledEdit3");
    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("PageControl1"));
    // Pages in row order: 0 close-all note, 1 popup ID, 2 topic file, 3 context ID, 4 index
    // keyword, 5 search query, 6 contents note.
    m_pages->addWidget(notePage(QStringLiteral("HH_CLOSE_ALLには特にオプションはありません。")));
    m_pages->addWidget(fieldPage(m_popupId, QStringLiteral("トピックID(数値直打ち)")));
    m_pages->addWidget(fieldPage(m_topicFile, QStringLiteral("トピックファイル名")));
    m_pages->addWidget(fieldPage(m_contextId, QStringLiteral("トピックID(数値直打ち)")));
    m_pages->addWidget(fieldPage(m_indexKeyword, QStringLiteral("検索キーワード")));
    m_pages->addWidget(fieldPage(m_searchQuery, QStringLiteral("検索キーワード")));
    m_pages->addWidget(notePage(QStringLiteral("HH_DISPLAY_TOCには特にオプションはありません。")));
    connect(m_commands, &QListWidget::currentRowChanged, m_pages, &QStackedWidget::setCurrentIndex);
    // The connection is made first, so selecting row 0 also shows page 0. input() therefore sees a
    // valid row before the user picks one.
    m_commands->setCurrentRow(0);

    auto* runButton = captionButton("SpTBXButton3", QStringLiteral("Run(&O)"), this);
    // Enter runs the selected command. Cancel is kept from becoming the auto-default so that Enter
    // never dismisses the dialog.
    runButton->setDefault(true);
    auto* cancel = captionButton("SpTBXButton2", QStringLiteral("キャンセル"), this);
    cancel->setAutoDefault(false);
    QPushButton* help = makeHelpButton([] { return core::kApiTesterHelp; });
    // run() does not close the dialog, so several commands can be tried in a row.
    connect(runButton, &QPushButton::clicked, this, &ApiTesterDialog::run);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // A frame like the group's beside it, so the page reads as the chosen command's options.
    auto* pageFrame = new QFrame(this);
    pageFrame->setFrameShape(QFrame::StyledPanel);
    (new QVBoxLayout(pageFrame))->addWidget(m_pages);
    auto* body = new QHBoxLayout;
    body->addWidget(group);
    // Stretch factor 1 gives any extra width to the option pages rather than the command list.
    body->addWidget(pageFrame, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(runButton);
    buttons->addWidget(cancel);
    buttons->addWidget(help);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body);
    layout->addLayout(buttons);
    // The dialog's size follows the layout's size hint and cannot be resized by the user.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

ApiTestInput ApiTesterDialog::input() const {
    // The cursor position at the moment of Run, handed on as the last two fields.
    const QPoint cursor = QCursor::pos();
    const auto stored = [](const QLineEdit* field) {
        // QString::toStdString gives UTF-8, which is then converted for storage.
        return text::utf8ToSjisOrKeep(field->text().toStdString());
    };
    // The brace order follows ApiTestInput's declaration: row, popup ID, context ID, topic file,
    // index keyword, search query, x, y.
    return {
        m_commands->currentRow(), m_popupId->value(),    m_contextId->value(), stored(m_topicFile),
        stored(m_indexKeyword),   stored(m_searchQuery), cursor.x(),           cursor.y()};
}

void ApiTesterDialog::run() {
    // No call means the selected command makes none with these inputs, and nothing is sent.
    if (const auto call = apiTestCall(input(), m_entry != nullptr, m_helpFile)) {
        sendTo(*m_entry, *call);
    }
}

}  // namespace corvinel::compile::ui
