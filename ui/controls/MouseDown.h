// The presses that raise a control's mouse-down handler: a press or a double
// click of a button that the form's rule counts (RaisesMouseDown).
#pragma once

#include <QEvent>
#include <QMouseEvent>

#include "input_rules.h"

inline quovara::MouseButton FormMouseButton(Qt::MouseButton button) {
    switch (button) {
        case Qt::LeftButton:
            return quovara::MouseButton::Left;
        case Qt::RightButton:
            return quovara::MouseButton::Right;
        case Qt::MiddleButton:
            return quovara::MouseButton::Middle;
        default:
            return quovara::MouseButton::Other;
    }
}

inline bool RaisesMouseDown(const QEvent* event) {
    if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonDblClick) {
        return false;
    }
    return quovara::RaisesMouseDown(
        FormMouseButton(static_cast<const QMouseEvent*>(event)->button()));
}
