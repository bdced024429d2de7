#include "SingleLineEdit.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QValidator>
#include <limits>
#include <utility>

#include "MouseDown.h"

namespace {

qsizetype FirstLineBreak(const QString& text, qsizetype from = 0) {
    for (qsizetype i = from; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c == u'\r' || c == u'\n' || c == u'\0') return i;
    }
    return -1;
}

// Qt runs a box's validator after every change of its text, whichever way it
// came, with the cursor just behind what was inserted. A box's text has no
// line break before a change, so a break now lies in the inserted text: the
// part from there up to the cursor is dropped, the text after the cursor
// (which was there before) stays. A text set whole by the program has the
// cursor at its end, so it keeps its first line.
class FirstLineValidator : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int& pos) const override {
        const qsizetype lineBreak = FirstLineBreak(input);
        if (lineBreak < 0) return Acceptable;
        if (pos > lineBreak) {
            input.remove(lineBreak, pos - lineBreak);
            pos = static_cast<int>(lineBreak);
        }
        const qsizetype later = FirstLineBreak(input, lineBreak);
        if (later >= 0) input.truncate(later);
        pos = qMin(pos, static_cast<int>(input.size()));
        return Acceptable;
    }
};

bool IsMiddleButton(const QEvent* event) {
    return static_cast<const QMouseEvent*>(event)->button() == Qt::MiddleButton;
}

// A mouse press selects the text in the box's handler; every other way in
// selects it here.
bool SelectsAllOnFocus(const QEvent* event) {
    const Qt::FocusReason reason = static_cast<const QFocusEvent*>(event)->reason();
    return reason != Qt::MouseFocusReason && reason != Qt::PopupFocusReason;
}

// Watches one box; lives as its child, so it ends with it.
class EditMouseDown : public QObject {
public:
    EditMouseDown(QLineEdit* edit, std::function<void()> mouseDown)
        : QObject(edit), edit_(edit), mouseDown_(std::move(mouseDown)) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != edit_) return false;
        if (event->type() == QEvent::FocusIn) {
            if (SelectsAllOnFocus(event)) edit_->selectAll();
            return false;
        }
        if (event->type() == QEvent::MouseButtonRelease) return IsMiddleButton(event);
        if (!RaisesMouseDown(event)) return false;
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
