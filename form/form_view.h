// What the form asks of a window. Each window (Qt, Win32) implements this
// view over its controls and forwards its events to the form (form.h); the
// form decides everything else.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "field_set.h"
#include "screen_place.h"

namespace quovara {

// How ChkAdd and the percentage box look: the box shown or hidden, the check
// box's width (in pixels on any screen, never scaled) and its caption.
struct AddBoxLook {
    bool editAddShown = false;
    int chkAddWidth = 0;
    std::string_view chkAddCaption;
    bool operator==(const AddBoxLook&) const = default;
};

class FormView {
public:
    virtual ~FormView() = default;

    // Puts `shown` into the box of `field`, its cursor at the start so that
    // the box shows the text's beginning. `shown` is at most a bounded start
    // of the form's text (shown_text.h).
    virtual void showText(Field field, const std::string& shown) = 0;
    // Selects the box's whole text.
    virtual void selectAll(Field field) = 0;
    // Checks the radio button of `unit` (the others clear themselves).
    virtual void showUnit(ByteType unit) = 0;
    // Sets the check box of `option`.
    virtual void showOption(Option option, bool on) = 0;
    virtual void showAddBox(const AddBoxLook& look) = 0;
    // Keeps the window above all others, or returns it to the ordinary
    // stacking, at the same place with every text and state kept.
    virtual void stayOnTop(bool on) = 0;
    // The modal error box: `caption`, `message` as it stands, the stop icon
    // and one "OK" button; returns when the user has closed it.
    virtual void showError(const std::string& caption, const std::string& message) = 0;
    // The system's default sound.
    virtual void beep() = 0;
    // Asks the window to close, as its title bar's close box does; the
    // window then forwards the close request.
    virtual void closeWindow() = 0;

    // The top-left corner of the window's outer frame at this moment, where
    // the platform places windows; none where it does not (native Wayland).
    virtual std::optional<ScreenPoint> framePosition() const = 0;
    // Moves the outer frame's corner (before the window is shown).
    virtual void moveFrameTo(ScreenPoint corner) = 0;
    // Centres the window by its outer frame on the primary screen when it
    // is first shown.
    virtual void centreAtFirstShow() = 0;
};

}  // namespace quovara
