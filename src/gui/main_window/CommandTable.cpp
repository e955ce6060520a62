/*
 * Ties each main window command to its menu item, its toolbar position and a function that calls
 * the window's handler. Main_Commands() hands out the whole table, while Command_For_Button()
 * finds the entry for a toolbar position; the caller then runs the entry on its window.
 */
#include "main_window/CommandTable.h"

#include "main_window/KIRODA.h"

#include <array>

namespace {
// The lambdas capture nothing, so they convert to plain function pointers and the table can be
// constexpr. The size must match the entries: with a larger number the spare ones would have a
// null run.
constexpr std::array<MainCommand, 20> Commands{{
    {2, u"mnuFileSave",
     [](KIRODA &w) {
         w.mnuFileSave_Click();
     }},
    {4, u"mnuFileCompOn",
     [](KIRODA &w) {
         w.mnuFileCompOn_Click();
     }},
    {6, u"mnuFileCompOn1",
     [](KIRODA &w) {
         // Groups count from 0 here but from 1 in the item names: mnuFileCompOn1 passes 0.
         w.Power_On_Group(0);
     }},
    {7, u"mnuFileTimerCompOn1",
     [](KIRODA &w) {
         w.Toggle_Armed(0);
     }},
    {8, u"mnuFileCompOn2",
     [](KIRODA &w) {
         w.Power_On_Group(1);
     }},
    {9, u"mnuFileTimerCompOn2",
     [](KIRODA &w) {
         w.Toggle_Armed(1);
     }},
    {10, u"mnuFileCompOn3",
     [](KIRODA &w) {
         w.Power_On_Group(2);
     }},
    {11, u"mnuFileTimerCompOn3",
     [](KIRODA &w) {
         w.Toggle_Armed(2);
     }},
    {0, u"mnuFileEnd",
     [](KIRODA &w) {
         w.mnuFileEnd_Click();
     }},
    {13, u"mnuEditCutCopyPaste_0",
     [](KIRODA &w) {
         w.mnuEditCutCopyPaste_Click(0);
     }},
    {14, u"mnuEditCutCopyPaste_1",
     [](KIRODA &w) {
         w.mnuEditCutCopyPaste_Click(1);
     }},
    {15, u"mnuEditCutCopyPaste_2",
     [](KIRODA &w) {
         w.mnuEditCutCopyPaste_Click(2);
     }},
    {17, u"mnuEditDelete",
     [](KIRODA &w) {
         w.mnuEditDelete_Click();
     }},
    {18, u"mnuEditAllDelete",
     [](KIRODA &w) {
         w.mnuEditAllDelete_Click();
     }},
    {20, u"mnuOptSettei",
     [](KIRODA &w) {
         w.mnuOptSettei_Click();
     }},
    {0, u"mnuOptMAC_Address",
     [](KIRODA &w) {
         w.mnuOptMAC_Address_Click();
     }},
    {0, u"mnuOptPowerState",
     [](KIRODA &w) {
         w.mnuOptPowerState_Click();
     }},
    {0, u"mnuHelpContents_KeyWord_0",
     [](KIRODA &w) {
         w.mnuHelpContents_KeyWord_Click(0);
     }},
    {23, u"mnuHelpContents_KeyWord_1",
     [](KIRODA &w) {
         w.mnuHelpContents_KeyWord_Click(1);
     }},
    {22, u"mnuHelpAbout",
     [](KIRODA &w) {
         w.mnuHelpAbout_Click();
     }},
}};
} // namespace

std::span<const MainCommand> Main_Commands()
{
    return Commands;
}

const MainCommand *Command_For_Button(int position)
{
    for (const MainCommand &command : Commands) {
        // Without the first test, position 0 would return mnuFileEnd, the first entry that has no
        // button. Position 7 finds mnuFileTimerCompOn1; position 12 matches no entry and gives
        // nullptr.
        if (command.button != 0 && command.button == position)
            return &command;
    }
    return nullptr;
}
