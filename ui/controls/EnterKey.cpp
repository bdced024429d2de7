#include "EnterKey.h"

#include <QAbstractButton>
#include <QKeyEvent>

namespace {

// Return or the keypad's Enter, with no modifier held: a combination such
// as Ctrl+Enter or Alt+Enter is left to whoever else may want it.
bool IsPlainEnter(const QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    return enter && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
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
