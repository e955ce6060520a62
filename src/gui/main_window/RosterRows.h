// The 30 roster rows of the main window in their three group frames: the control arrays of the
// design, each change of a row written into the HostRoster at once, and the rows' field entry:
// the current row T_Index and the name hints.
#pragma once

#include "main_window/GroupFrame.h"
#include "main_window/NameBox.h"
#include "settings/LoadedSettings.h"

#include <QObject>

#include <array>

class HostRoster;
class QCheckBox;
class QLineEdit;

using OctetBoxes = std::array<std::array<QLineEdit *, SlotCount>, OctetCount>;

class RosterRows final : public QObject
{
    Q_OBJECT
public:
    // Builds the grey background of the window with the frames and rows on it.
    RosterRows(QWidget *window, HostRoster &roster);

    // The window's central widget: the background the frames stand on.
    QWidget *background() const { return m_background; }

    // Fills every row from the roster (the load handler); ticking a box runs Check1_Click.
    void loadRows();
    // The group names as the frames' captions and tooltips, and in the names screen readers
    // give the rows' controls.
    void showGroupNames();

    // The current row: the slot the edit commands work on. Only the field handlers set it.
    qint16 T_Index() const { return m_tIndex; }

    void Text1_GotFocus(int i);
    void Check1_Click(int i);
    void Text1_MouseMove(int i);

    // The controls, by their names and indexes in the window's design.
    std::array<GroupFrame *, GroupCount> Frame1{};
    std::array<QCheckBox *, SlotCount> Check1{};
    std::array<NameBox *, SlotCount> Text1{}; // computer names
    // The six octet boxes: Octet[j][i] is octet j of slot i, the design's Text(j+2)(i).
    OctetBoxes Octet{};
    // The "-" between neighbouring octet boxes, painted by the frame of the row (no widgets):
    // where the one after octet k of slot i stands, in the coordinates of Frame1[i / 10]. The
    // design's control array Label1(n) is Label1(n / 5, n % 5) here.
    static constexpr int DashesPerRow = OctetCount - 1;
    static QRect Label1(int i, int k);

signals:
    // Status bar panel 1: the name under the pointer.
    void hint(const QString &text);
    // A press on name box i: a drag of its row begins.
    void namePressed(int i);
    void nameDraggedOver(int i);
    void rowDropped(int source, int target);

private:
    void createRow(int i);
    void placeDashes(int g);
    void setTabOrder();
    void bindToRoster(int i);
    void connectFieldEntry(int i);

    HostRoster &m_roster;
    QWidget *m_background;
    qint16 m_tIndex = 0;
};
