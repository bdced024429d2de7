// Dropping a media file on the window: its length goes into the three
// length boxes, as the command line's --length-of gives it. The file is read
// by the probe program in a child process, so the window never loads FFmpeg's
// libraries, neither at start-up nor after a drop.
#pragma once

#include <QString>

class QWidget;
namespace quovara {
class FieldHolder;
}

// Lets `window` take a dropped file anywhere on it, the edit boxes included;
// the length goes into `fields` (the window's own), which also sounds the
// beep of a drop that gives none. A drag that carries no local file (text, a
// web address) is left to the controls, which take it or refuse it.
void InstallMediaDrop(QWidget& window, quovara::FieldHolder& fields);

// The probe program that drops run, instead of the one that lies beside the
// running executable (for tests, whose programs lie elsewhere).
void SetMediaProbeForDrops(const QString& program);
