// The error report's text: what a window shows of an error that left one of
// the form's handlers.
#pragma once

#include <string>

namespace quovara {

// The caption of every error box: the application's title.
inline constexpr const char* kErrorBoxCaption = "Quovara";

// Appends "." when the message is not empty and its last character's code
// lies above that of "." (so letters, digits, ':' and '?' gain one). On UTF-8
// bytes: the last byte of any character beyond ASCII lies above '.' too.
std::string MessageWithFullStop(const std::string& message);

}  // namespace quovara
