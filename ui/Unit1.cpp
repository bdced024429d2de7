#include "Unit1.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QPoint>
#include <QTimer>
#include <utility>

#include "QuovaraApplication.h"
#include "commands.h"
#include "controls/Accessibility.h"
#include "controls/EnterKey.h"
#include "controls/MediaDrop.h"
#include "controls/RadioGroup.h"
#include "controls/SingleLineEdit.h"
#include "looks/Pictures.h"
#include "looks/WindowFont.h"
#include "looks/WindowStyle.h"
#include "platform/StayOnTop.h"
#include "platform/WaylandMaximiseGuard.h"
#include "settings_qt.h"

quovara::SettingsLocation SettingsPath;
std::unique_ptr<quovara::SettingsList> SettingsList;

namespace {

constexpr QPoint kDesignedPosition(quovara::form::kWindow.designedLeft,
                                   quovara::form::kWindow.designedTop);

// ChkAdd's two widths, which are never scaled.
constexpr int kChkAddNarrowWidth = 121;
constexpr int kChkAddWideWidth = 148;
const QString kChkAddNarrowCaption = QStringLiteral("Add % to video bitrate");
// Ten blanks leave the gap in which EditAdd lies.
const QString kChkAddWideCaption = QStringLiteral("Add          % to video bitrate");

}  // namespace

TForm1::TForm1(QWidget* parent) : TForm1(std::nullopt, parent) {}

TForm1::TForm1(const QString& settingsPath, QWidget* parent)
    : TForm1(std::optional<QString>(settingsPath), parent) {}

TForm1::TForm1(std::optional<QString> settingsPath, QWidget* parent)
    : QWidget(parent),
      settingsPathForTests_(std::move(settingsPath)),
      place_(*this, kDesignedPosition) {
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
    InstallMediaDrop(*this, *this);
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
// numbers of pixels (see ChkAddClick).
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
    for (const quovara::form::Control& control : quovara::form::kControls) {
        if (control.picture == ButtonPicture::None) continue;
        auto* button = static_cast<QPushButton*>(LayoutControl(this, control));
        button->setIcon(QIcon(ButtonPixmap(control.picture, devicePixelRatioF(), face)));
        button->setIconSize(PictureSize(control.picture));
    }
}

// What the controls do beyond Qt's defaults, apart from the handlers.
void TForm1::ApplyControlBehaviour() {
    for (quovara::Field field : quovara::kAllFields) MakeSingleLine(Edit(field));
    KeepTabStopOnSelected({RBtnMb, RBtnKb, RBtnB});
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

std::string TForm1::text(quovara::Field field) const { return Edit(field)->text().toStdString(); }

// A text written by a command or by the settings restore is read from its
// start, also in a box too narrow for all of it.
void TForm1::setText(quovara::Field field, const std::string& text) {
    SetTextShowingStart(Edit(field), QString::fromStdString(text));
}

quovara::ByteType TForm1::byteType() const {
    if (RBtnMb->isChecked()) return quovara::Megabyte;
    if (RBtnKb->isChecked()) return quovara::Kilobyte;
    return quovara::Byte;
}

// The three radio buttons are exclusive: checking one clears the others.
void TForm1::selectUnit(quovara::ByteType unit) { Radio(unit)->setChecked(true); }

bool TForm1::option(quovara::Option option) const { return Check(option)->isChecked(); }

// A real change of state raises the check box's handler, as a click does.
void TForm1::setOption(quovara::Option option, bool on) { Check(option)->setChecked(on); }

void TForm1::beep() {
    ++beeps_;
    QApplication::beep();
}

// --- The window on screen --------------------------------------------------

int TForm1::left() const { return place_.left(); }

int TForm1::top() const { return place_.top(); }

void TForm1::setLeft(int left) { place_.setLeft(left); }

void TForm1::setTop(int top) { place_.setTop(top); }

void TForm1::centreAtFirstShow() { place_.centreAtFirstShow(); }

void TForm1::setVisible(bool visible) {
    if (visible) place_.beforeShow();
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
    QTimer::singleShot(0, this, [this] { setWindowIcon(ApplicationIcon()); });
}

void TForm1::closeEvent(QCloseEvent* event) { FormClose(event); }

void TForm1::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange) ApplyButtonPictures();
    QWidget::changeEvent(event);
}

// --- Handlers --------------------------------------------------------------

// Builds the settings path, creates the settings list and restores the last
// run's state; a negative edge makes the window centre itself when shown.
// A settings file that cannot be read ends this handler with the error box,
// and the window opens with its layout's state.
void TForm1::FormCreate() {
    RunHandler([this] {
        SettingsPath = settingsPathForTests_ ? quovara::SettingsLocationOf(*settingsPathForTests_)
                                             : quovara::BuildSettingsPath();
        SettingsList = std::make_unique<quovara::SettingsList>();
        quovara::LoadSettings(*this, *SettingsList, SettingsPath);
        if (left() < 0 || top() < 0) centreAtFirstShow();
    });
}

// Every way of closing comes here. The settings file is written and the list
// released; when the file cannot be written the window stays open, and a
// later close tries again. A close request after the release finds no list
// and lets the window close without saving again.
void TForm1::FormClose(QCloseEvent* event) {
    const bool saved = RunHandler([this] {
        if (!SettingsList) return;
        quovara::SaveSettings(*this, *SettingsList, SettingsPath);
        SettingsList.reset();
    });
    if (!saved) event->ignore();
}

void TForm1::BitBtn1Click() {
    RunHandler([this] { quovara::FindVideoLength(*this); });
}

void TForm1::BitBtn2Click() {
    RunHandler([this] { quovara::FindDiskSpace(*this); });
}

void TForm1::BitBtn3Click() {
    RunHandler([this] { quovara::FindSoundBitrate(*this); });
}

void TForm1::BitBtn4Click() {
    RunHandler([this] { quovara::FindVideoBitrate(*this); });
}

void TForm1::BitBtn5Click() {
    RunHandler([this] { quovara::RoundAll(*this); });
}

// Closes exactly as the title bar's close box does.
void TForm1::BitBtn6Click() {
    RunHandler([this] { close(); });
}

void TForm1::BitBtn7Click() {
    RunHandler([this] { quovara::ClearAll(*this); });
}

void TForm1::RBtnMbMouseDown() {
    RunHandler([this] { quovara::SwitchUnit(*this, quovara::Megabyte); });
}

void TForm1::RBtnKbMouseDown() {
    RunHandler([this] { quovara::SwitchUnit(*this, quovara::Kilobyte); });
}

void TForm1::RBtnBMouseDown() {
    RunHandler([this] { quovara::SwitchUnit(*this, quovara::Byte); });
}

// Shows the percentage box in the gap of the wide caption, or hides it; the
// box keeps its text either way.
void TForm1::ChkAddClick() {
    RunHandler([this] {
        if (ChkAdd->isChecked()) {
            EditAdd->setVisible(true);
            ChkAdd->resize(kChkAddWideWidth, ChkAdd->height());
            ChkAdd->setText(kChkAddWideCaption);
        }
        if (!ChkAdd->isChecked()) {
            EditAdd->setVisible(false);
            ChkAdd->resize(kChkAddNarrowWidth, ChkAdd->height());
            ChkAdd->setText(kChkAddNarrowCaption);
        }
    });
}

void TForm1::ChkTopClick() {
    RunHandler([this] { SetStayOnTop(*this, ChkTop->isChecked()); });
}

void TForm1::EditHourMouseDown() {
    RunHandler([this] { EditHour->selectAll(); });
}

void TForm1::EditMinMouseDown() {
    RunHandler([this] { EditMin->selectAll(); });
}

void TForm1::EditSekMouseDown() {
    RunHandler([this] { EditSek->selectAll(); });
}

void TForm1::EditMbMouseDown() {
    RunHandler([this] { EditMb->selectAll(); });
}

void TForm1::EditLydMouseDown() {
    RunHandler([this] { EditLyd->selectAll(); });
}

void TForm1::EditVideoMouseDown() {
    RunHandler([this] { EditVideo->selectAll(); });
}

void TForm1::EditAddMouseDown() {
    RunHandler([this] { EditAdd->selectAll(); });
}
