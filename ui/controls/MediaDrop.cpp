#include "MediaDrop.h"

#include <QDropEvent>
#include <QFile>
#include <QLineEdit>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

#include "QuovaraApplication.h"
#include "field_set.h"
#include "media_length.h"

namespace {

QString& ProbeOverride() {
    static QString program;
    return program;
}

std::string ProbeProgram() {
    if (!ProbeOverride().isEmpty()) return QFile::encodeName(ProbeOverride()).toStdString();
    return quovara::MediaProbeBesideExecutable();
}

// The local files that a drag carries; none for text or web addresses.
QStringList LocalFiles(const QMimeData* data) {
    QStringList files;
    if (data == nullptr || !data->hasUrls()) return files;
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile()) files << url.toLocalFile();
    }
    return files;
}

bool IsDragEvent(const QEvent* event) {
    return event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove ||
           event->type() == QEvent::Drop;
}

// The window reads the file and leaves it where it is: it takes a copy or a
// link, never a move, after which the source would delete the file.
bool TakeWithoutMoving(QDropEvent* event) {
    for (const Qt::DropAction action : {Qt::CopyAction, Qt::LinkAction}) {
        if (event->possibleActions().testFlag(action)) {
            event->setDropAction(action);
            event->accept();
            return true;
        }
    }
    event->ignore();
    return false;
}

// Watches the window and its edit boxes for drags. Lives as the window's
// child, so it ends with it.
class MediaDrop : public QObject {
public:
    MediaDrop(QWidget& window, quovara::FieldHolder& fields)
        : QObject(&window), window_(window), fields_(fields) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!IsDragEvent(event)) return false;
        auto* drop = static_cast<QDropEvent*>(event);
        const QStringList files = LocalFiles(drop->mimeData());
        if (files.isEmpty()) {
            // Text: an edit box takes it; the window itself refuses it.
            if (watched != &window_) return false;
            drop->ignore();
            return true;
        }
        if (TakeWithoutMoving(drop) && event->type() == QEvent::Drop) FormDragDrop(files);
        return true;
    }

private:
    // A single media file fills hours, minutes and seconds; anything else
    // dropped (several files, a folder, a FIFO, a file that is no media)
    // beeps and changes nothing.
    void FormDragDrop(const QStringList& files) {
        RunHandler([this, &files] {
            if (files.size() != 1) return fields_.beep();
            try {
                quovara::WriteLengthFields(
                    fields_, quovara::ReadMediaLength(
                                 QFile::encodeName(files.front()).toStdString(), ProbeProgram()));
            } catch (const quovara::NotMediaError&) {
                fields_.beep();
            } catch (const quovara::MediaUnavailableError&) {
                fields_.beep();
            }
        });
    }

    QWidget& window_;
    quovara::FieldHolder& fields_;
};

}  // namespace

void InstallMediaDrop(QWidget& window, quovara::FieldHolder& fields) {
    auto* drop = new MediaDrop(window, fields);
    window.setAcceptDrops(true);
    window.installEventFilter(drop);
    for (QLineEdit* edit : window.findChildren<QLineEdit*>()) edit->installEventFilter(drop);
}

void SetMediaProbeForDrops(const QString& program) { ProbeOverride() = program; }
