/*
 * Keeps the last given position beside the real frame's place: both setters record it before
 * moving the frame, so the getters can fall back on it.
 */
#include "RememberedPlace.h"

#include <QWidget>

#include "FramePlacement.h"
#include "PlatformChoice.h"

RememberedPlace::RememberedPlace(QWidget& window, QPoint designedPosition)
    : framePlace_(new OuterFramePlace(window)), givenPosition_(designedPosition) {
    framePlace_->MoveTo(designedPosition);
}

int RememberedPlace::left() const {
    return PlatformPlacesWindows() ? framePlace_->Position().x() : givenPosition_.x();
}

int RememberedPlace::top() const {
    return PlatformPlacesWindows() ? framePlace_->Position().y() : givenPosition_.y();
}

void RememberedPlace::setLeft(int left) {
    givenPosition_.setX(left);
    // The other axis takes its last given value, not the place where the frame lies now.
    framePlace_->MoveTo(givenPosition_);
}

void RememberedPlace::setTop(int top) {
    givenPosition_.setY(top);
    framePlace_->MoveTo(givenPosition_);
}

void RememberedPlace::beforeShow() {
    if (!centreAtFirstShow_) return;
    centreAtFirstShow_ = false;
    framePlace_->Centre();
}
