// A stand-in for the main window as the settings dialog sees it: a plain widget whose frame
// geometry is "the window", that owns the windows it opens (WindowOpeners) and listens to what the
// settings dialog says: it records each relabelling with the roster's group names as they were
// then, and moves where it is told.
#pragma once

#include "roster/HostRoster.h"
#include "WindowOpeners.h"

#include <QList>
#include <QStringList>
#include <QWidget>

class FakeMainWindow final : public QWidget
{
public:
    FakeMainWindow(const AppContext &context, const HostRoster *roster = nullptr)
        : openers(this, context), m_roster(roster)
    {
        setObjectName(QStringLiteral("FakeMainWindow"));
        connect(&openers, &WindowOpeners::groupNamesChanged, this, [this] {
            QStringList names;
            if (m_roster) {
                for (int g = 0; g < GroupCount; ++g)
                    names << m_roster->GroupName(g);
            }
            groupNamesShown.append(names);
        });
        connect(&openers, &WindowOpeners::mainWindowPositionChosen, this,
                [this](QPoint topLeft) { move(topLeft); });
    }

    WindowOpeners openers;
    // One entry per relabelling: the three names the roster held then.
    QList<QStringList> groupNamesShown;

private:
    const HostRoster *m_roster;
};
