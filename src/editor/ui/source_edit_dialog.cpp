/*
 * Lets the user pick a program, opens the current source file in it, and on a second press of the
 * same button closes the dialog with OK. The button runs startOrFinish(): the first successful
 * start through the given ProgramStarter disables the choice, relabels the button and records the
 * program in OutsideEditorChoices, and the next press accepts. startOnShow() arms a start that
 * runs once the dialog is on screen. desktopTextEditor() looks up the desktop's default text/plain
 * handler through xdg-mime and its desktop entry, falling back to gedit and then to xdg-open.
 */
#include "editor/ui/source_edit_dialog.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "editor/outside_editor.h"
#include "text/file_error.h"
#include "text/files.h"
#include "text/ui/qt_text.h"

namespace corvinel::editor::ui {

namespace {

using core::ui::captionButton;
using core::ui::named;

// How long xdg-mime may run before the lookup gives up and the fallbacks are used.
constexpr int kQueryTimeoutMs = 3000;

// Every failure gives nullopt: xdg-mime missing, too slow or exiting non-zero, an empty answer, an
// entry not found in the applications folders, an unreadable entry file, or an entry with no
// program.
std::optional<QString> desktopEntryEditor() {
    QProcess query;
    query.start(QStringLiteral("xdg-mime"),
                {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("text/plain")});
    if (!query.waitForFinished(kQueryTimeoutMs) || query.exitCode() != 0) {
        return std::nullopt;
    }
    const QString entry = QString::fromUtf8(query.readAllStandardOutput()).trimmed();
    const QString file = QStandardPaths::locate(QStandardPaths::ApplicationsLocation, entry);
    if (entry.isEmpty() || file.isEmpty()) {
        return std::nullopt;
    }
    try {
        const auto program = desktopEntryProgram(text::readFile(text::ui::toPath(file)));
        return program ? std::optional(QString::fromStdString(*program)) : std::nullopt;
    } catch (const text::FileError&) {
        return std::nullopt;
    }
}

}  // namespace

// Follows the ProgramStarter shape: nullopt means started, otherwise QProcess's error text. The
// file is passed as a single argument, so a path with spaces needs no quoting, and the started
// program is not tracked afterwards.
std::optional<QString> startDetachedProgram(const QString& program, const QString& file) {
    QProcess process;
    process.setProgram(program);
    process.setArguments({file});
    if (process.startDetached()) {
        return std::nullopt;
    }
    return process.errorString();
}

QString desktopTextEditor() {
    if (auto editor = desktopEntryEditor()) {
        return *editor;
    }
    const QString gedit = QStringLiteral("gedit");
    // gedit is returned by name once it is found on the search path; otherwise xdg-open, which
    // opens the file with whatever the desktop associates with it.
    return QStandardPaths::findExecutable(gedit).isEmpty() ? QStringLiteral("xdg-open") : gedit;
}

SourceEditDialog::SourceEditDialog(QString sourceFile, OutsideEditorChoices& choices,
                                   const std::function<QString()>& firstUseEditor,
                                   core::ui::PathChooser chooser, ProgramStarter starter,
                                   QWidget* parent)
    : DialogWithHelp(parent),
      m_sourceFile(std::move(sourceFile)),
      m_choices(choices),
      m_chooser(std::move(chooser)),
      m_starter(std::move(starter)) {
    setObjectName(QStringLiteral("TFormEditSource"));
    setWindowTitle(QStringLiteral("外部エディタでの編集"));

    m_explanation =
        named(new QLabel(QStringLiteral("以下のエディタで現在のソースコードを編集します。"
                                        "編集が終了した時には編集終了ボタンを押してください。"),
                         this),
              "Label1");
    m_explanation->setWordWrap(true);

    auto* group = new QGroupBox(QStringLiteral("編集に使うエディタ"), this);
    m_editorBox = named(new QComboBox(group), "EditorSelectBox");
    m_editorBox->setEditable(true);
    // Typed names are not added to the list; the list comes only from the remembered choices.
    m_editorBox->setInsertPolicy(QComboBox::NoInsert);
    m_editorBox->setAccessibleName(QStringLiteral("編集に使うエディタ"));
    m_editorBox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_browse = named(new QToolButton(group), "BrowseButton");
    m_browse->setIcon(QIcon::fromTheme(QStringLiteral("document-open")));
    m_browse->setText(QStringLiteral("..."));
    m_browse->setAccessibleName(QStringLiteral("参照"));
    m_browse->setToolTip(QStringLiteral("参照"));
    auto* row = new QHBoxLayout(group);
    row->addWidget(m_editorBox);
    row->addWidget(m_browse);

    m_startButton = captionButton("StartEditButton", QStringLiteral("編集開始(&O)"), this);
    m_startButton->setDefault(true);
    auto* cancel = captionButton("CancelButton", QStringLiteral("キャンセル"), this);
    cancel->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_startButton);
    buttons->addWidget(cancel);
    buttons->addWidget(makeHelpButton([] { return core::kSourceEditHelp; }));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_explanation);
    layout->addWidget(group);
    layout->addLayout(buttons);
    // Width 440, with the height the layout asks for.
    resize(440, sizeHint().height());

    connect(m_startButton, &QPushButton::clicked, this, &SourceEditDialog::startOrFinish);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_browse, &QToolButton::clicked, this, &SourceEditDialog::browse);

    // The list is filled first, then the remembered active editor is put in the box;
    // firstUseEditor() is called only when none is remembered.
    fillEditorList();
    const auto& active = m_choices.activeEditor();
    m_editorBox->setCurrentText(active ? QString::fromStdString(*active) : firstUseEditor());
}

void SourceEditDialog::fillEditorList() {
    // clear() would also drop the typed text, so it is saved and restored around the refill.
    const QString typed = m_editorBox->currentText();
    m_editorBox->clear();
    for (const std::string& editor : m_choices.editors()) {
        m_editorBox->addItem(QString::fromStdString(editor));
    }
    m_editorBox->setCurrentText(typed);
}

void SourceEditDialog::startOnShow(const QString& editor) {
    m_editorBox->setCurrentText(editor);
    m_autoStart = true;
}

void SourceEditDialog::showEvent(QShowEvent* event) {
    DialogWithHelp::showEvent(event);
    if (m_autoStart) {
        m_autoStart = false;
        // Once shown, so a failure's message stands over the dialog.
        QTimer::singleShot(0, this, &SourceEditDialog::startOrFinish);
    }
}

void SourceEditDialog::startOrFinish() {
    if (m_editStarted) {
        accept();
    } else {
        startEditor();
    }
}

// The typed name is trimmed before starting; after a failure the dialog stays in its start state,
// so another program can be tried.
void SourceEditDialog::startEditor() {
    const QString program = m_editorBox->currentText().trimmed();
    if (const auto reason = m_starter(program, m_sourceFile)) {
        const QString message =
            QStringLiteral("エディタ「%1」を起動できません: %2").arg(program, *reason);
        emit startFailed(message);
        prompts().showError(message);
        return;
    }
    m_editStarted = true;
    m_startButton->setText(QStringLiteral("編集終了(&O)"));
    m_startButton->setAccessibleName(QStringLiteral("編集終了"));
    for (QWidget* widget : std::initializer_list<QWidget*>{m_editorBox, m_browse, m_explanation}) {
        widget->setEnabled(false);
    }
    m_startButton->setFocus();
    // A choice that cannot be saved is reported, but editing carries on, since the program is
    // already running.
    try {
        m_choices.remember(program.toStdString());
    } catch (const text::FileError& error) {
        prompts().showFailure(error);
    }
    // Refilled so the program just used appears in the list.
    fillEditorList();
}

void SourceEditDialog::browse() {
    // Starts in the folder of the typed path; for a bare name such as gedit, QFileInfo resolves it
    // against the current working directory.
    const QString start = QFileInfo(m_editorBox->currentText()).absolutePath();
    if (const auto file = m_chooser.file(this, QStringLiteral("エディタの選択"),
                                         QStringLiteral("すべての実行ファイル (*)"), true, start)) {
        m_editorBox->setCurrentText(*file);
    }
}

}  // namespace corvinel::editor::ui
