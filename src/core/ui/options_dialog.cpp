/*
 * Builds the options dialog: six tabs whose widgets start from the values of the dialog's own
 * OptionsForm. Key shortcuts and gestures are written into that form as soon as they are recorded
 * or edited. The other fields are copied back only by takeFields when OK is pressed. accept then
 * saves the form to the setting file; when saving throws a FileError, it shows the failure and the
 * dialog stays open. The help button asks for the page of the tab shown at that moment.
 */
#include "core/ui/options_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <array>

#include "core/ui/shortcut_edit.h"
#include "text/file_error.h"
#include "text/sjis.h"
#include "text/ui/qt_text.h"

namespace corvinel::core::ui {

namespace {

using text::ui::fromSjis;

// The pattern lets any file name through; pathRow passes executablesOnly as true alongside it.
const QString kExecutables = QStringLiteral("すべての実行ファイル (*)");

QLineEdit* pathField(const char* name, const std::string& value, const QString& accessibleName,
                     const QString& hint = {}) {
    // The field is made without a parent; pathRow later puts it into its row.
    auto* field = named(new QLineEdit(fromSjis(value)), name);
    field->setAccessibleName(accessibleName);
    field->setPlaceholderText(hint);
    field->setMinimumWidth(300);
    return field;
}

QCheckBox* checkBox(const char* name, const QString& caption, bool checked,
                    const QString& hint = {}) {
    // The hint becomes the tool tip; the default empty hint leaves none.
    auto* box = named(new QCheckBox(caption), name);
    box->setChecked(checked);
    box->setToolTip(hint);
    return box;
}

QGroupBox* group(const QString& title, std::initializer_list<QWidget*> widgets) {
    auto* box = new QGroupBox(title);
    auto* layout = new QVBoxLayout(box);
    for (QWidget* widget : widgets) {
        layout->addWidget(widget);
    }
    return box;
}

QWidget* page(std::initializer_list<QWidget*> groups) {
    auto* made = new QWidget;
    auto* layout = new QVBoxLayout(made);
    for (QWidget* widget : groups) {
        layout->addWidget(widget);
    }
    // The trailing stretch keeps the groups at the top of a tab that is taller than its content.
    layout->addStretch();
    return made;
}

QLabel* hintLabel(const QString& text) {
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    return label;
}

QTreeWidget* commandList(const char* name, const QString& accessibleName,
                         const std::vector<CommandSetting>& entries,
                         const OptionsDialog::CommandPicture& picture) {
    auto* list = named(new QTreeWidget, name);
    list->setAccessibleName(accessibleName);
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setHeaderLabels({QStringLiteral("項目"), QStringLiteral("キー")});
    for (const CommandSetting& entry : entries) {
        // The first column shows the entry's key and the second its value, both converted from
        // Shift_JIS; a row's index matches the entry's position in the vector.
        auto* item = new QTreeWidgetItem(list, {fromSjis(entry.key), fromSjis(entry.value)});
        // The picture function is optional; when it is given, each entry's command is dereferenced
        // for it.
        if (picture) {
            item->setIcon(0, picture(*entry.command));
        }
    }
    // The first column sizes to its longest item, and the last section takes the remaining width.
    list->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    list->setMinimumHeight(260);
    return list;
}

int rowOf(const QTreeWidget& list) {
    QTreeWidgetItem* item = list.currentItem();
    // Gives -1 when no row is current; otherwise the row index, which is also the position in the
    // form's hot key or gesture vector.
    return item == nullptr ? -1 : list.indexOfTopLevelItem(item);
}

// The path in the form's bytes: the file system's, or Shift_JIS where it has one.
std::string storedPath(const QLineEdit& field) {
    return text::utf8ToSjisOrKeep(field.text().toStdString());
}

}  // namespace

OptionsDialog::OptionsDialog(OptionsForm form, std::filesystem::path settingFile,
                             PathChooser chooser, const CommandPicture& picture, QWidget* parent)
    : DialogWithHelp(parent),
      m_form(std::move(form)),
      m_settingFile(std::move(settingFile)),
      m_chooser(std::move(chooser)) {
    setObjectName(QStringLiteral("TOptionForm"));
    setWindowTitle(QStringLiteral("オプション"));

    m_tabs = named(new QTabWidget(this), "PageControl");
    m_tabs->setAccessibleName(QStringLiteral("オプション"));
    // Tabs are added in the order of kOptionsTabHelp: the help lambda looks up the current tab's
    // index there, so tab 0 opens entry 0, and a new tab needs its own entry.
    m_tabs->addTab(basicTab(), QStringLiteral("基本オプション"));
    m_tabs->addTab(otherTab(), QStringLiteral("その他設定"));
    m_tabs->addTab(javaHelpTab(), QStringLiteral("JavaHelp"));
    m_tabs->addTab(help2Tab(), QStringLiteral("HTMLHelp2"));
    m_tabs->addTab(shortcutTab(picture), QStringLiteral("キーショートカット"));
    m_tabs->addTab(gestureTab(picture), QStringLiteral("マウスジェスチャー"));
    // The dialog always opens on the basic tab.
    m_tabs->setCurrentIndex(0);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    // Each tab opens its own section (the shortcut and gesture tabs too).
    layout->addLayout(okCancelHelpRow(
        [this] { return kOptionsTabHelp.at(static_cast<std::size_t>(m_tabs->currentIndex())); }));
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QWidget* OptionsDialog::pathRow(QLineEdit* field, const QString& nameFilter, bool executablesOnly,
                                QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    field->setParent(row);
    auto* choose = new QPushButton(QStringLiteral("参照..."), row);
    // The names follow the field's: HTMLHelpEdit gets the button HTMLHelpEditButton, and its
    // accessible name ends in "の参照".
    choose->setObjectName(field->objectName() + QStringLiteral("Button"));
    choose->setAccessibleName(field->accessibleName() + QStringLiteral("の参照"));
    // Not auto-default, so Enter in the field still reaches the dialog's OK button.
    choose->setAutoDefault(false);
    connect(choose, &QPushButton::clicked, this, [this, field, nameFilter, executablesOnly] {
        // An empty name filter asks for a folder instead of a file; the current text is passed as
        // the starting point.
        const auto chosen =
            nameFilter.isEmpty()
                ? m_chooser.folder(this, QStringLiteral("ディレクトリ指定"), field->text())
                : m_chooser.file(this, field->accessibleName(), nameFilter, executablesOnly,
                                 field->text());
        // Without a choice, the field keeps its text.
        if (chosen) {
            field->setText(*chosen);
        }
    });
    layout->addWidget(field, 1);
    layout->addWidget(choose);
    return row;
}

QWidget* OptionsDialog::basicTab() {
    const OptionsForm::Values& v = m_form.values;
    m_htmlHelpEdit =
        pathField("HTMLHelpEdit", v.WorkShop, QStringLiteral("HTMLHelpコンパイラのパス"));
    m_closeInfo =
        checkBox("CloseInfo", QStringLiteral("終了時に保存確認をしないで終了する"), v.NoCloseInfo,
                 QStringLiteral("あまりチェックを入れるのはオススメできません。"));
    m_noEndCapture = checkBox(
        "NoEndCapture", QStringLiteral("常時キャプチャウインドウを表示しておく"), v.NoEndCapture,
        QStringLiteral("起動時にキャプチャツールを起動し、キャプチャが終了しても勝手に閉じないよう"
                       "にします。"));
    m_editBodyEditor =
        pathField("EditBodyEditor", v.BodyEditor, QStringLiteral("カスタムエディタ"));
    m_checkNbHeader =
        checkBox("CheckNBHeader",
                 QStringLiteral("Back、Next、Back2、Next2でHTML編集可能設定のヘッダを対象に含める"),
                 v.CheckNBHeader,
                 QStringLiteral(
                     "これらのカスタムタグでHTML編集可能なヘッダアイテムを検索対象に含めるかどうか"
                     "を指定します"));
    auto* editorLabel = hintLabel(
        QStringLiteral("「Bodyソースの直接編集」で常時以下のエディタを使う（空白で毎回指定）"));
    // The wrapped label names the editor field but is not made by labelFor, so the field keeps the
    // accessible name pathField gave it.
    editorLabel->setBuddy(m_editBodyEditor);
    // The path rows are built with a null parent; each group's layout takes ownership when the row
    // is added.
    return page({group(QStringLiteral("HTMLHelpコンパイラのパス"),
                       {pathRow(m_htmlHelpEdit, kExecutables, true, nullptr)}),
                 group(QStringLiteral("オプション"), {m_closeInfo, m_noEndCapture}),
                 group(QStringLiteral("カスタムエディタ"),
                       {editorLabel, pathRow(m_editBodyEditor, kExecutables, true, nullptr)}),
                 group(QStringLiteral("共通設定"), {m_checkNbHeader})});
}

QWidget* OptionsDialog::otherTab() {
    const OptionsForm::Values& v = m_form.values;
    m_themesBox = named(new QComboBox, "TBXThemesBox");
    // The theme choices come from the form, and the stored theme is selected by its text; findText
    // gives -1 when it is not among them, which leaves no item selected.
    for (const std::string& look : m_form.looks()) {
        m_themesBox->addItem(QString::fromStdString(look));
    }
    m_themesBox->setCurrentIndex(m_themesBox->findText(QString::fromStdString(v.TBXTheme)));
    m_smoothDrag = checkBox("SmoothDrag", QStringLiteral("スムーズドラッグ"), v.SmoothDrag);
    m_smoothDock = checkBox("SmoothDock", QStringLiteral("スムーズドッキング"), v.SmoothDock);
    m_fixToolbar = checkBox("FixToolbar", QStringLiteral("ツールバー固定"), v.FixToolbar);
    m_captureInfoBox = named(new QComboBox, "CaptureInfoBox");
    m_captureInfoBox->setAccessibleName(QStringLiteral("キャプチャボタンを押した時の設定"));
    m_captureInfoBox->addItems({QStringLiteral("タスクトレイにアイコンを入れるだけ"),
                                QStringLiteral("全画面キャプチャを撮る"),
                                QStringLiteral("アクティブウインドウを撮る"),
                                QStringLiteral("矩形キャプチャをはじめる"),
                                QStringLiteral("コントロールキャプチャをはじめる")});
    // Capinfo is the item index: 0 only puts an icon in the tray, and 1 to 4 start full-screen,
    // active-window, rectangle and control capture, in that order.
    m_captureInfoBox->setCurrentIndex(v.Capinfo);

    auto* themeRow = new QWidget;
    auto* themeLayout = new QHBoxLayout(themeRow);
    themeLayout->setContentsMargins(0, 0, 0, 0);
    themeLayout->addWidget(labelFor(*m_themesBox, QStringLiteral("TBXテーマ："), themeRow));
    themeLayout->addWidget(m_themesBox, 1);
    return page({group(QStringLiteral("ツールバー等"),
                       {themeRow, m_smoothDrag, m_smoothDock, m_fixToolbar}),
                 group(QStringLiteral("キャプチャボタンを押した時の設定"), {m_captureInfoBox})});
}

QWidget* OptionsDialog::javaHelpTab() {
    const OptionsForm::Values& v = m_form.values;
    // The last text becomes the placeholder shown while the field is empty.
    m_helpViewerEdit = pathField("hviewed", v.javaHelpViewer, QStringLiteral("hsviewer.jar"),
                                 QStringLiteral("%JavaHelp%\\demos\\bin"));
    m_jarEdit = pathField("jared", v.jar, QStringLiteral("jar.exe"), QStringLiteral("%SDK%\\Bin"));
    auto* paths = new QGroupBox(QStringLiteral("パス"));
    auto* layout = new QFormLayout(paths);
    auto* viewerLabel = new QLabel(QStringLiteral("hsviewer.jar："), paths);
    viewerLabel->setBuddy(m_helpViewerEdit);
    // The viewer is a jar file, so executablesOnly is false for it, while jar.exe below is chosen
    // as an executable.
    layout->addRow(
        viewerLabel,
        pathRow(m_helpViewerEdit, QStringLiteral("hsviewer.jar (hsviewer.jar)"), false, paths));
    auto* jarLabel = new QLabel(QStringLiteral("jar.exe："), paths);
    jarLabel->setBuddy(m_jarEdit);
    layout->addRow(jarLabel, pathRow(m_jarEdit, QStringLiteral("jar (jar)"), true, paths));
    return page({paths});
}

QWidget* OptionsDialog::help2Tab() {
    const OptionsForm::Values& v = m_form.values;
    m_htmlHelpCompDir = pathField("HTMLHelpCompDir", v.HTML2XDir,
                                  QStringLiteral("hxcomp.exeとかの置いてあるディレクトリ"),
                                  QStringLiteral("%JavaHelp%\\demos\\bin"));
    m_dexplorePath = pathField("Dexplorepath", v.Dexplorepath, QStringLiteral("dexplore.exeのパス"),
                               QStringLiteral("%JavaHelp%\\demos\\bin"));
    // The empty filter makes the first row choose a directory; the dexplore row chooses a program.
    return page(
        {group(QStringLiteral("hxcomp.exeとかの置いてあるディレクトリ"),
               {pathRow(m_htmlHelpCompDir, QString(), false, nullptr),
                hintLabel(QStringLiteral("Visual Studio 2005 SDKを利用している場合は")),
                hintLabel(QStringLiteral("C:\\Program Files\\Visual Studio 2005 SDK\\日付\\"
                                         "VisualStudioIntegration\\Archive\\HelpIntegration")),
                hintLabel(QStringLiteral("がここで指定するディレクトリとなります。"))}),
         group(QStringLiteral("dexplore.exeのパス"),
               {pathRow(m_dexplorePath, kExecutables, true, nullptr),
                hintLabel(QStringLiteral("C:\\Program Files\\Common Files\\Microsoft Shared\\"
                                         "Help 8\\dexplore.exeあたりにあります。")),
                hintLabel(QStringLiteral("無い場合は、MSDNライブラリあたりのショートカットのパスを"
                                         "見てdexplore.exeを探してください"))})});
}

QWidget* OptionsDialog::shortcutTab(const CommandPicture& picture) {
    m_hotKeyList =
        commandList("HotKeyList", QStringLiteral("ショートカットキー"), m_form.hotKeys(), picture);
    m_hotKey = named(new ShortcutEdit, "HotKey1");
    // Disabled until a row becomes current, since a recorded key needs a row to go to.
    m_hotKey->setEnabled(false);
    connect(m_hotKeyList, &QTreeWidget::currentItemChanged, this, [this] {
        const int row = rowOf(*m_hotKeyList);
        m_hotKey->setEnabled(row >= 0);
        // Shows the current row's stored key, or clears the editor when the list has no current
        // row.
        m_hotKey->showShortcut(
            row < 0 ? QString() : fromSjis(m_form.hotKeys()[static_cast<std::size_t>(row)].value));
    });
    connect(m_hotKey, &ShortcutEdit::shortcutRecorded, this, [this](const Shortcut& shortcut) {
        const int row = rowOf(*m_hotKeyList);
        if (row < 0) {
            return;
        }
        // The form stores the shortcut, and the row is then redrawn from the form's text rather
        // than from the recorded shortcut, so the list and the form agree.
        m_form.setShortcut(static_cast<std::size_t>(row), shortcut);
        m_hotKeyList->topLevelItem(row)->setText(
            1, fromSjis(m_form.hotKeys()[static_cast<std::size_t>(row)].value));
    });
    auto* box = new QGroupBox(QStringLiteral("ショートカットキー"));
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(m_hotKeyList);
    auto* keyRow = new QHBoxLayout;
    keyRow->addWidget(labelFor(*m_hotKey, QStringLiteral("キー："), box));
    keyRow->addWidget(m_hotKey, 1);
    layout->addLayout(keyRow);
    return page({box});
}

QWidget* OptionsDialog::gestureTab(const CommandPicture& picture) {
    const OptionsForm::Values& v = m_form.values;
    m_itemGes = checkBox("ItemGes", QStringLiteral("有効にする"), v.Ges);
    m_gestureWidthBox = named(new QSpinBox, "ItemNinsiki");
    // The recognition width accepts 1 to 10000; the spin box clamps a stored value outside that
    // range.
    m_gestureWidthBox->setRange(1, 10000);
    m_gestureWidthBox->setValue(v.gestureWidth);
    m_mouseList =
        commandList("MouseList", QStringLiteral("ジェスチャー"), m_form.gestures(), picture);
    // Lowers the 260-pixel minimum that commandList set, leaving room for the editor below the
    // list.
    m_mouseList->setMinimumHeight(200);
    m_mouseGesEdit = named(new QLineEdit, "MouseGesEdit");
    m_mouseGesEdit->setReadOnly(true);
    m_mouseGesEdit->setAccessibleName(QStringLiteral("ジェスチャーエディタ"));
    connect(m_mouseList, &QTreeWidget::currentItemChanged, this, [this] {
        // Selecting a row makes it the form's gesture to edit before the editor shows it; with no
        // current row, nothing changes.
        if (const int row = rowOf(*m_mouseList); row >= 0) {
            m_form.selectGesture(static_cast<std::size_t>(row));
            showGestureEditor();
        }
    });

    auto* settings = new QWidget;
    auto* settingsLayout = new QHBoxLayout(settings);
    settingsLayout->setContentsMargins(0, 0, 0, 0);
    settingsLayout->addWidget(m_itemGes);
    settingsLayout->addSpacing(16);
    settingsLayout->addWidget(labelFor(*m_gestureWidthBox, QStringLiteral("認識幅："), settings));
    settingsLayout->addWidget(m_gestureWidthBox);
    settingsLayout->addStretch();

    auto* editor = new QGroupBox(QStringLiteral("ジェスチャーエディタ"));
    auto* editorLayout = new QGridLayout(editor);
    // The edit field spans the eight columns that the eight symbol buttons fill in the row below.
    editorLayout->addWidget(m_mouseGesEdit, 0, 0, 1, 8);
    struct SymbolButton {
        const char* caption;
        const char* accessibleName;
        std::function<void(OptionsForm&)> edit;
    };
    // Makes one edit per direction, keeping the symbol by value in the returned lambda.
    const auto append = [](GestureSymbol symbol) {
        return [symbol](OptionsForm& form) { form.appendGesture(symbol); };
    };
    const std::array<SymbolButton, 8> buttons = {{
        {"↑", "上", append(GestureSymbol::Up)},
        {"→", "右", append(GestureSymbol::Right)},
        {"←", "左", append(GestureSymbol::Left)},
        {"↓", "下", append(GestureSymbol::Down)},
        {"W↓", "ホイール下", append(GestureSymbol::WheelDown)},
        {"W↑", "ホイール上", append(GestureSymbol::WheelUp)},
        {"BS", "一つ消す", [](OptionsForm& form) { form.removeLastGestureSymbol(); }},
        {"CL", "すべて消す", [](OptionsForm& form) { form.clearGesture(); }},
    }};
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        // The captions are UTF-8 literals, so they go through fromUtf8.
        auto* button = new QPushButton(QString::fromUtf8(buttons[i].caption), editor);
        button->setAccessibleName(QString::fromUtf8(buttons[i].accessibleName));
        button->setAutoDefault(false);
        // The edit function is copied into the slot because the buttons array ends when this
        // method returns; each press edits the form, then refreshes the editor and the list row.
        connect(button, &QPushButton::clicked, this, [this, edit = buttons[i].edit] {
            edit(m_form);
            showGestureEditor();
        });
        editorLayout->addWidget(button, 1, static_cast<int>(i));
    }

    auto* list = new QGroupBox(QStringLiteral("ジェスチャー"));
    (new QVBoxLayout(list))->addWidget(m_mouseList);
    return page({settings, list, editor});
}

void OptionsDialog::showGestureEditor() {
    m_mouseGesEdit->setText(fromSjis(m_form.gestureEditor()));
    // Only a selected gesture has a row to update; its key column is redrawn from the form's
    // stored value.
    if (const auto row = m_form.selectedGesture()) {
        m_mouseList->topLevelItem(static_cast<int>(*row))
            ->setText(1, fromSjis(m_form.gestures()[*row].value));
    }
}

// Copies back every field that is not edited in place; shortcuts and gestures are already in the
// form from their handlers.
void OptionsDialog::takeFields() {
    OptionsForm::Values& v = m_form.values;
    v.WorkShop = storedPath(*m_htmlHelpEdit);
    v.BodyEditor = storedPath(*m_editBodyEditor);
    // The theme is kept as UTF-8, not through storedPath as the paths are.
    v.TBXTheme = m_themesBox->currentText().toStdString();
    v.NoCloseInfo = m_closeInfo->isChecked();
    v.NoEndCapture = m_noEndCapture->isChecked();
    v.CheckNBHeader = m_checkNbHeader->isChecked();
    v.SmoothDrag = m_smoothDrag->isChecked();
    v.SmoothDock = m_smoothDock->isChecked();
    v.FixToolbar = m_fixToolbar->isChecked();
    v.Capinfo = m_captureInfoBox->currentIndex();
    v.javaHelpViewer = storedPath(*m_helpViewerEdit);
    v.jar = storedPath(*m_jarEdit);
    v.HTML2XDir = storedPath(*m_htmlHelpCompDir);
    v.Dexplorepath = storedPath(*m_dexplorePath);
    v.Ges = m_itemGes->isChecked();
    v.gestureWidth = m_gestureWidthBox->value();
}

void OptionsDialog::accept() {
    // Fields are taken first so the save writes what is on screen; after a FileError the dialog
    // stays open, and those values remain in the form.
    takeFields();
    try {
        m_form.save(m_settingFile);
    } catch (const text::FileError& error) {
        prompts().showFailure(error);
        return;
    }
    QDialog::accept();
}

}  // namespace corvinel::core::ui
