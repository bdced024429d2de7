#include "MediaDrop.h"

#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QUrl>
#include <QWidget>
#include <utility>

namespace {

QString& ProbeOverride() {
    static QString program;
    return program;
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
    MediaDrop(QWidget& window, std::function<void(const QStringList&)> dropped)
        : QObject(&window), window_(window), dropped_(std::move(dropped)) {}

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
        if (TakeWithoutMoving(drop) && event->type() == QEvent::Drop) dropped_(files);
        return true;
    }

private:
    QWidget& window_;
    std::function<void(const QStringList&)> dropped_;
};

}  // namespace

void InstallMediaDrop(QWidget& window, std::function<void(const QStringList&)> dropped) {
    auto* drop = new MediaDrop(window, std::move(dropped));
    window.setAcceptDrops(true);
    window.installEventFilter(drop);
    for (QLineEdit* edit : window.findChildren<QLineEdit*>()) edit->installEventFilter(drop);
}

void SetMediaProbeForDrops(const QString& program) { ProbeOverride() = program; }

QString MediaProbeForDrops() { return ProbeOverride(); }
