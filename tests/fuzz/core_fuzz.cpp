// Coverage-guided fuzzing of the core with any bytes as field texts: reading
// and writing must never crash, hang or break their contracts, and the
// commands may only fail with the arithmetic errors.
//
//   cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DQUOVARA_BUILD_FUZZ=ON \
//         -DQUOVARA_BUILD_GUI=OFF -DQUOVARA_BUILD_TESTS=OFF -DQUOVARA_BUILD_BENCH=OFF
//   cmake --build build-fuzz --target core_fuzz && build-fuzz/tests/fuzz/core_fuzz
//   -max_total_time=300
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <string>
#include <string_view>

#include "commands.h"
#include "errors.h"
#include "number_text.h"

namespace {

using namespace quovara;

void checkNumberText(std::string_view text) {
    try {
        const Extended value = readNumber(text);
        const std::string written = writeNumber(value);
        if (written.empty() || written.size() > 23) std::abort();
        // Whatever is written can be read again.
        (void)readNumber(written);
    } catch (const EConvertError& e) {
        if (e.message().compare(1, text.size(), text) != 0) std::abort();  // quoted whole
    }
    try {
        const int32_t value = readInteger(text);
        if (readInteger(writeInteger(value)) != value) std::abort();
    } catch (const EConvertError&) {
    }
}

// Splits the input at NUL bytes into the seven field texts.
FieldRecord fieldsFrom(std::string_view data) {
    FieldRecord fields;
    for (Field field : kAllFields) {
        const size_t end = data.find('\0');
        fields.setText(field, std::string(data.substr(0, end)));
        data = end == std::string_view::npos ? std::string_view() : data.substr(end + 1);
    }
    return fields;
}

void runEveryCommand(const FieldRecord& start, uint8_t selector) {
    using Command = void (*)(FieldHolder&);
    static const Command commands[] = {
        FindVideoLength,
        FindDiskSpace,
        FindSoundBitrate,
        FindVideoBitrate,
        RoundAll,
        ClearAll,
        [](FieldHolder& f) { SwitchUnit(f, Megabyte); },
        [](FieldHolder& f) { SwitchUnit(f, Kilobyte); },
        [](FieldHolder& f) { SwitchUnit(f, Byte); },
    };
    constexpr size_t kFirstUnitSwitch = 6;
    for (size_t i = 0; i < std::size(commands); ++i) {
        const Command command = commands[i];
        FieldRecord fields = start;
        fields.selectUnit(static_cast<ByteType>(selector % 3));
        fields.setOption(Option::ChkAdd, (selector & 4) != 0);
        fields.setOption(Option::ChkRound, (selector & 8) != 0);
        try {
            command(fields);
        } catch (const EMathError&) {
        } catch (const EConvertError&) {
            // Only the unit switches pass a conversion error on.
            if (i < kFirstUnitSwitch) std::abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    setDecimalSeparator(size > 0 && (data[0] & 1) ? ',' : '.');
    checkNumberText(bytes);
    runEveryCommand(fieldsFrom(bytes), size > 0 ? data[size - 1] : 0);
    return 0;
}
