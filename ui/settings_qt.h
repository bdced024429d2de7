// The settings interface for Qt code: paths given and shown as QString.
// Header only, beside the window that uses it: the settings library itself
// needs no Qt.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include "settings.h"

namespace quovara {

// The location of the file at `filePath`, in the file-name encoding (UTF-8
// on Windows and in UTF-8 locales).
inline SettingsLocation SettingsLocationOf(const QString& filePath) {
    return SettingsLocation(QFile::encodeName(filePath).toStdString());
}

// The location's full path as text for display, bytes that are no valid
// text replaced.
inline QString DisplayPath(const SettingsLocation& location) {
    const std::string path = location.path();
    return QFile::decodeName(QByteArray(path.data(), static_cast<qsizetype>(path.size())));
}

}  // namespace quovara
