// libFuzzer target over the start-up reading and the roster: the input is the settings file as
// bytes. It is read like a start of the program (Read_Logo_Setting, Read_Remaining_Settings,
// HostRoster::Load), saved (Save_Roster) and read again by a second start, which must find the
// same roster. Built and run by `make fuzz` (scripts/fuzz.sh).
#include "roster/HostRoster.h"
#include "settings/LoadedSettings.h"
#include "settings/SettingsStore.h"
#include "settings/StartupReading.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QSize>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr QSize ScreenTwips(19200, 14400);
const QDate Today(2007, 3, 13);

void readStart(SettingsStore &store, LoadedSettings &settings, HostRoster &roster)
{
    Read_Logo_Setting(store, settings);
    Read_Remaining_Settings(store, settings, ScreenTwips, Today);
    roster.Load(settings);
}

[[noreturn]] void fault(const char *what, int slot, int octet)
{
    std::fprintf(stderr, "fuzz_startup: %s (slot %d, octet %d)\n", what, slot, octet);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/KIRODA.ini");
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char *>(data), qint64(size));
    }

    HostRoster first;
    {
        SettingsStore store(path);
        LoadedSettings settings;
        readStart(store, settings, first);
        for (int i = 0; i < SlotCount; ++i) {
            for (int j = 0; j < OctetCount; ++j) {
                if (first.Slot(i).octets[j].size() > HostRoster::OctetMaxLength)
                    fault("an octet longer than two characters", i, j);
            }
        }
        first.Save_Roster(store);
        if (!store.writable())
            fault("the saved file could not be written", -1, -1);
    }

    SettingsStore again(path);
    if (!again.unreadableCopyPath().isEmpty())
        fault("the file the program saved cannot be read back", -1, -1);
    LoadedSettings settings;
    HostRoster second;
    readStart(again, settings, second);
    for (int i = 0; i < SlotCount; ++i) {
        const HostSlot &a = first.Slot(i);
        const HostSlot &b = second.Slot(i);
        if (a.check != b.check)
            fault("a check flag changed through save and start", i, -1);
        if (a.name != b.name)
            fault("a name changed through save and start", i, -1);
        for (int j = 0; j < OctetCount; ++j) {
            if (a.octets[j] != b.octets[j])
                fault("an octet changed through save and start", i, j);
        }
    }

    // Unreadable files are copied aside; start each input on an empty folder.
    const QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    for (const QString &name : left)
        QFile::remove(dir.path() + QLatin1Char('/') + name);
    return 0;
}
