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
    QString makeFolder(const QString& name, unsigned mode = 0755);

  private:
    QTemporaryDir folder_;
};

}  // namespace quovara::test
