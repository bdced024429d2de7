// The settings tests' entry. Besides running the tests, the program serves
// as the child process of tests that need a real program at a real place
// (see test_support.h):
//
//   quovara_settings_tests --save-beside-me
//       finds its settings file as the window does (the application object
//       first, then the path rule for the running program), loads it into a
//       fresh window, prints "left=<left edge>" and saves that window again;
//   quovara_settings_tests --save-to <path>
//       saves a fresh window's state to <path>.
//
// Either prints the outcome ("ok" or the error) on its last line.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <cstdio>
#include <cstring>
#include <string>

#include "fake_window.h"
#include "settings.h"
#include "test_support.h"

namespace {

using namespace quovara;
using namespace quovara::test;

int SaveBesideMe(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    std::string left;
    const std::string outcome = Outcome([&] {
        const SettingsLocation location = BuildSettingsPath();
        FakeWindow window;
        SettingsList list;
        LoadSettings(window, list, location);
        left = std::to_string(window.left());
        SaveSettings(window, list, location);
    });
    std::printf("left=%s\n%s\n", left.c_str(), outcome.c_str());
    return 0;
}

int SaveTo(const char* path) {
    const std::string outcome = Outcome([&] {
        SettingsList list;
        SaveSettings(FakeWindow(), list, QFile::decodeName(path));
    });
    std::printf("%s\n", outcome.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], kSaveBesideMe) == 0) return SaveBesideMe(argc, argv);
    if (argc == 3 && std::strcmp(argv[1], kSaveTo) == 0) return SaveTo(argv[2]);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
