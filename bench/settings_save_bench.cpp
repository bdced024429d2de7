// The settings file's save as the window runs it on close, side by side with
// and without the folder sync that follows the rename. Both rewrite the
// default 14-line file in the same folder; the figures are wall-clock time,
// since a sync waits for the disk rather than using the processor.
//
// The folder is a fresh one in the current directory (so run it from a
// folder on the disk of interest; a memory file system syncs nothing), or
// the one named by QUOVARA_BENCH_FOLDER. Compare minimums, both variants
// interleaved in one run:
//
//   cd build && bench/settings_save_bench --benchmark_repetitions=30
//       --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "settings.h"
#include "settings_file.h"
#include "settings_qt.h"

namespace {

using namespace quovara;

const std::string kDefaultFile =
    "[Quovara]\r\nxPos=192\r\nyPos=107\r\nHours=1\r\nMinutes=30\r\nSeconds=0\r\n"
    "Megabyte=650\r\nSound=128\r\nVideo=910\r\nByteType=0\r\nAlwaysOnTop=0\r\nAdd=0\r\n"
    "AddValue=0\r\nRound=1\r\n";

QString benchFolder() {
    static const auto folder = [] {
        const char* chosen = std::getenv("QUOVARA_BENCH_FOLDER");
        const QString parent =
            chosen != nullptr ? QString::fromLocal8Bit(chosen) : QDir::currentPath();
        return std::make_unique<QTemporaryDir>(parent +
                                               QStringLiteral("/settings_save_bench-XXXXXX"));
    }();
    return folder->path();
}

void BM_SaveOnClose(benchmark::State& state) {
    const auto sync =
        state.range(0) != 0 ? detail::FolderSync::AfterRename : detail::FolderSync::Skip;
    const SettingsLocation location =
        SettingsLocationOf(benchFolder() + QStringLiteral("/Quovara.ini"));
    detail::WriteSettingsFile(location, kDefaultFile);
    for (auto _ : state) detail::WriteSettingsFile(location, kDefaultFile, sync);
}
BENCHMARK(BM_SaveOnClose)
    ->ArgName("folder_sync")
    ->Arg(0)
    ->Arg(1)
    ->UseRealTime()
    ->ComputeStatistics("min", [](const std::vector<double>& times) {
        return *std::min_element(times.begin(), times.end());
    });

}  // namespace

BENCHMARK_MAIN();
