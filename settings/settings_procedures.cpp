// Writing the window's state to the settings file and reading it back.
#include "number_text.h"
#include "settings.h"

namespace quovara {

namespace {

constexpr const char* kHeader = "[Quovara]";

// The texts in the order in which they are written and read.
struct TextKey {
    const char* key;
    Field field;
};
constexpr TextKey kTextKeys[] = {
    {"Hours", Field::EditHour},  {"Minutes", Field::EditMin}, {"Seconds", Field::EditSek},
    {"Megabyte", Field::EditMb}, {"Sound", Field::EditLyd},   {"Video", Field::EditVideo},
};

const char* flagText(bool on) { return on ? "1" : "0"; }

const char* unitText(ByteType unit) {
    switch (unit) {
        case Megabyte:
            return "0";
        case Kilobyte:
            return "1";
        case Byte:
            break;
    }
    return "2";
}

// Only "0" and "1" name a unit; anything else, the empty text included,
// selects bytes.
ByteType unitFromText(const std::string& text) {
    if (text == "0") return Megabyte;
    if (text == "1") return Kilobyte;
    return Byte;
}

// A bad or missing xPos leaves yPos unread and both edges as they are; a bad
// or missing yPos keeps the left edge already set. Either way the window is
// centred.
void loadPosition(SettingsWindow& window, const SettingsList& list) {
    try {
        window.setLeft(readInteger(list.value("xPos")));
        window.setTop(readInteger(list.value("yPos")));
    } catch (const EConvertError&) {
        window.centreAtFirstShow();
    }
}

}  // namespace

void SaveSettings(const SettingsWindow& window, SettingsList& list,
                  const SettingsLocation& location) {
    list.clear();
    list.append(kHeader);
    list.setValue("xPos", writeInteger(window.left()));
    list.setValue("yPos", writeInteger(window.top()));
    for (const auto& [key, field] : kTextKeys) list.setValue(key, window.text(field));
    list.setValue("ByteType", unitText(window.byteType()));
    list.setValue("AlwaysOnTop", flagText(window.option(Option::ChkTop)));
    list.setValue("Add", flagText(window.option(Option::ChkAdd)));
    list.setValue("AddValue", window.text(Field::EditAdd));
    list.setValue("Round", flagText(window.option(Option::ChkRound)));
    list.saveToFile(location);
}

// Reading order differs from writing order on purpose: Add, AddValue and
// Round come before AlwaysOnTop. Options that the file does not switch keep
// the state the window was created with.
void LoadSettings(SettingsWindow& window, SettingsList& list, const SettingsLocation& location) {
    if (!SettingsList::fileExists(location)) return;
    list.loadFromFile(location);
    loadPosition(window, list);
    for (const auto& [key, field] : kTextKeys) window.setText(field, list.value(key));
    window.selectUnit(unitFromText(list.value("ByteType")));
    if (list.value("Add") == "1") window.setOption(Option::ChkAdd, true);
    window.setText(Field::EditAdd, list.value("AddValue"));
    if (list.value("Round") == "0") window.setOption(Option::ChkRound, false);
    if (list.value("AlwaysOnTop") == "1") window.setOption(Option::ChkTop, true);
}

}  // namespace quovara
