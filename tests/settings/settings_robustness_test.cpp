// Whatever a settings file holds, loading neither crashes nor hangs, and what
// the window took from it survives the next save and load.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "fake_window.h"
#include "settings.h"
#include "test_support.h"

#if !defined(_WIN32)
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace quovara::test {
namespace {

class RobustnessTest : public ScratchFolderTest {
protected:
    std::string settingsPath() const { return path("Quovara.ini"); }

    FakeWindow load(const std::string& bytes, SettingsList& list) {
        WriteBytes(settingsPath(), bytes);
        FakeWindow window;
        LoadSettings(window, list, settingsPath());
        return window;
    }
    FakeWindow load(const std::string& bytes) {
        SettingsList list;
        return load(bytes, list);
    }

    // Saves the window and loads the result into a fresh one; the texts,
    // unit and options must come back unchanged.
    void expectRoundTrip(const FakeWindow& window) {
        SettingsList list;
        SaveSettings(window, list, settingsPath());
        FakeWindow reloaded = load(*ReadBytes(settingsPath()));
        for (const Field field : kAllFields) {
            EXPECT_EQ(reloaded.text(field), window.text(field));
        }
        EXPECT_EQ(reloaded.byteType(), window.byteType());
        for (const Option option : {Option::ChkAdd, Option::ChkRound, Option::ChkTop}) {
            EXPECT_EQ(reloaded.option(option), window.option(option));
        }
        EXPECT_FALSE(reloaded.centred());
    }
};

// Random bytes, biased towards the characters that steer the parser and the
// keys it looks for, from fixed seeds so that a failure can be replayed.
std::string randomSettingsBytes(std::mt19937& random) {
    static const char* const kPieces[] = {
        "\r",     "\n",   "\r\n",      "=",      "\0",           "xPos=",     "yPos=",
        "Hours=", "ADD=", "AddValue=", "Round=", "AlwaysOnTop=", "ByteType=", "0",
        "1",      "-",    "$",         " ",      "\xFF",         "\xC3\xA4"};
    constexpr int kPieceCount = sizeof kPieces / sizeof kPieces[0];
    std::uniform_int_distribution<int> length(0, 400);
    std::uniform_int_distribution<int> choice(0, kPieceCount * 2 - 1);
    std::uniform_int_distribution<int> anyByte(0, 255);
    std::string bytes;
    const int pieces = length(random);
    for (int i = 0; i < pieces; ++i) {
        const int pick = choice(random);
        if (pick >= kPieceCount) {
            bytes += static_cast<char>(anyByte(random));
        } else if (kPieces[pick][0] == '\0') {
            bytes += '\0';
        } else {
            bytes += kPieces[pick];
        }
    }
    return bytes;
}

TEST_F(RobustnessTest, RandomBytesLoadAndRoundTrip) {
    for (unsigned seed = 1; seed <= 300; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(seed);
        const std::string bytes = randomSettingsBytes(random);
        FakeWindow window;
        ASSERT_NO_THROW(window = load(bytes));
        expectRoundTrip(window);
    }
}

TEST_F(RobustnessTest, TenMegabyteLines) {
    const std::string huge(std::size_t{10} * 1024 * 1024, 'x');
    SettingsList list;
    const FakeWindow window =
        load("[Quovara]\r\n" + huge + "\r\nHours=" + huge + "\r\nMinutes=5", list);
    EXPECT_EQ(list.lines().size(), 4u);
    EXPECT_EQ(window.text(Field::EditHour), huge);
    EXPECT_EQ(window.text(Field::EditMin), "5");
    expectRoundTrip(window);
}

TEST_F(RobustnessTest, TenMegabytesWithoutLineBreak) {
    SettingsList list;
    load("xPos=" + std::string(std::size_t{10} * 1024 * 1024, '7'), list);
    EXPECT_EQ(list.lines().size(), 1u);
}

TEST_F(RobustnessTest, AMillionLines) {
    constexpr int kLines = 1000000;
    std::string bytes;
    for (int i = 0; i < kLines; ++i) bytes += "Key" + std::to_string(i) + "=v\n";
    // The keys stand last, so every lookup walks all the lines before them.
    bytes += "Hours=7\nhours=8\nAdd=1\n";
    SettingsList list;
    const FakeWindow window = load(bytes, list);
    EXPECT_EQ(list.lines().size(), static_cast<std::size_t>(kLines + 3));
    EXPECT_EQ(window.text(Field::EditHour), "7");
    EXPECT_TRUE(window.option(Option::ChkAdd));
    // Saving clears the list first, whatever it held: the header, the two
    // edges, Hours and the four states are left.
    SaveSettings(window, list, settingsPath());
    EXPECT_EQ(list.lines().size(), 8u);
}

// The lines go to the file as they are held, many at a time: every one of
// them, long and short, arrives in order.
TEST_F(RobustnessTest, ASaveWritesEveryLineOfALongList) {
    std::string bytes;
    for (int i = 0; i < 5000; ++i)
        bytes += "Key" + std::to_string(i) + "=" + std::string(i % 7, 'v') + "\r\n";
    bytes += "Hours=" + std::string(std::size_t{3} * 1024 * 1024, '7') + "\r\n";
    SettingsList list;
    list.loadFromBytes(bytes);
    list.saveToFile(settingsPath());
    EXPECT_EQ(ReadBytes(settingsPath()), bytes);
}

TEST_F(RobustnessTest, AMillionEmptyLines) {
    SettingsList list;
    const FakeWindow window = load(std::string(1000000, '\n') + "Hours=3\n", list);
    EXPECT_EQ(list.lines().size(), 1000001u);
    EXPECT_EQ(window.text(Field::EditHour), "3");
}

// --- Files too large for a settings file ------------------------------------

constexpr std::uint64_t kMiB = 1024 * 1024;

// The bounds are checked on small bounds given to the reader, with files at
// them and one byte or line beyond; the program's own bounds are too large
// for a file at them to be a quick test.
struct BoundCase {
    const char* name;
    std::string bytes;
    std::size_t linesLoaded;  // 0: the file is refused
};

void PrintTo(const BoundCase& c, std::ostream* out) { *out << c.name; }

constexpr SettingsFileBounds kSmallBounds{.size = 4096, .lines = 64};

class BoundTest : public RobustnessTest, public ::testing::WithParamInterface<BoundCase> {};

TEST_P(BoundTest, AFileBeyondABoundIsRefusedAsUnreadable) {
    const BoundCase& c = GetParam();
    WriteBytes(settingsPath(), c.bytes);
    SettingsList list;
    list.append("kept");
    const std::string outcome = Outcome([&] { list.loadFromFile(settingsPath(), kSmallBounds); });
    if (c.linesLoaded > 0) {
        EXPECT_EQ(outcome, "ok");
        EXPECT_EQ(list.lines().size(), c.linesLoaded);
    } else {
        EXPECT_EQ(outcome, "EFOpenError: Cannot open file " + settingsPath());
        EXPECT_EQ(list.lines(), std::vector<std::string>{"kept"});
    }
}

INSTANTIATE_TEST_SUITE_P(
    SmallBounds, BoundTest,
    ::testing::Values(
        BoundCase{"SizeAtTheBound", std::string(kSmallBounds.size, 'x'), 1},
        BoundCase{"SizeJustBeyondTheBound", std::string(kSmallBounds.size + 1, 'x'), 0},
        BoundCase{"LinesAtTheBound", std::string(kSmallBounds.lines, '\n'), kSmallBounds.lines},
        BoundCase{"LinesJustBeyondTheBound", std::string(kSmallBounds.lines + 1, '\n'), 0}),
    [](const auto& info) { return std::string(info.param.name); });

#if !defined(_WIN32)

struct HugeFileCase {
    const char* name;
    std::uint64_t size;  // a sparse file of zeros
    // Run under an address-space limit of 4 GiB, as on a small machine.
    bool limitMemory;
};

void PrintTo(const HugeFileCase& c, std::ostream* out) { *out << c.name; }

class HugeFileTest : public RobustnessTest, public ::testing::WithParamInterface<HugeFileCase> {};

// AddressSanitizer reserves its shadow memory up front; an address-space
// limit would starve it rather than the program.
bool AddressSanitizerIsOn() {
#if defined(__SANITIZE_ADDRESS__)
    return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return true;
#endif
#endif
    return false;
}

// A file beyond the program's own 256 MiB is refused as unreadable before any
// of it is read, with the message of an unreadable file, never one of the C++
// library.
TEST_P(HugeFileTest, IsRefusedBeforeItIsRead) {
    const HugeFileCase& c = GetParam();
    const std::string path = settingsPath();
    WriteBytes(path, "");
    if (truncate(path.c_str(), static_cast<off_t>(c.size)) != 0)
        GTEST_SKIP() << "no sparse file of that size here";
    const std::string outcome = RunInChild(RunAs::Caller, [&] {
        if (c.limitMemory && !AddressSanitizerIsOn()) {
            const rlimit limit{4096 * kMiB, 4096 * kMiB};
            if (setrlimit(RLIMIT_AS, &limit) != 0) return std::string("cannot limit memory");
        }
        FakeWindow window;
        SettingsList list;
        return Outcome([&] { LoadSettings(window, list, path); });
    });
    EXPECT_EQ(outcome, "EFOpenError: Cannot open file " + path);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, HugeFileTest,
    ::testing::Values(HugeFileCase{"JustBeyondTheBound", kSettingsFileSizeBound + 1, false},
                      HugeFileCase{"SixteenGiBUnderAFourGiBLimit", 16384 * kMiB, true}),
    [](const auto& info) { return std::string(info.param.name); });

#endif

// Every line costs a string of its own, many times the byte that ends it: a
// file of more than the program's own 8 Mi lines is refused, before any of it
// is split.
TEST_F(RobustnessTest, TooManyLinesAreRefused) {
    FakeWindow window;
    SettingsList list;
    WriteBytes(settingsPath(), std::string(kSettingsLineBound + 1, '\n'));
    EXPECT_EQ(Outcome([&] { LoadSettings(window, list, settingsPath()); }),
              "EFOpenError: Cannot open file " + settingsPath());
}

// Setting a value on a long list costs one pass, not one per line.
TEST(SettingsListScale, SetValueOnAMillionLines) {
    SettingsList list;
    for (int i = 0; i < 1000000; ++i) list.append("Key" + std::to_string(i) + "=v");
    list.setValue("Key0", "");
    list.setValue("Key999999", "w");
    list.setValue("Hours", "1");
    EXPECT_EQ(list.lines().size(), 1000000u);
    EXPECT_EQ(list.value("key999999"), "w");
    EXPECT_EQ(list.value("HOURS"), "1");
}

}  // namespace
}  // namespace quovara::test
