/*
 * Runs the new-project dialog as three stacked pages whose indexes match the Page enum. next
 * checks the current page through entries(), which converts every field to its stored Shift_JIS
 * form. It then advances, or on the last page creates the project; back steps one page down.
 * Choosing a theme rebuilds its preview in a ScratchPage using the open project's settings. It
 * also fills the hidden theme label that entries() reads.
 */
#include "pages/ui/new_project_wizard.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QWebEngineView>

#include "pages/template_values.h"
#include "text/file_error.h"
#include "text/files.h"
#include "text/ui/qt_text.h"

namespace corvinel::pages::ui {

namespace {

using core::ui::captionButton;
using core::ui::labelFor;
using core::ui::named;
using text::ui::fromSjis;

// These are the indexes into m_pages. The constructor adds the pages in this order, and
// core::kWizardPageHelp is indexed the same way.
enum Page { kProjectPage, kThemePage, kEndPage };

// A page's heading in bold over its note.
QWidget* headedPage(const QString& heading, const QString& note) {
    // The QVBoxLayout set here is what the page builders later fetch with page->layout() and
    // static_cast, so it must stay a QVBoxLayout.
    auto* page = new QWidget;
    auto* title = new QLabel(QStringLiteral("<b>%1</b>").arg(heading), page);
    auto* text = new QLabel(note, page);
    text->setWordWrap(true);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(title);
    layout->addWidget(text);
    return page;
}

// Made without a parent; the caller reparents it onto its page.
QLineEdit* field(const char* name, const QString& text) {
    auto* made = named(new QLineEdit(text), name);
    made->setMinimumWidth(320);
    return made;
}

}  // namespace

NewProjectWizard::NewProjectWizard(const core::ProgramFolder& programFolder,
                                   const core::ProjectSettings& openProject, QWidget* parent)
    : DialogWithHelp(parent), m_programFolder(programFolder), m_openProject(openProject) {
    setObjectName(QStringLiteral("TFormWizard"));
    setWindowTitle(QStringLiteral("新規プロジェクト"));

    m_pages = named(new QStackedWidget(this), "PageControl1");
    m_pages->addWidget(projectPage());
    // themePage must run before endPage, because endPage connects to m_themes.list, which
    // themePage creates.
    m_pages->addWidget(themePage());
    m_pages->addWidget(endPage());

    m_nextButton = captionButton("NextButton", QStringLiteral("次へ(&N)"), this);
    m_nextButton->setDefault(true);
    m_backButton = captionButton("BackButton", QStringLiteral("戻る(&B)"), this);
    m_backButton->setAutoDefault(false);
    m_backButton->setEnabled(false);
    auto* cancel = captionButton("CancelButton", QStringLiteral("キャンセル"), this);
    cancel->setAutoDefault(false);
    // at() throws on an index outside the help table, so an added page needs its own help entry
    // too.
    QPushButton* help = makeHelpButton([this] {
        return core::kWizardPageHelp.at(static_cast<std::size_t>(m_pages->currentIndex()));
    });
    connect(m_nextButton, &QPushButton::clicked, this, &NewProjectWizard::next);
    connect(m_backButton, &QPushButton::clicked, this, &NewProjectWizard::back);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* button : {m_backButton, m_nextButton, cancel, help}) {
        buttons->addWidget(button);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pages, 1);
    layout->addLayout(buttons);
}

QWidget* NewProjectWizard::projectPage() {
    QWidget* page = headedPage(
        QStringLiteral("新規プロジェクト"),
        QStringLiteral(
            "ここではヘルプ作成に必要な情報を入力します。タイトル及びプロジェクト名は必須です。"));
    page->setObjectName(QStringLiteral("TopPage"));
    m_titleBox = field("TitleBox", QStringLiteral("SampleHelp"));
    m_projectEdit = field("ProjectEdit", QStringLiteral("SampleHelp"));
    m_copyEdit = field("CopyEdit", {});
    m_webEdit = field("WebEdit", {});
    auto* fields = new QVBoxLayout;
    for (auto [edit, caption] :
         {std::pair{m_titleBox, QStringLiteral("タイトル")},
          {m_projectEdit,
           QStringLiteral("プロジェクトファイル名(保存時に使われます。拡張子は不要)")},
          {m_copyEdit, QStringLiteral("作者及び著作権者情報")},
          {m_webEdit, QStringLiteral("Webサイト")}}) {
        // Moves the parentless edit onto the page so that the page owns it.
        edit->setParent(page);
        fields->addWidget(labelFor(*edit, caption, page));
        fields->addWidget(edit);
    }
    auto* layout = static_cast<QVBoxLayout*>(page->layout());
    layout->addLayout(fields);
    layout->addStretch();
    return page;
}

QWidget* NewProjectWizard::themePage() {
    QWidget* page = headedPage(QStringLiteral("スキン"),
                               QStringLiteral("ヘルプ全体に適応されるテーマを指定します。後からテー"
                                              "マを変更するインタフェースは無いのでご注意を"));
    page->setObjectName(QStringLiteral("Skin"));
    // preview maps a list row to m_themes.themes by index, so the list and the vector must stay in
    // the same order.
    m_themes = installedThemeList(m_programFolder.themeLibrary(), page);
    m_preview = previewPane(QStringLiteral("プレビュー"), "WebBrowser1", page);
    m_crossLabel = named(new QLabel(page), "CrossLabel");
    m_crossLabel->setStyleSheet(QStringLiteral("color: red;"));
    m_labelTheme = named(new QLabel(page), "LabelTheme");
    // Hidden, because it only carries the chosen theme's name, set by preview, for entries() to
    // read.
    m_labelTheme->hide();
    connect(m_themes.list, &QListWidget::currentRowChanged, this, &NewProjectWizard::preview);

    auto* row = new QHBoxLayout;
    row->addWidget(m_themes.group);
    row->addWidget(m_preview.group, 1);
    auto* layout = static_cast<QVBoxLayout*>(page->layout());
    layout->addLayout(row, 1);
    layout->addWidget(m_crossLabel);
    return page;
}

QWidget* NewProjectWizard::endPage() {
    QWidget* page = headedPage(QStringLiteral("終了"),
                               QStringLiteral("これで初期設定は終了です。完了を押せばプロジェクトが"
                                              "生成され、編集が可能になります。"));
    page->setObjectName(QStringLiteral("End"));
    auto* info = new QGroupBox(QStringLiteral("情報"), page);
    auto* rows = new QFormLayout(info);
    m_labelTitle = named(new QLabel(info), "LabelTitle");
    m_labelProject = named(new QLabel(info), "LabelProject");
    m_labelCopy = named(new QLabel(info), "LabelCopy");
    m_labelWeb = named(new QLabel(info), "LabelWeb");
    auto* theme = named(new QLabel(info), "LabelTheme2");
    // The summary's theme row follows the list's current text directly, without going through
    // next.
    connect(m_themes.list, &QListWidget::currentTextChanged, theme, &QLabel::setText);
    for (auto [label, caption] : {std::pair{m_labelTitle, QStringLiteral("タイトル：")},
                                  {m_labelProject, QStringLiteral("プロジェクト名：")},
                                  {m_labelCopy, QStringLiteral("著作権情報：")},
                                  {m_labelWeb, QStringLiteral("Webサイト：")},
                                  {theme, QStringLiteral("利用テーマ：")}}) {
        rows->addRow(labelFor(*label, caption, info), label);
    }
    auto* layout = static_cast<QVBoxLayout*>(page->layout());
    layout->addWidget(info);
    layout->addStretch();
    return page;
}

// The order of these five texts fixes the indexes read below. Only the project file name is kept
// as raw bytes.
std::optional<NewProjectEntries> NewProjectWizard::entries() {
    const auto texts =
        storedTexts({{QStringLiteral("タイトル"), m_titleBox->text()},
                     {QStringLiteral("プロジェクトファイル名"), m_projectEdit->text()},
                     {QStringLiteral("作者及び著作権者情報"), m_copyEdit->text()},
                     {QStringLiteral("Webサイト"), m_webEdit->text()},
                     {QStringLiteral("利用テーマ"), m_labelTheme->text()}});
    if (!texts) {
        return std::nullopt;
    }
    return NewProjectEntries{(*texts)[0], (*texts)[1].bytes(), (*texts)[2], (*texts)[3],
                             (*texts)[4]};
}

void NewProjectWizard::warn(const std::string& message) {
    prompts().showMessage(QString::fromStdString(message));
}

// Entries are gathered and converted on every page. A field with no Shift_JIS form therefore
// blocks moving on from any page, after its message has been shown.
void NewProjectWizard::next() {
    const auto gathered = entries();
    if (!gathered) {
        return;
    }
    switch (m_pages->currentIndex()) {
        case kProjectPage:
            if (const auto problem = checkProjectPage(m_programFolder, *gathered)) {
                warn(*problem);
                return;
            }
            m_backButton->setEnabled(true);
            m_pages->setCurrentIndex(kThemePage);
            return;
        case kThemePage:
            if (const auto problem = checkThemePage(*gathered)) {
                warn(*problem);
                return;
            }
            // Copied at this step, so edits made after going back show only once next reaches the
            // end page again.
            m_labelTitle->setText(m_titleBox->text());
            m_labelProject->setText(m_projectEdit->text());
            m_labelCopy->setText(m_copyEdit->text());
            m_labelWeb->setText(m_webEdit->text());
            m_nextButton->setText(QStringLiteral("完了(&N)"));
            m_nextButton->setAccessibleName(QStringLiteral("完了"));
            m_pages->setCurrentIndex(kEndPage);
            return;
        // Only a FileError is caught. The wizard stays open with the message, and m_projectFile
        // stays unset, so projectFile is not valid.
        default:
            try {
                m_projectFile = createProject(m_programFolder, *gathered);
            } catch (const text::FileError& error) {
                warn(error.what());
                return;
            }
            accept();
    }
}

void NewProjectWizard::back() {
    // Leaving the theme page lands on the first page, where there is nothing to go back to.
    if (m_pages->currentIndex() == kThemePage) {
        m_backButton->setEnabled(false);
    }
    m_nextButton->setText(QStringLiteral("次へ(&N)"));
    m_nextButton->setAccessibleName(QStringLiteral("次へ"));
    // max keeps the index at 0 when already on the first page.
    m_pages->setCurrentIndex(std::max(0, m_pages->currentIndex() - 1));
}

void NewProjectWizard::preview() {
    // Cleared first so that a failed or empty selection shows no stale warning.
    m_crossLabel->clear();
    const int row = m_themes.list->currentRow();
    // currentRow is -1 when the list is empty or has no selection.
    if (row < 0) {
        return;
    }
    const InstalledTheme& theme = m_themes.themes.at(static_cast<std::size_t>(row));
    // Set before the conversion below, so entries() sees the selected theme even when the preview
    // cannot be built.
    m_labelTheme->setText(fromSjis(theme.name));
    const auto texts = storedTexts({{QStringLiteral("タイトル"), m_titleBox->text()},
                                    {QStringLiteral("作者及び著作権者情報"), m_copyEdit->text()}});
    if (!texts) {
        return;
    }
    try {
        // A fresh TemplateValues each time reads the open project's settings as they are now.
        const TemplateValues values(m_openProject, systemLongDate());
        // The base is the theme folder's parent, so a picture address such as "name/back.gif"
        // reaches the theme's own files.
        showPage(*m_preview.view,
                 m_scratch.write(wizardPreviewPage(theme.folder, (*texts)[0], (*texts)[1], values),
                                 theme.folder.parent_path()));
    } catch (const text::FileError& error) {
        warn(error.what());
    }
    // Runs after the try, so the warning shows even when the preview failed.
    m_crossLabel->setText(QString::fromStdString(crossPlatformWarning(theme)));
}

}  // namespace corvinel::pages::ui
