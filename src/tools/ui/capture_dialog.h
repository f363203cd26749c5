#pragma once

#include <QImage>
#include <filesystem>
#include <functional>
#include <optional>

#include "core/ui/dialog_with_help.h"
#include "tools/capture_form.h"

class QLabel;
class QLineEdit;
class QSlider;

namespace corvinel::tools::ui {

// TCaptureTool: the captured picture, its trim, the reduced size and the
// JPEG quality, written as Capture/{name}.jpg and Capture/{name}{suffix}.jpg.
class CaptureDialog final : public core::ui::DialogWithHelp {
    Q_OBJECT

  public:
    // projectFolder: the open project's folder when a file is written (empty: the current one).
    CaptureDialog(QImage picture, std::function<std::filesystem::path()> projectFolder,
                  QWidget* parent = nullptr);

    const QImage& picture() const noexcept { return m_picture; }

  private:
    void trim();
    void write(CaptureOutput output);
    // The typed name; none when it is empty or cancelled.
    std::optional<QString> askName();
    void showBoxes();
    void showPreview();

    QImage m_picture;
    std::function<std::filesystem::path()> m_projectFolder;
    CaptureForm m_form;
    QLabel* m_image = nullptr;
    QLineEdit* m_width = nullptr;
    QLineEdit* m_height = nullptr;
    QLineEdit* m_suffix = nullptr;
    QSlider* m_ratio = nullptr;
    QSlider* m_quality = nullptr;
};

}  // namespace corvinel::tools::ui
