// The arrow keys on a button, check box or radio button move the focus along
// the window's whole tab order, by the form's rule (form::NextInTabOrder):
// Left and Up back, Right and Down on, the unselected units included, and a
// unit that they land on is selected without converting anything. Qt would
// keep them inside the group of radio buttons and let its push buttons and
// check boxes skip the units that are no tab stop.
#pragma once

#include <QObject>

class QWidget;

class ArrowKeysWalkTabOrder : public QObject {
    Q_OBJECT

public:
    // Watches every control of `window` (the window's children, named as
    // in the layout) that the arrow keys move the focus from; the filter
    // belongs to the window.
    explicit ArrowKeysWalkTabOrder(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void moveFocus(QWidget* from, bool forward);

    QWidget* window_;
};
