/*
 * Keeps the capture dialog's ratio slider, size boxes and picture size in step, and checks them
 * before output. Moving the slider or trimming overwrites both box texts from the full size. Typed
 * box texts are read back only in reducedOutputSize, whose result outputProblem checks against 1
 * to kLargestReducedSide.
 */
#include "tools/capture_form.h"

#include <algorithm>

#include "text/numbers.h"

namespace corvinel::tools {

void CaptureForm::setRatio(int position) {
    m_ratio = std::clamp(position, kRatioMinimum, kRatioMaximum);
    // A 640x480 picture at position 50 puts "320" and "240" in the boxes.
    const PixelSize reduced = reducedSize(m_fullSize, m_ratio);
    m_widthText = std::to_string(reduced.width);
    m_heightText = std::to_string(reduced.height);
}

void CaptureForm::trimmed(PixelSize area) {
    m_fullSize = area;
    // After a trim the slider is at 100, so the boxes show the trimmed area's own size.
    m_ratio = kRatioMaximum;
    m_widthText = std::to_string(area.width);
    m_heightText = std::to_string(area.height);
}

PixelSize CaptureForm::reducedOutputSize() const noexcept {
    // A box holding no integer falls back to that side's default, so an empty width box with "90"
    // in the height box gives 250x90.
    return {text::parseInteger(m_widthText).value_or(kDefaultReducedSize.width),
            text::parseInteger(m_heightText).value_or(kDefaultReducedSize.height)};
}

std::optional<std::string> CaptureForm::outputProblem(CaptureOutput output) const {
    // An empty full size is refused for either output kind, before the boxes are looked at.
    if (m_fullSize.empty()) {
        return "キャプチャー画像が空のため出力できません。";
    }
    if (output == CaptureOutput::ImageAndReduced) {
        const PixelSize reduced = reducedOutputSize();
        const auto fits = [](int side) { return side >= 1 && side <= kLargestReducedSide; };
        if (!fits(reduced.width) || !fits(reduced.height)) {
            return "縮小画像の幅と高さは1から" + std::to_string(kLargestReducedSide) +
                   "までの数にしてください。";
        }
    }
    return std::nullopt;
}

std::optional<int> previewLength(std::string_view boxText) noexcept {
    const auto value = text::parseInteger(boxText);
    // -1 is refused the same way as text that holds no integer.
    if (!value || *value == -1) {
        return std::nullopt;
    }
    return *value;
}

}  // namespace corvinel::tools
