#include "Unit1.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QFontMetrics>
#include <QPoint>
#include <QTimer>
#include <map>
#include <utility>
#include <vector>

#include "QuovaraApplication.h"
#include "controls/Accessibility.h"
#include "controls/ArrowKeys.h"
#include "controls/EnterKey.h"
#include "controls/MediaDrop.h"
#include "controls/RadioGroup.h"
#include "controls/SingleLineEdit.h"
#include "looks/Pictures.h"
#include "looks/WindowFont.h"
#include "looks/WindowStyle.h"
#include "platform/FramePlacement.h"
#include "platform/PlatformChoice.h"
#include "platform/StayOnTop.h"
#include "platform/WaylandMaximiseGuard.h"
#include "settings_qt.h"

namespace {

constexpr QPoint kDesignedPosition(quovara::form::kWindow.designedLeft,
                                   quovara::form::kWindow.designedTop);

}  // namespace

TForm1::TForm1(QWidget* parent) : TForm1(std::nullopt, parent) {}

TForm1::TForm1(const QString& settingsPath, QWidget* parent)
    : TForm1(std::optional<QString>(settingsPath), parent) {}

TForm1::TForm1(std::optional<QString> settingsPath, QWidget* parent)
    : QWidget(parent),
      settingsPathForTests_(std::move(settingsPath)),
      form_(*this, {kDesignedPosition.x(), kDesignedPosition.y()}),
      framePlace_(new OuterFramePlace(*this)) {
    // The controls are created in the window's font, rather than laid out
    // again, each of them, when it changes.
    const WindowFont windowFont;
    setFont(windowFont.atLayoutSize());
    BuildControls(this);
    FitWindowFont(windowFont);
    ApplyWindowProperties();
    ApplyButtonPictures();
    ApplyControlBehaviour();
    ConnectHandlers();
    ForwardEdits();
    InstallMediaDrop(*this, [this](const QStringList& files) { FormDragDrop(files); });
    if (const QString probe = MediaProbeForDrops(); !probe.isEmpty()) {
        form_.setMediaProbe(QFile::encodeName(probe).toStdString());
    }
    WaylandMaximiseGuard::Install(this);
    MakeAccessible(this);
    FormCreate();
    // The first tab stop takes the focus when the window is first activated.
    EditHour->setFocus(Qt::OtherFocusReason);
}

TForm1::~TForm1() = default;

// --- Construction ----------------------------------------------------------

// A font other than the designed one is fitted to the captions it must hold.
void TForm1::FitWindowFont(const WindowFont& windowFont) {
    if (windowFont.needsFitting()) setFont(windowFont.fittedTo({Label1, Label2, Label3, Label4}));
    if (windowFont.scalesLayout()) ScaleLayoutToFont();
}

// Every position and size of the layout, the client area included, scales by
// the font's text height, except ChkAdd's width: its two widths are fixed
// numbers of pixels (see showAddBox).
void TForm1::ScaleLayoutToFont() {
    const int textHeight = QFontMetrics(font()).height();
    if (textHeight == kLayoutTextHeight) return;
    const auto scaled = [textHeight](int v) { return ScaledToTextHeight(v, textHeight); };
    for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const QRect r = control->geometry();
        const int width = control == ChkAdd ? r.width() : scaled(r.width());
        control->setGeometry(scaled(r.x()), scaled(r.y()), width, scaled(r.height()));
    }
    setFixedSize(scaled(width()), scaled(height()));
}

void TForm1::ApplyWindowProperties() {
    // A fixed border: no resizing, no maximise button, no help button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(size());
    move(kDesignedPosition);
    // The theme's icon replaces this one once the window has been drawn
    // (TakeThemeIconLater): looking it up reads the icon theme's indexes,
    // which would delay the first frame.
    setWindowIcon(BuiltInApplicationIcon());
    // The platform style draws the controls; check boxes and radio buttons
    // get its variant with the layout's indicator measures, so that their
    // captions fit. Created after the controls, it is destroyed after them.
    auto* indicatorStyle = new WindowStyle();
    indicatorStyle->setParent(this);
    for (const quovara::form::Control& control : quovara::form::kControls) {
        if (control.kind == quovara::form::ControlKind::Radio ||
            control.kind == quovara::form::ControlKind::Check) {
            LayoutControl(this, control)->setStyle(indicatorStyle);
        }
    }
}

// The pictures suit the screen's density and stand out from the buttons'
// face; a new palette (a desktop switching to a dark scheme) renews them.
void TForm1::ApplyButtonPictures() {
    const QColor face = palette().color(QPalette::Active, QPalette::Button);
    // Each picture is made once; the four "Find" buttons share the tick.
    std::map<ButtonPicture, QIcon> made;
    for (const quovara::form::Control& control : quovara::form::kControls) {
        if (control.picture == ButtonPicture::None) continue;
        auto [icon, isNew] = made.try_emplace(control.picture);
        if (isNew) icon->second = QIcon(ButtonPixmap(control.picture, devicePixelRatioF(), face));
        auto* button = static_cast<QPushButton*>(LayoutControl(this, control));
        button->setIcon(icon->second);
        button->setIconSize(PictureSize(control.picture));
    }
}

// What the controls do beyond Qt's defaults, apart from the handlers.
void TForm1::ApplyControlBehaviour() {
    for (quovara::Field field : quovara::kAllFields) MakeSingleLine(Edit(field));
    KeepTabStopOnSelected({RBtnMb, RBtnKb, RBtnB});
    // The arrow keys walk the whole tab order, not only the unit group.
    new ArrowKeysWalkTabOrder(this);
    // Return and Enter click the focused button, as the space bar does.
    auto* enterKey = new EnterKeyClicksButton(this);
    for (QPushButton* button : {BitBtn1, BitBtn2, BitBtn3, BitBtn4, BitBtn5, BitBtn6, BitBtn7}) {
        enterKey->watch(button);
    }
}

// Each handler is wired to its one event. Check boxes raise their handler on
// every change of state, also one made by the program (`toggled`); the unit
// switch and the edit boxes' select-all hang on mouse presses.
void TForm1::ConnectHandlers() {
    connect(BitBtn1, &QPushButton::clicked, this, &TForm1::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TForm1::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TForm1::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &TForm1::BitBtn4Click);
    connect(BitBtn5, &QPushButton::clicked, this, &TForm1::BitBtn5Click);
    connect(BitBtn6, &QPushButton::clicked, this, &TForm1::BitBtn6Click);
    connect(BitBtn7, &QPushButton::clicked, this, &TForm1::BitBtn7Click);
    connect(ChkAdd, &QCheckBox::toggled, this, &TForm1::ChkAddClick);
    connect(ChkTop, &QCheckBox::toggled, this, &TForm1::ChkTopClick);
    // ChkRound has no handler; the form keeps its state for the commands.
    connect(ChkRound, &QCheckBox::toggled, this,
            [this](bool on) { form_.optionChanged(quovara::Option::ChkRound, on); });
    OnRadioMouseDown(RBtnMb, [this] { RBtnMbMouseDown(); });
    OnRadioMouseDown(RBtnKb, [this] { RBtnKbMouseDown(); });
    OnRadioMouseDown(RBtnB, [this] { RBtnBMouseDown(); });
    OnEditMouseDown(EditHour, [this] { EditHourMouseDown(); });
    OnEditMouseDown(EditMin, [this] { EditMinMouseDown(); });
    OnEditMouseDown(EditSek, [this] { EditSekMouseDown(); });
    OnEditMouseDown(EditMb, [this] { EditMbMouseDown(); });
    OnEditMouseDown(EditLyd, [this] { EditLydMouseDown(); });
    OnEditMouseDown(EditVideo, [this] { EditVideoMouseDown(); });
    OnEditMouseDown(EditAdd, [this] { EditAddMouseDown(); });
}

// What the form learns besides the handlers' events: every change of a box's
// text (with whether its whole text was selected before), the focus entering
// a box, and a unit selected without a press (arrow keys, the space bar).
void TForm1::ForwardEdits() {
    for (quovara::Field field : quovara::kAllFields) {
        QLineEdit* edit = Edit(field);
        const auto index = static_cast<std::size_t>(field);
        connect(edit, &QLineEdit::textChanged, this, [this, field, index](const QString& text) {
            form_.boxEdited(field, text.toStdString(), wholeSelected_[index]);
        });
        // Qt reports a change of the text before the change of selection it
        // brings, so this holds the selection from before the change.
        connect(edit, &QLineEdit::selectionChanged, this, [this, edit, index] {
            wholeSelected_[index] = edit->hasSelectedText() && edit->selectionStart() == 0 &&
                                    edit->selectionLength() == edit->text().size();
        });
        OnEditFocusIn(edit, [this, field](quovara::FocusWay way) { form_.boxFocused(field, way); });
    }
    for (quovara::ByteType unit : {quovara::Megabyte, quovara::Kilobyte, quovara::Byte}) {
        connect(Radio(unit), &QRadioButton::toggled, this, [this, unit](bool checked) {
            if (checked) form_.unitSelected(unit);
        });
    }
}

// --- The field set ---------------------------------------------------------

QLineEdit* TForm1::Edit(quovara::Field field) const {
    switch (field) {
        case quovara::Field::EditHour:
            return EditHour;
        case quovara::Field::EditMin:
            return EditMin;
        case quovara::Field::EditSek:
            return EditSek;
        case quovara::Field::EditMb:
            return EditMb;
        case quovara::Field::EditLyd:
            return EditLyd;
        case quovara::Field::EditVideo:
            return EditVideo;
        case quovara::Field::EditAdd:
            return EditAdd;
    }
    return EditHour;  // unreachable: every field is listed
}

QCheckBox* TForm1::Check(quovara::Option option) const {
    switch (option) {
        case quovara::Option::ChkAdd:
            return ChkAdd;
        case quovara::Option::ChkRound:
            return ChkRound;
        case quovara::Option::ChkTop:
            return ChkTop;
    }
    return ChkRound;  // unreachable: every option is listed
}

QRadioButton* TForm1::Radio(quovara::ByteType unit) const {
    switch (unit) {
        case quovara::Megabyte:
            return RBtnMb;
        case quovara::Kilobyte:
            return RBtnKb;
        case quovara::Byte:
            return RBtnB;
    }
    return RBtnB;  // any other value counts as bytes
}

// --- The view -------------------------------------------------------------

// A text is shown from its start, also in a box too narrow for all of it.
void TForm1::showText(quovara::Field field, const std::string& shown) {
    SetTextShowingStart(Edit(field), QString::fromStdString(shown));
}

void TForm1::selectAll(quovara::Field field) { Edit(field)->selectAll(); }

// The three radio buttons are exclusive: checking one clears the others.
void TForm1::showUnit(quovara::ByteType unit) { Radio(unit)->setChecked(true); }

void TForm1::showOption(quovara::Option option, bool on) { Check(option)->setChecked(on); }

void TForm1::showAddBox(const quovara::AddBoxLook& look) {
    EditAdd->setVisible(look.editAddShown);
    ChkAdd->resize(look.chkAddWidth, ChkAdd->height());
    ChkAdd->setText(QString::fromUtf8(look.chkAddCaption.data(),
                                      static_cast<qsizetype>(look.chkAddCaption.size())));
}

void TForm1::stayOnTop(bool on) { SetStayOnTop(*this, on); }

void TForm1::showError(const std::string& caption, const std::string& message) {
    ShowErrorBox(QString::fromStdString(caption), QString::fromStdString(message));
}

void TForm1::beep() {
    ++beeps_;
    QApplication::beep();
}

void TForm1::closeWindow() { close(); }

// --- The window on screen --------------------------------------------------

std::optional<quovara::ScreenPoint> TForm1::framePosition() const {
    if (!PlatformPlacesWindows()) return std::nullopt;
    const QPoint corner = framePlace_->Position();
    return quovara::ScreenPoint{corner.x(), corner.y()};
}

void TForm1::moveFrameTo(quovara::ScreenPoint corner) {
    framePlace_->MoveTo(QPoint(corner.x, corner.y));
}

void TForm1::centreAtFirstShow() { centreAtFirstShow_ = true; }

void TForm1::setVisible(bool visible) {
    if (visible && centreAtFirstShow_) {
        centreAtFirstShow_ = false;
        framePlace_->Centre();
    }
    QWidget::setVisible(visible);
}

bool TForm1::isStayingOnTop() const { return IsStayingOnTop(*this); }

// --- Event plumbing --------------------------------------------------------

void TForm1::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    TakeThemeIconLater();
}

// Once, after the first frame: the icon theme's icon, in every size it has,
// for title bars and task bars that want more than 32 x 32.
void TForm1::TakeThemeIconLater() {
    if (themeIconTaken_) return;
    themeIconTaken_ = true;
    QTimer::singleShot(0, this, [this] {
        if (const std::optional<QIcon> icon = ThemeApplicationIcon()) setWindowIcon(*icon);
    });
}

void TForm1::closeEvent(QCloseEvent* event) { FormClose(event); }

void TForm1::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange) ApplyButtonPictures();
    QWidget::changeEvent(event);
}

// --- Handlers --------------------------------------------------------------

void TForm1::FormCreate() {
    form_.created(settingsPathForTests_
                      ? std::optional(quovara::SettingsLocationOf(*settingsPathForTests_))
                      : std::nullopt);
}

// Every way of closing comes here; the window stays open when the form says so.
void TForm1::FormClose(QCloseEvent* event) {
    if (!form_.closeRequested()) event->ignore();
}

void TForm1::FormDragDrop(const QStringList& files) {
    std::vector<std::string> paths;
    for (const QString& file : files) paths.push_back(QFile::encodeName(file).toStdString());
    form_.filesDropped(paths);
}

void TForm1::BitBtn1Click() { form_.buttonPressed(quovara::Button::BitBtn1); }

void TForm1::BitBtn2Click() { form_.buttonPressed(quovara::Button::BitBtn2); }

void TForm1::BitBtn3Click() { form_.buttonPressed(quovara::Button::BitBtn3); }

void TForm1::BitBtn4Click() { form_.buttonPressed(quovara::Button::BitBtn4); }

void TForm1::BitBtn5Click() { form_.buttonPressed(quovara::Button::BitBtn5); }

void TForm1::BitBtn6Click() { form_.buttonPressed(quovara::Button::BitBtn6); }

void TForm1::BitBtn7Click() { form_.buttonPressed(quovara::Button::BitBtn7); }

void TForm1::RBtnMbMouseDown() { form_.unitPressed(quovara::Megabyte); }

void TForm1::RBtnKbMouseDown() { form_.unitPressed(quovara::Kilobyte); }

void TForm1::RBtnBMouseDown() { form_.unitPressed(quovara::Byte); }

void TForm1::ChkAddClick() { form_.optionChanged(quovara::Option::ChkAdd, ChkAdd->isChecked()); }

void TForm1::ChkTopClick() { form_.optionChanged(quovara::Option::ChkTop, ChkTop->isChecked()); }

void TForm1::EditHourMouseDown() { form_.boxPressed(quovara::Field::EditHour); }

void TForm1::EditMinMouseDown() { form_.boxPressed(quovara::Field::EditMin); }

void TForm1::EditSekMouseDown() { form_.boxPressed(quovara::Field::EditSek); }

void TForm1::EditMbMouseDown() { form_.boxPressed(quovara::Field::EditMb); }

void TForm1::EditLydMouseDown() { form_.boxPressed(quovara::Field::EditLyd); }

void TForm1::EditVideoMouseDown() { form_.boxPressed(quovara::Field::EditVideo); }

void TForm1::EditAddMouseDown() { form_.boxPressed(quovara::Field::EditAdd); }
