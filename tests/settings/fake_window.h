// A window stand-in for the settings procedures: a field record, a position,
// the centring request and a log of the check-box click handlers that ran.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "settings.h"

namespace quovara::test {

class FakeWindow : public SettingsWindow {
public:
    const std::string& text(Field field) const override { return fields_.text(field); }
    void setText(Field field, const std::string& text) override { fields_.setText(field, text); }
    ByteType byteType() const override { return fields_.byteType(); }
    void selectUnit(ByteType unit) override { fields_.selectUnit(unit); }
    bool option(Option option) const override { return fields_.option(option); }
    // Like a check box: the click handler runs only when the state changes,
    // and ChkRound has none.
    void setOption(Option option, bool on) override {
        if (fields_.option(option) == on) return;
        fields_.setOption(option, on);
        if (option == Option::ChkAdd) handlerRuns_.push_back("ChkAddClick");
        if (option == Option::ChkTop) handlerRuns_.push_back("ChkTopClick");
    }
    void beep() override { fields_.beep(); }

    int left() const override { return left_; }
    int top() const override { return top_; }
    void setLeft(int left) override { left_ = left; }
    void setTop(int top) override { top_ = top; }
    void centreAtFirstShow() override { centred_ = true; }

    bool centred() const { return centred_; }
    const std::vector<std::string>& handlerRuns() const { return handlerRuns_; }

    // Everything the procedures can change, in one comparable text.
    std::string describe() const {
        static const char* const kFieldNames[] = {"Hour", "Min",   "Sek", "Mb",
                                                  "Lyd",  "Video", "Add"};
        std::ostringstream out;
        out << "pos " << left_ << "," << top_ << (centred_ ? " centred" : "") << "\n";
        for (const Field field : kAllFields) {
            out << kFieldNames[static_cast<int>(field)] << " '" << text(field) << "'\n";
        }
        out << "unit " << static_cast<int>(byteType()) << "\n";
        out << "add " << option(Option::ChkAdd) << " round " << option(Option::ChkRound) << " top "
            << option(Option::ChkTop) << "\n";
        out << "handlers";
        for (const auto& run : handlerRuns_) out << " " << run;
        return out.str();
    }

private:
    FieldRecord fields_;
    int left_ = 192;
    int top_ = 107;
    bool centred_ = false;
    std::vector<std::string> handlerRuns_;
};

}  // namespace quovara::test
