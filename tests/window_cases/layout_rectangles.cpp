// Prints the layout table as the window-case scripts read it, one line for
// the window and one for each control, tab-separated: the name (TForm1 for
// the window), the kind, the rectangle in layout pixels (left, top, width,
// height; the window's client area at 0, 0), and what a screen reader calls
// it (the window: its caption). So no script holds a coordinate or a
// caption of its own.
#include <cstdio>
#include <string_view>

#include "layout.h"

namespace {

using quovara::form::ControlKind;

const char* KindName(ControlKind kind) {
    switch (kind) {
        case ControlKind::Edit:
            return "edit";
        case ControlKind::Label:
            return "label";
        case ControlKind::Radio:
            return "radio";
        case ControlKind::Check:
            return "check";
        case ControlKind::BitmapButton:
            return "button";
    }
    return "other";
}

void PrintRow(std::string_view name, const char* kind, const quovara::form::Rect& r,
              std::string_view readerName) {
    std::printf("%.*s\t%s\t%d\t%d\t%d\t%d\t%.*s\n", static_cast<int>(name.size()), name.data(),
                kind, r.left, r.top, r.width, r.height, static_cast<int>(readerName.size()),
                readerName.data());
}

}  // namespace

int main() {
    const auto& window = quovara::form::kWindow;
    PrintRow("TForm1", "window", {0, 0, window.clientWidth, window.clientHeight}, window.caption);
    for (const quovara::form::Control& control : quovara::form::kControls) {
        PrintRow(control.name, KindName(control.kind), control.geometry,
                 quovara::form::AccessibleName(control));
    }
    return 0;
}
