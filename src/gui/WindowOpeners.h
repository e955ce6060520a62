// The windows the main window opens, and the one owner of those that exist once: the settings
// dialog SETTEI and the network information window NET_INFO are modeless and brought to the front
// when already open; the about box INFO_VER is modal and made afresh for each opening. What the
// settings dialog saves for the main window reaches it through this object's signals.
#pragma once

#include "AppContext.h"

#include <QObject>
#include <QPoint>
#include <QPointer>

class NET_INFO;
class QWidget;
class SETTEI;

class WindowOpeners final : public QObject
{
    Q_OBJECT
public:
    // mainWindow owns the windows opened here (it may be null in tests).
    WindowOpeners(QWidget *mainWindow, const AppContext &context);

    void Show_Settings_Dialog();
    void Show_Network_Info();
    void Show_About_Box();

    // The open single-instance windows, null while closed.
    SETTEI *settingsDialog() const;
    NET_INFO *networkInfo() const;

signals:
    // Relayed from the settings dialog: the group names were saved, and where the main window
    // is to stand (its frame's top left corner, pixels).
    void groupNamesChanged();
    void mainWindowPositionChosen(QPoint topLeft);

private:
    QWidget *m_mainWindow;
    AppContext m_context;
    QPointer<SETTEI> m_settings;
    QPointer<NET_INFO> m_networkInfo;
};
