// Each of the nine commands on a plain field record. Every iteration starts
// from a copy of the same field set, so BM_CopyFieldRecord is the part of
// each figure that is not the command itself.
#include <benchmark/benchmark.h>

#include "bench_fields.h"
#include "commands.h"
#include "field_set.h"

namespace {

using namespace quovara;

FieldRecord defaultFields() { return FieldRecord(); }

// Command is a template parameter rather than a function pointer, so the compiler can inline each
// lambda and the loop carries no indirect call.
template <typename Command>
void runOnCopies(benchmark::State& state, const FieldRecord& start, Command command) {
    for (auto _ : state) {
        // The copy must stay inside the timed loop because commands write into the record: a
        // second RoundAll on the same one would find texts already rounded. Its cost is therefore
        // part of each figure.
        FieldRecord fields = start;
        command(fields);
        // Makes the compiler treat the record as used, so it can't drop the copy or the command as
        // dead work.
        benchmark::DoNotOptimize(fields);
    }
}

void BM_CopyFieldRecord(benchmark::State& state) {
    runOnCopies(state, defaultFields(), [](FieldRecord&) {});
}
BENCHMARK(BM_CopyFieldRecord);

void BM_FindVideoLength(benchmark::State& state) {
    runOnCopies(state, defaultFields(), [](FieldRecord& f) { FindVideoLength(f); });
}
BENCHMARK(BM_FindVideoLength);

void BM_FindDiskSpace(benchmark::State& state) {
    runOnCopies(state, defaultFields(), [](FieldRecord& f) { FindDiskSpace(f); });
}
BENCHMARK(BM_FindDiskSpace);

void BM_FindSoundBitrate(benchmark::State& state) {
    runOnCopies(state, defaultFields(), [](FieldRecord& f) { FindSoundBitrate(f); });
}
BENCHMARK(BM_FindSoundBitrate);

void BM_FindVideoBitrate(benchmark::State& state) {
    // Built once before the loop, so setting the option and text is not timed.
    FieldRecord start = defaultFields();
    start.setOption(Option::ChkAdd, true);
    start.setText(Field::EditAdd, "10");
    runOnCopies(state, start, [](FieldRecord& f) { FindVideoBitrate(f); });
}
BENCHMARK(BM_FindVideoBitrate);

void BM_SwitchUnitToMegabyte(benchmark::State& state) {
    FieldRecord start = defaultFields();
    start.selectUnit(Byte);
    // At 1048576 bytes to the megabyte this is 684.228515625, so the division leaves a fraction to
    // write out.
    start.setText(Field::EditMb, "717465600");
    runOnCopies(state, start, [](FieldRecord& f) { SwitchUnit(f, Megabyte); });
}
BENCHMARK(BM_SwitchUnitToMegabyte);

void BM_SwitchUnitToKilobyte(benchmark::State& state) {
    runOnCopies(state, defaultFields(), [](FieldRecord& f) { SwitchUnit(f, Kilobyte); });
}
BENCHMARK(BM_SwitchUnitToKilobyte);

void BM_SwitchUnitToByte(benchmark::State& state) {
    runOnCopies(state, defaultFields(), [](FieldRecord& f) { SwitchUnit(f, Byte); });
}
BENCHMARK(BM_SwitchUnitToByte);

void BM_RoundAll(benchmark::State& state) {
    runOnCopies(state, fractionalFields(), [](FieldRecord& f) { RoundAll(f); });
}
BENCHMARK(BM_RoundAll);

void BM_ClearAll(benchmark::State& state) {
    runOnCopies(state, defaultFields(), [](FieldRecord& f) { ClearAll(f); });
}
BENCHMARK(BM_ClearAll);

// The beep path: a conversion error thrown and caught inside the command.
void BM_FindVideoBitrateRejected(benchmark::State& state) {
    FieldRecord start = defaultFields();
    // Not a number, so reading it fails. This text is the sole change from the default record, and
    // each copy brings it back.
    start.setText(Field::EditAdd, "abc");
    runOnCopies(state, start, [](FieldRecord& f) { FindVideoBitrate(f); });
}
BENCHMARK(BM_FindVideoBitrateRejected);

}  // namespace

// Supplies main(), which runs the benchmarks that the BENCHMARK lines registered during static
// initialization.
BENCHMARK_MAIN();
