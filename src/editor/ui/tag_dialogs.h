#pragma once

#include <QPointer>
#include <QWidget>
#include <filesystem>
#include <functional>

#include "core/content_tree.h"
#include "core/ui/dialog_with_help.h"
#include "core/ui/path_chooser.h"
#include "editor/tag_markup.h"
#include "text/folder_listing.h"

class QComboBox;
class QLineEdit;
class QListWidget;
class QTreeView;

namespace corvinel::core::ui {
class ContentTreeModel;
}

namespace corvinel::editor::ui {

class WebBrowser;

// TImageViewForm: a picture shown beside the dialog that opened it, on top,
// not modal. It belongs to the main window, so it outlives its dialog.
class ImagePreviewWindow final : public QWidget {
    Q_OBJECT

  public:
    explicit ImagePreviewWindow(QWidget* mainWindow);
    void showFile(const std::filesystem::path& file);

  private:
    WebBrowser* m_browser = nullptr;
};

// The capture folder's files with the preview button, as the link and image
// dialogs show them.
class CaptureList final : public QWidget {
    Q_OBJECT

  public:
    CaptureList(const std::filesystem::path& projectFolder, QWidget& dialog);

    // "Capture/" + the file's name: what a click puts into the target field.
    static QString targetOf(const QString& name);

  signals:
    void fileClicked(const QString& target);
    void fileDoubleClicked();

  private:
    std::vector<text::FolderEntry> captureFiles() const;
    void preview();
    std::filesystem::path fileOf(const QString& name) const;

    std::filesystem::path m_captureFolder;
    QWidget& m_dialog;
    QListWidget* m_list = nullptr;
    QPointer<ImagePreviewWindow> m_preview;
};

// The target field with its browse button: a picked file becomes a target
// relative to the project folder; one outside it is refused.
class TargetField final : public QWidget {
    Q_OBJECT

  public:
    TargetField(const std::filesystem::path& projectFolder, core::ui::PathChooser chooser,
                QString fileFilter, core::ui::DialogWithHelp& dialog);
    QLineEdit& edit() noexcept { return *m_edit; }

  private:
    void browse();

    std::filesystem::path m_projectFolder;
    core::ui::PathChooser m_chooser;
    QString m_fileFilter;
    core::ui::DialogWithHelp& m_dialog;
    QLineEdit* m_edit = nullptr;
};

// TLinkForm: a topic, a captured picture, a file of the project or an anchor
// of the page as the link target.
class LinkDialog final : public core::ui::DialogWithHelp {
    Q_OBJECT

  public:
    LinkDialog(core::ContentTree& tree, const std::filesystem::path& projectFolder,
               core::ui::PathChooser chooser, QWidget* parent = nullptr);
    ~LinkDialog() override;

    // The edit pane's anchors; a double-click scrolls the page to one.
    void setAnchors(const QStringList& names, std::function<void(const QString&)> scrollTo);
    // The first node in tree order titled exactly text, selected and expanded.
    void preselect(const QString& text);
    QString target() const;

  private:
    void nodeClicked(const QModelIndex& index);
    void nodeDoubleClicked(const QModelIndex& index);
    bool preselectBelow(const QModelIndex& parent, const QString& text);

    TargetField* m_target = nullptr;
    core::ui::ContentTreeModel* m_model = nullptr;
    QTreeView* m_tree = nullptr;
    QListWidget* m_anchors = nullptr;
    std::function<void(const QString&)> m_scrollTo;
};

// TImageAddForm: a captured picture or a picture of the project.
class ImageDialog final : public core::ui::DialogWithHelp {
    Q_OBJECT

  public:
    ImageDialog(const std::filesystem::path& projectFolder, core::ui::PathChooser chooser,
                QWidget* parent = nullptr);
    QString target() const;

  private:
    TargetField* m_target = nullptr;
};

// TFontForm: face, size and the two colours, each left out when empty.
class FontDialog final : public core::ui::DialogWithHelp {
    Q_OBJECT

  public:
    explicit FontDialog(QWidget* parent = nullptr);

    // The values as the engine gives them; a size no item has selects none.
    void setValues(const QString& face, const QString& size, const QString& color,
                   const QString& backColor);
    FontChoice choice() const;

  private:
    QLineEdit* colorRow(const char* name, const QString& label, QWidget* group);

    QLineEdit* m_face = nullptr;
    QListWidget* m_families = nullptr;
    QComboBox* m_size = nullptr;
    QLineEdit* m_color = nullptr;
    QLineEdit* m_backColor = nullptr;
};

// TTableInsertForm: the four fields as typed; the panes read them.
class TableDialog final : public core::ui::DialogWithHelp {
    Q_OBJECT

  public:
    explicit TableDialog(QWidget* parent = nullptr);
    TableFields fields() const;

  private:
    QLineEdit* m_rows = nullptr;
    QLineEdit* m_columns = nullptr;
    QLineEdit* m_border = nullptr;
    QLineEdit* m_width = nullptr;
};

}  // namespace corvinel::editor::ui
