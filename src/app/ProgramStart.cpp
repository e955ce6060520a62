#include "ProgramStart.h"

#include "about/DesktopLinkOpener.h"
#include "design/Twips.h"
#include "help/HelpModuleViewer.h"
#include "main_window/KIRODA.h"
#include "netinfo/LinuxAdapterSource.h"
#include "platform/QtMessageBoxes.h"
#include "roster/HostRoster.h"
#include "settings/LoadedSettings.h"
#include "settings/SettingReaders.h"
#include "settings/SettingsStore.h"
#include "settings/StartupReading.h"
#include "splash/INITDISP.h"
#include "system/Clock.h"
#include "system/SystemProbes.h"
#include "wake/UdpDatagramEndpoint.h"

#include <QCoreApplication>
#include <QDir>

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
};
} // namespace

KIRODA *Program_Start(const AppContext &context)
{
    SettingsStore &store = *context.store;
    LoadedSettings &settings = *context.settings;

    if (!store.unreadableCopyPath().isEmpty()) {
        context.boxes->inform(
            nullptr,
            QStringLiteral(
                "設定ファイルを読み込めませんでした。　\n元のファイルは「%1」に保存しました。　")
                .arg(QDir::toNativeSeparators(store.unreadableCopyPath())),
            QStringLiteral("設定確認"), BoxIcon::Exclamation);
    }
    MessageBoxes *boxes = context.boxes;
    store.setWriteFailureHandler([boxes, path = store.filePath()] {
        boxes->inform(nullptr,
                      QStringLiteral("設定を保存できませんでした。　\n「%1」に書き込めません。　")
                          .arg(QDir::toNativeSeparators(path)),
                      QStringLiteral("保存確認"), BoxIcon::Exclamation);
    });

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

void Program_Start()
{
    // Files read at run time (drag cursors, help) are looked up in the program's own folder.
    QDir::setCurrent(QCoreApplication::applicationDirPath());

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
    Program_Start(context);
}
