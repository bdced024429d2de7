// The settings list: ordered name=value lines, their file form and the
// file operations on them.
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cstddef>
#include <utility>

#include "settings.h"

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

std::string joinNameAndValue(std::string_view key, std::string_view value) {
    std::string line;
    line.reserve(key.size() + 1 + value.size());
    line.append(key).append("=").append(value);
    return line;
}

}  // namespace

EFOpenError::EFOpenError(const QString& path)
    : Exception("Cannot open file " + path.toStdString()) {}

EFCreateError::EFCreateError(const QString& path)
    : Exception("Cannot create file " + path.toStdString()) {}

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
    std::vector<std::string> lines;
    std::size_t pos = 0;
    while (pos < bytes.size() && bytes[pos] != '\0') {
        std::size_t end = pos;
        while (end < bytes.size() && !isLineBreakOrNul(bytes[end])) ++end;
        lines.emplace_back(bytes.substr(pos, end - pos));
        if (end < bytes.size() && bytes[end] == '\r') ++end;
        if (end < bytes.size() && bytes[end] == '\n') ++end;
        pos = end;
    }
    lines_ = std::move(lines);
}

std::string SettingsList::toBytes() const {
    std::size_t size = 0;
    for (const auto& line : lines_) size += line.size() + kLineEnd.size();
    std::string bytes;
    bytes.reserve(size);
    for (const auto& line : lines_) bytes.append(line).append(kLineEnd);
    return bytes;
}

bool SettingsList::fileExists(const QString& path) { return QFileInfo(path).isFile(); }

void SettingsList::loadFromFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) throw EFOpenError(path);
    const QByteArray bytes = file.readAll();
    // A read that fails after the open leaves the file as unreadable as one
    // that cannot be opened; the list keeps its old content in both cases.
    if (file.error() != QFileDevice::NoError) throw EFOpenError(path);
    loadFromBytes(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

void SettingsList::saveToFile(const QString& path) const {
    // The new content goes to a temporary file in the same folder, which is
    // flushed to disk and renamed over the old file only when complete, so a
    // failure at any point leaves the old file exactly as it was.
    const QFileInfo target(path);
    // A read-only settings file refuses the save. The rename alone would
    // replace it whenever the folder is writable, so this is checked here
    // rather than left to the save-file class.
    if (target.exists() && !target.isWritable()) throw EFCreateError(path);

    QSaveFile file(path);
    // A writable file in a folder where no temporary file can be made is
    // written in place rather than never saved at all.
    file.setDirectWriteFallback(true);
    // Unbuffered, so that a short write is seen here: a buffered write that
    // fails only when commit() flushes it can go unnoticed, and the cut-off
    // file would replace the old one.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) throw EFCreateError(path);

    const std::string bytes = toBytes();
    const auto size = static_cast<qint64>(bytes.size());
    if (file.write(bytes.data(), size) != size) {
        file.cancelWriting();
        throw EWriteError();
    }
    if (!file.commit()) {
        if (file.error() == QFileDevice::WriteError) throw EWriteError();
        throw EFCreateError(path);
    }
}

}  // namespace quovara
