// The settings file: a list of name=value lines, the place where it lives, and
// the two procedures that write the window's state to it and read it back.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "errors.h"
#include "field_set.h"

namespace quovara {

// The messages name the path by its bytes as they are, also where these are
// no valid text.
class EFOpenError : public Exception {
public:
    explicit EFOpenError(std::string_view path);  // "Cannot open file <path>"
};
class EFCreateError : public Exception {
public:
    explicit EFCreateError(std::string_view path);  // "Cannot create file <path>"
};
class EWriteError : public Exception {
public:
    EWriteError();  // "Stream write error"
};

inline constexpr const char* kSettingsFileName = "Quovara.ini";

// A settings file is small. A larger file, or one of more lines, is refused
// as unreadable before it is split, so that no file can exhaust memory: every
// line costs a string of its own, many times the byte that ends it.
inline constexpr std::size_t kSettingsFileSizeBound = std::size_t{256} * 1024 * 1024;
inline constexpr std::size_t kSettingsLineBound = std::size_t{1} << 23;

// The bounds a file is read within: at most `size` bytes, at most `lines` lines.
struct SettingsFileBounds {
    std::size_t size = kSettingsFileSizeBound;
    std::size_t lines = kSettingsLineBound;
};

class FolderHandle;

// Paths are byte strings. On Linux and other POSIX systems they are the
// bytes the system names files by, never decoded to text and encoded again,
// so that a folder whose name is no valid text in the locale's encoding is
// still the same folder. On Windows they are UTF-8, with '\\' or '/' between
// names; the file layer turns them into the system's UTF-16 names and back,
// so that any name Windows allows, in any language, can be reached.
#if defined(_WIN32)
inline constexpr char kPathSeparator = '\\';
#else
inline constexpr char kPathSeparator = '/';
#endif

// Where the settings file lies: a folder and the file's name in it. Where
// the platform allows, the folder is opened once, at its first use, and the
// file is reached relative to that handle from then on, whatever the current
// directory. Copies share the handle.
class SettingsLocation {
public:
    // No place at all: there is no file to load, and a save fails.
    SettingsLocation() = default;
    // The file at a full path. Implicit, so that a path names a location.
    SettingsLocation(const std::string& filePath);  // NOLINT(google-explicit-constructor)
    SettingsLocation(const char* filePath);         // NOLINT(google-explicit-constructor)
    // The file `fileName` in the folder `folder`.
    SettingsLocation(std::string folder, std::string fileName);

    bool isEmpty() const { return fileName_.empty(); }
    // The folder, "" for a bare file name; and the file's name in it.
    const std::string& folder() const { return folder_; }
    const std::string& fileName() const { return fileName_; }
    // The full path (the file's name alone when there is no folder), as the
    // messages show it.
    std::string path() const;

    // The folder's handle, opened at the first call that finds the folder
    // (creating it and its parents, for those that may, when `create` is
    // set), and opened again by its path once the folder has been removed.
    // Null when the folder cannot be opened or the platform works without
    // handles; only the platform layer uses it.
    std::shared_ptr<FolderHandle> folderHandle(bool create) const;

private:
    std::string folder_;
    std::string fileName_;
    mutable std::shared_ptr<FolderHandle> handle_;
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
    // the first NUL byte). Throws EFOpenError, leaving the content as it was,
    // when the file cannot be read, is larger than bounds.size bytes or holds
    // more than bounds.lines lines, or its lines do not fit in memory.
    void loadFromFile(const SettingsLocation& location, const SettingsFileBounds& bounds = {});
    // Writes every line followed by CR LF: a new file in the same folder is
    // written, synced and renamed over the old one, then the folder is
    // synced. Throws EFCreateError (file read-only, cannot be created or
    // replaced) or EWriteError (a write or sync fails); the old file is then
    // unchanged. Only a writable file in a folder that cannot take a new file
    // is written in place: the new bytes over the old ones from the start,
    // the length cut last (see settings_file.h for what a failure leaves).
    void saveToFile(const SettingsLocation& location) const;
    static bool fileExists(const SettingsLocation& location);  // a file, not a folder

    // Splitting and joining without a file, for the two above.
    void loadFromBytes(std::string_view bytes);
    std::string toBytes() const;

    const std::vector<std::string>& lines() const { return lines_; }

private:
    std::vector<std::string>::const_iterator findLine(std::string_view key) const;
    std::vector<std::string_view> filePieces() const;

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

// The folders that decide where the settings file lies, as paths (see
// SettingsLocation).
struct SettingsFolders {
    // The running executable file; its folder is found with every symbolic
    // link resolved.
    std::string executableFile;
    // The per-user folder for the file ($XDG_CONFIG_HOME/Quovara or
    // ~/.config/Quovara; %APPDATA%\Quovara on Windows); empty when no home
    // folder is known.
    std::string userFolder;
    // An executable in this folder, or at or below one of these prefixes, is
    // an installed program.
    std::string installBinFolder;
    std::vector<std::string> systemPrefixes;
};

// The folders of the running program: the executable as the system names it,
// the per-user folder from the environment, the install folder configured at
// build time and the system prefixes (/usr, /opt, /bin and /sbin; on Windows
// the Program Files folders).
SettingsFolders RunningProgramFolders();

// The settings file's place:
// - an installed program (see SettingsFolders) keeps it beside its
//   executable only when a Quovara.ini already stands there (a portable
//   copy), and otherwise in the per-user folder, whoever runs it;
// - any other program (a build run from its build folder, a copy in a folder
//   of the user's) keeps it beside its executable when the file is already
//   there or the folder may be written, and otherwise in the per-user folder.
// Never in the current directory: without an executable folder and a
// per-user folder there is no place (an empty location).
SettingsLocation BuildSettingsPath(const SettingsFolders& folders);
// For the running program: the folders of RunningProgramFolders, each asked
// for only when the rule comes to it, so that a file beside the executable
// needs no other folder.
SettingsLocation BuildSettingsPath();

// Rewrites the file from the window's state, creating its folder when
// needed. Throws EFCreateError or EWriteError.
void SaveSettings(const SettingsWindow& window, SettingsList& list,
                  const SettingsLocation& location);
// If a file lies at the location, reads it into `list` and applies it to the
// window. Throws EFOpenError, before anything has changed, when it cannot be
// read.
void LoadSettings(SettingsWindow& window, SettingsList& list, const SettingsLocation& location);

}  // namespace quovara
