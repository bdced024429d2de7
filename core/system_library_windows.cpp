// Looking up functions of the system's libraries (system_library.h).
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <string>

#include "system_library.h"

namespace quovara::detail {

namespace {

// The libraries' names are ASCII.
std::string AsciiName(const wchar_t* name) {
    std::string ascii;
    for (; *name != L'\0'; ++name) ascii += static_cast<char>(*name);
    return ascii;
}

}  // namespace

AnyFunction SystemLibraryFunction(const wchar_t* library, const char* function) {
    // Loaded again, an already loaded library only counts one more user.
    const HMODULE module = LoadLibraryExW(library, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (module == nullptr) {
        throw SystemLibraryError("The system library " + AsciiName(library) +
                                 " could not be loaded");
    }
    const FARPROC address = GetProcAddress(module, function);
    if (address == nullptr) {
        throw SystemLibraryError("The system library " + AsciiName(library) + " has no function " +
                                 function);
    }
    // Through the generic function type, which any function pointer may be
    // converted to and back.
    return reinterpret_cast<AnyFunction>(address);
}

}  // namespace quovara::detail
