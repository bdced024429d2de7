// run_measured REPORT PROGRAM [ARGS...]: runs PROGRAM and writes to REPORT
//
//   start SECONDS        the wall clock just before the program starts
//   pid PID              as soon as it runs (the caller stops it with it)
//   cpu MICROSECONDS     user + system time of the program, once it ended
//   memory KIB           its peak resident memory
//
// so that start-up is timed from the program's own start, without a
// launcher's cost inside the span, and its CPU time to the microsecond.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>

namespace {

double Now() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

long long Microseconds(const timeval& t) {
    return static_cast<long long>(t.tv_sec) * 1000000 + t.tv_usec;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: run_measured REPORT PROGRAM [ARGS...]\n");
        return 2;
    }
    std::FILE* report = std::fopen(argv[1], "w");
    if (report == nullptr) return 2;
    const double start = Now();
    const pid_t pid = fork();
    if (pid == 0) {
        execv(argv[2], argv + 2);
        _exit(127);
    }
    std::fprintf(report, "start %.6f\npid %d\n", start, static_cast<int>(pid));
    std::fflush(report);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
    }
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    std::fprintf(report, "cpu %lld\nmemory %ld\n",
                 Microseconds(usage.ru_utime) + Microseconds(usage.ru_stime), usage.ru_maxrss);
    std::fclose(report);
    return 0;
}
