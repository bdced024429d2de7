// Coverage-guided fuzzing of the settings file: any bytes as Quovara.ini go
// the window's way in (the file read from its folder, split into lines and
// applied to a window); the window is saved, the saved file loaded into a
// fresh window and saved again, and the two saves must be the same bytes and
// the two windows the same state. Loading must never fail on content, and
// saving never at all.
//
//   cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DQUOVARA_BUILD_FUZZ=ON \
//         -DQUOVARA_BUILD_TESTS=OFF -DQUOVARA_BUILD_BENCH=OFF
//   cmake --build build-fuzz --target settings_fuzz
//   build-fuzz/tests/fuzz/settings_fuzz -max_total_time=300 NEW_CORPUS tests/fuzz/corpus/settings
//
// The files live in a scratch folder in /dev/shm where it can be written (a
// save syncs the file and its folder, which costs nothing there), else in
// $TMPDIR or /tmp; the folder is removed at exit.
#include <fcntl.h>
#include <unistd.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "../settings/fake_window.h"
#include "settings.h"
#include "settings_qt.h"

namespace {

using namespace quovara;
using quovara::test::FakeWindow;

[[noreturn]] void fail(const char* what, const std::string& detail = {}) {
    std::fprintf(stderr, "settings_fuzz: %s %s\n", what, detail.c_str());
    std::abort();
}

QString scratchParent() {
    if (access("/dev/shm", W_OK | X_OK) == 0) return QStringLiteral("/dev/shm");
    return QDir::tempPath();
}

// The scratch folder, made at the first run and removed at exit.
const QTemporaryDir& scratch() {
    static const auto folder =
        std::make_unique<QTemporaryDir>(scratchParent() + QStringLiteral("/settings_fuzz-XXXXXX"));
    if (!folder->isValid()) fail("no scratch folder");
    return *folder;
}

void writeFile(const QString& path, std::string_view bytes) {
    const int fd =
        open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0 || write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
        fail("cannot write the input file");
    close(fd);
}

std::string readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) fail("cannot read the saved file");
    return file.readAll().toStdString();
}

// Loads the file at `location` into a fresh window and saves that window;
// returns the saved bytes.
std::string loadAndSave(const SettingsLocation& location, FakeWindow& window) {
    SettingsList list;
    try {
        LoadSettings(window, list, location);
    } catch (const Exception& e) {
        fail("loading failed:", e.message());
    }
    try {
        SaveSettings(window, list, location);
    } catch (const Exception& e) {
        fail("saving failed:", e.message());
    }
    return readFile(DisplayPath(location));
}

// The state that a save and a load carry: all but the centring request
// (which only the first file's position can cause) and the handler log.
std::string carriedState(const FakeWindow& window) {
    std::string state = std::to_string(window.left()) + "," + std::to_string(window.top());
    for (const Field field : kAllFields) state += "|" + window.text(field);
    state += "|" + std::to_string(window.byteType());
    for (const Option option : {Option::ChkAdd, Option::ChkRound, Option::ChkTop})
        state += window.option(option) ? "|on" : "|off";
    return state;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const SettingsLocation location =
        SettingsLocationOf(scratch().filePath(QStringLiteral("Quovara.ini")));
    writeFile(DisplayPath(location), std::string_view(reinterpret_cast<const char*>(data), size));

    FakeWindow first;
    const std::string firstSave = loadAndSave(location, first);
    FakeWindow second;
    const std::string secondSave = loadAndSave(location, second);
    if (firstSave != secondSave) fail("the second save differs from the first:", secondSave);
    if (carriedState(first) != carriedState(second))
        fail("the reloaded window differs:", carriedState(second));
    return 0;
}
