// Functions of the system's own libraries, looked up at their first use
// (Windows only). Every library a program imports is loaded, with all that it
// imports in turn, before the program's first line runs; a library that only
// some runs need (the shell's, for the known folders and for a drop of files)
// costs every start less when it is loaded on demand.
#pragma once

#include "errors.h"

namespace quovara {

// A system library, or a function of it, that could not be had.
class SystemLibraryError : public Exception {
public:
    using Exception::Exception;
};

namespace detail {
using AnyFunction = void (*)();
AnyFunction SystemLibraryFunction(const wchar_t* library, const char* function);
}  // namespace detail

// The function `function` of the system library `library` (an ASCII name
// such as L"shell32.dll"), as a pointer of type `Function`, which must be
// the function's own type (decltype of its declaration). The library comes
// from the system folder alone, never from the program's folder or the
// current one, where a file of the same name may have been put; it stays
// loaded for the rest of the run. Throws SystemLibraryError when the library
// or the function cannot be found.
template <typename Function>
Function* SystemFunction(const wchar_t* library, const char* function) {
    return reinterpret_cast<Function*>(detail::SystemLibraryFunction(library, function));
}

}  // namespace quovara
