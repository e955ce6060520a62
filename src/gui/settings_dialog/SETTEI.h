// The settings dialog "各種設定": program options, the copy and delete modes, the group names
// and each group's power-on date and time. Modeless and single (WindowOpeners); edits stay in the
// controls until OK or Apply saves them. What a save changes for the main window (its group names,
// its place on the screen) the dialog says through its signals; it reads the main window's place.
#pragma once

#include "AppContext.h"
#include "settings_dialog/TimeSpinPair.h"

#include <QDialog>

#include <array>

class DesignTabWidget;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class UpDownSpinner;

class SETTEI : public QDialog
{
    Q_OBJECT
public:
    // Tab indexes of SSTab1.
    static constexpr int EnvironmentTab = 0; // 環境設定
    static constexpr int InitialTab = 1;     // 初期設定

    // Builds the dialog and loads it from the context's LoadedSettings. mainWindow is the window
    // whose place the environment tab saves (null: none).
    SETTEI(const AppContext &context, QWidget *mainWindow, QWidget *parent = nullptr);

    // Save what the tab's controls hold into LoadedSettings and the store.
    void Save_Environment_Tab();
    void Save_Initial_Tab();

    qint16 C_Index = 0; // copy mode, the index of the selected Option2
    qint16 S_Index = 1; // delete mode, the index of the selected Option1

    DesignTabWidget *SSTab1 = nullptr;
    std::array<QPushButton *, 4> Command1{}; // OK, cancel, apply, help

    // Tab 0
    std::array<QCheckBox *, 4> Check1{};
    std::array<QGroupBox *, 5> Frame1{};     // 0 copy, 1 delete, 2..4 the groups (tab 1)
    std::array<QWidget *, 2> Picture1{};     // 0 in the delete frame, 1 in the copy frame
    std::array<QRadioButton *, 3> Option1{}; // delete: 1 name, 2 MAC, 0 both (top to bottom)
    std::array<QRadioButton *, 3> Option2{}; // copy: 0 name, 1 MAC, 2 both (top to bottom)

    // Tab 1
    std::array<QPlainTextEdit *, 3> Text1{};
    std::array<QLabel *, 3> Label2{};
    std::array<QPushButton *, 3> Command2{};
    std::array<QLabel *, 2> Label1{}, Label4{}, Label5{}; // hour and minute labels per group
    std::array<UpDownSpinner *, 2> UpDown1{}, UpDown2{}, UpDown3{};
    std::array<QLabel *, 6> Label3{}; // the unit texts 時 and 分
    QCheckBox *Check2 = nullptr;

signals:
    // Save_Initial_Tab has stored new group names (in the roster too).
    void groupNamesChanged();
    // The main window is to stand with its frame's top left corner here (pixels): centring.
    void mainWindowPositionChosen(QPoint topLeft);

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void Build_Environment_Tab(QWidget *page);
    void Build_Mode_Frame(QWidget *page, int frame, std::array<QRadioButton *, 3> &options,
                          const std::array<int, 3> &indexByRow, qint16 &chosen);
    void Build_Initial_Tab(QWidget *page);
    void Build_Group_Frame(QWidget *page, int g);
    void Load_Settings();
    void Command1_Click(int i);
    void Command2_Click(int g);
    void Center_Main_Window();

    QWidget *m_mainWindow;
    AppContext m_context;
    std::array<TimeSpinPair, 3> m_timePairs; // group g's hour and minute
    bool m_placed = false;
};
