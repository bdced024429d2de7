/*
 * Turns arrow key presses on the watched controls into focus moves along the form's tab order. The
 * constructor installs one filter on the controls that the layout rule picks, so they must already
 * exist under their layout names. For each event StepOf translates Qt's key into the form's and
 * asks for a step; eventFilter then either leaves the event to Qt or has moveFocus find and focus
 * the next control.
 */
#include "ArrowKeys.h"

#include <QKeyEvent>
#include <QRadioButton>
#include <QWidget>

#include "LayoutBuilder.h"
#include "input_rules.h"
#include "layout.h"

namespace {

quovara::Key FormKey(int key) {
    switch (key) {
        case Qt::Key_Left:
            return quovara::Key::Left;
        case Qt::Key_Up:
            return quovara::Key::Up;
        case Qt::Key_Right:
            return quovara::Key::Right;
        case Qt::Key_Down:
            return quovara::Key::Down;
        default:
            return quovara::Key::Other;
    }
}

quovara::FocusStep StepOf(const QEvent* event) {
    if (event->type() != QEvent::KeyPress) return quovara::FocusStep::None;
    return quovara::ArrowKeyStep(FormKey(static_cast<const QKeyEvent*>(event)->key()));
}

}  // namespace

ArrowKeysWalkTabOrder::ArrowKeysWalkTabOrder(QWidget* window) : QObject(window), window_(window) {
    for (const quovara::form::Control& control : quovara::form::kControls) {
        if (quovara::form::ArrowKeyMovesFocusFrom(control)) {
            LayoutControl(window, control)->installEventFilter(this);
        }
    }
}

bool ArrowKeysWalkTabOrder::eventFilter(QObject* watched, QEvent* event) {
    const quovara::FocusStep step = StepOf(event);
    if (step == quovara::FocusStep::None || !watched->isWidgetType()) {
        return QObject::eventFilter(watched, event);
    }
    // The press counts as handled even when moveFocus finds no target, so Qt's own arrow handling
    // does not step in.
    moveFocus(static_cast<QWidget*>(watched), step == quovara::FocusStep::Forward);
    return true;
}

// A unit that is no tab stop takes the focus from the arrow keys too.
void ArrowKeysWalkTabOrder::moveFocus(QWidget* from, bool forward) {
    const quovara::form::Control* next = quovara::form::NextInTabOrder(
        quovara::form::FindControl(from->objectName().toStdString()), forward,
        [this](const quovara::form::Control& control) {
            // Visibility is asked relative to the window, so a control counts as visible even
            // while the window itself is hidden.
            const QWidget* widget = LayoutControl(window_, control);
            const auto* radio = qobject_cast<const QRadioButton*>(widget);
            return quovara::form::TakesFocus(control,
                                             widget->isVisibleTo(window_) && widget->isEnabled(),
                                             radio != nullptr && radio->isChecked(), false);
        });
    if (next == nullptr) return;
    QWidget* target = LayoutControl(window_, *next);
    // With the Tab reasons the target reacts as if Tab had reached it: for an edit box, FocusWayOf
    // yields Other, not Mouse.
    target->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    // Selecting the unit converts nothing: the unit switch runs on a real
    // mouse press alone.
    if (auto* radio = qobject_cast<QRadioButton*>(target);
        radio != nullptr && !radio->isChecked()) {
        radio->setChecked(true);
    }
}
