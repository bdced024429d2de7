// The user's decimal separator on POSIX systems: the LC_NUMERIC category of
// the environment's locale (LC_ALL, then LC_NUMERIC, then LANG).
#include <langinfo.h>
#include <locale.h>

#include <string_view>

#include "number_text.h"

namespace quovara {

void loadDecimalSeparatorFromUserLocale() {
    // A locale object of its own, so the C library's global locale (which a
    // toolkit may have switched) neither matters nor changes.
    locale_t userLocale = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr));
    if (userLocale == static_cast<locale_t>(nullptr)) {
        setDecimalSeparatorFromLocaleText("");
        return;
    }
    const char* point = nl_langinfo_l(RADIXCHAR, userLocale);
    setDecimalSeparatorFromLocaleText(point != nullptr ? std::string_view(point) : "");
    freelocale(userLocale);
}

}  // namespace quovara
