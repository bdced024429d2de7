// Shared helpers of the settings tests: file bytes, outcomes of the
// procedures by error kind, a scratch folder, and forked children in which
// failures are made real.
//
// Running as root (as CI does), permission bits stop nothing, so cases that
// need a file or folder the user cannot read or write run their body in a
// forked child that first drops to an unprivileged user (uid/gid 65534, no
// supplementary groups). Run as an ordinary user, the child keeps that user,
// for whom the same permission bits already hold. Resource limits set in a
// child end with it.
#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>

#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quovara::test {

inline constexpr uid_t kUnprivilegedId = 65534;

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

// The file's bytes, or nothing when there is no such file.
std::optional<std::string> ReadBytes(const QString& path);
void WriteBytes(const QString& path, std::string_view bytes);

// "ok", or the error kind and its message ("EFCreateError: Cannot create file /x").
std::string Outcome(const std::function<void()>& action);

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

// File access by native path bytes, for names that are no valid text.
std::optional<std::string> ReadNativeBytes(const std::string& nativePath);
void WriteNativeBytes(const std::string& nativePath, std::string_view bytes);
void MakeNativeFolder(const std::string& nativePath);
// Removes a folder and all in it; Qt's own removal cannot reach names that
// are no valid text.
void RemoveNativeTree(const std::string& nativePath);

bool RunningAsRoot();
// Makes the unprivileged user of RunInChild own `path` (a no-op unless root).
void GiveToUnprivilegedUser(const QString& path);
void SetMode(const QString& path, unsigned mode);

// A scratch folder that the unprivileged user can reach, removed afterwards
// even when a test left parts of it read-only.
class ScratchFolderTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    QString path(const QString& name) const { return folder_.filePath(name); }
    // The same path as bytes, and the folder's own path as bytes, to which
    // bytes of any kind may be appended.
    std::string nativePath(const QString& name) const;
    std::string nativeFolder() const;
    QString makeFolder(const QString& name, unsigned mode = 0755);

private:
    QTemporaryDir folder_;
};

}  // namespace quovara::test
