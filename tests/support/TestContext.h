// Everything a window needs, made of test doubles over a real INI file in a temporary folder.
#pragma once

#include "AppContext.h"
#include "roster/HostRoster.h"
#include "settings/LoadedSettings.h"
#include "support/FakeClock.h"
#include "support/FakePresence.h"
#include "support/RecordingEndpoint.h"
#include "support/RecordingNotifier.h"
#include "support/ScriptedMessageBoxes.h"
#include "support/TempStore.h"

#include <QSize>

class TestContext
{
public:
    TestContext();
    TestContext(const TestContext &) = delete; // context.makeEndpoint points back here
    TestContext &operator=(const TestContext &) = delete;
    // Runs the start-up reading on the store as it is now and loads the roster from it.
    void readSettings(QSize screenTwips = QSize(19200, 14400));

    TempStore temp;
    LoadedSettings settings;
    HostRoster roster;
    FakeClock clock;
    ScriptedMessageBoxes boxes;
    // The endpoint context.makeEndpoint made last (a RecordingEndpoint; the window owns it, so it
    // is gone with the window). Null before the first one is made.
    RecordingEndpoint *endpoint = nullptr;
    // The power state window's network: nothing answers until the test says so.
    FakePresence presence;
    RecordingNotifier notifier;
    AppContext context;
};
