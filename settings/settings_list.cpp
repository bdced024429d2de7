// The settings list: ordered name=value lines, their file form and the
// file operations on them.
#include <cstddef>
#include <new>
#include <utility>

#include "settings.h"
#include "settings_file.h"

namespace quovara {

namespace {

constexpr std::string_view kLineEnd = "\r\n";

char asciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (asciiLower(a[i]) != asciiLower(b[i])) return false;
    }
    return true;
}

// A line's name is everything before its first '='; a line without '=' has
// none. Only the key's length is looked at, so a huge line costs no more than
// a short one.
bool lineHasName(std::string_view line, std::string_view key) {
    if (key.find('=') != std::string_view::npos) return false;
    return line.size() > key.size() && line[key.size()] == '=' &&
           equalsIgnoringAsciiCase(line.substr(0, key.size()), key);
}

bool isLineBreakOrNul(char c) { return c == '\r' || c == '\n' || c == '\0'; }

// Calls `line(start, length)` for each line of the file's bytes, in order.
template <typename LineFunction>
void forEachLine(std::string_view bytes, LineFunction line) {
    std::size_t pos = 0;
    while (pos < bytes.size() && bytes[pos] != '\0') {
        std::size_t end = pos;
        while (end < bytes.size() && !isLineBreakOrNul(bytes[end])) ++end;
        line(pos, end - pos);
        if (end < bytes.size() && bytes[end] == '\r') ++end;
        if (end < bytes.size() && bytes[end] == '\n') ++end;
        pos = end;
    }
}

std::size_t countLines(std::string_view bytes) {
    std::size_t count = 0;
    forEachLine(bytes, [&](std::size_t, std::size_t) { ++count; });
    return count;
}

std::vector<std::string> splitLines(std::string_view bytes, std::size_t count) {
    std::vector<std::string> lines;
    lines.reserve(count);
    forEachLine(bytes, [&](std::size_t start, std::size_t length) {
        lines.emplace_back(bytes.substr(start, length));
    });
    return lines;
}

std::string joinNameAndValue(std::string_view key, std::string_view value) {
    std::string line;
    line.reserve(key.size() + 1 + value.size());
    line.append(key).append("=").append(value);
    return line;
}

}  // namespace

EFOpenError::EFOpenError(std::string_view path)
    : Exception("Cannot open file " + std::string(path)) {}

EFCreateError::EFCreateError(std::string_view path)
    : Exception("Cannot create file " + std::string(path)) {}

EWriteError::EWriteError() : Exception("Stream write error") {}

void SettingsList::clear() { lines_.clear(); }

void SettingsList::append(std::string line) { lines_.push_back(std::move(line)); }

std::vector<std::string>::const_iterator SettingsList::findLine(std::string_view key) const {
    auto line = lines_.begin();
    while (line != lines_.end() && !lineHasName(*line, key)) ++line;
    return line;
}

void SettingsList::setValue(std::string_view key, std::string_view value) {
    const auto found = lines_.begin() + (findLine(key) - lines_.cbegin());
    if (value.empty()) {
        if (found != lines_.end()) lines_.erase(found);
    } else if (found != lines_.end()) {
        *found = joinNameAndValue(key, value);
    } else {
        lines_.push_back(joinNameAndValue(key, value));
    }
}

std::string SettingsList::value(std::string_view key) const {
    const auto found = findLine(key);
    if (found == lines_.end()) return {};
    return found->substr(key.size() + 1);
}

void SettingsList::loadFromBytes(std::string_view bytes) {
    lines_ = splitLines(bytes, countLines(bytes));
}

// Each line followed by its end, the lines where the list holds them.
std::vector<std::string_view> SettingsList::filePieces() const {
    std::vector<std::string_view> pieces;
    pieces.reserve(lines_.size() * 2);
    for (const auto& line : lines_) {
        pieces.emplace_back(line);
        pieces.emplace_back(kLineEnd);
    }
    return pieces;
}

std::string SettingsList::toBytes() const { return detail::JoinPieces(filePieces()); }

bool SettingsList::fileExists(const SettingsLocation& location) {
    return !location.isEmpty() && detail::FileExists(location);
}

void SettingsList::loadFromFile(const SettingsLocation& location,
                                const SettingsFileBounds& bounds) {
    const std::string path = location.path();
    try {
        const std::string bytes = detail::ReadSettingsFile(location, bounds.size);
        const std::size_t count = countLines(bytes);
        if (count > bounds.lines) throw EFOpenError(path);
        // Split aside first: a failure keeps the list as it was.
        lines_ = splitLines(bytes, count);
    } catch (const std::bad_alloc&) {
        // A file within the bounds may still not fit into a small memory;
        // it is then as unreadable as a file that cannot be opened.
        throw EFOpenError(path);
    }
}

void SettingsList::saveToFile(const SettingsLocation& location) const {
    if (location.isEmpty()) throw EFCreateError(kSettingsFileName);
    // Straight from the lines: a field may hold hundreds of megabytes, and a
    // joined copy of the file would double the memory and time of a save.
    detail::WriteSettingsFile(location, detail::FilePieces(filePieces()));
}

}  // namespace quovara
