/*
 * Gives a line edit its one-line text rule and reports its presses and focus to callbacks. The
 * validator rewrites changed text in place instead of rejecting it, while two event filters, each
 * a child of its box, watch the focus and the mouse. The focus filter only listens; the mouse
 * filter takes over the press and decides whether the box sees it.
 */
#include "SingleLineEdit.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QValidator>
#include <limits>
#include <string>
#include <utility>

#include "MouseDown.h"
#include "input_rules.h"

namespace {

bool HasLineEnd(const QString& text) {
    for (const QChar c : text) {
        // The range check must come before the cast: U+010A, cut down to a char, would become
        // 0x0A, a line feed.
        if (c.unicode() < 0x80 && quovara::EndsLine(static_cast<char>(c.unicode()))) return true;
    }
    return false;
}

// Qt runs a box's validator after every change of its text, whichever way it
// came, with the cursor just behind what was inserted; the form's rule
// (KeepFirstLineOfChange) says what stays.
class FirstLineValidator : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int& pos) const override {
        if (!HasLineEnd(input)) return Acceptable;
        std::string text = input.toStdString();
        // Qt counts the cursor in UTF-16 units, the form's rule in UTF-8 bytes: behind a single
        // "é", pos 1 becomes cursor 2, and the conversion below turns 2 back into 1.
        std::size_t cursor = static_cast<std::size_t>(input.left(pos).toUtf8().size());
        quovara::KeepFirstLineOfChange(text, cursor);
        input = QString::fromStdString(text);
        pos =
            static_cast<int>(QString::fromUtf8(text.data(), static_cast<qsizetype>(cursor)).size());
        return Acceptable;
    }
};

bool IsMiddleButton(const QEvent* event) {
    return static_cast<const QMouseEvent*>(event)->button() == Qt::MiddleButton;
}

quovara::FocusWay FocusWayOf(const QEvent* event) {
    switch (static_cast<const QFocusEvent*>(event)->reason()) {
        case Qt::MouseFocusReason:
            return quovara::FocusWay::Mouse;
        case Qt::PopupFocusReason:
            return quovara::FocusWay::Popup;
        default:
            return quovara::FocusWay::Other;
    }
}

// Watches one box's focus; lives as its child, so it ends with it.
class EditFocusIn : public QObject {
public:
    EditFocusIn(QLineEdit* edit, std::function<void(quovara::FocusWay)> focused)
        : QObject(edit), edit_(edit), focused_(std::move(focused)) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        // A filter sees the event before the box does, so the callback runs ahead of the box's own
        // focus handling, which still follows because the filter returns false.
        if (watched == edit_ && event->type() == QEvent::FocusIn) focused_(FocusWayOf(event));
        return false;
    }

private:
    QLineEdit* edit_;
    std::function<void(quovara::FocusWay)> focused_;
};

// Watches one box; lives as its child, so it ends with it.
class EditMouseDown : public QObject {
public:
    EditMouseDown(QLineEdit* edit, std::function<void()> mouseDown)
        : QObject(edit), edit_(edit), mouseDown_(std::move(mouseDown)) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != edit_) return false;
        // The middle button's release is swallowed as well as its press, since the release is what
        // would paste.
        if (event->type() == QEvent::MouseButtonRelease) return IsMiddleButton(event);
        if (!RaisesMouseDown(event)) return false;
        // The box handles the press first, so that placing the cursor cannot undo a selection made
        // by the handler. Calling event() directly bypasses the event filters, so this one is not
        // entered again, and returning true below keeps the box from handling the press twice.
        if (!IsMiddleButton(event)) static_cast<QObject*>(edit_)->event(event);
        mouseDown_();
        return true;
    }

private:
    QLineEdit* edit_;
    std::function<void()> mouseDown_;
};

}  // namespace

void MakeSingleLine(QLineEdit* edit) {
    edit->setMaxLength(std::numeric_limits<int>::max());
    edit->setValidator(new FirstLineValidator(edit));
}

void SetTextShowingStart(QLineEdit* edit, const QString& text) {
    edit->setText(text);
    edit->setCursorPosition(0);
}

void OnEditMouseDown(QLineEdit* edit, std::function<void()> mouseDown) {
    edit->installEventFilter(new EditMouseDown(edit, std::move(mouseDown)));
}

void OnEditFocusIn(QLineEdit* edit, std::function<void(quovara::FocusWay)> focused) {
    edit->installEventFilter(new EditFocusIn(edit, std::move(focused)));
}
