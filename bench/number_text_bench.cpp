// Number reading and writing against the C library's strtold and
// snprintf("%.15Lg") on the same texts. Each benchmark goes once through one
// corpus per iteration; items/s counts texts.
//
// The C library runs in the "C" locale here (no setlocale call), so both
// sides read and write '.' as the decimal separator.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "number_text.h"

namespace {

using quovara::Extended;

std::vector<std::string> realisticFieldTexts() {
    // What users type and what the commands write back: lengths, sizes in
    // the three units, bitrates, percentages, unrounded results.
    return {"1",
            "30",
            "0",
            "650",
            "128",
            "910",
            "0",
            "700",
            "4480",
            "1.5",
            "59",
            "2",
            "45",
            "665600",
            "681574400",
            "717465600",
            "96",
            "192",
            "1536",
            "10",
            "858.074074074074",
            "76.0740740740741",
            "684.228515625",
            "943.881481481481",
            "0.68359375",
            "-758",
            "12.5",
            "4.7E3",
            "  320  ",
            "1024",
            "25",
            "5129.86512524085"};
}

std::vector<std::string> longDigitRuns() {
    return {"12345678901234567890123456789012345678901234567890",
            "0.00000000000000000000000000000000012345678901234567890123456789",
            "98765432109876543210987654321098765432109876543210.123456789012345",
            "3.14159265358979323846264338327950288419716939937510582097494459",
            "100000000000000000000000000000000000000000000000000000000000000000000000000",
            "2.718281828459045235360287471352662497757247093699959574966967627724"};
}

std::vector<std::string> largeExponents() {
    return {"1E4000",          "1.18973149535723E4932",
            "6.02214076E1023", "-9.87654321E2500",
            "1E600",           "3.3E4096",
            "7.77E512",        "1.5E20",
            "4.2E1999",        "-1E4931"};
}

std::vector<std::string> tinyValues() {
    return {"1E-4000",
            "3.36210314311209E-4932",
            "3.64519953188247E-4951",
            "-2.5E-300",
            "1E-20",
            "6.62607015E-34",
            "1.602176634E-19",
            "9.1E-4940",
            "0.000123",
            "1E-5"};
}

std::vector<std::string> corpusNamed(int which) {
    switch (which) {
        case 0:
            return realisticFieldTexts();
        case 1:
            return longDigitRuns();
        case 2:
            return largeExponents();
        default:
            return tinyValues();
    }
}

void nameCorpus(benchmark::internal::Benchmark* b) {
    b->ArgName("corpus");
    for (int which = 0; which < 4; ++which) b->Arg(which);
}

// Corpus 0 realistic field values, 1 long digit runs, 2 large exponents,
// 3 tiny values.
void BM_ReadNumber(benchmark::State& state) {
    const auto texts = corpusNamed(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        for (const auto& text : texts) benchmark::DoNotOptimize(quovara::readNumber(text));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(texts.size()));
}
BENCHMARK(BM_ReadNumber)->Apply(nameCorpus);

void BM_Strtold(benchmark::State& state) {
    const auto texts = corpusNamed(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        for (const auto& text : texts) {
            char* end = nullptr;
            benchmark::DoNotOptimize(std::strtold(text.c_str(), &end));
            benchmark::DoNotOptimize(end);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(texts.size()));
}
BENCHMARK(BM_Strtold)->Apply(nameCorpus);

// Writing: the values are those of the corpus texts, each side holding them
// in its own type (the two readings agree to the last bit or nearly so,
// which does not change the work of writing).
void BM_WriteNumber(benchmark::State& state) {
    std::vector<Extended> values;
    for (const auto& text : corpusNamed(static_cast<int>(state.range(0)))) {
        values.push_back(quovara::readNumber(text));
    }
    for (auto _ : state) {
        for (const auto& value : values) benchmark::DoNotOptimize(quovara::writeNumber(value));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(values.size()));
}
BENCHMARK(BM_WriteNumber)->Apply(nameCorpus);

// Returns a std::string like writeNumber does, so both sides pay for one.
void BM_SnprintfLg(benchmark::State& state) {
    std::vector<long double> values;
    for (const auto& text : corpusNamed(static_cast<int>(state.range(0)))) {
        values.push_back(std::strtold(text.c_str(), nullptr));
    }
    for (auto _ : state) {
        for (const long double value : values) {
            char buffer[48];
            const int length = std::snprintf(buffer, sizeof buffer, "%.15Lg", value);
            benchmark::DoNotOptimize(std::string(buffer, static_cast<std::size_t>(length)));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(values.size()));
}
BENCHMARK(BM_SnprintfLg)->Apply(nameCorpus);

}  // namespace

BENCHMARK_MAIN();
