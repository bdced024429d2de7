// Shared helpers of the settings tests: file bytes, outcomes of the
// procedures by error kind, a scratch folder, and (on POSIX) forked children
// in which failures are made real.
//
// Paths are the settings interface's: bytes on POSIX, UTF-8 on Windows.
//
// Running as root (as CI does), permission bits stop nothing, so cases that
// need a file or folder the user cannot read or write run their body in a
// forked child that first drops to an unprivileged user (uid/gid 65534, no
// supplementary groups). Run as an ordinary user, the child keeps that user,
// for whom the same permission bits already hold. Resource limits set in a
// child end with it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#if !defined(_WIN32)
#include <sys/types.h>
#endif

namespace quovara::test {

// What a fresh window at its layout place, 192, 107, saves.
inline const std::string kDefaultFile =
    "[Quovara]\r\n"
    "xPos=192\r\n"
    "yPos=107\r\n"
    "Hours=1\r\n"
    "Minutes=30\r\n"
    "Seconds=0\r\n"
    "Megabyte=650\r\n"
    "Sound=128\r\n"
    "Video=910\r\n"
    "ByteType=0\r\n"
    "AlwaysOnTop=0\r\n"
    "Add=0\r\n"
    "AddValue=0\r\n"
    "Round=1\r\n";

// The path as the file system library takes it.
std::filesystem::path FileSystemPath(const std::string& path);

// The file's bytes, or nothing when there is no such file.
std::optional<std::string> ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, std::string_view bytes);

using Names = std::vector<std::string>;
// The names in a folder, hidden ones too, sorted; none for a missing folder.
Names NamesIn(const std::string& folder);

// "ok", or the error kind and its message ("EFCreateError: Cannot create file /x").
std::string Outcome(const std::function<void()>& action);

// A scratch folder that the unprivileged user can reach, removed afterwards
// even when a test left parts of it read-only.
class ScratchFolderTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A path in the folder, the folder itself for an empty name; '/' in
    // `name` separates folders (on Windows it becomes '\').
    std::string path(const std::string& name) const;
    // The same, for appending bytes of any kind.
    std::string nativePath(const std::string& name) const { return path(name); }
    std::string nativeFolder() const { return folder_; }
    std::string makeFolder(const std::string& name, unsigned mode = 0755);

private:
    std::string folder_;
};

#if !defined(_WIN32)

inline constexpr uid_t kUnprivilegedId = 65534;

enum class RunAs { Caller, Unprivileged };
// Runs `body` in a forked child and returns the text it returned; an escaped
// exception, a failed privilege drop or a crash comes back described instead.
std::string RunInChild(RunAs who, const std::function<std::string()>& body);

// The arguments with which the test program runs as a helper child (see
// test_main.cpp).
inline constexpr const char* kSaveBesideMe = "--save-beside-me";
inline constexpr const char* kSaveTo = "--save-to";

// The running test program's own file, as the kernel names it.
std::string ThisProgram();
// Copies the test program to `nativePath` (bytes as they are), executable.
void CopyThisProgramTo(const std::string& nativePath);

struct ProgramRun {
    int status = -1;     // exit code, or -1 when it did not exit normally
    std::string output;  // what it wrote to standard output
};
// Runs `arguments` (the program first) in the folder `workingFolder` (bytes as
// they are), with the "NAME=value" entries of `environment` added to its
// environment, and waits for it.
ProgramRun RunProgram(const std::vector<std::string>& arguments, const std::string& workingFolder,
                      const std::vector<std::string>& environment = {});
// The program `name` as found on $PATH; empty when it is not there.
std::string FindProgram(const std::string& name);

// File access by native path bytes, for names that are no valid text.
std::optional<std::string> ReadNativeBytes(const std::string& nativePath);
void WriteNativeBytes(const std::string& nativePath, std::string_view bytes);
void MakeNativeFolder(const std::string& nativePath);
// Removes a folder and all in it, whatever bytes the names hold.
void RemoveNativeTree(const std::string& nativePath);
// A symbolic link at `link` that holds `target` as it is.
void MakeSymbolicLink(const std::string& target, const std::string& link);
bool IsSymbolicLink(const std::string& path);
// `path` with every symbolic link resolved; empty when it cannot be.
std::string CanonicalPath(const std::string& path);

bool RunningAsRoot();
// Makes the unprivileged user of RunInChild own `path` (a no-op unless root).
void GiveToUnprivilegedUser(const std::string& path);
void SetMode(const std::string& path, unsigned mode);

#endif

}  // namespace quovara::test
