// Runs the probe program as a child process (posix_spawn, a pipe, poll)
// and finds it beside the running program (/proc/self/exe).
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstring>
#include <string_view>
#include <vector>

#include "media_length.h"
#include "plain_text.h"

extern char** environ;

namespace quovara {
namespace {

// The probe answers with one short line; anything longer is no answer.
constexpr std::size_t kLongestAnswer = 256;

std::string kindWords(std::string_view kind) {
    if (kind == "fifo") return "is a FIFO, not a regular file";
    if (kind == "directory") return "is a folder, not a file";
    if (kind == "device") return "is a device, not a regular file";
    if (kind == "socket") return "is a socket, not a regular file";
    return "is not a regular file";
}

std::string kindWords(mode_t mode) {
    if (S_ISFIFO(mode)) return kindWords("fifo");
    if (S_ISDIR(mode)) return kindWords("directory");
    if (S_ISCHR(mode) || S_ISBLK(mode)) return kindWords("device");
    if (S_ISSOCK(mode)) return kindWords("socket");
    return kindWords("other");
}

[[noreturn]] void refuse(const std::string& file, const std::string& words) {
    throw NotMediaError(quoted(file) + " " + words);
}

std::string cannotOpenWords(int error) {
    return std::string("cannot be opened: ") + std::strerror(error);
}

// Refuses at once what the probe would refuse anyway, without starting it:
// above all a FIFO, which must never be opened.
void RequireRegularFile(const std::string& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) refuse(file, cannotOpenWords(errno));
    if (!S_ISREG(st.st_mode)) refuse(file, kindWords(st.st_mode));
}

// A pipe whose two ends close with it.
class Pipe {
public:
    Pipe() {
        if (::pipe2(ends_, O_CLOEXEC) != 0) {
            throw MediaUnavailableError(std::string("cannot make a pipe: ") + std::strerror(errno));
        }
    }
    ~Pipe() {
        closeWriteEnd();
        if (ends_[0] >= 0) ::close(ends_[0]);
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;

    int readEnd() const { return ends_[0]; }
    int writeEnd() const { return ends_[1]; }
    void closeWriteEnd() {
        if (ends_[1] >= 0) ::close(ends_[1]);
        ends_[1] = -1;
    }

private:
    int ends_[2] = {-1, -1};
};

// The probe's process: started with its standard output on a pipe, its
// standard input and error on /dev/null, default signal handling and no
// blocked signals (whatever the calling program set up); always waited for.
class ProbeProcess {
public:
    ProbeProcess(const std::string& probe, const std::string& file, bool details) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_adddup2(&actions, output_.writeEnd(), STDOUT_FILENO);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        sigset_t none;
        sigemptyset(&none);
        sigset_t all;
        sigfillset(&all);
        posix_spawnattr_setsigmask(&attributes, &none);
        posix_spawnattr_setsigdefault(&attributes, &all);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
        static const std::string kDetails = "--details";
        std::vector<char*> argv = {const_cast<char*>(probe.c_str())};
        if (details) argv.push_back(const_cast<char*>(kDetails.c_str()));
        argv.push_back(const_cast<char*>(file.c_str()));
        argv.push_back(nullptr);
        const int error =
            posix_spawn(&pid_, probe.c_str(), &actions, &attributes, argv.data(), environ);
        posix_spawnattr_destroy(&attributes);
        posix_spawn_file_actions_destroy(&actions);
        output_.closeWriteEnd();
        if (error != 0) {
            pid_ = -1;
            throw MediaUnavailableError("cannot start the media reader " + probe + ": " +
                                        std::strerror(error));
        }
    }
    ~ProbeProcess() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            waitForExit();
        }
    }
    ProbeProcess(const ProbeProcess&) = delete;
    ProbeProcess& operator=(const ProbeProcess&) = delete;

    // Everything the probe writes until it closes its output, or nothing
    // more once the deadline has passed (then `timedOut` is set).
    std::string readAnswer(int timeoutMilliseconds, bool& timedOut) {
        using Clock = std::chrono::steady_clock;
        const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMilliseconds);
        std::string answer;
        timedOut = false;
        for (;;) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0) {
                timedOut = true;
                return answer;
            }
            pollfd watch{output_.readEnd(), POLLIN, 0};
            const int ready = ::poll(&watch, 1, static_cast<int>(left.count()));
            if (ready < 0 && errno == EINTR) continue;
            if (ready <= 0) continue;  // the deadline is checked above
            char chunk[512];
            const ssize_t got = ::read(output_.readEnd(), chunk, sizeof chunk);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) return answer;
            if (answer.size() < kLongestAnswer) answer.append(chunk, static_cast<std::size_t>(got));
        }
    }

    void stop() { ::kill(pid_, SIGKILL); }

    // The wait status, or -1 when the process cannot be waited for (a
    // program that ignores SIGCHLD has its children reaped for it).
    int waitForExit() {
        int status = 0;
        pid_t done;
        do {
            done = ::waitpid(pid_, &status, 0);
        } while (done < 0 && errno == EINTR);
        pid_ = -1;
        return done < 0 ? -1 : status;
    }

private:
    Pipe output_;
    pid_t pid_ = -1;
};

bool ReadInt64(std::string_view text, int64_t& value) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end;
}

// Turns the probe's one-line answer into a length or a refusal.
int64_t LengthFromAnswer(const std::string& file, std::string_view answer) {
    if (!answer.empty() && answer.back() == '\n') answer.remove_suffix(1);
    const std::size_t space = answer.find(' ');
    const std::string_view word = answer.substr(0, space);
    const std::string_view rest = space == std::string_view::npos ? "" : answer.substr(space + 1);
    int64_t number = 0;
    if (word == "length" && ReadInt64(rest, number) && number > 0) return number;
    if (word == "not-media") refuse(file, "is not a video or audio file");
    if (word == "no-duration") refuse(file, "has no duration");
    if (word == "not-regular") refuse(file, kindWords(rest));
    if (word == "cannot-open" && ReadInt64(rest, number)) {
        refuse(file, cannotOpenWords(static_cast<int>(number)));
    }
    throw MediaUnavailableError("the media reader gave no answer for " + quoted(file));
}

}  // namespace

std::string MediaProbeBesideExecutable() {
#ifdef QUOVARA_MEDIA_PROBE_FROM_EXECUTABLE
    std::vector<char> buffer(4096);
    const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (length <= 0 || static_cast<std::size_t>(length) >= buffer.size()) {
        throw MediaUnavailableError("cannot find the running program's own file");
    }
    std::string executable(buffer.data(), static_cast<std::size_t>(length));
    const std::size_t slash = executable.rfind('/');
    return executable.substr(0, slash + 1) + QUOVARA_MEDIA_PROBE_FROM_EXECUTABLE;
#else
    throw MediaUnavailableError(
        "media files cannot be read: this build has no FFmpeg demuxing library (libavformat)");
#endif
}

namespace {

// The probe's whole answer, or the refusal of a probe that failed.
std::string ProbeAnswer(const std::string& file, const std::string& probe, int timeoutMilliseconds,
                        bool details) {
    RequireRegularFile(file);
    ProbeProcess process(probe, file, details);
    bool timedOut = false;
    const std::string answer = process.readAnswer(timeoutMilliseconds, timedOut);
    if (timedOut) {
        process.stop();
        process.waitForExit();
        refuse(file, "could not be read in time: the media reader was stopped after " +
                         std::to_string(timeoutMilliseconds) + " ms");
    }
    const int status = process.waitForExit();
    if (status != -1 && WIFSIGNALED(status)) {
        refuse(file, "could not be read: the media reader stopped with signal " +
                         std::to_string(WTERMSIG(status)));
    }
    // A spawn may succeed before the program fails to start (POSIX lets it;
    // so does an emulator): the child then ends with 127 and says nothing.
    if (answer.empty() && status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 127) {
        throw MediaUnavailableError("cannot start the media reader " + probe);
    }
    return answer;
}

// Reads "N D" (and more numbers) from the rest of a --details line.
bool ReadPositives(std::string_view text, std::vector<int64_t>& numbers, std::size_t count) {
    numbers.clear();
    while (!text.empty() && numbers.size() < count) {
        const std::size_t space = text.find(' ');
        int64_t number = 0;
        if (!ReadInt64(text.substr(0, space), number) || number <= 0) return false;
        numbers.push_back(number);
        text = space == std::string_view::npos ? "" : text.substr(space + 1);
    }
    return numbers.size() == count && text.empty();
}

}  // namespace

int64_t ReadMediaMicroseconds(const std::string& file, const std::string& probe,
                              int timeoutMilliseconds) {
    // Any failure of the probe leaves no answer, which says so.
    return LengthFromAnswer(file, ProbeAnswer(file, probe, timeoutMilliseconds, false));
}

MediaDetails ReadMediaDetails(const std::string& file, const std::string& probe,
                              int timeoutMilliseconds) {
    const std::string answer = ProbeAnswer(file, probe, timeoutMilliseconds, true);
    const std::size_t firstEnd = answer.find('\n');
    MediaDetails details;
    details.microseconds = LengthFromAnswer(file, std::string_view(answer).substr(0, firstEnd));
    std::string_view rest =
        firstEnd == std::string::npos ? "" : std::string_view(answer).substr(firstEnd + 1);
    std::vector<int64_t> numbers;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? "" : rest.substr(end + 1);
        const std::size_t space = line.find(' ');
        const std::string_view word = line.substr(0, space);
        const std::string_view values =
            space == std::string_view::npos ? "" : line.substr(space + 1);
        if (word == "frame-rate" && ReadPositives(values, numbers, 2)) {
            details.frameRate = MediaFraction{numbers[0], numbers[1]};
        } else if (word == "audio-ticks" && ReadPositives(values, numbers, 3)) {
            details.audioTicks = AudioTicks{{numbers[0], numbers[1]}, numbers[2]};
        } else if (word == "audio-frame-size" && ReadPositives(values, numbers, 1)) {
            details.audioFrameSize = numbers[0];
        }
        // Lines this reader does not know are left alone.
    }
    return details;
}

}  // namespace quovara
