#include "form.h"

#include "commands.h"
#include "media_length.h"
#include "shown_text.h"

namespace quovara {

namespace {

// ChkAdd checked: the percentage box lies in the gap that the ten blanks of
// the wide caption leave, so that the line reads "Add", the box, then
// "% to video bitrate". Unchecked, ChkAdd looks as the layout made it. The
// widths are pixels on any screen.
constexpr AddBoxLook kAddBoxShown = {true, 148, "Add          % to video bitrate"};
AddBoxLook AddBoxHidden() {
    const form::Control& chkAdd = form::ControlFor(Option::ChkAdd);
    return {false, chkAdd.geometry.width, chkAdd.text};
}

// The command that each button runs.
void RunButtonCommand(Button button, Form& form, FormView& view) {
    switch (button) {
        case Button::BitBtn1:
            return FindVideoLength(form);
        case Button::BitBtn2:
            return FindDiskSpace(form);
        case Button::BitBtn3:
            return FindSoundBitrate(form);
        case Button::BitBtn4:
            return FindVideoBitrate(form);
        case Button::BitBtn5:
            return RoundAll(form);
        case Button::BitBtn6:
            // Closes exactly as the title bar's close box does.
            return view.closeWindow();
        case Button::BitBtn7:
            return ClearAll(form);
    }
}

std::size_t IndexOf(Field field) { return static_cast<std::size_t>(field); }
std::size_t IndexOf(Option option) { return static_cast<std::size_t>(option); }

}  // namespace

Form::Form(FormView& view, ScreenPoint designedPosition)
    : view_(view), givenPosition_(designedPosition) {
    const FieldRecord defaults;
    for (Field field : kAllFields) texts_[IndexOf(field)] = defaults.text(field);
    unit_ = defaults.byteType();
    for (Option option : {Option::ChkAdd, Option::ChkRound, Option::ChkTop}) {
        options_[IndexOf(option)] = defaults.option(option);
    }
}

// --- Events ------------------------------------------------------------------

void Form::created(std::optional<SettingsLocation> settingsFile) {
    view_.moveFrameTo(givenPosition_);
    RunHandler([this, &settingsFile] {
        SettingsPath = settingsFile ? std::move(*settingsFile) : BuildSettingsPath();
        SettingsList = std::make_unique<quovara::SettingsList>();
        LoadSettings(*this, *SettingsList, SettingsPath);
        if (left() < 0 || top() < 0) centreAtFirstShow();
    });
}

bool Form::closeRequested() {
    return RunHandler([this] {
        if (!SettingsList) return;
        SaveSettings(*this, *SettingsList, SettingsPath);
        SettingsList.reset();
    });
}

void Form::buttonPressed(Button button) {
    RunHandler([this, button] { RunButtonCommand(button, *this, view_); });
}

void Form::unitPressed(ByteType unit) {
    RunHandler([this, unit] { SwitchUnit(*this, unit); });
}

void Form::unitSelected(ByteType unit) { unit_ = unit; }

void Form::optionChanged(Option option, bool on) {
    RunHandler([this, option, on] { setOption(option, on); });
}

void Form::boxPressed(Field field) { view_.selectAll(field); }

void Form::boxFocused(Field field, FocusWay way) {
    if (SelectsAllOnFocus(way)) view_.selectAll(field);
}

// The box's echo of a text that the form gave it changes nothing. A text
// grown beyond what a view is handed goes back to the box cut.
void Form::boxEdited(Field field, const std::string& shown, bool replacedSelectedWhole) {
    std::string& whole = texts_[IndexOf(field)];
    if (shown.size() == ShownLength(whole) && whole.compare(0, shown.size(), shown) == 0) return;
    ApplyBoxEdit(whole, FirstLine(shown), replacedSelectedWhole);
    if (IsCut(whole)) view_.showText(field, ShownText(whole));
}

void Form::filesDropped(const std::vector<std::string>& files) {
    RunHandler([this, &files] {
        if (files.size() != 1) return beep();
        try {
            WriteLengthFields(*this, ReadMediaLength(files.front(), MediaProbe()));
        } catch (const NotMediaError&) {
            beep();
        } catch (const MediaUnavailableError&) {
            beep();
        }
    });
}

std::string Form::MediaProbe() const {
    return mediaProbe_.empty() ? MediaProbeBesideExecutable() : mediaProbe_;
}

// --- The field set -------------------------------------------------------------

const std::string& Form::text(Field field) const { return texts_[IndexOf(field)]; }

// A text written by a command or by the settings restore keeps its first
// line, as a box does.
void Form::setText(Field field, const std::string& text) {
    std::string& whole = texts_[IndexOf(field)];
    whole = text;
    whole.resize(FirstLineLength(whole));
    view_.showText(field, ShownText(whole));
}

void Form::selectUnit(ByteType unit) {
    unit_ = unit;
    view_.showUnit(unit);
}

bool Form::option(Option option) const { return options_[IndexOf(option)]; }

// Like a check box: the click handler runs only when the state changes, and
// ChkRound has none.
void Form::setOption(Option option, bool on) {
    if (options_[IndexOf(option)] == on) return;
    options_[IndexOf(option)] = on;
    view_.showOption(option, on);
    if (option == Option::ChkAdd) ChkAddClick();
    if (option == Option::ChkTop) ChkTopClick();
}

// --- Handlers of the check boxes ------------------------------------------------

// Shows the percentage box or hides it; the box keeps its text either way.
void Form::ChkAddClick() {
    view_.showAddBox(option(Option::ChkAdd) ? kAddBoxShown : AddBoxHidden());
}

void Form::ChkTopClick() { view_.stayOnTop(option(Option::ChkTop)); }

// --- The window's place ---------------------------------------------------------

ScreenPoint Form::place() const { return view_.framePosition().value_or(givenPosition_); }

void Form::setLeft(int left) {
    givenPosition_.x = left;
    view_.moveFrameTo(givenPosition_);
}

void Form::setTop(int top) {
    givenPosition_.y = top;
    view_.moveFrameTo(givenPosition_);
}

}  // namespace quovara
