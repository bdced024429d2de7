#include "RememberedPlace.h"

#include <QWidget>

#include "FramePlacement.h"
#include "PlatformChoice.h"

RememberedPlace::RememberedPlace(QWidget& window, QPoint designedPosition)
    : window_(window), givenPosition_(designedPosition) {}

int RememberedPlace::left() const {
    return PlatformPlacesWindows() ? OuterFramePosition(window_).x() : givenPosition_.x();
}

int RememberedPlace::top() const {
    return PlatformPlacesWindows() ? OuterFramePosition(window_).y() : givenPosition_.y();
}

void RememberedPlace::setLeft(int left) {
    givenPosition_.setX(left);
    window_.move(left, window_.pos().y());
}

void RememberedPlace::setTop(int top) {
    givenPosition_.setY(top);
    window_.move(window_.pos().x(), top);
}

void RememberedPlace::beforeShow() {
    if (!centreAtFirstShow_) return;
    centreAtFirstShow_ = false;
    CentreOuterFrame(window_);
}
