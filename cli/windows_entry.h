// What quovara-cli does differently on Windows: its arguments arrive in
// UTF-16 and are passed on in UTF-8, its output is written byte for byte
// (lines end in LF, as on every other system), and its help says where the
// decimal separator comes from there.
#pragma once

#include <string>
#include <vector>

namespace quovara::cli {

// The command line's arguments after the program's name, in UTF-8.
std::vector<std::string> utf8Arguments(int argc, const wchar_t* const* argv);

// Standard output and standard error in binary mode: no LF becomes CR LF.
void useBinaryStandardStreams();

// Appended to --help on Windows.
const char* windowsHelp();

}  // namespace quovara::cli
