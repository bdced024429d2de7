// The program's one window: its controls (made from the form's layout table),
// the field set that the calculator's commands work on, and the handlers of
// its events.
#pragma once

#include <QString>
#include <QWidget>
#include <memory>
#include <optional>
#include <string>

#include "LayoutBuilder.h"
#include "platform/RememberedPlace.h"
#include "settings.h"

class QCheckBox;
class QCloseEvent;
class QLineEdit;
class QPaintEvent;
class QRadioButton;
class WindowFont;

// Where the settings file lies (its folder held open); built once by FormCreate.
extern quovara::SettingsLocation SettingsPath;
// The settings file's lines, from FormCreate to the first successful save.
extern std::unique_ptr<quovara::SettingsList> SettingsList;

// The controls are members under their names in the layout (EditHour ...
// BitBtn7, Label1 ... Label6), inherited from FormControls.
class TForm1 : public QWidget, public quovara::SettingsWindow, public FormControls {
    Q_OBJECT

public:
    // The window of the running program; its settings file lies where
    // BuildSettingsPath says.
    explicit TForm1(QWidget* parent = nullptr);
    // The same window with its settings file at `settingsPath` (for tests,
    // which keep the file in a folder of their own).
    explicit TForm1(const QString& settingsPath, QWidget* parent = nullptr);
    ~TForm1() override;

    // quovara::FieldHolder: the seven edit boxes, the unit's radio buttons,
    // the three check boxes and the system beep.
    std::string text(quovara::Field field) const override;
    void setText(quovara::Field field, const std::string& text) override;
    quovara::ByteType byteType() const override;
    void selectUnit(quovara::ByteType unit) override;
    bool option(quovara::Option option) const override;
    void setOption(quovara::Option option, bool on) override;
    void beep() override;

    // quovara::SettingsWindow: the window's place as the settings file keeps
    // it (see RememberedPlace).
    int left() const override;
    int top() const override;
    void setLeft(int left) override;
    void setTop(int top) override;
    void centreAtFirstShow() override;

    // Whether the window is (or, before it is shown, will be) top-most.
    bool isStayingOnTop() const;
    // How many default beeps the window has sounded.
    int beeps() const { return beeps_; }

    void setVisible(bool visible) override;

    // Event handlers, one per event of one control. The constructor runs
    // FormCreate and closeEvent runs FormClose; ConnectHandlers wires the
    // others to their controls.
    void FormCreate();
    void FormClose(QCloseEvent* event);
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void BitBtn4Click();
    void BitBtn5Click();
    void BitBtn6Click();
    void BitBtn7Click();
    void RBtnMbMouseDown();
    void RBtnKbMouseDown();
    void RBtnBMouseDown();
    void ChkAddClick();
    void ChkTopClick();
    void EditHourMouseDown();
    void EditMinMouseDown();
    void EditSekMouseDown();
    void EditMbMouseDown();
    void EditLydMouseDown();
    void EditVideoMouseDown();
    void EditAddMouseDown();

protected:
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    TForm1(std::optional<QString> settingsPath, QWidget* parent);

    void FitWindowFont(const WindowFont& windowFont);
    void ScaleLayoutToFont();
    void ApplyWindowProperties();
    void ApplyButtonPictures();
    void ApplyControlBehaviour();
    void ConnectHandlers();
    void TakeThemeIconLater();

    QLineEdit* Edit(quovara::Field field) const;
    QCheckBox* Check(quovara::Option option) const;
    QRadioButton* Radio(quovara::ByteType unit) const;

    std::optional<QString> settingsPathForTests_;
    RememberedPlace place_;
    bool themeIconTaken_ = false;
    int beeps_ = 0;
};
