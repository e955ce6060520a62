// What the windows are given: the process-wide state and the seams to the system. The program
// fills it with the real things (Program_Start); tests with doubles (tests/support).
#pragma once

#include <functional>
#include <memory>

class SettingsStore;
struct LoadedSettings;
class HostRoster;
class Clock;
class MessageBoxes;
class DatagramEndpoint;
class HelpViewer;
class AdapterSource;
class LinkOpener;
class DesktopNotifier;
struct PresenceServices;
struct WakeServices;

struct AppContext
{
    SettingsStore *store = nullptr;
    LoadedSettings *settings = nullptr;
    HostRoster *roster = nullptr;
    const Clock *clock = nullptr;
    MessageBoxes *boxes = nullptr;
    // Makes the main window's datagram endpoint (once per window).
    std::function<std::unique_ptr<DatagramEndpoint>()> makeEndpoint;
    HelpViewer *help = nullptr;
    AdapterSource *adapters = nullptr; // the network information window's data source
    LinkOpener *links = nullptr;       // the about box's mail and web handlers
    // The power state window's and the wake-up confirmations' resolver, neighbour table and
    // probes; null: the system's own.
    const PresenceServices *presence = nullptr;
    // The resolver, ssh and repeat timer of the main window's wake-ups; null: the system's own.
    const WakeServices *wake = nullptr;
    // Where a woken computer's first answer is told whatever window is open; null: nowhere.
    DesktopNotifier *notifier = nullptr;
};
