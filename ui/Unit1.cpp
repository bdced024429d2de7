#include "Unit1.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <array>
#include <initializer_list>
#include <utility>

#include "Accessibility.h"
#include "EnterKey.h"
#include "FramePlacement.h"
#include "MediaDrop.h"
#include "Pictures.h"
#include "QuovaraApplication.h"
#include "ScalableFont.h"
#include "SingleLineEdit.h"
#include "WindowStyle.h"
#include "commands.h"

quovara::SettingsLocation SettingsPath;
std::unique_ptr<quovara::SettingsList> SettingsList;

namespace {

// The layout's measures hold for a font whose text "0" is 13 pixels high:
// "MS Sans Serif" with an 11-pixel character height (8 points at 96 dpi).
constexpr int kDesignedTextHeight = 13;
constexpr int kDesignedCharacterHeight = 11;
constexpr qreal kDesignedDotsPerInch = 96.0;
constexpr int kSmallestFallbackHeight = 6;
const QPoint kDesignedPosition(192, 107);

// ChkAdd's two widths, which are never scaled.
constexpr int kChkAddNarrowWidth = 121;
constexpr int kChkAddWideWidth = 148;
const QString kChkAddNarrowCaption = QStringLiteral("Add % to video bitrate");
// Ten blanks leave the gap in which EditAdd lies.
const QString kChkAddWideCaption = QStringLiteral("Add          % to video bitrate");

const QString kWindowFontFamily = QStringLiteral("MS Sans Serif");
// Stand-ins close to its metrics, tried in this order when it is missing.
const QStringList kFallbackFamilies = {QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                                       QStringLiteral("Nimbus Sans"), QStringLiteral("Helvetica")};

// Debian's fonts-wine installs "MS Sans Serif" outside fontconfig's folders,
// so it is added by file when the font database does not know it.
// The family is looked up by name in the database's list, the name a QFont
// of that family is matched by first. hasFamily() would run the name through
// fontconfig's whole set of substitution rules each time, a noticeable part
// of the start-up, for an answer those rules (which keep a family asked for
// by name first) do not change.
bool FontDatabaseLists(const QStringList& families) {
    return families.contains(kWindowFontFamily, Qt::CaseInsensitive);
}

bool HaveWindowFontFamily() {
    if (FontDatabaseLists(QFontDatabase::families())) return true;
    static const int id = QFontDatabase::addApplicationFont(
        QStringLiteral(QUOVARA_FONTS_WINE_DIR "/ms_sans_serif.ttf"));
    return id >= 0 && FontDatabaseLists(QFontDatabase::applicationFontFamilies(id));
}

int ScaledToDensity(int pixels) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const qreal dpi = screen != nullptr ? screen->logicalDotsPerInchY() : kDesignedDotsPerInch;
    return qRound(pixels * dpi / kDesignedDotsPerInch);
}

// Rounds v * numerator / denominator to the nearest integer (halves away
// from zero), as the layout's scaling does.
int MulDiv(int v, int numerator, int denominator) {
    const long long product = static_cast<long long>(v) * numerator;
    const long long half = denominator / 2;
    return static_cast<int>(product >= 0 ? (product + half) / denominator
                                         : (product - half) / denominator);
}

// The labels are the widest texts of the layout: a stand-in font fits when
// each of them fits its label's width after the scaling by text height.
bool CaptionsFit(const QFont& font, const std::array<const QLabel*, 4>& labels) {
    const QFontMetrics metrics(font);
    for (const QLabel* label : labels) {
        const int width = MulDiv(label->width(), metrics.height(), kDesignedTextHeight);
        if (metrics.horizontalAdvance(label->text()) > width) return false;
    }
    return true;
}

// The stand-ins at the layout's size.
QFont FallbackFontAtDesignedSize() {
    QFont font;
    font.setFamilies(kFallbackFamilies);
    font.setPixelSize(ScaledToDensity(kDesignedCharacterHeight));
    return font;
}

QFont FallbackFont(const std::array<const QLabel*, 4>& labels) {
    QFont font = FallbackFontAtDesignedSize();
    for (int height = ScaledToDensity(kDesignedCharacterHeight); height >= kSmallestFallbackHeight;
         --height) {
        font.setPixelSize(height);
        if (CaptionsFit(font, labels)) return font;
    }
    return FallbackFontAtDesignedSize();
}

// The window's own font at the layout's size, when the database has it.
std::optional<QFont> WindowFont() {
    if (!HaveWindowFontFamily()) return std::nullopt;
    QFont font(kWindowFontFamily);
    font.setPixelSize(ScaledToDensity(kDesignedCharacterHeight));
    return font;
}

bool IsMousePress(const QEvent* event) {
    return event->type() == QEvent::MouseButtonPress ||
           event->type() == QEvent::MouseButtonDblClick;
}

// The three buttons that raise a mouse-press handler.
bool IsHandledButton(const QEvent* event) {
    const Qt::MouseButton button = static_cast<const QMouseEvent*>(event)->button();
    return button == Qt::LeftButton || button == Qt::RightButton || button == Qt::MiddleButton;
}

bool IsMiddleButton(const QEvent* event) {
    return static_cast<const QMouseEvent*>(event)->button() == Qt::MiddleButton;
}

// Entering an edit box by the keyboard, or at the window's first
// activation, selects its whole text; a mouse press does so in its handler.
bool SelectsAllOnFocus(const QEvent* event) {
    const Qt::FocusReason reason = static_cast<const QFocusEvent*>(event)->reason();
    return reason != Qt::MouseFocusReason && reason != Qt::PopupFocusReason;
}

}  // namespace

TForm1::TForm1(QWidget* parent) : TForm1(std::nullopt, parent) {}

TForm1::TForm1(const QString& settingsPath, QWidget* parent)
    : TForm1(std::optional<QString>(settingsPath), parent) {}

TForm1::TForm1(std::optional<QString> settingsPath, QWidget* parent)
    : QWidget(parent),
      settingsPathForTests_(std::move(settingsPath)),
      settingsView_(*this, kDesignedPosition) {
    // The font is set before the controls exist: they are created in it,
    // rather than laid out again, each of them, when it changes.
    ApplyWindowFont();
    setupUi(this);
    FitFallbackFont();
    ScaleToFontHeight();
    ApplyWindowProperties();
    ApplyButtonPictures();
    MakeEditsSingleLine();
    UpdateRadioTabStops();
    ConnectHandlers();
    InstallMouseFilters();
    InstallMediaDrop(*this);
    MaximiseGuard::Install(this);
    MakeAccessible(this, *this);
    FormCreate();
    // The first tab stop takes the focus when the window is first activated.
    EditHour->setFocus(Qt::OtherFocusReason);
}

TForm1::~TForm1() = default;

// --- Construction ----------------------------------------------------------

void TForm1::ApplyWindowFont() {
    if (OnHighDensityScreen()) {
        usesScalableFont_ = true;
        setFont(ScalableFont(ScaledToDensity(kDesignedCharacterHeight)));
        return;
    }
    if (const std::optional<QFont> font = WindowFont()) {
        setFont(*font);
        return;
    }
    // The stand-ins start at the layout's size; FitFallbackFont shrinks them
    // once the captions they must fit exist.
    usesFallbackFont_ = true;
    setFont(FallbackFontAtDesignedSize());
}

void TForm1::FitFallbackFont() {
    if (usesFallbackFont_) setFont(FallbackFont({Label1, Label2, Label3, Label4}));
    if (usesScalableFont_) {
        setFont(FittedScalableFont(ScaledToDensity(kDesignedCharacterHeight),
                                   {Label1, Label2, Label3, Label4}));
    }
}

// Every position and size of the layout, the client area included, scales by
// the font's text height over 13, except ChkAdd's width: its two widths are
// fixed numbers of pixels (see ChkAddClick). The scalable font of a
// high-density screen was sized to the layout, which Qt scales by the ratio.
void TForm1::ScaleToFontHeight() {
    if (usesScalableFont_) return;
    const int textHeight = QFontMetrics(font()).height();
    if (textHeight == kDesignedTextHeight) return;
    const auto scaled = [textHeight](int v) { return MulDiv(v, textHeight, kDesignedTextHeight); };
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
    framePlace_ = new OuterFramePlace(*this);
    framePlace_->MoveTo(kDesignedPosition);
    // The theme's icon replaces this one once the window has been drawn
    // (TakeThemeIconLater): looking it up reads the icon theme's indexes,
    // which would delay the first frame.
    setWindowIcon(BuiltInApplicationIcon());
    // The platform style draws the controls; check boxes and radio buttons
    // get its variant with the layout's indicator measures, so that their
    // captions fit. Created after the controls, it is destroyed after them.
    indicatorStyle_ = new WindowStyle();
    indicatorStyle_->setParent(this);
    for (QWidget* control :
         std::initializer_list<QWidget*>{RBtnMb, RBtnKb, RBtnB, ChkTop, ChkAdd, ChkRound}) {
        control->setStyle(indicatorStyle_);
    }
}

// The pictures suit the screen's density and stand out from the buttons'
// face; a new palette (a desktop switching to a dark scheme) renews them.
void TForm1::ApplyButtonPictures() {
    const std::array<std::pair<QPushButton*, ButtonPicture>, 7> pictures = {{
        {BitBtn1, ButtonPicture::Tick},
        {BitBtn2, ButtonPicture::Tick},
        {BitBtn3, ButtonPicture::Tick},
        {BitBtn4, ButtonPicture::Tick},
        {BitBtn5, ButtonPicture::RoundAll},
        {BitBtn6, ButtonPicture::Close},
        {BitBtn7, ButtonPicture::ClearAll},
    }};
    const QColor face = palette().color(QPalette::Active, QPalette::Button);
    for (const auto& [button, picture] : pictures) {
        button->setIcon(QIcon(ButtonPixmap(picture, devicePixelRatioF(), face)));
        button->setIconSize(PictureSize(picture));
    }
}

void TForm1::MakeEditsSingleLine() {
    for (quovara::Field field : quovara::kAllFields) MakeSingleLine(Edit(field));
}

// Each handler is wired to its one event. Check boxes raise their handler on
// every change of state, also one made by the program (`toggled`); the unit
// switch and the edit boxes' select-all hang on mouse presses, which the
// event filter delivers.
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
    // Return and Enter click the focused button, as the space bar does.
    auto* enterKey = new EnterKeyClicksButton(this);
    for (QPushButton* button : {BitBtn1, BitBtn2, BitBtn3, BitBtn4, BitBtn5, BitBtn6, BitBtn7}) {
        enterKey->watch(button);
    }
    // Not a handler: the tab stop follows the selected unit, however chosen.
    for (QRadioButton* radio : {RBtnMb, RBtnKb, RBtnB}) {
        connect(radio, &QRadioButton::toggled, this, &TForm1::UpdateRadioTabStops);
    }
}

void TForm1::InstallMouseFilters() {
    for (QRadioButton* radio : {RBtnMb, RBtnKb, RBtnB}) radio->installEventFilter(this);
    for (quovara::Field field : quovara::kAllFields) Edit(field)->installEventFilter(this);
}

// Of the three radio buttons only the selected one is a tab stop; the others
// still take the focus from a mouse press.
void TForm1::UpdateRadioTabStops() {
    for (QRadioButton* radio : {RBtnMb, RBtnKb, RBtnB}) {
        radio->setFocusPolicy(radio->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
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

// --- Position --------------------------------------------------------------

int TForm1::left() const { return framePlace_->Position().x(); }

int TForm1::top() const { return framePlace_->Position().y(); }

void TForm1::setLeft(int left) { framePlace_->MoveTo({left, top()}); }

void TForm1::setTop(int top) { framePlace_->MoveTo({left(), top}); }

void TForm1::centreAtFirstShow() { centreAtFirstShow_ = true; }

void TForm1::setVisible(bool visible) {
    if (visible && centreAtFirstShow_) {
        centreAtFirstShow_ = false;
        framePlace_->Centre();
    }
    QWidget::setVisible(visible);
}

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

bool TForm1::isStayingOnTop() const { return windowFlags().testFlag(Qt::WindowStaysOnTopHint); }

// Before the window exists on screen the flag is only recorded, and the
// window is top-most from its first appearance. On a created window the
// flag goes to the platform window directly: changing the widget's flags
// would destroy and recreate it, losing its place and the focus.
void TForm1::SetStayOnTop(bool on) {
    if (isStayingOnTop() == on) return;
    if (QWindow* handle = windowHandle()) {
        handle->setFlag(Qt::WindowStaysOnTopHint, on);
        overrideWindowFlags(windowFlags().setFlag(Qt::WindowStaysOnTopHint, on));
        return;
    }
    const QPoint place = pos();
    setWindowFlag(Qt::WindowStaysOnTopHint, on);
    move(place);
}

// --- Event plumbing --------------------------------------------------------

void TForm1::closeEvent(QCloseEvent* event) { FormClose(event); }

void TForm1::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange) ApplyButtonPictures();
    QWidget::changeEvent(event);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (auto* radio = qobject_cast<QRadioButton*>(watched)) return HandleRadioPress(radio, event);
    if (auto* edit = qobject_cast<QLineEdit*>(watched)) return HandleEditPress(edit, event);
    return QWidget::eventFilter(watched, event);
}

// The unit switch runs on the mouse press alone, of any of the three
// buttons: Qt has already given the radio button the focus. The press is
// consumed, so the button neither checks itself nor clicks at the release;
// the command selects the new unit only when its conversion succeeded.
bool TForm1::HandleRadioPress(QRadioButton* radio, QEvent* event) {
    if (!IsMousePress(event) || !IsHandledButton(event)) return false;
    if (radio == RBtnMb) RBtnMbMouseDown();
    if (radio == RBtnKb) RBtnKbMouseDown();
    if (radio == RBtnB) RBtnBMouseDown();
    return true;
}

// An edit box first handles a left or right press itself (cursor, focus,
// word selection), then its handler selects the whole text. A middle press
// only selects: the box must not paste the X primary selection, which it
// would do at the middle button's release.
bool TForm1::HandleEditPress(QLineEdit* edit, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        if (SelectsAllOnFocus(event)) edit->selectAll();
        return false;
    }
    if (event->type() == QEvent::MouseButtonRelease) return IsMiddleButton(event);
    if (!IsMousePress(event) || !IsHandledButton(event)) return false;
    if (!IsMiddleButton(event)) static_cast<QObject*>(edit)->event(event);
    RunEditMouseDown(edit);
    return true;
}

void TForm1::RunEditMouseDown(QLineEdit* edit) {
    const std::array<std::pair<QLineEdit*, void (TForm1::*)()>, 7> handlers = {{
        {EditHour, &TForm1::EditHourMouseDown},
        {EditMin, &TForm1::EditMinMouseDown},
        {EditSek, &TForm1::EditSekMouseDown},
        {EditMb, &TForm1::EditMbMouseDown},
        {EditLyd, &TForm1::EditLydMouseDown},
        {EditVideo, &TForm1::EditVideoMouseDown},
        {EditAdd, &TForm1::EditAddMouseDown},
    }};
    for (const auto& [box, handler] : handlers) {
        if (box == edit) (this->*handler)();
    }
}

// --- Handlers --------------------------------------------------------------

// Builds the settings path, creates the settings list and restores the last
// run's state; a negative edge makes the window centre itself when shown.
// A settings file that cannot be read ends this handler with the error box,
// and the window opens with its layout's state.
void TForm1::FormCreate() {
    RunHandler([this] {
        SettingsPath =
            settingsPathForTests_ ? *settingsPathForTests_ : quovara::BuildSettingsPath();
        SettingsList = std::make_unique<quovara::SettingsList>();
        quovara::LoadSettings(settingsView_, *SettingsList, SettingsPath);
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
        quovara::SaveSettings(settingsView_, *SettingsList, SettingsPath);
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
    RunHandler([this] { SetStayOnTop(ChkTop->isChecked()); });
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
