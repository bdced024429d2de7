// Turning text into numbers and numbers into text. These are the program's own
// rules, independent of the C library's locale: nothing here uses strtod,
// printf or streams.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "extended.h"

namespace quovara {

// Number reading. Accepts: blanks* [+-] digits* [sep digits*] [(E|e) [+-] digits*] blanks*
// with at least one digit or the separator before the exponent. Throws
// EConvertError("'<text>' is not a valid floating point value") otherwise, and
// for values beyond the largest finite magnitude. Linear in the text's length.
Extended readNumber(std::string_view text);

// Number writing: general form, 15 significant digits, 1 to 23 characters.
std::string writeNumber(Extended value);

// The remainder of truncating division: the sign of the dividend, b != 0.
int64_t remainderOf(int64_t a, int64_t b);

// Integer writing and reading (signed 32-bit, decimal or $/x/0x hexadecimal).
// readInteger throws EConvertError("'<text>' is not a valid integer value").
std::string writeInteger(int32_t value);
int32_t readInteger(std::string_view text);

// The program-wide decimal separator, '.' until set.
char decimalSeparator();
void setDecimalSeparator(char separator);
// Applies the rule for a locale's decimal-point text: its only character, or
// '.' when it is empty or longer than one byte.
void setDecimalSeparatorFromLocaleText(std::string_view localeDecimalPoint);
// Reads the user's setting afresh and applies the rule above: on POSIX
// systems the locale of LC_ALL / LC_NUMERIC / LANG, whatever the C library's
// current locale is; on Windows the decimal symbol of the Region settings.
void loadDecimalSeparatorFromUserLocale();

}  // namespace quovara
