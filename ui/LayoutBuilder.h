// The window's controls, made from the form's layout table: each under its
// name in the layout, with its place, size, caption or initial text, initial
// state and tab order.
#pragma once

// The members' classes are complete for every user of the window.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>
#include <string_view>

#include "layout.h"

// A text of the layout (names and captions are UTF-8).
QString LayoutText(std::string_view text);

// The window's own child that the layout names so; an error when it has none.
QWidget* LayoutControl(const QWidget* window, std::string_view name);
inline QWidget* LayoutControl(const QWidget* window, const quovara::form::Control& control) {
    return LayoutControl(window, control.name);
}

// The controls as members under their names in the layout (EditHour ...
// BitBtn7, Label1 ... Label6), for the window class to inherit.
class FormControls {
public:
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QLineEdit* EditHour = nullptr;
    QLineEdit* EditMin = nullptr;
    QLineEdit* EditSek = nullptr;
    QLineEdit* EditMb = nullptr;
    QLineEdit* EditLyd = nullptr;
    QLineEdit* EditVideo = nullptr;
    QLineEdit* EditAdd = nullptr;
    QRadioButton* RBtnMb = nullptr;
    QRadioButton* RBtnKb = nullptr;
    QRadioButton* RBtnB = nullptr;
    QCheckBox* ChkTop = nullptr;
    QCheckBox* ChkAdd = nullptr;
    QCheckBox* ChkRound = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;
    QPushButton* BitBtn3 = nullptr;
    QPushButton* BitBtn4 = nullptr;
    QPushButton* BitBtn5 = nullptr;
    QPushButton* BitBtn6 = nullptr;
    QPushButton* BitBtn7 = nullptr;

protected:
    // Gives `window` the layout's client size and caption and creates its
    // controls as its children, in the layout's creation order.
    void BuildControls(QWidget* window);

private:
    void BindMembers(const QWidget* window);
};
