// The form: the window's state and every rule of what its controls do,
// without any toolkit. It holds the field set (the seven texts, whole, the
// unit and the options), runs the calculator's commands and the settings
// procedures on it, and tells its view (form_view.h) what to show. A window
// forwards its events here, one call each; every event's handling runs
// through one error boundary, which turns an error into the error box.
#pragma once

#include <array>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "error_report.h"
#include "form_view.h"
#include "input_rules.h"
#include "layout.h"
#include "settings.h"

namespace quovara {

class Form final : public SettingsWindow {
public:
    // A fresh form holds the core's default field set; its window lies at
    // `designedPosition` until the settings file moves it.
    Form(FormView& view, ScreenPoint designedPosition);

    // The window has been created with its controls (not shown yet): the
    // settings file at `settingsFile` (by default where BuildSettingsPath
    // says) is read and applied; a negative edge centres the window when it
    // is first shown. A file that cannot be read ends this with the error
    // box, and the window keeps the layout's state.
    void created(std::optional<SettingsLocation> settingsFile = std::nullopt);
    // Every way of closing asks here. The settings file is written and the
    // list released; returns false, the window staying open, when the file
    // cannot be written (a later request tries again). A request after the
    // release lets the window close without saving again.
    bool closeRequested();

    // A button was pressed: a click, the space bar, or Enter while it has
    // the focus (EnterPressesButton).
    void buttonPressed(Button button);
    // A real mouse press on a unit's radio button (RaisesMouseDown): the
    // disk-space value converts to that unit.
    void unitPressed(ByteType unit);
    // A unit selected any other way (arrow keys, the space bar): the unit
    // changes and the number in the disk-space box stays as it is.
    void unitSelected(ByteType unit);
    // A check box changed its state.
    void optionChanged(Option option, bool on);
    // A mouse press in an edit box (RaisesMouseDown), after the box's own
    // handling of it.
    void boxPressed(Field field);
    // An edit box took the focus.
    void boxFocused(Field field, FocusWay way);
    // The text of a box changed to `shown` (typed, pasted, dropped, set by
    // the program); `replacedSelectedWhole` when the change began with the
    // box's whole text selected. See shown_text.h for a box whose text was
    // cut.
    void boxEdited(Field field, const std::string& shown, bool replacedSelectedWhole);
    // Files were dropped on the window (local paths, as the system names
    // them): exactly one media file fills the three length boxes; anything
    // else beeps and changes nothing.
    void filesDropped(const std::vector<std::string>& files);

    // The probe program that reads a dropped file's length, instead of the
    // one beside the running executable.
    void setMediaProbe(std::string program) { mediaProbe_ = std::move(program); }

    // FieldHolder: the texts whole, the unit and the options; setting one
    // shows it and, for a check box that really changes, runs its handler.
    const std::string& text(Field field) const override;
    void setText(Field field, const std::string& text) override;
    ByteType byteType() const override { return unit_; }
    void selectUnit(ByteType unit) override;
    bool option(Option option) const override;
    void setOption(Option option, bool on) override;
    void beep() override { view_.beep(); }

    // SettingsWindow: the window's place as the settings file keeps it: where
    // its frame lies, where the platform places windows; elsewhere the place
    // last given to it, so that closing keeps the remembered place instead of
    // one that the platform made up.
    int left() const override { return place().x; }
    int top() const override { return place().y; }
    void setLeft(int left) override;
    void setTop(int top) override;
    void centreAtFirstShow() override { view_.centreAtFirstShow(); }

    // Where the settings file lies, from created() on; and whether its lines
    // are held (from created() to the first successful save).
    const SettingsLocation& settingsLocation() const { return SettingsPath; }
    bool holdsSettingsList() const { return SettingsList != nullptr; }

    // Runs the handling of one event. An error that leaves `body` ends it
    // there and is shown in the error box; nothing crosses into the window's
    // toolkit. Returns whether the body ran to its end. Anything that is not
    // a std::exception is a defect and ends the program (noexcept).
    template <typename Body>
    bool RunHandler(Body&& body) noexcept {
        try {
            std::forward<Body>(body)();
            return true;
        } catch (const std::exception& error) {
            view_.showError(kErrorBoxCaption, MessageWithFullStop(error.what()));
            return false;
        }
    }

private:
    void ChkAddClick();
    void ChkTopClick();
    ScreenPoint place() const;
    std::string MediaProbe() const;

    FormView& view_;
    // The field set, starting as the core's default one (FieldRecord).
    std::array<std::string, kAllFields.size()> texts_;
    ByteType unit_;
    std::array<bool, 3> options_;
    ScreenPoint givenPosition_;
    std::string mediaProbe_;
    SettingsLocation SettingsPath;
    std::unique_ptr<quovara::SettingsList> SettingsList;
};

}  // namespace quovara
