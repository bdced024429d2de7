/*
 * Turns a drop handle into UTF-8 paths, asking the shell for the count and then each name; the
 * drop is finished last, because that frees the memory the names are read from.
 */
#include "DroppedFiles.h"

#include "Utf16.h"
#include "system_library.h"

namespace quovara::win32 {

namespace {

constexpr UINT kFileCount = 0xFFFFFFFF;

}  // namespace

std::vector<std::string> DroppedFiles(HDROP drop) {
    static const auto queryFile =
        SystemFunction<decltype(::DragQueryFileW)>(L"shell32.dll", "DragQueryFileW");
    static const auto finish = SystemFunction<decltype(::DragFinish)>(L"shell32.dll", "DragFinish");
    std::vector<std::string> files;
    const UINT count = queryFile(drop, kFileCount, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        // The length query leaves out the terminating null, hence the one added; the second call's
        // count trims it off again.
        std::wstring file(queryFile(drop, i, nullptr, 0) + 1, L'\0');
        file.resize(queryFile(drop, i, file.data(), static_cast<UINT>(file.size())));
        files.push_back(Narrowed(file));
    }
    finish(drop);
    return files;
}

}  // namespace quovara::win32
