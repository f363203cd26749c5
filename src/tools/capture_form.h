#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "tools/capture_geometry.h"

namespace corvinel::tools {

enum class CaptureOutput {
    ImageAndReduced,  // "画像+縮小画像出力(&O)"
    ImageOnly,        // "画像のみ出力(&B)"
};

inline constexpr PixelSize kDefaultReducedSize{250, 200};
inline constexpr int kDefaultQuality = 80;
inline constexpr int kQualityMinimum = 1;
inline constexpr int kQualityMaximum = 100;
// Far beyond any screen, below what a JPEG can hold; a typing slip of a few
// digits is refused instead of filling the memory.
inline constexpr int kLargestReducedSide = 16384;

// The capture dialog's fields. The size boxes hold typed text; they start at
// "250" and "200" whatever the picture's size, until the ratio is moved or a
// trim is made.
class CaptureForm final {
  public:
    explicit CaptureForm(PixelSize picture) noexcept : m_fullSize(picture) {}

    PixelSize fullSize() const noexcept { return m_fullSize; }
    const std::string& widthText() const noexcept { return m_widthText; }
    const std::string& heightText() const noexcept { return m_heightText; }
    void setWidthText(std::string text) { m_widthText = std::move(text); }
    void setHeightText(std::string text) { m_heightText = std::move(text); }

    int ratio() const noexcept { return m_ratio; }
    // Moves the slider and writes the reduced size of the full picture into the boxes.
    void setRatio(int position);

    // The trimmed area becomes the full picture; the slider goes to its
    // maximum and the boxes hold the area's size.
    void trimmed(PixelSize area);

    // The reduced image's size: the boxes' integers, 250 and 200 where a box holds none.
    PixelSize reducedOutputSize() const noexcept;

    // What keeps the output from being written (a message for the user), none when it can be.
    std::optional<std::string> outputProblem(CaptureOutput output) const;

    std::string suffix = "_s";  // "後につけるキーワード:"
    int quality = kDefaultQuality;

  private:
    PixelSize m_fullSize;
    std::string m_widthText = std::to_string(kDefaultReducedSize.width);
    std::string m_heightText = std::to_string(kDefaultReducedSize.height);
    int m_ratio = kRatioMaximum;
};

// The preview's side for a size box's text: an integer other than -1, none otherwise.
std::optional<int> previewLength(std::string_view boxText) noexcept;

}  // namespace corvinel::tools
