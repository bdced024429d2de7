/*
 * Completes an error's text before display.
 */
#include "error_report.h"

namespace quovara {

std::string MessageWithFullStop(const std::string& message) {
    // Without the cast, bytes beyond ASCII are negative where char is signed.
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') return message + '.';
    return message;
}

}  // namespace quovara
