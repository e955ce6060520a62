// libFuzzer target over the start-up reading and the roster: the input is the settings file as
// bytes. It is read like a start of the program (Read_Logo_Setting, Read_Remaining_Settings,
// HostRoster::Load), saved (Save_Roster) and read again by a second start, which must find the
// same roster. The same bytes, as a document, get one key set to a text made of them: that key
// must read back as the text and every other key of the program's sections as before. Built and
// run by `make fuzz` (scripts/fuzz.sh).
#include "roster/HostRoster.h"
#include "settings/IniDocument.h"
#include "settings/LoadedSettings.h"
#include "settings/SettingsStore.h"
#include "settings/SettingsTable.h"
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

// A key no line can hold as it is ("[x]y", "a=b"): a first write leaves its line as it was, and
// the program never reads one.
bool writableName(const QString &name)
{
    return !name.isEmpty() && !name.contains(u'=') && !name.contains(u'\n') &&
           !name.contains(u'\r') && name.trimmed() == name && !name.startsWith(u'[') &&
           !name.startsWith(u';') && !name.startsWith(u'#');
}

void checkLineEdit(const QByteArray &bytes)
{
    IniDocument document(bytes);
    const IniValues before = document.values();
    const IniName name{Section::Computer_Name, Key::Of(&LoadedSettings::OptCompName, 7)};
    const QString text = QString::fromUtf8(bytes.left(64)) + QChar(0xd800); // a lone surrogate too
    if (!document.set({{name, text}}))
        fault("a key of the program could not be set", 7, -1);
    const IniValues after = IniDocument(document.bytes()).values();
    if (after.value(name) != text)
        fault("a text set did not read back", 7, -1);
    for (auto it = before.begin(); it != before.end(); ++it) {
        const QString &section = it.key().first;
        const bool ours = section == Section::Config || section == Section::Position ||
                          section == Section::Computer_Name || section == Section::MAC_Address;
        if (ours && it.key() != name && writableName(it.key().second) &&
            after.value(it.key()) != it.value())
            fault("setting one key changed another", -1, -1);
    }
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

    checkLineEdit(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));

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
