// Functions of the system's libraries looked up when first needed: found in
// the system folder, and only there.
#include <gtest/gtest.h>
// windows.h first: shellapi.h builds on it.
// clang-format off
#include <windows.h>
#include <shellapi.h>
// clang-format on

#include <string>

#include "system_library.h"

namespace quovara {
namespace {

using Planted = int();

TEST(SystemFunction, FindsAFunctionOfASystemLibrary) {
    const auto finish = SystemFunction<decltype(::DragFinish)>(L"shell32.dll", "DragFinish");
    EXPECT_NE(finish, nullptr);
    EXPECT_NE(GetModuleHandleW(L"shell32.dll"), nullptr);
}

// A library beside the program (quovara_planted.dll, built with this test),
// where a planted copy of a system library would lie, is never loaded,
// though the ordinary search finds it there.
TEST(SystemFunction, NeverLoadsALibraryBesideTheProgram) {
    EXPECT_THROW(SystemFunction<Planted>(L"quovara_planted.dll", "QuovaraPlanted"),
                 SystemLibraryError);
    EXPECT_EQ(GetModuleHandleW(L"quovara_planted.dll"), nullptr);
    // Only now: a library once loaded is found by its name alone.
    HMODULE planted = LoadLibraryW(L"quovara_planted.dll");
    ASSERT_NE(planted, nullptr);
    EXPECT_NE(GetProcAddress(planted, "QuovaraPlanted"), nullptr);
    FreeLibrary(planted);
}

struct MissingCase {
    const char* name;
    const wchar_t* library;
    const char* function;
    const char* message;
};

void PrintTo(const MissingCase& c, std::ostream* out) { *out << c.name; }

class SystemFunctionMissingTest : public ::testing::TestWithParam<MissingCase> {};

TEST_P(SystemFunctionMissingTest, ThrowsSystemLibraryErrorNamingIt) {
    const MissingCase& c = GetParam();
    try {
        SystemFunction<Planted>(c.library, c.function);
        FAIL() << "found";
    } catch (const SystemLibraryError& error) {
        EXPECT_EQ(error.message(), c.message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SystemFunctionMissingTest,
    ::testing::Values(
        MissingCase{"NoSuchLibrary", L"quovara_no_such_library.dll", "Anything",
                    "The system library quovara_no_such_library.dll could not be loaded"},
        MissingCase{"NoSuchFunction", L"shell32.dll", "QuovaraNoSuchFunction",
                    "The system library shell32.dll has no function QuovaraNoSuchFunction"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quovara
