// Results do not depend on the thread that computes them. A thread's x87
// control word is its own: threads that Windows creates (CreateThread,
// _beginthreadex) start at 53-bit precision, where an addition of 1 and
// 2^-63 gives 1. The arithmetic must give the full 64-bit results there too,
// and leave that thread's control word as it found it.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <thread>

#include "commands.h"
#include "core_test_support.h"
#include "field_set.h"
#include "number_text.h"

#if defined(_WIN32)
#include <process.h>
#include <windows.h>
#endif

namespace quovara::testing {
namespace {

#if defined(__x86_64__) || defined(__i386__)

// What a thread computes: the exact patterns and texts that differ at 53 bits.
struct Outcome {
    Bits onePlusTiny;
    Bits oneThird;
    std::string readAndWritten;
    std::string videoBitrate;
    uint16_t controlWordBefore = 0;
    uint16_t controlWordAfter = 0;
    friend bool operator==(const Outcome&, const Outcome&) = default;
};

uint16_t controlWord() {
    uint16_t word = 0;
    __asm__ volatile("fnstcw %0" : "=m"(word));
    return word;
}

void setControlWord(uint16_t word) { __asm__ volatile("fldcw %0" : : "m"(word)); }

// 53-bit precision (precision control 10), to nearest, all masked: the x64
// Windows default.
constexpr uint16_t kDoublePrecision = 0x027F;

Outcome compute() {
    Outcome o;
    o.controlWordBefore = controlWord();
    const Extended one = Extended::fromInt64(1);
    o.onePlusTiny = bitsOf(one + Extended::fromParts(1, -63));
    o.oneThird = bitsOf(one / Extended::fromInt64(3));
    o.readAndWritten = writeNumber(readNumber("2.000000000000005"));
    FieldRecord fields;
    fields.setOption(Option::ChkRound, false);
    FindVideoBitrate(fields);
    o.videoBitrate = fields.text(Field::EditVideo);
    o.controlWordAfter = controlWord();
    return o;
}

const Outcome kExpected{{0x3FFF, 0x8000000000000001ULL},
                        {0x3FFD, 0xAAAAAAAAAAAAAAABULL},
                        "2.00000000000001",
                        "858.074074074074"};

void expectFullResults(const Outcome& got, uint16_t threadsControlWord) {
    EXPECT_EQ(got.onePlusTiny, kExpected.onePlusTiny);
    EXPECT_EQ(got.oneThird, kExpected.oneThird);
    EXPECT_EQ(got.readAndWritten, kExpected.readAndWritten);
    EXPECT_EQ(got.videoBitrate, kExpected.videoBitrate);
    EXPECT_EQ(got.controlWordBefore, threadsControlWord);
    EXPECT_EQ(got.controlWordAfter, threadsControlWord) << "the thread's control word changed";
}

TEST(ThreadPrecision, MainThread) {
    const uint16_t word = controlWord();
    expectFullResults(compute(), word);
}

// The fault this file is about, made on any x86 system: a std::thread that
// switches itself to 53-bit precision first.
TEST(ThreadPrecision, ThreadAtDoublePrecision) {
    Outcome got;
    std::thread([&] {
        setControlWord(kDoublePrecision);
        got = compute();
    }).join();
    expectFullResults(got, kDoublePrecision);
}

#if defined(_WIN32)
// Threads as Windows makes them, computing at whatever precision they start.
struct StartedThread {
    Outcome outcome;
    uint16_t startWord = 0;
};

unsigned __stdcall computeInBeginThread(void* argument) {
    auto* started = static_cast<StartedThread*>(argument);
    started->startWord = controlWord();
    started->outcome = compute();
    return 0;
}

DWORD WINAPI computeInCreateThread(LPVOID argument) { return computeInBeginThread(argument); }

void joinAndClose(HANDLE thread) {
    ASSERT_NE(thread, nullptr);
    ASSERT_EQ(WaitForSingleObject(thread, INFINITE), WAIT_OBJECT_0);
    CloseHandle(thread);
}

TEST(ThreadPrecision, BeginThreadex) {
    StartedThread started;
    const auto handle = _beginthreadex(nullptr, 0, computeInBeginThread, &started, 0, nullptr);
    joinAndClose(reinterpret_cast<HANDLE>(handle));
    expectFullResults(started.outcome, started.startWord);
}

TEST(ThreadPrecision, CreateThread) {
    StartedThread started;
    joinAndClose(CreateThread(nullptr, 0, computeInCreateThread, &started, 0, nullptr));
    expectFullResults(started.outcome, started.startWord);
}
#endif  // _WIN32

#endif  // x86

}  // namespace
}  // namespace quovara::testing
