// Return and keypad Enter run the command of the button that has the focus,
// as the space bar does. Qt's push buttons answer Enter only when they are
// (auto-)default buttons, which would also make Enter in an edit box click
// one and, in some styles, draw the focused button as the default; the
// window has no default button, so the focused button takes the key itself.
#pragma once

#include <QObject>

class QAbstractButton;

class EnterKeyClicksButton : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // Makes Return and Enter on `button` click it; the filter is this object.
    void watch(QAbstractButton* button);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
