// What the other windows may do to the main window: the settings dialog relabels it with the
// group names and moves it.
#pragma once

class QWidget;

class MainWindowLink
{
public:
    virtual ~MainWindowLink() = default;
    // The main window itself (its frame geometry is the window's position and outer size).
    virtual QWidget *mainWidget() = 0;
    // Shows the roster's group names in the frames, the tooltips of toolbar buttons 6 to 11 and
    // the group menu captions.
    virtual void Show_Group_Names() = 0;
};
