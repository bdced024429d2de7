// The extended value's two implementations side by side: the four operations
// on the x87 type and on the software type, and the calculator's commands on
// a core built for each.
//
// This file is compiled twice into one program (see extended_bench.cmake):
//  - normally: the operations, the commands on the build's own core, main();
//  - with QUOVARA_BENCH_SOFT_PART, against a second core built on the
//    software type under another namespace name: the commands only.
// The commands of both compilations are registered in pairs, so that each
// command's two figures stand next to each other in the output.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "bench_fields.h"
#include "commands.h"
#include "field_set.h"

// --- The commands, on the core this compilation sees ------------------------

namespace quovara {
namespace {

struct CommandCase {
    const char* name;
    FieldRecord (*start)();
    void (*run)(FieldRecord&);
};

const std::array kCommands = {
    CommandCase{"FindVideoLength", [] { return FieldRecord(); },
                [](FieldRecord& f) { FindVideoLength(f); }},
    CommandCase{"FindDiskSpace", [] { return FieldRecord(); },
                [](FieldRecord& f) { FindDiskSpace(f); }},
    CommandCase{"FindSoundBitrate", [] { return FieldRecord(); },
                [](FieldRecord& f) { FindSoundBitrate(f); }},
    CommandCase{"FindVideoBitrateAdd",
                [] {
                    FieldRecord f;
                    f.setOption(Option::ChkAdd, true);
                    f.setText(Field::EditAdd, "10");
                    return f;
                },
                [](FieldRecord& f) { FindVideoBitrate(f); }},
    CommandCase{"FindVideoBitrateNoRound",
                [] {
                    FieldRecord f;
                    f.setOption(Option::ChkRound, false);
                    return f;
                },
                [](FieldRecord& f) { FindVideoBitrate(f); }},
    CommandCase{"SwitchUnitToByte", [] { return FieldRecord(); },
                [](FieldRecord& f) { SwitchUnit(f, Byte); }},
    CommandCase{"RoundAll", fractionalFields, [](FieldRecord& f) { RoundAll(f); }},
};

}  // namespace

int extendedBenchCommandCount() { return static_cast<int>(kCommands.size()); }

// Registers command i as "Command/<name>/<path>". Each iteration copies the
// start field set, as a window command starts from the window's texts.
void registerExtendedBenchCommand(int i, const std::string& path) {
    const CommandCase c = kCommands[i];
    benchmark::RegisterBenchmark(("Command/" + std::string(c.name) + "/" + path).c_str(),
                                 [c](benchmark::State& state) {
                                     const FieldRecord start = c.start();
                                     for (auto _ : state) {
                                         FieldRecord fields = start;
                                         c.run(fields);
                                         benchmark::DoNotOptimize(fields);
                                     }
                                 });
}

}  // namespace quovara

#if !QUOVARA_BENCH_SOFT_PART

#include "soft_extended.h"
#if QUOVARA_BENCH_HARDWARE
#include "extended_x87.h"
#endif

#if QUOVARA_BENCH_SOFT_CORE
// The second compilation of this file, with the namespace renamed.
namespace quovara_soft {
void registerExtendedBenchCommand(int i, const std::string& path);
}
#endif

namespace {

// Operand pools: mid-range values with full significands, and denormals.
// Each iteration takes the next pair, so the branch predictor sees no pattern.
constexpr size_t kPool = 1024;

struct Pattern {
    uint16_t se;
    uint64_t sig;
};

std::vector<std::pair<Pattern, Pattern>> operands(bool denormal) {
    std::mt19937_64 rng(42);
    std::vector<std::pair<Pattern, Pattern>> pool;
    auto one = [&] {
        const uint16_t sign = (rng() & 1) ? 0x8000 : 0;
        if (denormal) return Pattern{sign, (rng() >> 2) | 1};
        return Pattern{static_cast<uint16_t>(sign | (16383 - 40 + rng() % 80)),
                       rng() | (1ULL << 63)};
    };
    for (size_t i = 0; i < kPool; ++i) pool.emplace_back(one(), one());
    return pool;
}

quovara::SoftExtended make(quovara::SoftExtended*, Pattern p) {
    return quovara::SoftExtended::fromBits(p.se, p.sig);
}
#if QUOVARA_BENCH_HARDWARE
quovara::Extended make(quovara::Extended*, Pattern p) {
    const int field = p.se & 0x7FFF;
    const quovara::Extended m = field == 0
                                    ? quovara::Extended::fromParts(p.sig, -16445)
                                    : quovara::Extended::fromParts(p.sig, field - 16383 - 63);
    return (p.se & 0x8000) ? -m : m;
}
#endif

enum class Op { Add, Sub, Mul, Div };

template <class T, Op op>
void BM_Operation(benchmark::State& state, bool denormal) {
    std::vector<std::pair<T, T>> pool;
    for (auto [a, b] : operands(denormal)) {
        pool.emplace_back(make(static_cast<T*>(nullptr), a), make(static_cast<T*>(nullptr), b));
    }
    size_t i = 0;
    for (auto _ : state) {
        const auto& [a, b] = pool[i];
        i = (i + 1) % kPool;
        T r;
        if constexpr (op == Op::Add) r = a + b;
        if constexpr (op == Op::Sub) r = a - b;
        if constexpr (op == Op::Mul) r = a * b;
        if constexpr (op == Op::Div) r = a / b;
        benchmark::DoNotOptimize(r);
    }
}

template <class T>
void BM_RoundToInt64(benchmark::State& state) {
    std::vector<T> pool;
    for (size_t i = 0; i < kPool; ++i) {
        pool.push_back(T::fromParts(0x123456789ABCDEFULL * (i + 1), -20));
    }
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(pool[i].roundToInt64());
        i = (i + 1) % kPool;
    }
}

template <class T>
void registerOperations(const char* path) {
    const std::string suffix = std::string("/") + path;
    for (bool denormal : {false, true}) {
        const std::string kind = denormal ? "Denormal" : "";
        benchmark::RegisterBenchmark(("Op/Add" + kind + suffix).c_str(), BM_Operation<T, Op::Add>,
                                     denormal);
        benchmark::RegisterBenchmark(("Op/Sub" + kind + suffix).c_str(), BM_Operation<T, Op::Sub>,
                                     denormal);
        benchmark::RegisterBenchmark(("Op/Mul" + kind + suffix).c_str(), BM_Operation<T, Op::Mul>,
                                     denormal);
        benchmark::RegisterBenchmark(("Op/Div" + kind + suffix).c_str(), BM_Operation<T, Op::Div>,
                                     denormal);
    }
    benchmark::RegisterBenchmark(("Op/RoundToInt64" + suffix).c_str(), BM_RoundToInt64<T>);
}

}  // namespace

int main(int argc, char** argv) {
#if QUOVARA_BENCH_HARDWARE
    registerOperations<quovara::Extended>("hardware");
#endif
    registerOperations<quovara::SoftExtended>("software");
    for (int i = 0; i < quovara::extendedBenchCommandCount(); ++i) {
        quovara::registerExtendedBenchCommand(i, QUOVARA_EXTENDED_PATH_NAME);
#if QUOVARA_BENCH_SOFT_CORE
        quovara_soft::registerExtendedBenchCommand(i, "software");
#endif
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

#endif  // !QUOVARA_BENCH_SOFT_PART
