// Builds without X11 support: there is no X server to ask, and the window's
// frame is whatever Qt reports.
#include <QByteArray>

#include "X11Frame.h"

bool OnX11() { return false; }

std::optional<X11Frame> ReadX11Frame(const QWindow&) { return std::nullopt; }

std::optional<QMargins> RequestX11FrameExtents(const QWindow&) { return std::nullopt; }

bool IsX11FramingEvent(const QByteArray&, void*, const QWindow&) { return false; }
