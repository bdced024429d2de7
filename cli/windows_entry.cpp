/*
 * Converts the UTF-16 command line to UTF-8 and prepares the standard streams to carry UTF-8 bytes
 * unchanged, switching a console's code page for the life of the process. It also supplies the
 * Windows part of the help text.
 */
#include "windows_entry.h"

#include <fcntl.h>
#include <io.h>
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cwchar>

namespace quovara::cli {
namespace {

std::string utf8Of(const wchar_t* wide) {
    const int length = static_cast<int>(std::wcslen(wide));
    if (length == 0) return std::string();
    // The first call only measures and the second fills. The explicit length leaves the NUL out of
    // both, so one UTF-16 unit such as U+00E9 gives a two-byte string.
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, wide, length, nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide, length, text.data(), bytes, nullptr, nullptr);
    return text;
}

}  // namespace

std::vector<std::string> utf8Arguments(int argc, const wchar_t* const* argv) {
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) arguments.push_back(utf8Of(argv[i]));
    return arguments;
}

void useBinaryStandardStreams() {
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    // A console shows the bytes in its output code page: UTF-8 while this
    // program runs, the user's own again when it ends.
    DWORD mode = 0;
    // GetConsoleMode fails for a file or pipe, so the code page stays untouched when both streams
    // are redirected.
    if (GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &mode) ||
        GetConsoleMode(GetStdHandle(STD_ERROR_HANDLE), &mode)) {
        // Static, so the captureless exit handler can still read it after this function returns.
        static const UINT usersCodePage = GetConsoleOutputCP();
        if (usersCodePage != CP_UTF8 && SetConsoleOutputCP(CP_UTF8)) {
            std::atexit([] { SetConsoleOutputCP(usersCodePage); });
        }
    }
}

const char* windowsHelp() {
    return R"(
On Windows:
  The decimal separator is the "Decimal symbol" of the Region settings
  (Control Panel or Settings, Time & language); LC_ALL, LC_NUMERIC and LANG
  have no effect. Arguments are read as Unicode and everything is written in
  UTF-8, with lines ending in LF. --length-of is not available (exit status
  69): the Windows build has no media reader.
)";
}

}  // namespace quovara::cli
