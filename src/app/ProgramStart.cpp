#include "ProgramStart.h"

#include "about/DesktopLinkOpener.h"
#include "design/Twips.h"
#include "help/HelpModuleViewer.h"
#include "main_window/KIRODA.h"
#include "netinfo/LinuxAdapterSource.h"
#include "platform/DbusDesktopNotifier.h"
#include "platform/QtMessageBoxes.h"
#include "QtTranslations.h"
#include "roster/HostRoster.h"
#include "settings/LoadedSettings.h"
#include "settings/SettingReaders.h"
#include "settings/SettingsStore.h"
#include "settings/StartupReading.h"
#include "SingleInstance.h"
#include "splash/INITDISP.h"
#include "StoreNotices.h"
#include "system/Clock.h"
#include "system/SystemProbes.h"
#include "wake/UdpDatagramEndpoint.h"

namespace {
// The process-wide objects; they live until the process ends.
struct Program
{
    QtMessageBoxes boxes;
    SystemClock clock;
    SettingsStore store;
    LoadedSettings settings;
    HostRoster roster;
    DesktopLinkOpener links;
    LinuxAdapterSource adapters;
    HelpModuleViewer help{&boxes};
    DbusDesktopNotifier notifier;
};
} // namespace

KIRODA *Program_Start(const AppContext &context)
{
    SettingsStore &store = *context.store;
    LoadedSettings &settings = *context.settings;

    Tell_Store_Conditions(store, *context.boxes);

    Read_Logo_Setting(store, settings);
    if (Is_On(settings.OptLogo)) {
        INITDISP splash;
        splash.exec();
    }
    Read_Remaining_Settings(store, settings, Twips::screenSize(), context.clock->now().date());
    context.roster->Load(settings);
    Make_Date_Time_Strings(*context.clock);

    auto *window = new KIRODA(context);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    return window;
}

// The working directory stays the user's: what is read beside the program (drag cursors, help)
// is looked up in the program's own folder by its full name.
bool Program_Start()
{
    // Before the store is read: a second program on the file must not even copy it aside.
    static SingleInstance instance(SettingsStore::defaultFilePath());
    if (const SingleInstance::Claim claim = instance.claim();
        claim != SingleInstance::Claim::Ours) {
        QtMessageBoxes boxes;
        if (claim == SingleInstance::Claim::Unanswered)
            Tell_Store_In_Use(instance.storePath(), instance.holder(), boxes);
        else if (claim == SingleInstance::Claim::Untrusted)
            Tell_Store_Lock_Untrusted(instance.storePath(), instance.lockPath(), boxes);
        return false;
    }

    Load_Qt_Translations(); // before the first widget takes Qt's texts
    static Program program;
    AppContext context;
    context.store = &program.store;
    context.settings = &program.settings;
    context.roster = &program.roster;
    context.clock = &program.clock;
    context.boxes = &program.boxes;
    context.makeEndpoint = [] {
        return std::make_unique<UdpDatagramEndpoint>();
    };
    context.links = &program.links;
    context.adapters = &program.adapters;
    context.help = &program.help;
    context.notifier = &program.notifier;
    KIRODA *window = Program_Start(context);
    instance.setWindow(window);
    // The exit command ends the process at once, without the destructors: the socket and the
    // holder's note go first, as when the last window closes.
    window->endProcess = [end = window->endProcess] {
        instance.release();
        end();
    };
    return true;
}
