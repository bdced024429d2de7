// The files of a drop, read from the block that the system hands the window
// (a DROPFILES header, then the paths, each ended by a NUL, the list by one
// more).
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "DroppedFiles.h"
// After windows.h (through DroppedFiles.h): DROPFILES.
#include <shlobj.h>

namespace quovara::win32 {
namespace {

// A drop of these UTF-16 paths, as the system makes one.
HDROP DropOf(const std::vector<std::wstring>& paths) {
    std::wstring list;
    for (const std::wstring& path : paths) list += path + L'\0';
    list += L'\0';
    const std::size_t size = sizeof(DROPFILES) + list.size() * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
    auto* header = static_cast<DROPFILES*>(GlobalLock(memory));
    header->pFiles = sizeof(DROPFILES);
    header->fWide = TRUE;
    std::memcpy(header + 1, list.data(), list.size() * sizeof(wchar_t));
    GlobalUnlock(memory);
    return static_cast<HDROP>(memory);
}

struct DropCase {
    const char* name;
    std::vector<std::wstring> paths;
    std::vector<std::string> files;  // UTF-8
};

void PrintTo(const DropCase& c, std::ostream* out) { *out << c.name; }

class DroppedFilesTest : public ::testing::TestWithParam<DropCase> {};

TEST_P(DroppedFilesTest, ReadsEveryPathInUtf8) {
    const DropCase& c = GetParam();
    EXPECT_EQ(DroppedFiles(DropOf(c.paths)), c.files);
}

INSTANTIATE_TEST_SUITE_P(
    Drops, DroppedFilesTest,
    ::testing::Values(DropCase{"One", {L"C:\\Videos\\film.mkv"}, {"C:\\Videos\\film.mkv"}},
                      DropCase{"Two", {L"C:\\a.mkv", L"D:\\b.mp4"}, {"C:\\a.mkv", "D:\\b.mp4"}},
                      // "Vidéo-日本", beyond any ANSI code page.
                      DropCase{"AnyLanguage",
                               {L"C:\\Vid\u00e9o-\u65e5\u672c\\f.mkv"},
                               {"C:\\Vid\xC3\xA9o-\xE6\x97\xA5\xE6\x9C\xAC\\f.mkv"}},
                      // Longer than MAX_PATH (260 characters).
                      DropCase{"LongerThanMaxPath",
                               {L"C:\\" + std::wstring(300, L'x') + L".mkv"},
                               {"C:\\" + std::string(300, 'x') + ".mkv"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quovara::win32
