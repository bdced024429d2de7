/*
 * Turns the rows of the layout table into child widgets of the window and ties them to the
 * pointers that the window class works with. The object name is the link: creation stores the
 * row's name on the widget, and both the member binding and the tab order find the widget again by
 * that name. A name that is missing, or that belongs to a widget of another class, therefore ends
 * the building of the window with std::logic_error instead of leaving a null pointer behind.
 */
#include "LayoutBuilder.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <QWidget>
#include <stdexcept>
#include <string>
#include <string_view>

namespace {

using quovara::form::Control;
using quovara::form::ControlKind;

// Named and placed, then given its caption or initial text.
template <typename Widget>
Widget* Create(const Control& control, QWidget* window) {
    // The parent owns the widget and deletes it; being a direct child is also what lets
    // LayoutControl find it.
    auto* widget = new Widget(window);
    widget->setObjectName(LayoutText(control.name));
    const auto& r = control.geometry;
    widget->setGeometry(r.left, r.top, r.width, r.height);
    widget->setText(LayoutText(control.text));
    return widget;
}

// Only a control that starts checked is set: the others keep Qt's default.
QAbstractButton* Checked(QAbstractButton* button, const Control& control) {
    if (control.checked) button->setChecked(true);
    return button;
}

QWidget* MakeControl(const Control& control, QWidget* window) {
    switch (control.kind) {
        case ControlKind::Edit:
            return Create<QLineEdit>(control, window);
        case ControlKind::Label: {
            auto* label = Create<QLabel>(control, window);
            // QLabel's default format guesses, and would render a caption that looks like HTML as
            // rich text.
            label->setTextFormat(Qt::PlainText);
            return label;
        }
        case ControlKind::Radio:
            return Checked(Create<QRadioButton>(control, window), control);
        case ControlKind::Check:
            return Checked(Create<QCheckBox>(control, window), control);
        case ControlKind::BitmapButton: {
            // No button is a default button: Enter runs only the focused one.
            auto* button = Create<QPushButton>(control, window);
            button->setAutoDefault(false);
            return button;
        }
    }
    // Reached only by a value outside the cases above; without a default label, compilers can warn
    // when a new kind has no case.
    throw std::logic_error("a control of the layout has no kind");
}

// A missing name already throws in LayoutControl, so a null here means that the widget exists but
// is not a Widget or a subclass of it.
template <typename Widget>
void Bind(const QWidget* window, Widget*& member, std::string_view name) {
    member = qobject_cast<Widget*>(LayoutControl(window, name));
    if (member == nullptr) {
        throw std::logic_error("the control " + std::string(name) + " is of another kind");
    }
}

}  // namespace

QString LayoutText(std::string_view text) {
    // The size is passed because a string_view need not end in a NUL.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QWidget* LayoutControl(const QWidget* window, std::string_view name) {
    auto* child = window->findChild<QWidget*>(LayoutText(name), Qt::FindDirectChildrenOnly);
    if (child == nullptr) {
        throw std::logic_error("the window has no control " + std::string(name));
    }
    return child;
}

void FormControls::BuildControls(QWidget* window) {
    const auto& layout = quovara::form::kWindow;
    // A name the window already has is kept.
    if (window->objectName().isEmpty()) window->setObjectName(QStringLiteral("TForm1"));
    const QSize clientSize(layout.clientWidth, layout.clientHeight);
    window->resize(clientSize);
    // Equal minimum and maximum sizes keep the user from resizing the window.
    window->setMinimumSize(clientSize);
    window->setMaximumSize(clientSize);
    window->setWindowTitle(LayoutText(layout.caption));
    for (const Control& control : quovara::form::kControls) {
        QWidget* widget = MakeControl(control, window);
        // Hidden explicitly, or showing the window would show this child too.
        if (control.hidden) widget->setVisible(false);
    }
    // Must follow the loop, since it looks up finished widgets by name.
    BindMembers(window);
    const auto order = quovara::form::TabOrder();
    // Links neighbours front to back: A, B, C gives (A, B), then (B, C). Fewer than two entries
    // link nothing.
    for (std::size_t i = 1; i < order.size(); ++i) {
        QWidget::setTabOrder(LayoutControl(window, order[i - 1]->name),
                             LayoutControl(window, order[i]->name));
    }
}

// Each string must match a name in the layout table, so a control is renamed in both places.
void FormControls::BindMembers(const QWidget* window) {
    Bind(window, Label1, "Label1");
    Bind(window, Label2, "Label2");
    Bind(window, Label3, "Label3");
    Bind(window, Label4, "Label4");
    Bind(window, Label5, "Label5");
    Bind(window, Label6, "Label6");
    Bind(window, EditHour, "EditHour");
    Bind(window, EditMin, "EditMin");
    Bind(window, EditSek, "EditSek");
    Bind(window, EditMb, "EditMb");
    Bind(window, EditLyd, "EditLyd");
    Bind(window, EditVideo, "EditVideo");
    Bind(window, EditAdd, "EditAdd");
    Bind(window, RBtnMb, "RBtnMb");
    Bind(window, RBtnKb, "RBtnKb");
    Bind(window, RBtnB, "RBtnB");
    Bind(window, ChkTop, "ChkTop");
    Bind(window, ChkAdd, "ChkAdd");
    Bind(window, ChkRound, "ChkRound");
    Bind(window, BitBtn1, "BitBtn1");
    Bind(window, BitBtn2, "BitBtn2");
    Bind(window, BitBtn3, "BitBtn3");
    Bind(window, BitBtn4, "BitBtn4");
    Bind(window, BitBtn5, "BitBtn5");
    Bind(window, BitBtn6, "BitBtn6");
    Bind(window, BitBtn7, "BitBtn7");
}
