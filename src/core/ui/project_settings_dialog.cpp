/*
 * Builds two dialogs for a project's settings. ProjectSettingsDialog copies the values of its
 * ProjectSettingsForm into fields on three tabs, and on OK writes every field back into that form.
 * Its window size tab can open WindowSizeDialog, a resizable window shaped like the help window.
 * When that window is accepted, its outer position, its size and its splitter position become the
 * five numbers on the tab. Folder picking goes through the PathChooser given to the constructor.
 */
#include "core/ui/project_settings_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "core/ui/image_index_box.h"
#include "text/sjis.h"
#include "text/ui/qt_text.h"

namespace corvinel::core::ui {

namespace {

using text::ui::fromSjis;

constexpr int kNumberLimit = 100000;

QSpinBox* numberField(const char* name, int value, QWidget* parent) {
    auto* field = named(new QSpinBox(parent), name);
    // QSpinBox clamps to this range, so a stored value below 0 or above 100000 shows as the
    // nearest limit. On OK it is saved back as that limit.
    field->setRange(0, kNumberLimit);
    field->setValue(value);
    return field;
}

QLineEdit* textField(const char* name, const text::SjisText& value, QWidget* parent) {
    auto* field = named(new QLineEdit(fromSjis(value), parent), name);
    field->setMinimumWidth(260);
    return field;
}

// A button that Enter in a field does not press.
QPushButton* button(const char* name, const QString& caption, QWidget* parent) {
    QPushButton* made = captionButton(name, caption, parent);
    made->setAutoDefault(false);
    return made;
}

// A group holding labelled fields, one row each.
QGroupBox* groupOf(const QString& title, std::initializer_list<std::pair<QString, QWidget*>> rows,
                   QWidget* parent) {
    auto* group = new QGroupBox(title, parent);
    auto* layout = new QFormLayout(group);
    for (const auto& [caption, field] : rows) {
        field->setParent(group);
        layout->addRow(labelFor(*field, caption, group), field);
    }
    return group;
}

// The fields of a page's groups start at one edge: every field label gets the widest one's width.
void alignFieldLabels(QWidget& page) {
    // findChildren searches the whole page, so the labels of every group are measured together.
    // Labels without a buddy are left out of both the measuring and the widening. Labels 80 and
    // 120 pixels wide both get a minimum width of 120.
    const QList<QLabel*> labels = page.findChildren<QLabel*>();
    int widest = 0;
    for (const QLabel* label : labels) {
        widest = std::max(widest, label->buddy() != nullptr ? label->sizeHint().width() : 0);
    }
    for (QLabel* label : labels) {
        if (label->buddy() != nullptr) {
            label->setMinimumWidth(widest);
        }
    }
}

}  // namespace

WindowSizeDialog::WindowSizeDialog(const Shape& shape, QWidget* parent)
    : QDialog(parent), m_requested(shape) {
    setObjectName(QStringLiteral("TSetWSizeForm"));
    setWindowTitle(QStringLiteral("HTMLHelp"));
    setSizeGripEnabled(true);

    // OK accepts. Closing the window any other way rejects, which is the cancel that the note text
    // describes.
    auto* ok = button("SpTBXButton1", QStringLiteral("OK(&O)"), this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    m_navSize = named(new QTabWidget(this), "NavSize");
    m_navSize->setAccessibleName(QStringLiteral("目次"));
    auto* note = new QLabel(QStringLiteral(
        "このウインドウの位置と大きさがそのまま出力されるHTMLHelpの幅になります。"
        "終了時はOKボタンを押して閉じてください。キャンセルするときはそのまま閉じてください。"));
    note->setWordWrap(true);
    note->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    note->setAutoFillBackground(true);
    note->setStyleSheet(QStringLiteral("background: white; color: black; padding: 4px;"));
    m_navSize->addTab(note, QStringLiteral("目次"));
    // A zero minimum on the tab widget lets the splitter drag the navigation pane narrow.
    // Non-collapsible children keep either side from vanishing.
    m_navSize->setMinimumWidth(0);

    auto* topic = new QLabel(QStringLiteral("中央のスプリッタでナビペインの幅を調節できます"));
    topic->setAlignment(Qt::AlignCenter);
    topic->setWordWrap(true);
    topic->setStyleSheet(QStringLiteral("background: white; color: black;"));

    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter->setAccessibleName(QStringLiteral("ナビゲーションペインの幅"));
    m_splitter->setStyleSheet(QStringLiteral("QSplitter::handle { background: red; }"));
    m_splitter->setHandleWidth(5);
    m_splitter->setChildrenCollapsible(false);
    m_splitter->addWidget(m_navSize);
    m_splitter->addWidget(topic);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ok);
    layout->addWidget(m_splitter, 1);

    // These first values are applied before any frame exists. showEvent applies them again once
    // the frame is known.
    move(shape.x, shape.y);
    resize(shape.width, shape.height);
    setNavWidth(shape.navWidth);
}

void WindowSizeDialog::setNavWidth(int width) {
    // The splitter scales sizes that do not add up to its own: keep its total.
    const QList<int> sizes = m_splitter->sizes();
    // Sizes of {300, 500} with a width of 200 keep the total of 800 and become {200, 600}. Before
    // layout, when sizes are empty, a width of 250 gives a total of 251 and sizes of {250, 1}.
    const int total = std::max(sizes.value(0) + sizes.value(1), width + 1);
    m_splitter->setSizes({width, total - width});
}

void WindowSizeDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The numbers are the outer size, frame included: only a shown window knows its frame.
    const QSize frame = frameGeometry().size() - size();
    resize(m_requested.width - frame.width(), m_requested.height - frame.height());
    move(m_requested.x, m_requested.y);
    setNavWidth(m_requested.navWidth);
}

WindowSizeDialog::Shape WindowSizeDialog::shape() const {
    const QRect outer = frameGeometry();
    // This reports the outer frame, the same measure that showEvent subtracts the frame from, so a
    // shape read here and fed back reproduces the window. The field order matches the Shape built
    // in shapeWindowByEye.
    return {m_splitter->sizes().value(0), outer.x(), outer.y(), outer.width(), outer.height()};
}

ProjectSettingsDialog::ProjectSettingsDialog(ProjectSettingsForm form, PathChooser chooser,
                                             QWidget* parent)
    : DialogWithHelp(parent), m_form(std::move(form)), m_chooser(std::move(chooser)) {
    setObjectName(QStringLiteral("TProjectSetForm"));
    setWindowTitle(QStringLiteral("プロジェクトの設定"));

    m_tabs = named(new QTabWidget(this), "PageControl");
    m_tabs->setAccessibleName(QStringLiteral("プロジェクトの設定"));
    m_tabs->addTab(basicTab(), QStringLiteral("基本情報"));
    m_tabs->addTab(windowSizeTab(), QStringLiteral("ウインドウサイズ"));
    m_tabs->addTab(otherTab(), QStringLiteral("その他機能"));
    m_tabs->setCurrentIndex(0);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    // The lambda picks an entry of kProjectSettingsTabHelp by the current tab's position, so that
    // table must follow the order of the three addTab calls above.
    layout->addLayout(okCancelHelpRow([this] {
        return kProjectSettingsTabHelp.at(static_cast<std::size_t>(m_tabs->currentIndex()));
    }));
    // SetFixedSize pins the dialog to its layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QWidget* ProjectSettingsDialog::basicTab() {
    const ProjectSettings& s = m_form.values;
    auto* page = new QWidget;
    m_titleEdit = textField("TitleEdit", s.Title, page);
    m_copyrightEdit = textField("CopyRightEdit", s.Copyright, page);
    m_webEdit = textField("WebEdit", s.Web, page);
    m_defaultPage = named(new QComboBox(page), "DefaultPage");
    for (const DefaultPageEntry& entry : m_form.defaultPages) {
        m_defaultPage->addItem(fromSjis(entry.name));
    }
    // A form without a default page index shows no selection (-1). accept then leaves
    // defaultPageIndex unchanged.
    m_defaultPage->setCurrentIndex(
        m_form.defaultPageIndex ? static_cast<int>(*m_form.defaultPageIndex) : -1);
    m_headStartImg = named(new ImageIndexBox(page), "HeadStartImg");
    m_headStartImg->setCurrentIndex(s.StartImageHead);
    m_topicStartImg = named(new ImageIndexBox(page), "TopicStartImg");
    m_topicStartImg->setCurrentIndex(s.StartImageTopic);
    m_helpType = named(new QComboBox(page), "HelpType");
    // The item order must match core::HelpFormat's values. s.HelpType is used as the index here,
    // and accept casts the chosen index straight back to that type.
    m_helpType->addItems({QStringLiteral("MS HTMLHelp 1.x"), QStringLiteral("JavaHelp Format"),
                          QStringLiteral("MS HTMLHelp 2.x"), QStringLiteral("TZuJSHelp")});
    m_helpType->setCurrentIndex(s.HelpType);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(
        groupOf(QStringLiteral("基本情報"), {{QStringLiteral("タイトル："), m_titleEdit}}, page));
    layout->addWidget(groupOf(QStringLiteral("作者情報"),
                              {{QStringLiteral("著作権情報："), m_copyrightEdit},
                               {QStringLiteral("作者Webサイト："), m_webEdit}},
                              page));
    layout->addWidget(groupOf(QStringLiteral("デフォルトページ"),
                              {{QStringLiteral("デフォルトページ："), m_defaultPage}}, page));
    layout->addWidget(groupOf(QStringLiteral("アイテム作成時の初期イメージインデックス"),
                              {{QStringLiteral("ヘッダアイテム："), m_headStartImg},
                               {QStringLiteral("トピックアイテム："), m_topicStartImg}},
                              page));
    layout->addWidget(groupOf(QStringLiteral("出力フォーマット"),
                              {{QStringLiteral("出力形式："), m_helpType}}, page));
    // This runs after all groups exist, because it measures every buddied label on the page at
    // once.
    alignFieldLabels(*page);
    return page;
}

QWidget* ProjectSettingsDialog::windowSizeTab() {
    const ProjectSettings& s = m_form.values;
    auto* page = new QWidget;
    m_paneWidthBox = numberField("PainWidth", s.NavWidth, page);
    m_xPos = numberField("XPos", s.X, page);
    m_yPos = numberField("YPos", s.Y, page);
    m_helpWidth = numberField("HelpWidth", s.Width, page);
    m_helpHeight = numberField("HelpHeight", s.Height, page);
    QGroupBox* group = groupOf(QStringLiteral("ウインドウサイズ"),
                               {{QStringLiteral("ナビゲーションペインの幅"), m_paneWidthBox},
                                {QStringLiteral("X位置"), m_xPos},
                                {QStringLiteral("Y位置"), m_yPos},
                                {QStringLiteral("幅"), m_helpWidth},
                                {QStringLiteral("高さ"), m_helpHeight}},
                               page);
    auto* byEye = button("SpTBXButton5", QStringLiteral("視覚的に指定する"), group);
    connect(byEye, &QPushButton::clicked, this, &ProjectSettingsDialog::shapeWindowByEye);
    // groupOf always gives its group a QFormLayout, which is what makes this cast hold. The button
    // takes a full row under the five fields.
    static_cast<QFormLayout*>(group->layout())->addRow(byEye);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(group);
    layout->addStretch();
    return page;
}

QWidget* ProjectSettingsDialog::otherTab() {
    const ProjectSettings& s = m_form.values;
    auto* page = new QWidget;
    m_deployFolderEdit = textField("DepEdit", s.deploy, page);
    auto* folderButton = button("SpTBXButton4", QStringLiteral("参照..."), page);
    folderButton->setAccessibleName(QStringLiteral("配置先の指定"));
    connect(folderButton, &QPushButton::clicked, this, &ProjectSettingsDialog::chooseDeployFolder);
    m_defNameEdit = textField("DefNameEdit", s.deployname, page);

    auto* deploy = new QGroupBox(QStringLiteral("配置"), page);
    auto* deployLayout = new QVBoxLayout(deploy);
    deployLayout->addWidget(
        labelFor(*m_deployFolderEdit, QStringLiteral("配置先ディレクトリ："), deploy));
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(m_deployFolderEdit, 1);
    folderRow->addWidget(folderButton);
    deployLayout->addLayout(folderRow);
    deployLayout->addWidget(labelFor(
        *m_defNameEdit, QStringLiteral("配置ファイル名（空白でプロジェクト名）："), deploy));
    deployLayout->addWidget(m_defNameEdit);

    auto* options = new QGroupBox(QStringLiteral("オプション"), page);
    m_genTitleNameCheck =
        named(new QCheckBox(
                  QStringLiteral("トピックアイテム生成時のファイル名を時刻でなくタイトルから作る"),
                  options),
              "GenTitleNameCheck");
    m_genTitleNameCheck->setChecked(s.GenNameTitle);
    m_webHelpSearchCheck =
        named(new QCheckBox(QStringLiteral("Webヘルプに全文検索を付ける"), options),
              "WebHelpSearchCheck");
    m_webHelpSearchCheck->setAccessibleName(m_webHelpSearchCheck->text());
    m_webHelpSearchCheck->setChecked(s.WebHelpSearch);
    auto* optionsLayout = new QVBoxLayout(options);
    optionsLayout->addWidget(m_genTitleNameCheck);
    optionsLayout->addWidget(m_webHelpSearchCheck);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(deploy);
    layout->addWidget(options);
    layout->addStretch();
    return page;
}

void ProjectSettingsDialog::chooseDeployFolder() {
    // On a cancel the field keeps its text. Otherwise the chosen folder replaces it as shown, and
    // it is converted only on OK.
    if (const auto folder = m_chooser.folder(this, QStringLiteral("配置先の指定"), QString())) {
        m_deployFolderEdit->setText(*folder);
    }
}

void ProjectSettingsDialog::shapeWindowByEye() {
    // The window opens with the spin boxes' current values, not the stored ones, so edits made on
    // this tab carry over.
    WindowSizeDialog sizer({m_paneWidthBox->value(), m_xPos->value(), m_yPos->value(),
                            m_helpWidth->value(), m_helpHeight->value()},
                           this);
    // sizer lives on this method's stack, so the pointer the signal carries is valid only until
    // this method returns.
    emit windowSizeDialogOpened(&sizer);
    // Anything but OK, including closing the window, changes no field.
    if (sizer.exec() != QDialog::Accepted) {
        return;
    }
    const WindowSizeDialog::Shape shape = sizer.shape();
    // The spin boxes clamp what the window reports, so a window dragged to x = -8 comes back as 0.
    m_paneWidthBox->setValue(shape.navWidth);
    m_xPos->setValue(shape.x);
    m_yPos->setValue(shape.y);
    m_helpWidth->setValue(shape.width);
    m_helpHeight->setValue(shape.height);
}

void ProjectSettingsDialog::accept() {
    // When storedTexts yields nothing, accept returns before touching the form and the dialog
    // stays open. Otherwise its results follow the order of this list, which the indexes below
    // rely on.
    const auto texts = storedTexts({{QStringLiteral("タイトル"), m_titleEdit->text()},
                                    {QStringLiteral("著作権情報"), m_copyrightEdit->text()},
                                    {QStringLiteral("作者Webサイト"), m_webEdit->text()},
                                    {QStringLiteral("配置ファイル名"), m_defNameEdit->text()}});
    if (!texts) {
        return;
    }
    ProjectSettings& s = m_form.values;
    // -1 means no page is chosen, so the earlier index is kept.
    if (m_defaultPage->currentIndex() >= 0) {
        m_form.defaultPageIndex = static_cast<std::size_t>(m_defaultPage->currentIndex());
    }
    s.StartImageTopic = m_topicStartImg->currentIndex();
    s.StartImageHead = m_headStartImg->currentIndex();
    s.Title = (*texts)[0];
    s.Copyright = (*texts)[1];
    s.Web = (*texts)[2];
    s.deployname = (*texts)[3];
    s.HelpType = static_cast<core::HelpFormat>(m_helpType->currentIndex());
    // The deploy folder is converted here on its own, outside storedTexts, so its content never
    // keeps the dialog open.
    s.deploy = text::SjisText(text::utf8ToSjisOrKeep(m_deployFolderEdit->text().toStdString()));
    s.GenNameTitle = m_genTitleNameCheck->isChecked();
    s.WebHelpSearch = m_webHelpSearchCheck->isChecked();
    s.NavWidth = m_paneWidthBox->value();
    s.X = m_xPos->value();
    s.Y = m_yPos->value();
    s.Width = m_helpWidth->value();
    s.Height = m_helpHeight->value();
    // This is only reached after every field has been written into m_form, so an accepted dialog
    // always carries the edited values.
    QDialog::accept();
}

}  // namespace corvinel::core::ui
