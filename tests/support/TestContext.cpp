/*
 * Wires an AppContext to the doubles held beside it, so a window under test reaches no real
 * network or clock, and on request fills settings and roster from the temporary INI file.
 */
#include "support/TestContext.h"

#include "settings/StartupReading.h"

TestContext::TestContext()
{
    context.store = &temp.store();
    context.settings = &settings;
    context.roster = &roster;
    context.clock = &clock;
    context.boxes = &boxes;
    context.presence = &presence.services;
    context.notifier = &notifier;
    context.makeEndpoint = [this]() -> std::unique_ptr<DatagramEndpoint> {
        auto made = std::make_unique<RecordingEndpoint>();
        endpoint = made.get();
        return made;
    };
}

void TestContext::readSettings(QSize screenTwips)
{
    // writeRaw puts a new store object in temp, which would leave the constructor's pointer
    // dangling.
    context.store = &temp.store();
    Read_Logo_Setting(temp.store(), settings);
    Read_Remaining_Settings(temp.store(), settings, screenTwips, clock.now().date());
    roster.Load(settings);
}
