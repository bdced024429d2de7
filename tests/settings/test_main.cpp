// The settings tests' entry. Besides running the tests, the program serves
// (on POSIX systems) as the child process of tests that need a real program
// at a real place (see test_support.h):
//
//   quovara_settings_tests --save-beside-me
//       finds its settings file as the window does (the path rule for the
//       running program), loads it into a fresh window, prints
//       "left=<left edge>" and saves that window again;
//   quovara_settings_tests --save-to <path>
//       saves a fresh window's state to <path>.
//
// Either prints the outcome ("ok" or the error) on its last line.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "fake_window.h"
#include "settings.h"
#include "test_support.h"

namespace {

using namespace quovara;
using namespace quovara::test;

#if !defined(_WIN32)

int SaveBesideMe() {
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
        SaveSettings(FakeWindow(), list, path);
    });
    std::printf("%s\n", outcome.c_str());
    return 0;
}

#endif

}  // namespace

int main(int argc, char** argv) {
#if !defined(_WIN32)
    if (argc == 2 && std::strcmp(argv[1], kSaveBesideMe) == 0) return SaveBesideMe();
    if (argc == 3 && std::strcmp(argv[1], kSaveTo) == 0) return SaveTo(argv[2]);
#endif
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
