/*
 * Puts a filter on a radio button that swallows the counted mouse presses and calls a handler
 * instead, and separately keeps the group's focus policies in step with its checked button.
 */
#include "RadioGroup.h"

#include <QRadioButton>
#include <utility>

#include "MouseDown.h"

namespace {

// Watches one button; lives as its child, so it ends with it.
class RadioMouseDown : public QObject {
public:
    RadioMouseDown(QRadioButton* radio, std::function<void()> mouseDown)
        : QObject(radio), radio_(radio), mouseDown_(std::move(mouseDown)) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != radio_ || !RaisesMouseDown(event)) return false;
        mouseDown_();
        return true;
    }

private:
    QRadioButton* radio_;
    std::function<void()> mouseDown_;
};

void UpdateTabStops(const QList<QRadioButton*>& group) {
    for (QRadioButton* radio : group) {
        // StrongFocus takes the focus from Tab and clicks, ClickFocus from clicks alone.
        radio->setFocusPolicy(radio->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
    }
}

}  // namespace

void OnRadioMouseDown(QRadioButton* radio, std::function<void()> mouseDown) {
    radio->installEventFilter(new RadioMouseDown(radio, std::move(mouseDown)));
}

void KeepTabStopOnSelected(const QList<QRadioButton*>& group) {
    UpdateTabStops(group);
    for (QRadioButton* radio : group) {
        // A switch of units emits toggled from both buttons; each run recomputes the whole group,
        // so their order does not matter. The list is captured by value because the parameter may
        // be gone by then.
        QObject::connect(radio, &QRadioButton::toggled, radio, [group] { UpdateTabStops(group); });
    }
}
