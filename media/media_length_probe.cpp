// quovara-media-length FILE: prints the length of a video or audio file, read
// with FFmpeg's demuxing library. The window and quovara-cli run this program
// as a child process, so that neither loads FFmpeg's libraries itself and a
// demuxer that fails on a strange file cannot take them down.
//
// It always answers with one line on standard output and exit status 0:
//   length MICROSECONDS      the container's duration, in AV_TIME_BASE units
//   not-regular KIND         KIND: fifo, directory, device, socket or other
//   cannot-open ERRNO        open() or stat() failed with this errno
//   not-media                no demuxer reads it, or it holds no audio or video
//   no-duration              a media file whose length is not known
// Exit status 2 means it was called wrongly. The caller words the messages.
//
// quovara-media-length --details FILE adds, after a length line, what a plan
// of the file's encode needs to know, one fact a line:
//   frame-rate N D           the first video stream's frame rate N/D
//   audio-ticks N D RATE     the first audio stream's time base N/D and its
//                            sample rate
//   audio-frame-size N       the samples in each of its packets, when fixed
// A line is left out when the file has no such stream or the value is unknown.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/avutil.h>
#include <libavutil/error.h>
#include <libavutil/log.h>
#include <libavutil/mem.h>
}

namespace {

int answer(const char* line) {
    std::printf("%s\n", line);
    return std::fflush(stdout) == 0 ? 0 : 1;
}

const char* kindOf(mode_t mode) {
    if (S_ISFIFO(mode)) return "fifo";
    if (S_ISDIR(mode)) return "directory";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "device";
    if (S_ISSOCK(mode)) return "socket";
    return "other";
}

int refuseKind(mode_t mode) {
    char line[64];
    std::snprintf(line, sizeof line, "not-regular %s", kindOf(mode));
    return answer(line);
}

int refuseOpen(int error) {
    char line[64];
    std::snprintf(line, sizeof line, "cannot-open %d", error);
    return answer(line);
}

// The file, opened by this program itself: only a regular file is read, and
// the kind is checked on the open descriptor, so nothing swapped in between
// the two checks (a FIFO, whose reading would wait for a writer) is read.
class RegularFile {
public:
    explicit RegularFile(int fd) : fd_(fd) {}
    ~RegularFile() { ::close(fd_); }
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    int fd() const { return fd_; }
    int64_t size() const {
        struct stat st {};
        return ::fstat(fd_, &st) == 0 ? static_cast<int64_t>(st.st_size) : -1;
    }

private:
    int fd_;
};

int readPacket(void* opaque, uint8_t* buffer, int size) {
    const int fd = static_cast<RegularFile*>(opaque)->fd();
    ssize_t got;
    do {
        got = ::read(fd, buffer, static_cast<size_t>(size));
    } while (got < 0 && errno == EINTR);
    if (got == 0) return AVERROR_EOF;
    if (got < 0) return AVERROR(errno);
    return static_cast<int>(got);
}

int64_t seekTo(void* opaque, int64_t offset, int whence) {
    auto* file = static_cast<RegularFile*>(opaque);
    if (whence & AVSEEK_SIZE) return file->size();
    const off_t at = ::lseek(file->fd(), static_cast<off_t>(offset), whence & ~AVSEEK_FORCE);
    return at < 0 ? AVERROR(errno) : static_cast<int64_t>(at);
}

// Demuxers that would open further files or addresses named inside the file
// (playlists, concatenation lists, references) are refused every one: only
// the file given is read.
int refuseNestedOpen(AVFormatContext*, AVIOContext**, const char*, int, AVDictionary**) {
    return AVERROR(EPERM);
}

struct IoContextFree {
    void operator()(AVIOContext* io) const {
        if (io != nullptr) av_freep(&io->buffer);
        avio_context_free(&io);
    }
};
struct FormatContextClose {
    void operator()(AVFormatContext* context) const { avformat_close_input(&context); }
};

bool hasAudioOrVideo(const AVFormatContext* context) {
    for (unsigned i = 0; i < context->nb_streams; ++i) {
        const AVStream* stream = context->streams[i];
        const AVMediaType type = stream->codecpar->codec_type;
        // A cover picture is a video stream of one frame, not a video.
        const bool picture = (stream->disposition & AV_DISPOSITION_ATTACHED_PIC) != 0;
        if (type == AVMEDIA_TYPE_AUDIO || (type == AVMEDIA_TYPE_VIDEO && !picture)) return true;
    }
    return false;
}

const AVStream* firstStream(const AVFormatContext* context, AVMediaType type) {
    for (unsigned i = 0; i < context->nb_streams; ++i) {
        const AVStream* stream = context->streams[i];
        if (stream->codecpar->codec_type != type) continue;
        if ((stream->disposition & AV_DISPOSITION_ATTACHED_PIC) != 0) continue;
        return stream;
    }
    return nullptr;
}

// Samples in each audio packet, where the stream says: the codec's fixed
// frame size, or FLAC's block size when its STREAMINFO gives one size for
// all blocks but the last (FLAC leaves the codec's frame size unset).
int audioFrameSize(const AVCodecParameters* audio) {
    if (audio->frame_size > 0) return audio->frame_size;
    if (audio->codec_id != AV_CODEC_ID_FLAC) return 0;
    // STREAMINFO, or the whole header: "fLaC" and the metadata block's 4 bytes.
    const int start =
        audio->extradata_size >= 12 && std::memcmp(audio->extradata, "fLaC", 4) == 0 ? 8 : 0;
    if (audio->extradata_size < start + 4) return 0;
    const uint8_t* info = audio->extradata + start;
    const int smallest = (info[0] << 8) | info[1];
    const int largest = (info[2] << 8) | info[3];
    return smallest == largest ? smallest : 0;
}

// The lines of --details. The base frame rate is the one that timestamps
// step by (Matroska's millisecond ticks give an average of odd fractions,
// the base rate 24000/1001); the average is the fallback.
void writeDetails(const AVFormatContext* context) {
    if (const AVStream* video = firstStream(context, AVMEDIA_TYPE_VIDEO)) {
        AVRational rate = video->r_frame_rate;
        if (rate.num <= 0 || rate.den <= 0) rate = video->avg_frame_rate;
        if (rate.num > 0 && rate.den > 0) std::printf("frame-rate %d %d\n", rate.num, rate.den);
    }
    if (const AVStream* audio = firstStream(context, AVMEDIA_TYPE_AUDIO)) {
        const AVRational ticks = audio->time_base;
        if (ticks.num > 0 && ticks.den > 0 && audio->codecpar->sample_rate > 0) {
            std::printf("audio-ticks %d %d %d\n", ticks.num, ticks.den,
                        audio->codecpar->sample_rate);
        }
        const int frameSize = audioFrameSize(audio->codecpar);
        if (frameSize > 0) std::printf("audio-frame-size %d\n", frameSize);
    }
}

int probeLength(const char* path, RegularFile& file, bool details) {
    constexpr int kBufferSize = 64 * 1024;
    auto* buffer = static_cast<unsigned char*>(av_malloc(kBufferSize));
    if (buffer == nullptr) return 1;
    std::unique_ptr<AVIOContext, IoContextFree> io(
        avio_alloc_context(buffer, kBufferSize, 0, &file, readPacket, nullptr, seekTo));
    if (!io) {
        av_free(buffer);
        return 1;
    }
    AVFormatContext* raw = avformat_alloc_context();
    if (raw == nullptr) return 1;
    raw->pb = io.get();
    raw->flags |= AVFMT_FLAG_CUSTOM_IO;
    raw->io_open = refuseNestedOpen;
    // The path only lends its extension to the choice of demuxer; on failure
    // avformat_open_input frees the context.
    if (avformat_open_input(&raw, path, nullptr, nullptr) < 0) return answer("not-media");
    std::unique_ptr<AVFormatContext, FormatContextClose> context(raw);
    if (avformat_find_stream_info(context.get(), nullptr) < 0 || !hasAudioOrVideo(context.get())) {
        return answer("not-media");
    }
    const int64_t duration = context->duration;
    if (duration == AV_NOPTS_VALUE || duration <= 0) return answer("no-duration");
    char line[64];
    std::snprintf(line, sizeof line, "length %lld", static_cast<long long>(duration));
    if (details) {
        std::printf("%s\n", line);
        writeDetails(context.get());
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    return answer(line);
}

}  // namespace

int main(int argc, char** argv) {
    const bool details = argc == 3 && std::strcmp(argv[1], "--details") == 0;
    if (argc != 2 && !details) {
        std::fprintf(stderr, "usage: quovara-media-length [--details] FILE\n");
        return 2;
    }
    const char* path = argv[argc - 1];
    // A demuxer that crashes on a damaged file leaves no core file behind.
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    av_log_set_level(AV_LOG_QUIET);

    // Checked before opening, so that not even open() waits on a FIFO or
    // touches a device; and again on the open descriptor.
    struct stat st {};
    if (::stat(path, &st) != 0) return refuseOpen(errno);
    if (!S_ISREG(st.st_mode)) return refuseKind(st.st_mode);
    const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return refuseOpen(errno);
    RegularFile file(fd);
    if (::fstat(fd, &st) != 0) return refuseOpen(errno);
    if (!S_ISREG(st.st_mode)) return refuseKind(st.st_mode);
    return probeLength(path, file, details);
}
