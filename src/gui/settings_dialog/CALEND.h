// The calendar dialog "日付の設定 （ｶﾚﾝﾀﾞｰ形式）": a month calendar that always opens on today;
// OK writes the picked date into the settings dialog's date label of Calendar_Group.
#pragma once

#include "AppContext.h"

#include <QDialog>

#include <array>

class QCalendarWidget;
class QLabel;
class QPushButton;
class SETTEI;

class CALEND : public QDialog
{
    Q_OBJECT
public:
    CALEND(SETTEI &settingsDialog, const AppContext &context, QWidget *parent = nullptr);

    std::array<QLabel *, 1> Label1{};
    QCalendarWidget *MonthView1 = nullptr;
    std::array<QPushButton *, 3> Command1{}; // OK, cancel, help

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void Command1_Click(int i);
    void nameCalendarForReaders();

    SETTEI &m_settingsDialog;
    AppContext m_context;
};
