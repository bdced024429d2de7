#include "ThemeIconFiles.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QStringList>
#include <algorithm>
#include <array>
#include <string_view>

namespace {

constexpr std::array<QLatin1String, 3> kIconSuffixes = {
    QLatin1String(".png"), QLatin1String(".svg"), QLatin1String(".xpm")};

// The keys of a theme's index that the lookup needs, all in its first group:
// of its folders only the application folders, the only ones looked in.
struct ThemeIndex {
    QStringList applicationFolders;
    QStringList inherits;
};

// Whether one of the folder path's components is "apps".
bool IsApplicationFolder(std::string_view folder) {
    for (std::size_t start = 0; start <= folder.size();) {
        const std::size_t end = std::min(folder.find('/', start), folder.size());
        if (folder.substr(start, end - start) == "apps") return true;
        start = end + 1;
    }
    return false;
}

// Calls `take` with each item of a comma-separated list.
template <typename Take>
void ForEachItem(std::string_view list, Take take) {
    for (std::size_t start = 0; start < list.size();) {
        const std::size_t end = std::min(list.find(',', start), list.size());
        const std::string_view item = list.substr(start, end - start);
        if (!item.empty()) take(item);
        start = end + 1;
    }
}

std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

QString Text(std::string_view bytes) {
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size())).trimmed();
}

// Reads the first group ("[Icon Theme]") of `file` and stops there: the
// groups after it describe one folder each. The folder list, hundreds of
// items long, is sifted as it stands; only the application folders become
// texts.
void ReadThemeIndex(const QString& file, ThemeIndex& index) {
    QFile input(file);
    if (!input.open(QIODevice::ReadOnly)) return;
    bool inFirstGroup = false;
    while (!input.atEnd()) {
        const QByteArray bytes = input.readLine().trimmed();
        const std::string_view line(bytes.constData(), static_cast<std::size_t>(bytes.size()));
        if (line.starts_with('[')) {
            if (inFirstGroup) return;
            inFirstGroup = true;
            continue;
        }
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) continue;
        const std::string_view key = Trimmed(line.substr(0, equals));
        const std::string_view value = Trimmed(line.substr(equals + 1));
        if (key == "Directories" || key == "ScaledDirectories") {
            ForEachItem(value, [&index](std::string_view folder) {
                if (IsApplicationFolder(Trimmed(folder))) index.applicationFolders << Text(folder);
            });
        } else if (key == "Inherits") {
            ForEachItem(value, [&index](std::string_view theme) { index.inherits << Text(theme); });
        }
    }
}

bool FolderHoldsIcon(const QString& folder, const QString& name) {
    // Most of the folders that an index lists do not exist.
    if (!QFileInfo::exists(folder)) return false;
    for (const QLatin1String suffix : kIconSuffixes) {
        if (QFileInfo::exists(folder + QLatin1Char('/') + name + suffix)) return true;
    }
    return false;
}

// Looks in the application folders of `theme` in every search path that has
// the theme, as Qt does (one path may hold the index, another the icons);
// adds the themes it inherits to `themes`.
bool ThemeHoldsIcon(const QString& theme, const QString& name, QStringList& themes) {
    ThemeIndex index;
    QStringList themeFolders;
    for (const QString& path : QIcon::themeSearchPaths()) {
        const QString folder = path + QLatin1Char('/') + theme;
        if (!QFileInfo(folder).isDir()) continue;
        themeFolders << folder;
        ReadThemeIndex(folder + QStringLiteral("/index.theme"), index);
    }
    for (const QString& inherited : index.inherits) {
        if (!inherited.isEmpty() && !themes.contains(inherited)) themes << inherited;
    }
    for (const QString& applications : index.applicationFolders) {
        for (const QString& folder : themeFolders) {
            if (FolderHoldsIcon(folder + QLatin1Char('/') + applications, name)) return true;
        }
    }
    return false;
}

}  // namespace

bool IconThemesHoldApplicationIcon(const QString& name) {
    QStringList themes;
    for (const QString& theme :
         {QIcon::themeName(), QIcon::fallbackThemeName(), QStringLiteral("hicolor")}) {
        if (!theme.isEmpty() && !themes.contains(theme)) themes << theme;
    }
    // The list grows by the themes inherited, each looked at once.
    for (qsizetype i = 0; i < themes.size(); ++i) {
        const QString theme = themes.at(i);
        if (ThemeHoldsIcon(theme, name, themes)) return true;
    }
    for (const QString& folder : QIcon::fallbackSearchPaths()) {
        if (FolderHoldsIcon(folder, name)) return true;
    }
    return false;
}
