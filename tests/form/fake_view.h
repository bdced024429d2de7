// A view that records what the form asks of it, for the form's tests.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "form.h"

namespace quovara::test {

struct ShownError {
    std::string caption;
    std::string message;
};

class FakeView : public FormView {
public:
    // The boxes hold the core's default field set, as a window's layout does.
    FakeView() {
        for (Field field : kAllFields) texts[static_cast<std::size_t>(field)] = defaultText(field);
    }

    void showText(Field field, const std::string& shown) override {
        texts[static_cast<std::size_t>(field)] = shown;
    }
    void selectAll(Field field) override { selected.push_back(field); }
    void showUnit(ByteType shownUnit) override { unit = shownUnit; }
    void showOption(Option option, bool on) override {
        options[static_cast<std::size_t>(option)] = on;
    }
    void showAddBox(const AddBoxLook& look) override { addBox.push_back(look); }
    void stayOnTop(bool on) override { onTop.push_back(on); }
    void showError(const std::string& caption, const std::string& message) override {
        errors.push_back({caption, message});
    }
    void beep() override { ++beeps; }
    void closeWindow() override { ++closes; }
    std::optional<ScreenPoint> framePosition() const override { return frame; }
    void moveFrameTo(ScreenPoint corner) override { movedTo = corner; }
    void centreAtFirstShow() override { centred = true; }

    std::string text(Field field) const { return texts[static_cast<std::size_t>(field)]; }

    // The user changes a box's text to `shown`; the box forwards it.
    void edit(Form& form, Field field, const std::string& shown, bool replacedSelectedWhole) {
        texts[static_cast<std::size_t>(field)] = shown;
        form.boxEdited(field, shown, replacedSelectedWhole);
    }

    std::array<std::string, 7> texts;
    std::vector<Field> selected;
    std::optional<ByteType> unit;
    std::array<std::optional<bool>, 3> options;
    std::vector<AddBoxLook> addBox;
    std::vector<bool> onTop;
    std::vector<ShownError> errors;
    int beeps = 0;
    int closes = 0;
    std::optional<ScreenPoint> frame;
    std::optional<ScreenPoint> movedTo;
    bool centred = false;
};

// The place the window's layout gives it.
inline constexpr ScreenPoint kDesignedPosition{192, 107};

}  // namespace quovara::test
