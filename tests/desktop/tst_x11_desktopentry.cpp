// What a dock or task switcher on X11 sees of the running program: the class part of each of its
// windows' WM_CLASS, read back from the X server, is the StartupWMClass of the desktop entry,
// however the program was started; and the program names that entry as its desktop file.
#include "ApplicationIdentity.h"
#include "main_window/MainWindowFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>

#include <optional>

// X11 defines macros (KeyPress, None, Bool...) that clash with Qt names: included last.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {
Display *display()
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->display() : nullptr;
}

// The desktop entry of the source tree, installed as it is.
QString desktopEntryPath()
{
    const QDir folder(QStringLiteral(KIRODA_TEST_DATA_DIR "/../../resources/desktop"));
    const QStringList entries = folder.entryList({QStringLiteral("*.desktop")}, QDir::Files);
    return entries.size() == 1 ? folder.filePath(entries.first()) : QString();
}

// A key of the entry's [Desktop Entry] group; nullopt when the group does not hold it.
std::optional<QString> desktopEntryValue(const QString &path, const QString &key)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    bool inMainGroup = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            inMainGroup = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (inMainGroup && equals > 0 && line.left(equals).trimmed() == key)
            return line.mid(equals + 1).trimmed();
    }
    return std::nullopt;
}

struct WmClass
{
    QString instance;
    QString className;
};

// WM_CLASS as the X server holds it for the window.
std::optional<WmClass> wmClassOf(Window window)
{
    XClassHint hint{};
    if (!XGetClassHint(display(), window, &hint))
        return std::nullopt;
    WmClass result{QString::fromLocal8Bit(hint.res_name), QString::fromLocal8Bit(hint.res_class)};
    XFree(hint.res_name);
    XFree(hint.res_class);
    return result;
}

// The process id a window carries in _NET_WM_PID, 0 when it carries none.
qint64 processOf(Window window)
{
    const Atom pidAtom = XInternAtom(display(), "_NET_WM_PID", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char *data = nullptr;
    qint64 pid = 0;
    if (XGetWindowProperty(display(), window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format,
                           &count, &after, &data) == Success &&
        data) {
        if (type == XA_CARDINAL && format == 32 && count == 1)
            pid = qint64(*reinterpret_cast<unsigned long *>(data));
        XFree(data);
    }
    return pid;
}

// The top-level windows of a process that are on the screen. Without a window manager they are
// the root window's children.
QList<Window> shownWindowsOf(qint64 pid)
{
    QList<Window> shown;
    Window root = DefaultRootWindow(display());
    Window parent = 0;
    Window *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display(), root, &root, &parent, &children, &count))
        return shown;
    for (unsigned int i = 0; i < count; ++i) {
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(display(), children[i], &attributes) &&
            attributes.map_state == IsViewable && processOf(children[i]) == pid)
            shown.append(children[i]);
    }
    if (children)
        XFree(children);
    return shown;
}
} // namespace

class TestX11DesktopEntry : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void namesItsDesktopEntry();
    void mainWindowClassIsStartupWMClass();
    void startedProgramClassIsStartupWMClass_data();
    void startedProgramClassIsStartupWMClass();

private:
    QString m_entry;
    QString m_startupWMClass;
};

void TestX11DesktopEntry::initTestCase()
{
    if (!display())
        QSKIP("not running on an X server");
    setApplicationIdentity();
    m_entry = desktopEntryPath();
    QVERIFY2(!m_entry.isEmpty(), "resources/desktop holds no single desktop entry");
    const std::optional<QString> wmClass =
        desktopEntryValue(m_entry, QStringLiteral("StartupWMClass"));
    QVERIFY2(wmClass && !wmClass->isEmpty(), "the desktop entry has no StartupWMClass");
    m_startupWMClass = *wmClass;
}

void TestX11DesktopEntry::cleanup()
{
    QCOMPARE(Open_Windows(), QStringList());
}

void TestX11DesktopEntry::namesItsDesktopEntry()
{
    // The id of a desktop entry is its file name without ".desktop".
    QCOMPARE(QGuiApplication::desktopFileName() + QStringLiteral(".desktop"),
             QFileInfo(m_entry).fileName());
}

void TestX11DesktopEntry::mainWindowClassIsStartupWMClass()
{
    MainWindowFixture f;
    KIRODA &w = f.start();
    QVERIFY(f.showExposed());
    XSync(display(), False);
    const std::optional<WmClass> wmClass = wmClassOf(Window(w.winId()));
    QVERIFY2(wmClass, "the main window has no WM_CLASS");
    QCOMPARE(wmClass->className, m_startupWMClass);
}

void TestX11DesktopEntry::startedProgramClassIsStartupWMClass_data()
{
    QTest::addColumn<QString>("linkName"); // empty: the program is started by its own path
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("resourceName"); // RESOURCE_NAME, empty: not set

    QTest::newRow("by its own path") << QString() << QStringList() << QString();
    QTest::newRow("through a link named like the program (bin/kiroda)")
        << QStringLiteral("kiroda") << QStringList() << QString();
    QTest::newRow("through a link of another name")
        << QStringLiteral("wake-computers") << QStringList() << QString();
    QTest::newRow("with an instance name in RESOURCE_NAME")
        << QStringLiteral("kiroda") << QStringList() << QStringLiteral("office");
    QTest::newRow("with an instance name given by -name")
        << QStringLiteral("kiroda") << QStringList{QStringLiteral("-name"), QStringLiteral("lab")}
        << QString();
}

void TestX11DesktopEntry::startedProgramClassIsStartupWMClass()
{
    QFETCH(QString, linkName);
    QFETCH(QStringList, arguments);
    QFETCH(QString, resourceName);

    const QString built = QStringLiteral(KIRODA_RUNTIME_DIR "/kiroda");
    QVERIFY2(QFileInfo::exists(built), qPrintable(built));
    QTemporaryDir home;
    QVERIFY(home.isValid());
    QString program = built;
    if (!linkName.isEmpty()) {
        QVERIFY(QDir(home.path()).mkdir(QStringLiteral("bin")));
        program = home.filePath(QStringLiteral("bin/") + linkName);
        QVERIFY(QFile::link(built, program));
    }
    // A first start without the splash, on settings of its own.
    const QString config = home.filePath(QStringLiteral("config"));
    QVERIFY(QDir().mkpath(config + QStringLiteral("/KIRODA")));
    {
        QSettings seed(config + QStringLiteral("/KIRODA/KIRODA.ini"), QSettings::IniFormat);
        seed.setValue(QStringLiteral("Config/OptLogo"), QStringLiteral("0"));
    }

    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
    QTemporaryDir runtime; // for the lock and socket of the one program per settings file
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    env.remove(QStringLiteral("RESOURCE_NAME"));
    if (!resourceName.isEmpty())
        env.insert(QStringLiteral("RESOURCE_NAME"), resourceName);
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(QDir::rootPath());
    process.start(program, arguments);
    QVERIFY(process.waitForStarted());

    QList<Window> shown;
    QTRY_VERIFY_WITH_TIMEOUT(!(shown = shownWindowsOf(process.processId())).isEmpty(), 15000);
    for (const Window window : std::as_const(shown)) {
        const std::optional<WmClass> wmClass = wmClassOf(window);
        QVERIFY2(wmClass, "a window of the program has no WM_CLASS");
        QCOMPARE(wmClass->className, m_startupWMClass);
    }

    process.terminate();
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished(5000);
    }
}

QTEST_MAIN(TestX11DesktopEntry)
#include "tst_x11_desktopentry.moc"
