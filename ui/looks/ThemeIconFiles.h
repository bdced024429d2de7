// Whether the desktop's icon themes hold an application's icon, found by its
// files alone. Qt's own lookup (QIcon::fromTheme) reads each theme's whole
// index first, some 650 folders for hicolor alone, which costs more than the
// window's whole first frame; this reads only the head of each index and
// asks for the few files that could be the icon.
#pragma once

#include <QString>

// Whether a file `name`.png, .svg or .xpm lies in an application folder (a
// folder of the index named "apps", as every theme files application icons)
// of the current icon theme, a theme it inherits or the fallback theme, in
// one of Qt's icon search paths; or, unthemed, in one of Qt's fallback
// folders.
bool IconThemesHoldApplicationIcon(const QString& name);
