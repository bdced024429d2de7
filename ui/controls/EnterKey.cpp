#include "EnterKey.h"

#include <QAbstractButton>
#include <QKeyEvent>

#include "input_rules.h"

namespace {

quovara::Key FormKey(int key) {
    if (key == Qt::Key_Return) return quovara::Key::Return;
    if (key == Qt::Key_Enter) return quovara::Key::KeypadEnter;
    return quovara::Key::Other;
}

// The form's rule on a key press: Return or Enter without a modifier (the
// keypad's own flag aside).
bool IsPlainEnter(const QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    const bool modifierHeld = (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier;
    return quovara::EnterPressesButton(FormKey(key->key()), modifierHeld);
}

}  // namespace

void EnterKeyClicksButton::watch(QAbstractButton* button) { button->installEventFilter(this); }

// The click runs at the key press, as Qt's default buttons do, and the key
// goes no further: the window has nothing else bound to it.
bool EnterKeyClicksButton::eventFilter(QObject* watched, QEvent* event) {
    auto* button = qobject_cast<QAbstractButton*>(watched);
    if (button == nullptr || !IsPlainEnter(event) || !button->isEnabled()) {
        return QObject::eventFilter(watched, event);
    }
    button->click();
    return true;
}
