// The program's one window: its controls (made from the form's layout table),
// a view over the form (form.h) that holds the field set and every rule of
// what the controls do. The window forwards its controls' events to the form,
// one call each, and shows what the form tells it.
#pragma once

#include <QString>
#include <QWidget>
#include <array>
#include <optional>
#include <string>

#include "LayoutBuilder.h"
#include "form.h"

class OuterFramePlace;
class QCheckBox;
class QCloseEvent;
class QLineEdit;
class QPaintEvent;
class QRadioButton;
class WindowFont;

// The controls are members under their names in the layout (EditHour ...
// BitBtn7, Label1 ... Label6), inherited from FormControls.
class TForm1 : public QWidget, public quovara::FormView, public FormControls {
    Q_OBJECT

public:
    // The window of the running program; its settings file lies where
    // BuildSettingsPath says.
    explicit TForm1(QWidget* parent = nullptr);
    // The same window with its settings file at `settingsPath` (for tests,
    // which keep the file in a folder of their own).
    explicit TForm1(const QString& settingsPath, QWidget* parent = nullptr);
    ~TForm1() override;

    // The form: the field set (every text whole), the settings and the rules.
    quovara::Form& form() { return form_; }
    const quovara::Form& form() const { return form_; }

    // quovara::FormView: the seven edit boxes, the unit's radio buttons, the
    // check boxes, the percentage box, stay-on-top, the error box, the
    // system beep, closing and the window's place.
    void showText(quovara::Field field, const std::string& shown) override;
    void selectAll(quovara::Field field) override;
    void showUnit(quovara::ByteType unit) override;
    void showOption(quovara::Option option, bool on) override;
    void showAddBox(const quovara::AddBoxLook& look) override;
    void stayOnTop(bool on) override;
    void showError(const std::string& caption, const std::string& message) override;
    void beep() override;
    void closeWindow() override;
    std::optional<quovara::ScreenPoint> framePosition() const override;
    void moveFrameTo(quovara::ScreenPoint corner) override;
    void centreAtFirstShow() override;

    // Whether the window is (or, before it is shown, will be) top-most.
    bool isStayingOnTop() const;
    // How many default beeps the window has sounded.
    int beeps() const { return beeps_; }

    void setVisible(bool visible) override;

    // Event handlers, one per event of one control, each a call into the
    // form. The constructor runs FormCreate and closeEvent runs FormClose;
    // ConnectHandlers wires the others to their controls.
    void FormCreate();
    void FormClose(QCloseEvent* event);
    void FormDragDrop(const QStringList& files);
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
    void ForwardEdits();
    void TakeThemeIconLater();

    QLineEdit* Edit(quovara::Field field) const;
    QCheckBox* Check(quovara::Option option) const;
    QRadioButton* Radio(quovara::ByteType unit) const;

    std::optional<QString> settingsPathForTests_;
    quovara::Form form_;
    OuterFramePlace* framePlace_;  // belongs to the window
    bool centreAtFirstShow_ = false;
    // Whether each box had its whole text selected before its last change.
    std::array<bool, quovara::kAllFields.size()> wholeSelected_{};
    bool themeIconTaken_ = false;
    int beeps_ = 0;
};
