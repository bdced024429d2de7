/*
 * Finds the largest font size, from the layout's own downwards, at which the label captions fit,
 * and converts layout pixels to screen pixels for it. The constructor creates, measures and
 * discards one candidate after another. Measuring and the later placing of controls share
 * scaledFor, so a caption is judged against the width its label will really get.
 */
#include "WindowFont.h"

#include <algorithm>
#include <string>

#include "Utf16.h"
#include "layout.h"

namespace quovara::win32 {

namespace {

using form::ControlKind;
using form::kControls;
using form::kWindow;

constexpr unsigned kLayoutDotsPerInch = 96;
constexpr int kSmallestPixelSize = 6;

HFONT CreateFace(const std::wstring& face, int characterHeight) {
    LOGFONTW font{};
    // Negative asks for the height of the characters; a positive value would mean the whole cell,
    // internal leading included.
    font.lfHeight = -characterHeight;
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    // copy writes no null, but the zeroed structure keeps one in the last place, which a long name
    // cannot reach.
    face.copy(font.lfFaceName, LF_FACESIZE - 1);
    return CreateFontIndirectW(&font);
}

// The font's text height, and whether every row's caption fits its label as
// the layout is scaled for this font.
struct Measure {
    int textHeight = 0;
    bool captionsFit = false;
};

template <typename Scaled>
Measure MeasureFont(HDC dc, HFONT font, Scaled scaledFor) {
    const HGDIOBJ before = SelectObject(dc, font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    Measure measure{metrics.tmHeight, true};
    for (const form::Control& control : kControls) {
        // The colons between the time boxes are drawn for the eye only.
        if (control.kind != ControlKind::Label || control.decorative) continue;
        const std::wstring caption = Widened(control.text);
        SIZE extent{};
        GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &extent);
        const auto scaled = [&](int v) { return scaledFor(v, measure.textHeight); };
        if (extent.cx > scaled(control.geometry.width) ||
            measure.textHeight > scaled(control.geometry.height)) {
            measure.captionsFit = false;
        }
    }
    // A font cannot be deleted while selected into a device context, and the constructor deletes
    // the candidates it rejects.
    SelectObject(dc, before);
    return measure;
}

}  // namespace

WindowFont::WindowFont(unsigned dotsPerInch)
    : dotsPerInch_(dotsPerInch), designedFace_(dotsPerInch <= kLayoutDotsPerInch) {
    const std::wstring face = designedFace_ ? Widened(kWindow.fontFamily) : std::wstring(L"Tahoma");
    const int layoutSize =
        MulDiv(kWindow.fontCharacterHeight, static_cast<int>(dotsPerInch), kLayoutDotsPerInch);
    HDC dc = GetDC(nullptr);
    for (int size = layoutSize; size >= kSmallestPixelSize; --size) {
        HFONT candidate = CreateFace(face, size);
        // The candidate's own height is passed in, as textHeight_ is not set until a size is
        // chosen.
        const Measure measure = MeasureFont(
            dc, candidate, [this](int v, int textHeight) { return scaledFor(v, textHeight); });
        // The smallest size is accepted whether or not the captions fit.
        if (measure.captionsFit || size == kSmallestPixelSize) {
            font_ = candidate;
            textHeight_ = measure.textHeight;
            break;
        }
        DeleteObject(candidate);
    }
    ReleaseDC(nullptr, dc);
}

WindowFont::~WindowFont() { DeleteObject(font_); }

int WindowFont::scaled(int layoutPixels) const { return scaledFor(layoutPixels, textHeight_); }

// Rounds to the nearest whole factor, at least 1: if 100 scales to 149, (149 + 50) / 100 gives 1;
// 150 gives 2.
int WindowFont::wholeZoom() const {
    constexpr int kHundred = 100;
    return std::max(1, (scaled(kHundred) + kHundred / 2) / kHundred);
}

// Up to 96 dpi the scale follows the font's text height; above that the density alone, so 10
// layout pixels at 144 dpi become 15.
int WindowFont::scaledFor(int layoutPixels, int textHeight) const {
    if (designedFace_) return form::ScaledToTextHeight(layoutPixels, textHeight);
    return MulDiv(layoutPixels, static_cast<int>(dotsPerInch_), kLayoutDotsPerInch);
}

}  // namespace quovara::win32
