/*
 * Builds the dialogs that make link, image, font and table tags, plus the pieces the link and
 * image dialogs share. TargetField holds the target text and its browse button. CaptureList lists
 * the project's capture folder, writes "Capture/<name>" into that field on a click and accepts the
 * dialog on a double-click. ImagePreviewWindow shows a picked capture in a browser window that
 * belongs to the main window. LinkDialog adds a topic tree and an anchor list that write into the
 * same field, and after the dialog closes the callers read the fields back through target(),
 * choice() or fields().
 */
#include "editor/ui/tag_dialogs.h"

#include <QColorDialog>
#include <QComboBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QTreeView>
#include <QUrl>
#include <QVBoxLayout>

#include "core/ui/content_tree_model.h"
#include "core/ui/tree_pictures.h"
#include "editor/ui/web_browser.h"
#include "text/file_error.h"
#include "text/folder_listing.h"
#include "text/ui/qt_text.h"

namespace corvinel::editor::ui {

namespace {

using core::ui::captionButton;
using core::ui::labelFor;
using core::ui::named;
using text::ui::fromPath;
using text::ui::fromSjis;
using text::ui::toPath;

// The folder under the project folder that CaptureList lists; targetOf writes the same name into
// targets by itself, so the two must change together.
constexpr const char* kCaptureFolder = "Capture";

QGroupBox* group(const QString& title, QWidget* parent) {
    return new QGroupBox(title, parent);
}

// A list box read out by the title of the group it stands in.
QListWidget* groupList(const char* name, const QString& title, QWidget* parent) {
    auto* list = named(new QListWidget(parent), name);
    list->setAccessibleName(title);
    return list;
}

}  // namespace

// Qt::Window makes this a top-level window even though it has a parent, and WA_DeleteOnClose
// destroys it on close, which is why CaptureList keeps it only through a QPointer.
ImagePreviewWindow::ImagePreviewWindow(QWidget* mainWindow)
    : QWidget(mainWindow, Qt::Window | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("TImageViewForm"));
    setWindowTitle(QStringLiteral("プレビュー"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(870, 640);
    m_browser = named(new WebBrowser(this), "ZuWebBrowser1");
    m_browser->setAccessibleName(QStringLiteral("プレビュー"));
    m_browser->setCustomPopupNone(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_browser);
}

// The local path becomes a file URL, and each call replaces the picture shown before.
void ImagePreviewWindow::showFile(const std::filesystem::path& file) {
    m_browser->navigate(QUrl::fromLocalFile(fromPath(file)));
}

// The list is filled once, here; files added to the folder later appear only in a dialog made
// after that.
CaptureList::CaptureList(const std::filesystem::path& projectFolder, QWidget& dialog)
    : QWidget(&dialog), m_captureFolder(projectFolder / kCaptureFolder), m_dialog(dialog) {
    auto* box = group(QStringLiteral("キャプチャ画像フォルダ"), this);
    m_list = groupList("ListBox1", box->title(), box);
    for (const text::FolderEntry& entry : captureFiles()) {
        m_list->addItem(fromPath(entry.name));
    }
    auto* previewButton = captionButton("PreviewButton", QStringLiteral("プレビュー"), box);
    previewButton->setAutoDefault(false);
    auto* row = new QHBoxLayout(box);
    row->addWidget(m_list);
    row->addWidget(previewButton, 0, Qt::AlignTop);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(box);

    // An open, visible preview follows each click, but a click never opens one; the target field
    // is filled either way.
    connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        if (m_preview && m_preview->isVisible()) {
            m_preview->showFile(fileOf(item->text()));
        }
        emit fileClicked(targetOf(item->text()));
    });
    connect(m_list, &QListWidget::itemDoubleClicked, this, &CaptureList::fileDoubleClicked);
    connect(previewButton, &QPushButton::clicked, this, &CaptureList::preview);
}

// Entries that are folders are dropped, so only files are offered; a FileError from listing gives
// the same empty list as an empty folder.
std::vector<text::FolderEntry> CaptureList::captureFiles() const {
    try {
        auto entries = text::listFolderIfExists(m_captureFolder);
        std::erase_if(entries, [](const text::FolderEntry& entry) { return entry.isFolder; });
        return entries;
    } catch (const text::FileError&) {
        return {};  // an unreadable folder offers no pictures, as an empty one
    }
}

// Backslashes anywhere in the result become slashes, for example "a\b.png" gives
// "Capture/a/b.png".
QString CaptureList::targetOf(const QString& name) {
    QString target = QStringLiteral("Capture/") + name;
    return target.replace(QLatin1Char('\\'), QLatin1Char('/'));
}

// With nothing selected, nothing happens. The window is made once and reused; once it has been
// closed, the QPointer reads null and a new window is made.
void CaptureList::preview() {
    const QListWidgetItem* item = m_list->currentItem();
    if (item == nullptr) {
        return;
    }
    if (!m_preview) {
        // Parented to the top-level window of the dialog's parent, so it outlives the dialog; a
        // dialog without a parent gives a window without one.
        m_preview = new ImagePreviewWindow(
            m_dialog.parentWidget() != nullptr ? m_dialog.parentWidget()->window() : nullptr);
    }
    m_preview->showFile(fileOf(item->text()));
    m_preview->show();
    m_preview->raise();
}

// The list item's text is the file's name inside the capture folder.
std::filesystem::path CaptureList::fileOf(const QString& name) const {
    return m_captureFolder / toPath(name);
}

TargetField::TargetField(const std::filesystem::path& projectFolder, core::ui::PathChooser chooser,
                         QString fileFilter, core::ui::DialogWithHelp& dialog)
    : QWidget(&dialog),
      m_projectFolder(projectFolder),
      m_chooser(std::move(chooser)),
      m_fileFilter(std::move(fileFilter)),
      m_dialog(dialog) {
    auto* box = group(QStringLiteral("リンク先"), this);
    m_edit = named(new QLineEdit(box), "LinkEdit");
    m_edit->setAccessibleName(box->title());
    m_edit->setMinimumWidth(360);
    auto* browse = named(new QToolButton(box), "BrowseButton");
    browse->setIcon(QIcon::fromTheme(QStringLiteral("document-open")));
    browse->setText(QStringLiteral("参照"));
    browse->setAccessibleName(QStringLiteral("参照"));
    browse->setToolTip(QStringLiteral("参照"));
    auto* row = new QHBoxLayout(box);
    row->addWidget(m_edit);
    row->addWidget(browse);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(box);
    connect(browse, &QToolButton::clicked, this, &TargetField::browse);
}

// A cancelled choice leaves the field as it was. projectLinkTarget gives a target only for a file
// inside the project folder; for any other file a warning is shown and the field keeps its text.
void TargetField::browse() {
    const auto chosen =
        m_chooser.file(&m_dialog, QString(), m_fileFilter, false, fromPath(m_projectFolder));
    if (!chosen) {
        return;
    }
    if (const auto target = projectLinkTarget(m_projectFolder, toPath(*chosen))) {
        m_edit->setText(fromPath(*target));
    } else {
        m_dialog.prompts().showWarning(
            QStringLiteral("プロジェクトフォルダの外にあるファイルはリンク先にできません: %1")
                .arg(*chosen));
    }
}

LinkDialog::LinkDialog(core::ContentTree& tree, const std::filesystem::path& projectFolder,
                       core::ui::PathChooser chooser, QWidget* parent)
    : DialogWithHelp(parent) {
    setObjectName(QStringLiteral("TLinkForm"));
    setWindowTitle(QStringLiteral("リンク作成"));
    m_target = new TargetField(projectFolder, std::move(chooser),
                               QStringLiteral("すべてのファイル(*)"), *this);

    auto* topics = group(QStringLiteral("トピック一覧"), this);
    // The model belongs to the dialog; the tree view only shows it.
    m_model = new core::ui::ContentTreeModel(tree, this);
    m_model->setPictures(core::ui::treePicture);
    m_tree = named(new QTreeView(topics), "TreeView1");
    m_tree->setAccessibleName(topics->title());
    m_tree->setModel(m_model);
    m_tree->setHeaderHidden(true);
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tree->setDragEnabled(false);
    m_tree->setMinimumSize(300, 260);
    (new QVBoxLayout(topics))->addWidget(m_tree);

    auto* captures = new CaptureList(projectFolder, *this);
    auto* anchorsBox = group(QStringLiteral("アンカー一覧"), this);
    m_anchors = groupList("ListBox2", anchorsBox->title(), anchorsBox);
    (new QVBoxLayout(anchorsBox))->addWidget(m_anchors);

    auto* lists = new QVBoxLayout;
    lists->addWidget(captures);
    lists->addWidget(anchorsBox);
    auto* middle = new QHBoxLayout;
    middle->addWidget(topics, 1);
    middle->addLayout(lists, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_target);
    layout->addLayout(middle);
    layout->addLayout(okCancelHelpRow([] { return core::kLinkDialogHelp; }));

    // Both click and activation fill the target, so choosing a node with the keyboard works as a
    // click does.
    connect(m_tree, &QTreeView::clicked, this, &LinkDialog::nodeClicked);
    connect(m_tree, &QTreeView::activated, this, &LinkDialog::nodeClicked);
    connect(m_tree, &QTreeView::doubleClicked, this, &LinkDialog::nodeDoubleClicked);
    // A capture click overwrites whatever the tree, the browse button or an anchor put there
    // before.
    connect(captures, &CaptureList::fileClicked, &m_target->edit(), &QLineEdit::setText);
    connect(captures, &CaptureList::fileDoubleClicked, this, &QDialog::accept);
    // The scroll callback runs only when setAnchors gave one; the field always gets "#" followed
    // by the anchor's name.
    connect(m_anchors, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        if (m_scrollTo) {
            m_scrollTo(item->text());
        }
        m_target->edit().setText(QLatin1Char('#') + item->text());
    });
}

// The view is detached from the model before Qt deletes the dialog's children, so the view does
// not use the model while it is torn down.
LinkDialog::~LinkDialog() {
    m_tree->setModel(nullptr);
}

// The list is replaced, not extended; an empty scrollTo is allowed, and a double-click then only
// fills the field.
void LinkDialog::setAnchors(const QStringList& names,
                            std::function<void(const QString&)> scrollTo) {
    m_anchors->clear();
    m_anchors->addItems(names);
    m_scrollTo = std::move(scrollTo);
}

void LinkDialog::preselect(const QString& text) {
    preselectBelow(QModelIndex(), text);
}

// Depth-first and pre-order: each node is compared before its children, and the first exact match
// of the display text stops the walk. With A(B, C) and D, looking for "C" checks A, B and then C.
// The match also fills the target, as a click would.
bool LinkDialog::preselectBelow(const QModelIndex& parent, const QString& text) {
    for (int row = 0; row < m_model->rowCount(parent); ++row) {
        const QModelIndex index = m_model->index(row, 0, parent);
        if (index.data().toString() == text) {
            m_tree->setCurrentIndex(index);
            m_tree->expandRecursively(index);
            nodeClicked(index);
            return true;
        }
        if (preselectBelow(index, text)) {
            return true;
        }
    }
    return false;
}

QString LinkDialog::target() const {
    return m_target->edit().text();
}

// Only nodes whose item is listed give a target, taken from the item's Shift JIS file name; other
// nodes leave the field unchanged.
void LinkDialog::nodeClicked(const QModelIndex& index) {
    const core::TreeNode* node = m_model->nodeAt(index);
    if (node != nullptr && node->item().isListed()) {
        m_target->edit().setText(fromSjis(pageLinkTarget(node->item().FileName)));
    }
}

// Only topics accept the dialog, and the click that comes before a double-click has already filled
// the field.
void LinkDialog::nodeDoubleClicked(const QModelIndex& index) {
    const core::TreeNode* node = m_model->nodeAt(index);
    if (node != nullptr && node->item().isTopic()) {
        accept();
    }
}

ImageDialog::ImageDialog(const std::filesystem::path& projectFolder, core::ui::PathChooser chooser,
                         QWidget* parent)
    : DialogWithHelp(parent) {
    setObjectName(QStringLiteral("TImageAddForm"));
    setWindowTitle(QStringLiteral("画像の挿入"));
    m_target = new TargetField(projectFolder, std::move(chooser),
                               QStringLiteral("画像ファイル (*.bmp *.jpg *.jpeg *.png *.gif);;"
                                              "すべてのファイル (*)"),
                               *this);
    auto* captures = new CaptureList(projectFolder, *this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_target);
    layout->addWidget(captures);
    layout->addLayout(okCancelHelpRow([] { return core::kImageDialogHelp; }));
    connect(captures, &CaptureList::fileClicked, &m_target->edit(), &QLineEdit::setText);
    connect(captures, &CaptureList::fileDoubleClicked, this, &QDialog::accept);
}

QString ImageDialog::target() const {
    return m_target->edit().text();
}

// The face can be typed freely; the list of installed families is only a quicker way to fill it.
FontDialog::FontDialog(QWidget* parent) : DialogWithHelp(parent) {
    setObjectName(QStringLiteral("TFontForm"));
    setWindowTitle(QStringLiteral("フォントの設定"));
    auto* faceBox = group(QStringLiteral("フォント名"), this);
    m_face = named(new QLineEdit(faceBox), "FontEdit");
    m_face->setAccessibleName(faceBox->title());
    m_families = groupList("ListBox1", QStringLiteral("フォント一覧"), faceBox);
    m_families->addItems(QFontDatabase::families());
    auto* faceLayout = new QVBoxLayout(faceBox);
    faceLayout->addWidget(m_face);
    faceLayout->addWidget(m_families);
    connect(m_families, &QListWidget::itemClicked, this,
            [this](const QListWidgetItem* item) { m_face->setText(item->text()); });

    auto* options = group(QStringLiteral("オプション"), this);
    auto* form = new QFormLayout(options);
    m_size = named(new QComboBox(options), "SizeBox");
    // The empty first item lets the size be left out; the other items are 1 to 7.
    m_size->addItems({QString(), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                      QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6"),
                      QStringLiteral("7")});
    form->addRow(labelFor(*m_size, QStringLiteral("サイズ："), options), m_size);
    // colorRow adds its row through the group's layout, so it can run only after the QFormLayout
    // above has been set on options.
    m_color = colorRow("ColorBoxx", QStringLiteral("色："), options);
    m_backColor = colorRow("BKColorBox", QStringLiteral("背景色："), options);

    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    row->addWidget(faceBox, 1);
    row->addWidget(options);
    layout->addLayout(row);
    layout->addLayout(okCancelHelpRow([] { return core::kFontDialogHelp; }));
}

// The static_cast assumes group's layout is a QFormLayout; the constructor sets one before calling
// this.
QLineEdit* FontDialog::colorRow(const char* name, const QString& label, QWidget* group) {
    auto* field = named(new QLineEdit(group), name);
    auto* pick = new QToolButton(group);
    pick->setText(QStringLiteral("…"));
    // The accessible name is the label without its mnemonic and without its last character, the
    // full-width colon, plus "を選ぶ"; for example "色：" gives "色を選ぶ".
    pick->setAccessibleName(core::ui::withoutMnemonic(label).chopped(1) + QStringLiteral("を選ぶ"));
    auto* row = new QHBoxLayout;
    row->addWidget(field);
    row->addWidget(pick);
    static_cast<QFormLayout*>(group->layout())->addRow(labelFor(*field, label, group), row);
    connect(pick, &QToolButton::clicked, this, [this, field] {
        // The picker always opens at white, not at the colour in the field; cancelling returns an
        // invalid colour and the field stays as it was.
        const QColor color = QColorDialog::getColor(Qt::white, this);
        if (color.isValid()) {
            field->setText(
                QString::fromStdString(colorHex(color.red(), color.green(), color.blue())));
        }
    });
    return field;
}

void FontDialog::setValues(const QString& face, const QString& size, const QString& color,
                           const QString& backColor) {
    m_face->setText(face);
    // findText gives -1 for a size that no item has, and index -1 selects no item; an empty size
    // matches the empty first item.
    m_size->setCurrentIndex(m_size->findText(size));
    m_color->setText(color);
    m_backColor->setText(backColor);
}

// The fields are returned as typed, without checks; toStdString gives UTF-8.
FontChoice FontDialog::choice() const {
    return {m_face->text().toStdString(), m_size->currentText().toStdString(),
            m_color->text().toStdString(), m_backColor->text().toStdString()};
}

TableDialog::TableDialog(QWidget* parent) : DialogWithHelp(parent) {
    setObjectName(QStringLiteral("TTableInsertForm"));
    setWindowTitle(QStringLiteral("テーブルの挿入"));
    auto* box = group(QStringLiteral("編集項目"), this);
    auto* form = new QFormLayout(box);
    // A default-made TableFields supplies the starting text of the four fields.
    const TableFields initial;
    // The lambda holds box and form by reference, which is sound because it is used only inside
    // this constructor.
    const auto field = [&](const char* name, const QString& label, const std::string& value) {
        auto* edit = named(new QLineEdit(QString::fromStdString(value), box), name);
        form->addRow(labelFor(*edit, label, box), edit);
        return edit;
    };
    m_rows = field("RowEd", QStringLiteral("行："), initial.rows);
    m_columns = field("ColEd", QStringLiteral("列："), initial.columns);
    m_border = field("BorderEd", QStringLiteral("ボーダー："), initial.border);
    m_width = field("WidthEd", QStringLiteral("幅："), initial.width);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(box);
    layout->addLayout(okCancelHelpRow([] { return core::kTableDialogHelp; }));
    // The dialog keeps the size its layout asks for, so it cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// The text is returned as typed and is not checked here; the panes that read it must handle any
// non-numeric value.
TableFields TableDialog::fields() const {
    return {m_rows->text().toStdString(), m_columns->text().toStdString(),
            m_border->text().toStdString(), m_width->text().toStdString()};
}

}  // namespace corvinel::editor::ui
