#include "Accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <string_view>

#include "LayoutBuilder.h"

namespace {

// Set on a child that only decorates and has nothing to say.
constexpr const char* kHiddenFromReaders = "quovaraHiddenFromReaders";

// The windows whose accessible interface is a WindowAccessible.
QList<QPointer<QWidget>>& AccessibleWindows() {
    static QList<QPointer<QWidget>> windows;
    return windows;
}

// The window's own children: those that take the focus in the order Tab
// visits them (an unselected unit, no tab stop now, keeps its place in that
// order), then the others (the row captions) in the order they were made.
QList<QWidget*> ReadingOrder(QWidget* window) {
    QList<QWidget*> order;
    const auto readable = [window](QWidget* child) {
        return child->parentWidget() == window && !child->property(kHiddenFromReaders).toBool();
    };
    for (QWidget* next = window->nextInFocusChain(); next != window;
         next = next->nextInFocusChain()) {
        if (readable(next) && next->focusPolicy() != Qt::NoFocus && !order.contains(next)) {
            order.append(next);
        }
    }
    for (QWidget* child : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (readable(child) && !order.contains(child)) order.append(child);
    }
    return order;
}

// The window as a frame (a window with a title bar, where the default is a
// nameless filler), with its children in reading order.
class WindowAccessible : public QAccessibleWidget {
public:
    explicit WindowAccessible(QWidget* window) : QAccessibleWidget(window, QAccessible::Window) {}

    int childCount() const override { return static_cast<int>(ReadingOrder(widget()).size()); }

    QAccessibleInterface* child(int index) const override {
        const QList<QWidget*> order = ReadingOrder(widget());
        if (index < 0 || index >= order.size()) return nullptr;
        return QAccessible::queryAccessibleInterface(order.at(index));
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        if (child == nullptr || !child->object()->isWidgetType()) return -1;
        return static_cast<int>(
            ReadingOrder(widget()).indexOf(static_cast<QWidget*>(child->object())));
    }
};

QAccessibleInterface* CreateWindowAccessible(const QString& className, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr || className != QLatin1String(object->metaObject()->className())) {
        return nullptr;
    }
    return AccessibleWindows().contains(widget) ? new WindowAccessible(widget) : nullptr;
}

void PresentAsFrame(QWidget* window) {
    static const bool installed = [] {
        QAccessible::installFactory(CreateWindowAccessible);
        return true;
    }();
    Q_UNUSED(installed);
    AccessibleWindows().removeAll(nullptr);
    AccessibleWindows().append(window);
}

// Each control that the layout names apart from its caption gets that name;
// each row's caption labels the box that starts the row (screen readers
// offer it as the box's label; no caption has an accelerator, so this adds
// no shortcut); the ':' between hours, minutes and seconds is left out.
void Describe(const QWidget* window, const quovara::form::Control& control) {
    QWidget* widget = LayoutControl(window, control.name);
    if (!control.accessibleName.empty()) {
        widget->setAccessibleName(LayoutText(control.accessibleName));
    }
    if (!control.labels.empty()) {
        static_cast<QLabel*>(widget)->setBuddy(LayoutControl(window, control.labels));
    }
    if (control.decorative) widget->setProperty(kHiddenFromReaders, true);
}

}  // namespace

void MakeAccessible(QWidget* window) {
    for (const quovara::form::Control& control : quovara::form::kControls) {
        Describe(window, control);
    }
    PresentAsFrame(window);
}
