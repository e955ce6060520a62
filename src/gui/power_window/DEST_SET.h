// The dialog 送信先の設定: the reach of one computer of the roster, opened from the power state
// window (its button 送信先の設定... and a double-click on a row), modal. Its five boxes hold the
// slot's settings as stored (HostRoster::Reach_Texts_Of): 送信先, ポート, 回数, SecureOn
// パスワード and 経由, an empty box the design's value. OK checks them (Read_Reach): the first
// that is wrong is said in a box of the program's, naming the setting, and the focus goes back
// to it; else the slot's five keys are saved in one write (HostRoster::Save_Reach), whose
// failure the store tells as it tells every failed save. キャンセル and Esc close it unsaved,
// ヘルプ and F1 open its help page.
//
// The password box shows dots unless 表示 is ticked; its text is in no tooltip and no name a
// screen reader hears. Every box is named for readers by its caption and described by its note.
#pragma once

#include "AppContext.h"
#include "wake/WakeReach.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class DEST_SET final : public QDialog
{
    Q_OBJECT
public:
    // The boxes, Text1(0) to Text1(4), in the order of ReachField.
    static constexpr int FieldCount = 5;

    DEST_SET(const AppContext &context, int slot, QWidget *parent = nullptr);

    // The texts of the five boxes, as OK takes them.
    ReachTexts shownTexts() const;

    QLabel *Label1 = nullptr;                    // which computer
    std::array<QLabel *, FieldCount> Label2{};   // the captions, with their access keys
    std::array<QLineEdit *, FieldCount> Text1{}; // the boxes
    std::array<QLabel *, FieldCount> Label3{};   // what an empty box means, and the forms
    QCheckBox *Check1 = nullptr;                 // show the password
    std::array<QPushButton *, 3> Command1{};     // OK, キャンセル, ヘルプ

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void Command1_Click(int i);
    void showHelp();

    AppContext m_context;
    int m_slot;
};
