// The settings file's platform layer: the running program, folders and files
// by their paths (see SettingsLocation), and reading and writing the file.
// One of three implementations is built:
//   settings_file_posix.cpp    Linux: folder descriptors and the *at calls,
//                              the executable from /proc/self/exe;
//   settings_file_windows.cpp  Windows: the system's UTF-16 file calls, the
//                              new file put in place by ReplaceFileW or
//                              MoveFileExW;
//   settings_file_qt.cpp       anywhere else Qt runs: Qt's file classes, the
//                              new file through QSaveFile.
#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "settings.h"

namespace quovara::detail {

// The running executable file as the system names it; empty when unknown.
std::string RunningExecutableFile();
// `path` with every symbolic link resolved; empty when it cannot be.
std::string RealPath(const std::string& path);
// The user's configuration folder ($XDG_CONFIG_HOME, else ~/.config, the
// home folder taken from the user account when $HOME is unset; on Windows
// the roaming application data folder, %APPDATA%); empty when none is known.
std::string UserConfigFolder();
// The folders at or below which a program counts as installed: /usr, /opt,
// /bin and /sbin; on Windows the Program Files folders.
std::vector<std::string> SystemPrefixes();

// Opens `folder` for the location's later use (see
// SettingsLocation::folderHandle); null where it cannot be opened or the
// platform works without handles.
std::shared_ptr<FolderHandle> OpenFolder(const std::string& folder, bool create);
// Whether the folder has been removed since it was opened.
bool FolderWasRemoved(const FolderHandle& folder);

// Whether anything, also a dangling symbolic link, bears the location's name.
bool EntryExists(const SettingsLocation& location);
// Whether a file, not a folder, lies at the location (links followed).
bool FileExists(const SettingsLocation& location);
// Whether new files may be made in the location's folder (on Windows: a
// file could be made there just now).
bool FolderIsWritable(const SettingsLocation& location);

#if defined(_WIN32)
// The test of FolderIsWritable, whether a file can be made in a folder (its
// path). Tests of the place rule replace it where they cannot make a folder
// refuse new files: Wine, for one, keeps access lists but does not enforce
// them. Null puts the system's test back; the test replaced is returned.
using FolderProbe = bool (*)(const std::string& folder);
FolderProbe ReplaceFolderProbe(FolderProbe probe);
#endif

// The file's whole content. Throws EFOpenError when it cannot be opened or
// read, is no regular file, or is larger than `sizeBound` (then before any
// of it is read).
std::string ReadSettingsFile(const SettingsLocation& location, std::size_t sizeBound);

enum class FolderSync { AfterRename, Skip };

// A file's content as pieces that follow one another (a list's lines and
// their ends), so that a long line goes to the file from where it is held
// rather than through a copy of the whole file.
using FilePieces = std::span<const std::string_view>;

// The pieces one after another, for the layers that write from one buffer.
inline std::string JoinPieces(FilePieces pieces) {
    std::size_t size = 0;
    for (const std::string_view piece : pieces) size += piece.size();
    std::string bytes;
    bytes.reserve(size);
    for (const std::string_view piece : pieces) bytes.append(piece);
    return bytes;
}

// Replaces the file (the target of a symbolic link at the location) by
// `content`, creating the folder when needed. A new file in the same folder,
// with the old file's permissions, is written, synced and renamed over the
// old one; then the folder is synced so that the rename survives a power loss
// (`Skip` only serves to measure that sync). A failure leaves the old file as
// it was: EFCreateError when the old file is read-only or no new file can be
// made or renamed, EWriteError when a write or a sync fails.
//
// A writable file in a folder that cannot take a new file is written in
// place: the new bytes over the old from the start (followed by a NUL byte
// where the old file is longer, which ends reading there), synced, and only
// then the length cut to the new size and synced again. A kill leaves the old
// file or one that reads as the new; a failing write (EWriteError) leaves the
// old length with the new bytes written so far over the start of the old.
//
// On Windows the new file takes the old one's place through ReplaceFileW
// (which keeps the old file's attributes and access rights) or, for a first
// save, MoveFileExW with write-through; the folder needs no sync of its own.
// Nothing is written in place there: a folder that takes no new file fails
// the save with EFCreateError.
void WriteSettingsFile(const SettingsLocation& location, FilePieces content,
                       FolderSync folderSync = FolderSync::AfterRename);
inline void WriteSettingsFile(const SettingsLocation& location, std::string_view bytes,
                              FolderSync folderSync = FolderSync::AfterRename) {
    WriteSettingsFile(location, FilePieces(&bytes, 1), folderSync);
}

}  // namespace quovara::detail
