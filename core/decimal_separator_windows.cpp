// The user's decimal separator on Windows: the "Decimal symbol" of the
// Region settings, user overrides included. The environment's LC_ALL, LANG
// and the C library's locale play no part here.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <string>

#include "number_text.h"

namespace quovara {

void loadDecimalSeparatorFromUserLocale() {
    // LOCALE_SDECIMAL holds at most three characters and the terminating NUL.
    wchar_t wide[8] = {};
    const int withNul = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, wide, 8);
    if (withNul <= 1) {
        setDecimalSeparatorFromLocaleText("");
        return;
    }
    // In UTF-8, as on POSIX systems, so that a separator outside ASCII counts
    // as longer than one byte and gives '.'.
    char utf8[32] = {};
    const int bytes =
        WideCharToMultiByte(CP_UTF8, 0, wide, withNul - 1, utf8, sizeof utf8, nullptr, nullptr);
    setDecimalSeparatorFromLocaleText(bytes > 0 ? std::string(utf8, static_cast<size_t>(bytes))
                                                : std::string());
}

}  // namespace quovara
