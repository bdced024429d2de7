// Media lengths on Windows: the Windows build has no probe program (Debian
// ships no FFmpeg for Windows), so lengths cannot be read, and every request
// says so as a build without FFmpeg's libavformat does.
#include "media_length.h"

namespace quovara {
namespace {

[[noreturn]] void unavailable() {
    throw MediaUnavailableError(
        "media files cannot be read: this build has no FFmpeg demuxing library (libavformat)");
}

}  // namespace

std::string MediaProbeBesideExecutable() { unavailable(); }

int64_t ReadMediaMicroseconds(const std::string&, const std::string&, int) { unavailable(); }

MediaDetails ReadMediaDetails(const std::string&, const std::string&, int) { unavailable(); }

}  // namespace quovara
