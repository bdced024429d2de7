// Texts between the form (UTF-8) and the Windows API (UTF-16).
#pragma once

#include <string>
#include <string_view>

namespace quovara::win32 {

std::wstring Widened(std::string_view utf8);
std::string Narrowed(std::wstring_view utf16);

}  // namespace quovara::win32
