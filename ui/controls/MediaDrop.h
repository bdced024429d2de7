// Dropping files on the window: how a drag reaches it. What a drop gives (a
// media file's length in the three length boxes, read by the probe program
// in a child process) is the form's rule.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

// Lets `window` take dropped files anywhere on it, the edit boxes included,
// and hands their local paths to `dropped` (the window's drop handler, which
// asks the form what they give). A drag that carries no local file (text, a
// web address) is left to the controls, which take it or refuse it.
void InstallMediaDrop(QWidget& window, std::function<void(const QStringList&)> dropped);

// The probe program that drops run, instead of the one that lies beside the
// running executable (for tests, whose programs lie elsewhere); empty when
// none is set.
void SetMediaProbeForDrops(const QString& program);
QString MediaProbeForDrops();
