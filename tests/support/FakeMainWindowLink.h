// A stand-in for the main window as the settings dialog sees it: a plain widget whose frame
// geometry is "the window", and a record of the relabelling calls with the roster's group names
// as they were at each call.
#pragma once

#include "MainWindowLink.h"
#include "roster/HostRoster.h"

#include <QList>
#include <QStringList>
#include <QWidget>

class FakeMainWindowLink final : public MainWindowLink
{
public:
    explicit FakeMainWindowLink(const HostRoster *roster = nullptr) : m_roster(roster)
    {
        window.setObjectName(QStringLiteral("FakeMainWindow"));
    }

    QWidget *mainWidget() override { return &window; }
    void Show_Group_Names() override
    {
        QStringList names;
        if (m_roster) {
            for (int g = 0; g < GroupCount; ++g)
                names << m_roster->GroupName(g);
        }
        groupNamesShown.append(names);
    }

    QWidget window;
    // One entry per Show_Group_Names call: the three names the roster held then.
    QList<QStringList> groupNamesShown;

private:
    const HostRoster *m_roster;
};
