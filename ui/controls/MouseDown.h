// The presses that raise a control's mouse-down handler: a press or a double
// click of the left, right or middle button.
#pragma once

#include <QEvent>
#include <QMouseEvent>

inline bool RaisesMouseDown(const QEvent* event) {
    if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonDblClick) {
        return false;
    }
    const Qt::MouseButton button = static_cast<const QMouseEvent*>(event)->button();
    return button == Qt::LeftButton || button == Qt::RightButton || button == Qt::MiddleButton;
}
