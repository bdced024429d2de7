// The field set: the calculator's only state. Commands reach it only through
// FieldHolder, so the same commands run on the window's controls and on a
// plain record.
#pragma once

#include <array>
#include <string>

#include "extended.h"

namespace quovara {

enum class Field { EditHour, EditMin, EditSek, EditMb, EditLyd, EditVideo, EditAdd };
inline constexpr std::array<Field, 7> kAllFields = {
    Field::EditHour, Field::EditMin,   Field::EditSek, Field::EditMb,
    Field::EditLyd,  Field::EditVideo, Field::EditAdd};

// The unit of EditMb; the values are the ones stored in the settings file.
enum ByteType : int { Megabyte = 0, Kilobyte = 1, Byte = 2 };

enum class Option { ChkAdd, ChkRound, ChkTop };

class FieldHolder {
public:
    virtual ~FieldHolder() = default;
    // A reference, not a copy: a text may be hundreds of megabytes long.
    virtual const std::string& text(Field field) const = 0;
    virtual void setText(Field field, const std::string& text) = 0;
    virtual ByteType byteType() const = 0;
    virtual void selectUnit(ByteType unit) = 0;
    virtual bool option(Option option) const = 0;
    virtual void setOption(Option option, bool on) = 0;
    // The one signal of a conversion error in a Find command or Round all.
    virtual void beep() = 0;
};

// The default field set: what a fresh window and a fresh FieldRecord hold.
constexpr const char* defaultText(Field field) {
    switch (field) {
        case Field::EditHour:
            return "1";
        case Field::EditMin:
            return "30";
        case Field::EditSek:
            return "0";
        case Field::EditMb:
            return "650";
        case Field::EditLyd:
            return "128";
        case Field::EditVideo:
            return "910";
        case Field::EditAdd:
            return "0";
    }
    return "";
}
inline constexpr ByteType kDefaultUnit = Megabyte;
// Only "Round" is on.
constexpr bool defaultOption(Option option) { return option == Option::ChkRound; }

// A field set without a window; it counts the beeps it receives.
class FieldRecord : public FieldHolder {
public:
    FieldRecord();  // the defaults of a fresh window

    const std::string& text(Field field) const override;
    void setText(Field field, const std::string& text) override;
    ByteType byteType() const override { return unit_; }
    void selectUnit(ByteType unit) override { unit_ = unit; }
    bool option(Option option) const override;
    void setOption(Option option, bool on) override;
    void beep() override { ++beeps_; }

    int beeps() const { return beeps_; }

private:
    std::array<std::string, 7> texts_;
    ByteType unit_ = kDefaultUnit;
    std::array<bool, 3> options_ = {defaultOption(Option::ChkAdd), defaultOption(Option::ChkRound),
                                    defaultOption(Option::ChkTop)};
    int beeps_ = 0;
};

// The five working quantities that every Find command derives afresh.
struct WorkingQuantities {
    Extended TotalSeconds;
    Extended SpaceKbit;
    Extended SoundRate;
    Extended VideoRate;
    Extended AddFactor;
};

// The preamble of every Find command: empty fields become "0", then all seven
// are read in the fixed order and the working quantities derived.
WorkingQuantities RunPreamble(FieldHolder& fields);

}  // namespace quovara
