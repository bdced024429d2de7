// The settings file: a list of name=value lines, the path where it lives, and
// the two procedures that write the window's state to it and read it back.
#pragma once

#include <QString>
#include <string>
#include <string_view>
#include <vector>

#include "errors.h"
#include "field_set.h"

namespace quovara {

class EFOpenError : public Exception {
  public:
    explicit EFOpenError(const QString& path);  // "Cannot open file <path>"
};
class EFCreateError : public Exception {
  public:
    explicit EFCreateError(const QString& path);  // "Cannot create file <path>"
};
class EWriteError : public Exception {
  public:
    EWriteError();  // "Stream write error"
};

// Ordered name=value lines (UTF-8 bytes). Names compare without regard to
// ASCII case; the first matching line wins; nothing is trimmed.
class SettingsList {
  public:
    void clear();
    void append(std::string line);
    // Replaces the first line named `key`, appends one, or (empty value)
    // deletes the first such line.
    void setValue(std::string_view key, std::string_view value);
    // Everything after the first '=' of the first line named `key`, or "".
    std::string value(std::string_view key) const;

    // Replaces the content with the file's lines (CR, LF or CR LF; stops at
    // the first NUL byte). Throws EFOpenError.
    void loadFromFile(const QString& path);
    // Writes every line followed by CR LF, atomically: a temporary file in the
    // same folder is renamed over the old one once complete. Throws
    // EFCreateError (file read-only, cannot be created or replaced) or
    // EWriteError (the write falls short); the old file is then unchanged.
    // Only a writable file in a folder that cannot take a temporary file is
    // written in place.
    void saveToFile(const QString& path) const;
    static bool fileExists(const QString& path);  // a file, not a folder

    // Splitting and joining without a file, for the two above.
    void loadFromBytes(std::string_view bytes);
    std::string toBytes() const;

    const std::vector<std::string>& lines() const { return lines_; }

  private:
    std::vector<std::string>::const_iterator findLine(std::string_view key) const;

    std::vector<std::string> lines_;
};

// What the two procedures need of the window besides the field set.
// setOption (from FieldHolder) must run the check box's click handler exactly
// when the state really changes.
class SettingsWindow : public FieldHolder {
  public:
    virtual int left() const = 0;
    virtual int top() const = 0;
    virtual void setLeft(int left) = 0;
    virtual void setTop(int top) = 0;
    // Centre the window on the primary screen at its first show.
    virtual void centreAtFirstShow() = 0;
};

inline constexpr const char* kSettingsFileName = "Quovara.ini";

// The settings file of the running executable (symbolic links resolved): in
// its folder when that folder already holds the file or is writable, else in
// the user's configuration folder.
QString BuildSettingsPath();
// The same rule for a given executable and per-user configuration folder.
QString BuildSettingsPath(const QString& executableFile, const QString& userConfigFolder);

// Rewrites the file at `path` from the window's state, creating its folder
// when needed. Throws EFCreateError or EWriteError.
void SaveSettings(const SettingsWindow& window, SettingsList& list, const QString& path);
// If a file lies at `path`, reads it into `list` and applies it to the window.
// Throws EFOpenError, before anything has changed, when it cannot be read.
void LoadSettings(SettingsWindow& window, SettingsList& list, const QString& path);

}  // namespace quovara
