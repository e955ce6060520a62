// The Edit menu's commands on the roster rows: cut, copy and paste of the current row's name
// through the clipboard, deleting the current row and deleting all rows, by OptInfo_Del. Every
// delete asks first.
#pragma once

#include "main_window/RowClipboard.h"

#include <memory>

class MessageBoxes;
class QWidget;
class RosterRows;
struct LoadedSettings;

class EditCommands
{
public:
    // owner is the window the questions belong to.
    EditCommands(RosterRows &rows, const LoadedSettings &settings, MessageBoxes &boxes,
                 QWidget *owner);

    // 0 cut, 1 copy, 2 paste; any other index does nothing.
    void mnuEditCutCopyPaste_Click(int index);
    void mnuEditDelete_Click();
    void mnuEditAllDelete_Click();

    // The clipboard of cut, copy and paste. Tests put one of their own in its place.
    std::unique_ptr<RowClipboard> clipboard = Make_System_Clipboard();

private:
    RosterRows &m_rows;
    const LoadedSettings &m_settings;
    MessageBoxes &m_boxes;
    QWidget *m_owner;
};
