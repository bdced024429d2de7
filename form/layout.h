// The window's layout as data: the window's own measures and every control,
// one row each in the order the controls are created (a later control lies
// above an earlier one where they overlap), with its tab index as a column.
// A window of any toolkit builds its controls by walking this table; nothing
// in it belongs to one toolkit.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>

#include "field_set.h"

namespace quovara {

// The window's bitmap buttons, under their names; the form knows what each
// one runs.
enum class Button { BitBtn1, BitBtn2, BitBtn3, BitBtn4, BitBtn5, BitBtn6, BitBtn7 };

}  // namespace quovara

namespace quovara::form {

enum class ControlKind { Edit, Label, Radio, Check, BitmapButton };

// The picture left of a bitmap button's caption.
enum class ButtonPicture {
    None,
    Tick,      // "Find" (the first of the bitmap's two images: its normal look)
    RoundAll,  // "Round all"
    Close,     // "Close"
    ClearAll,  // "Clear all"
};

// A rectangle in layout pixels, relative to the client area's top-left corner.
struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    constexpr int right() const { return left + width; }
    constexpr int bottom() const { return top + height; }
    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

inline constexpr int kNoTabStop = -1;

struct Control {
    std::string_view name = {};  // the window class's member of this name holds it
    ControlKind kind = ControlKind::Label;
    Rect geometry = {};
    // The caption, or an edit box's initial text (its field's default).
    std::string_view text = {};
    int tabIndex = kNoTabStop;  // labels take no focus
    bool checked = false;       // a check box checked, a radio button selected
    bool hidden = false;
    ButtonPicture picture = ButtonPicture::None;
    // What a screen reader calls the control; empty where the caption names it.
    std::string_view accessibleName = {};
    // A row's caption: the name of the box it labels for screen readers.
    std::string_view labels = {};
    // Drawn for the eye only (the ':' between the time boxes); screen
    // readers leave it out.
    bool decorative = false;
    // Which part of the field set, or which button, the control is.
    std::optional<Field> field = {};
    std::optional<Option> option = {};
    std::optional<ByteType> unit = {};
    std::optional<Button> button = {};
};

// The window itself.
struct WindowLayout {
    std::string_view caption;
    int clientWidth;
    int clientHeight;
    // The screen position of the window's outer top-left corner, used unless
    // the settings file gives another.
    int designedLeft;
    int designedTop;
    std::string_view fontFamily;
    // The font's character height in pixels at 96 pixels per inch (8 points).
    int fontCharacterHeight;
    // The height of the text "0" in the designed font: every measure of the
    // layout holds for it and scales by a font's text height over it.
    int textHeight;
};

#ifndef QUOVARA_WINDOW_CAPTION
#error "QUOVARA_WINDOW_CAPTION comes from the form library's build settings"
#endif

inline constexpr WindowLayout kWindow = {
    .caption = QUOVARA_WINDOW_CAPTION,
    .clientWidth = 283,
    .clientHeight = 216,
    .designedLeft = 192,
    .designedTop = 107,
    .fontFamily = "MS Sans Serif",
    .fontCharacterHeight = 11,
    .textHeight = 13,
};

namespace detail {

constexpr Control EditBox(std::string_view name, Rect geometry, int tabIndex, Field field,
                          std::string_view accessibleName) {
    return {.name = name,
            .kind = ControlKind::Edit,
            .geometry = geometry,
            .text = defaultText(field),
            .tabIndex = tabIndex,
            .accessibleName = accessibleName,
            .field = field};
}

constexpr Control Caption(std::string_view name, Rect geometry, std::string_view text,
                          std::string_view labels) {
    return {.name = name,
            .kind = ControlKind::Label,
            .geometry = geometry,
            .text = text,
            .labels = labels};
}

constexpr Control Colon(std::string_view name, Rect geometry) {
    return {.name = name,
            .kind = ControlKind::Label,
            .geometry = geometry,
            .text = ":",
            .decorative = true};
}

constexpr Control UnitButton(std::string_view name, Rect geometry, std::string_view text,
                             int tabIndex, ByteType unit) {
    return {.name = name,
            .kind = ControlKind::Radio,
            .geometry = geometry,
            .text = text,
            .tabIndex = tabIndex,
            .checked = unit == kDefaultUnit,
            .unit = unit};
}

constexpr Control OptionBox(std::string_view name, Rect geometry, std::string_view text,
                            int tabIndex, Option option, std::string_view accessibleName = {}) {
    return {.name = name,
            .kind = ControlKind::Check,
            .geometry = geometry,
            .text = text,
            .tabIndex = tabIndex,
            .checked = defaultOption(option),
            .accessibleName = accessibleName,
            .option = option};
}

// The control, hidden unless the option is on from the start.
constexpr Control ShownWith(Option option, Control control) {
    control.hidden = !defaultOption(option);
    return control;
}

constexpr Control CommandButton(std::string_view name, Rect geometry, std::string_view text,
                                int tabIndex, ButtonPicture picture, Button button,
                                std::string_view accessibleName = {}) {
    return {.name = name,
            .kind = ControlKind::BitmapButton,
            .geometry = geometry,
            .text = text,
            .tabIndex = tabIndex,
            .picture = picture,
            .accessibleName = accessibleName,
            .button = button};
}

}  // namespace detail

// The controls in stacking order, from the bottom up (a later one lies above
// an earlier one; a toolkit that puts each new control on top creates them
// in this order): the labels first (drawn on the window itself, beneath
// everything), then the others. EditAdd comes after ChkAdd, so that it lies
// above the gap in ChkAdd's wide caption.
inline constexpr std::array<Control, 26> kControls = {
    // The caption keeps the window's own spelling "lengh".
    detail::Caption("Label1", {72, 11, 125, 13}, "Video lengh (hour:min:sec)", "EditHour"),
    detail::Caption("Label2", {72, 48, 55, 13}, "Disk Space", "EditMb"),
    detail::Caption("Label3", {72, 85, 113, 13}, "Bitrate Sound (Kbit/sec)", "EditLyd"),
    detail::Caption("Label4", {72, 122, 109, 13}, "Bitrate Video (Kbit/sec)", "EditVideo"),
    detail::Colon("Label5", {45, 11, 3, 13}),
    detail::Colon("Label6", {24, 11, 3, 13}),
    detail::EditBox("EditMin", {27, 9, 18, 21}, 1, Field::EditMin, "Minutes"),
    detail::EditBox("EditSek", {48, 9, 18, 21}, 2, Field::EditSek, "Seconds"),
    detail::CommandButton("BitBtn1", {200, 7, 75, 25}, "Find", 9, ButtonPicture::Tick,
                          Button::BitBtn1, "Find video length"),
    detail::UnitButton("RBtnMb", {136, 31, 65, 17}, "Megabyte", 6, Megabyte),
    detail::UnitButton("RBtnKb", {136, 47, 57, 17}, "Kilobyte", 7, Kilobyte),
    detail::EditBox("EditMb", {8, 46, 58, 21}, 3, Field::EditMb, "Disk space"),
    detail::CommandButton("BitBtn2", {200, 44, 75, 25}, "Find", 10, ButtonPicture::Tick,
                          Button::BitBtn2, "Find disk space"),
    detail::UnitButton("RBtnB", {136, 63, 46, 17}, "Byte", 8, Byte),
    detail::EditBox("EditLyd", {8, 83, 58, 21}, 4, Field::EditLyd, "Sound bitrate, Kbit/s"),
    detail::CommandButton("BitBtn3", {200, 81, 75, 25}, "Find", 11, ButtonPicture::Tick,
                          Button::BitBtn3, "Find sound bitrate"),
    detail::CommandButton("BitBtn4", {200, 118, 75, 25}, "Find", 12, ButtonPicture::Tick,
                          Button::BitBtn4, "Find video bitrate"),
    detail::EditBox("EditVideo", {8, 120, 58, 21}, 5, Field::EditVideo, "Video bitrate, Kbit/s"),
    // Named apart from its caption: the wide caption holds a run of blanks
    // where the percentage box lies.
    detail::OptionBox("ChkAdd", {8, 165, 121, 17}, "Add % to video bitrate", 14, Option::ChkAdd,
                      "Add % to video bitrate"),
    detail::ShownWith(Option::ChkAdd, detail::EditBox("EditAdd", {48, 163, 25, 21}, 15,
                                                      Field::EditAdd, "Percentage to add")),
    detail::OptionBox("ChkRound", {8, 185, 50, 17}, "Round", 16, Option::ChkRound),
    detail::OptionBox("ChkTop", {8, 145, 84, 17}, "Always on top", 13, Option::ChkTop),
    detail::CommandButton("BitBtn5", {200, 184, 75, 25}, "Round all", 17, ButtonPicture::RoundAll,
                          Button::BitBtn5),
    detail::EditBox("EditHour", {8, 9, 17, 21}, 0, Field::EditHour, "Hours"),
    detail::CommandButton("BitBtn6", {104, 184, 75, 25}, "Close", 18, ButtonPicture::Close,
                          Button::BitBtn6),
    detail::CommandButton("BitBtn7", {200, 152, 75, 25}, "Clear all", 19, ButtonPicture::ClearAll,
                          Button::BitBtn7),
};

inline constexpr std::size_t kTabStopCount =
    std::count_if(kControls.begin(), kControls.end(),
                  [](const Control& control) { return control.tabIndex != kNoTabStop; });

// The tab stops in the order Tab visits them.
constexpr std::array<const Control*, kTabStopCount> TabOrder() {
    std::array<const Control*, kTabStopCount> order{};
    std::size_t next = 0;
    for (const Control& control : kControls) {
        if (control.tabIndex != kNoTabStop) order[next++] = &control;
    }
    std::sort(order.begin(), order.end(),
              [](const Control* a, const Control* b) { return a->tabIndex < b->tabIndex; });
    return order;
}

// The arrow keys move the focus along the tab order from a button, a check
// box or a radio button; an edit box keeps them for its cursor, and a label
// never has the focus.
constexpr bool ArrowKeyMovesFocusFrom(const Control& control) {
    return control.tabIndex != kNoTabStop && control.kind != ControlKind::Edit;
}

// Whether the control takes the focus from Tab and Shift+Tab (`tabStops`)
// or from the arrow keys, as the window shows it (`shown`: visible and
// enabled; `selected`: a radio button's state). Neither visits a hidden
// control; Tab visits only the selected one of the radio buttons, so that
// the unit group is one stop, the arrow keys every one.
constexpr bool TakesFocus(const Control& control, bool shown, bool selected, bool tabStops) {
    return shown && (!tabStops || control.kind != ControlKind::Radio || selected);
}

// The next control after `from` in the tab order (before it, when not
// `forward`) that `takesFocus` accepts (the window asks TakesFocus), going
// round from one end of the order to the other, so that `from` itself comes
// last. Without `from` (no control of the layout has the focus) the walk
// starts at an end. None when no control takes the focus.
const Control* NextInTabOrder(const Control* from, bool forward,
                              const std::function<bool(const Control&)>& takesFocus);

// The control of that name, or none.
constexpr const Control* FindControl(std::string_view name) {
    for (const Control& control : kControls) {
        if (control.name == name) return &control;
    }
    return nullptr;
}

// The edit box, check box, radio button or bitmap button that is this part
// of the field set or runs this command.
const Control& ControlFor(Field field);
const Control& ControlFor(Option option);
const Control& ControlFor(ByteType unit);
const Control& ControlFor(Button button);

// A measure of the layout for a font whose text is `textHeight` pixels high:
// `layoutPixels` * `textHeight` / kWindow.textHeight, rounded to the nearest
// integer (halves away from zero).
constexpr int ScaledToTextHeight(int layoutPixels, int textHeight) {
    const long long product = static_cast<long long>(layoutPixels) * textHeight;
    const long long half = kWindow.textHeight / 2;
    return static_cast<int>(product >= 0 ? (product + half) / kWindow.textHeight
                                         : (product - half) / kWindow.textHeight);
}

// What a screen reader calls the control: its own accessible name, else its
// caption.
constexpr std::string_view AccessibleName(const Control& control) {
    return control.accessibleName.empty() ? control.text : control.accessibleName;
}

}  // namespace quovara::form
