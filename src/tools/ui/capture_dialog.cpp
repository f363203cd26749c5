/*
 * Builds the dialog that shows a captured picture and writes it out as JPEG files, with a
 * scrolling preview, trim button, width, height and suffix boxes, and ratio and quality sliders. A
 * CaptureForm holds the sizes, ratio, suffix and quality. The widgets push each edit into it and
 * read its texts back, so the form is where the values live. A ratio change rewrites the boxes,
 * and their own textChanged then resizes the preview; a trim crops the picture, resets the form to
 * the new size and refreshes slider, boxes and preview. Writing checks the form, asks for a name,
 * checks texts and name, then hands JPEG encoders to writeCaptureFiles and closes on success.
 */
#include "tools/ui/capture_dialog.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>
#include <algorithm>

#include "core/help_pages.h"
#include "text/file_error.h"
#include "tools/capture_files.h"
#include "tools/ui/jpeg_output.h"
#include "tools/ui/trim_dialog.h"

namespace corvinel::tools::ui {

using core::ui::captionButton;
using core::ui::labelFor;
using core::ui::named;

namespace {

// Gives the form the picture's pixel width and height to start from.
PixelSize sizeOf(const QImage& picture) {
    return {picture.width(), picture.height()};
}

// A slider with its value shown beside it.
QSlider* slider(const char* objectName, int value, QWidget* parent) {
    // Both sliders go through here, so the quality slider shares the kRatioMinimum..kRatioMaximum
    // range; a page step moves 10 points.
    auto* slider = named(new QSlider(Qt::Horizontal, parent), objectName);
    slider->setRange(kRatioMinimum, kRatioMaximum);
    slider->setValue(value);
    slider->setPageStep(10);
    slider->setMinimumWidth(180);
    return slider;
}

// The label is reserved wide enough for "100%" so the row does not shift as the digit count
// changes, and valueChanged keeps its text in step with the slider.
QHBoxLayout* withValue(QSlider* slider, const QString& unit) {
    auto* value = new QLabel(slider->parentWidget());
    value->setMinimumWidth(value->fontMetrics().horizontalAdvance(QStringLiteral("100%")));
    const auto show = [value, unit](int position) {
        value->setText(QString::number(position) + unit);
    };
    // Filled once here, since valueChanged fires only on later moves.
    show(slider->value());
    QObject::connect(slider, &QSlider::valueChanged, value, show);
    auto* row = new QHBoxLayout;
    row->addWidget(slider, 1);
    row->addWidget(value);
    return row;
}

}  // namespace

// m_form is declared after m_picture, so sizeOf sees the moved picture; the suffix box and ratio
// slider below take their starting values from the form.
CaptureDialog::CaptureDialog(QImage picture, std::function<std::filesystem::path()> projectFolder,
                             QWidget* parent)
    : DialogWithHelp(parent),
      m_picture(std::move(picture)),
      m_projectFolder(std::move(projectFolder)),
      m_form(sizeOf(m_picture)) {
    setObjectName(QStringLiteral("TCaptureTool"));
    setWindowTitle(QStringLiteral("キャプチャーツール"));

    auto* pictureGroup = new QGroupBox(QStringLiteral("キャプチャー画像"), this);
    auto* scroll = named(new QScrollArea(pictureGroup), "ScrollBox1");
    scroll->setAccessibleName(pictureGroup->title());
    scroll->setMinimumSize(480, 300);
    m_image = named(new QLabel, "ExportImage");
    m_image->setAccessibleName(pictureGroup->title());
    // Scaled contents stretch the pixmap to whatever size showPreview gives the label, so the
    // preview shows the reduced size rather than the full picture.
    m_image->setScaledContents(true);
    m_image->setPixmap(QPixmap::fromImage(m_picture));
    scroll->setWidget(m_image);
    (new QVBoxLayout(pictureGroup))->addWidget(scroll);

    auto* trimButton = captionButton("TrimButton", QStringLiteral("トリミング"), this);
    // Not auto default, so focus on it does not take the Enter key from the default output button.
    trimButton->setAutoDefault(false);
    m_width = named(new QLineEdit(this), "WidthBox");
    m_height = named(new QLineEdit(this), "HeightBox");
    m_suffix = named(new QLineEdit(QString::fromStdString(m_form.suffix), this), "PreFixBox");
    for (QLineEdit* box : {m_width, m_height}) {
        box->setMaximumWidth(80);
    }
    m_suffix->setMaximumWidth(120);
    m_ratio = slider("TrackBar2", m_form.ratio(), this);
    auto* sizes = new QHBoxLayout;
    sizes->addWidget(trimButton);
    sizes->addSpacing(12);
    sizes->addWidget(labelFor(*m_width, QStringLiteral("幅："), this));
    sizes->addWidget(m_width);
    sizes->addWidget(labelFor(*m_height, QStringLiteral("高さ："), this));
    sizes->addWidget(m_height);
    sizes->addSpacing(12);
    sizes->addWidget(labelFor(*m_suffix, QStringLiteral("後につけるキーワード:"), this));
    sizes->addWidget(m_suffix);
    sizes->addStretch();
    auto* ratioRow = new QHBoxLayout;
    ratioRow->addWidget(labelFor(*m_ratio, QStringLiteral("比率変換："), this));
    ratioRow->addLayout(withValue(m_ratio, QStringLiteral("%")), 1);

    auto* jpegGroup = new QGroupBox(QStringLiteral("Jpeg"), this);
    m_quality = slider("TrackBar1", kDefaultQuality, jpegGroup);
    auto* jpegRow = new QHBoxLayout(jpegGroup);
    jpegRow->addWidget(labelFor(*m_quality, QStringLiteral("クオリティ"), jpegGroup));
    jpegRow->addLayout(withValue(m_quality, QString()), 1);

    auto* both = captionButton("SpTBXButton4", QStringLiteral("画像+縮小画像出力(&O)"), this);
    both->setDefault(true);
    auto* imageOnly = captionButton("SpTBXButton5", QStringLiteral("画像のみ出力(&B)"), this);
    auto* cancel = captionButton("SpTBXButton2", QStringLiteral("キャンセル"), this);
    for (QPushButton* button : {imageOnly, cancel}) {
        button->setAutoDefault(false);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(both);
    buttons->addWidget(imageOnly);
    buttons->addWidget(cancel);
    buttons->addWidget(makeHelpButton([] { return core::kCaptureToolHelp; }));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pictureGroup, 1);
    layout->addLayout(sizes);
    layout->addLayout(ratioRow);
    layout->addWidget(jpegGroup);
    layout->addLayout(buttons);

    // The boxes start at their defaults and the preview at the picture's size.
    showBoxes();
    // Divided by the device pixel ratio so one picture pixel fills one device pixel: a 1920×1080
    // picture at ratio 2 gets a 960×540 label.
    m_image->resize(QSize(m_picture.width(), m_picture.height()) / devicePixelRatioF());

    connect(trimButton, &QPushButton::clicked, this, &CaptureDialog::trim);
    // A ratio move updates the form and rewrites both boxes; the boxes' textChanged handlers then
    // pass those texts back to the form and resize the preview.
    connect(m_ratio, &QSlider::valueChanged, this, [this](int position) {
        m_form.setRatio(position);
        showBoxes();
    });
    // The preview is sized from the form's texts after the form takes the typed one, not from the
    // typed text directly.
    connect(m_width, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_form.setWidthText(text.toStdString());
        showPreview();
    });
    connect(m_height, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_form.setHeightText(text.toStdString());
        showPreview();
    });
    // Quality and suffix are only stored; nothing on screen depends on them until write.
    connect(m_quality, &QSlider::valueChanged, this, [this](int value) { m_form.quality = value; });
    connect(m_suffix, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_form.suffix = text.toStdString(); });
    connect(both, &QPushButton::clicked, this, [this] { write(CaptureOutput::ImageAndReduced); });
    connect(imageOnly, &QPushButton::clicked, this, [this] { write(CaptureOutput::ImageOnly); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void CaptureDialog::showBoxes() {
    // Each box's own change shows the preview at its new side.
    m_width->setText(QString::fromStdString(m_form.widthText()));
    m_height->setText(QString::fromStdString(m_form.heightText()));
}

// Starts from the label's current size, so a side whose text previewLength cannot read keeps its
// last length. A readable length is clamped to 0..kLargestReducedSide and divided by the device
// pixel ratio: 800 at ratio 1.5 gives qRound(533.3) = 533.
void CaptureDialog::showPreview() {
    const qreal ratio = devicePixelRatioF();
    QSize size = m_image->size();
    if (const auto width = previewLength(m_form.widthText())) {
        size.setWidth(qRound(std::clamp(*width, 0, kLargestReducedSide) / ratio));
    }
    if (const auto height = previewLength(m_form.heightText())) {
        size.setHeight(qRound(std::clamp(*height, 0, kLargestReducedSide) / ratio));
    }
    m_image->resize(size);
}

// A cancelled trim or one with no area leaves picture, form and preview as they were.
void CaptureDialog::trim() {
    TrimDialog trimming(m_picture, this);
    trimming.setPrompts(prompts());
    if (trimming.exec() != QDialog::Accepted || !trimming.area()) {
        return;
    }
    const PixelRect area = *trimming.area();
    // The kept picture itself is cropped, so later trims, writes and picture() all see the cropped
    // one.
    m_picture = m_picture.copy(area.left, area.top, area.width, area.height);
    // The form is told the new size so that its ratio and box texts come from it.
    m_form.trimmed(area.size());
    m_image->setPixmap(QPixmap::fromImage(m_picture));
    {
        // Blocked so setting the slider does not run the ratio handler and call setRatio;
        // showBoxes below updates the boxes once, from the form as trimmed left it.
        const QSignalBlocker still(m_ratio);
        m_ratio->setValue(m_form.ratio());
    }
    showBoxes();
    // Runs after showBoxes, whose box changes have just sized the preview from the form, so the
    // preview ends at the cropped picture's full size.
    m_image->resize(QSize(area.width, area.height) / devicePixelRatioF());
}

std::optional<QString> CaptureDialog::askName() {
    QInputDialog box(this);
    box.setObjectName(QStringLiteral("InputBox"));
    box.setWindowTitle(QStringLiteral("ファイル名"));
    box.setLabelText(QStringLiteral("ファイル名を入力してください(拡張子不要)"));
    box.setInputMode(QInputDialog::TextInput);
    if (box.exec() != QDialog::Accepted || box.textValue().isEmpty()) {
        return std::nullopt;
    }
    return box.textValue();
}

// Each step can stop the write, in this order: the form's own check, the name, the text check, the
// name check, then the files. The dialog closes only when writeCaptureFiles returns true.
void CaptureDialog::write(CaptureOutput output) {
    if (const auto problem = m_form.outputProblem(output)) {
        prompts().showWarning(QString::fromStdString(*problem));
        return;
    }
    const auto name = askName();
    if (!name) {
        return;
    }
    // The link and image dialogs put the name into a topic, which is Shift_JIS.
    if (!storedTexts({{QStringLiteral("ファイル名"), *name},
                      {QStringLiteral("後につけるキーワード"), m_suffix->text()}})) {
        return;
    }
    const std::string stem = name->toStdString();
    // The stem is checked together with the form's suffix, before any file is touched.
    if (const auto problem = captureNameProblem(stem, m_form.suffix)) {
        prompts().showWarning(QString::fromStdString(*problem));
        return;
    }
    // Copied once so both encoders use the quality set when the button was pressed.
    const int quality = m_form.quality;
    // The writer gets callbacks, not bytes: one asks yes/no questions, one encodes the whole
    // picture, one encodes it stretched to a given size.
    const CaptureWriting writing{
        [this](const std::string& question) {
            return prompts().askYesNo(QString::fromStdString(question));
        },
        [this, quality] { return jpegBytes(m_picture, quality); },
        [this, quality](PixelSize size) { return jpegBytes(stretched(m_picture, size), quality); }};
    try {
        // m_projectFolder is called now, so the folder is the one open at write time.
        if (writeCaptureFiles(captureFiles(m_projectFolder(), stem, m_form.suffix), output,
                              m_form.reducedOutputSize(), writing)) {
            accept();
        }
    } catch (const text::FileError& error) {
        prompts().showFailure(error);
    }
}

}  // namespace corvinel::tools::ui
