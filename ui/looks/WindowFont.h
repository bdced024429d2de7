// The window's font and the measures of its layout. The layout was drawn
// for "MS Sans Serif" with an 11-pixel character height (8 points at 96 dpi),
// whose text "0" is 13 pixels high; every other font is sized so that the
// captions still fit their labels.
#pragma once

#include <QFont>
#include <array>

#include "layout.h"

class QLabel;

// The text height of the designed font, in pixels: the layout's measures
// hold for it unscaled.
constexpr int kLayoutTextHeight = quovara::form::kWindow.textHeight;

using quovara::form::ScaledToTextHeight;

// The font chosen for the screen the window starts on, in one of three kinds.
class WindowFont {
public:
    // Chooses by the primary screen and the fonts installed.
    WindowFont();

    // The font at the layout's size, for the controls to be created in.
    QFont atLayoutSize() const;
    // Whether the font must be fitted to the captions once they exist.
    bool needsFitting() const { return kind_ != Kind::Designed; }
    // The font at the largest size, from the layout's down, at which each
    // caption fits its label as the layout will measure it.
    QFont fittedTo(const std::array<const QLabel*, 4>& captions) const;
    // Whether the layout's measures scale by the font's text height.
    bool scalesLayout() const { return kind_ != Kind::Scalable; }

private:
    enum class Kind {
        // "MS Sans Serif" itself, at the screen's dots per inch; the layout
        // scales by its text height.
        Designed,
        // No "MS Sans Serif": common sans-serif stand-ins, at the largest
        // size at which the captions fit; the layout scales by their text
        // height.
        StandIn,
        // A screen of high density (a device pixel ratio above 1), where
        // "MS Sans Serif", a face of bitmap strikes only, would keep its 1x
        // glyphs while their places scale, coming out tiny and
        // letter-spaced: Wine's Tahoma (the face that succeeded it, of much
        // the same metrics), then the stand-ins, at the largest size at
        // which the captions fit. The layout keeps its own measures, which
        // Qt scales by the ratio.
        Scalable,
    };

    static Kind ChooseKind();
    QFont atPixelSize(int pixelSize) const;

    Kind kind_;
};
