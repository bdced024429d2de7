// Writing the window's state to the settings file and reading it back.
#include "field_set_keys.h"
#include "number_text.h"
#include "settings.h"

namespace quovara {

namespace {

constexpr const char* kHeader = "[Quovara]";

const char* flagText(bool on) { return on ? "1" : "0"; }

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

// The file switches an option only away from a fresh window's state: Add and
// AlwaysOnTop on by "1", Round off by "0". Any other text leaves the option
// as the window was created with it.
void loadValue(SettingsWindow& window, const FieldSetKey& entry, const std::string& text) {
    switch (entry.kind) {
        case FieldSetKey::Kind::Text:
            return window.setText(entry.field, text);
        case FieldSetKey::Kind::Unit:
            return window.selectUnit(unitFromText(text));
        case FieldSetKey::Kind::Option:
            break;
    }
    const bool freshState = entry.option == Option::ChkRound;
    if (text == flagText(!freshState)) window.setOption(entry.option, !freshState);
}

// A field's text goes into its line straight from the window, without a
// copy of its own: it may be hundreds of megabytes long.
void saveValue(const SettingsWindow& window, SettingsList& list, const FieldSetKey& entry) {
    if (entry.kind == FieldSetKey::Kind::Text)
        return list.setValue(entry.key, window.text(entry.field));
    list.setValue(entry.key, storedValue(window, entry));
}

}  // namespace

void SaveSettings(const SettingsWindow& window, SettingsList& list,
                  const SettingsLocation& location) {
    list.clear();
    list.append(kHeader);
    list.setValue("xPos", writeInteger(window.left()));
    list.setValue("yPos", writeInteger(window.top()));
    for (const FieldSetKey& entry : kFieldSetKeys) saveValue(window, list, entry);
    list.saveToFile(location);
}

// Reading order differs from writing order on purpose: the window's
// stay-on-top switch comes after the calculator's values.
void LoadSettings(SettingsWindow& window, SettingsList& list, const SettingsLocation& location) {
    if (!SettingsList::fileExists(location)) return;
    list.loadFromFile(location);
    loadPosition(window, list);
    for (const FieldSetKey& entry : kFieldSetKeys) {
        if (!isWindowOption(entry)) loadValue(window, entry, list.value(entry.key));
    }
    for (const FieldSetKey& entry : kFieldSetKeys) {
        if (isWindowOption(entry)) loadValue(window, entry, list.value(entry.key));
    }
}

}  // namespace quovara
