// A main window over a test context: the store is prepared first, then the start-up reading
// runs and the window loads. The exit command's ending is recorded instead of ending the tests.
#pragma once

#include "main_window/KIRODA.h"
#include "settings/SettingsStore.h"
#include "settings/SettingsTable.h"
#include "support/OpenWindows.h"
#include "support/TestContext.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QRegularExpression>
#include <QtTest>

#include <functional>
#include <memory>

// A roster box white on black: the one with the focus.
inline bool Shows_Focused(const QLineEdit *box)
{
    return box->palette().color(QPalette::Base) == QColor(Qt::black) &&
           box->palette().color(QPalette::Text) == QColor(Qt::white);
}

// A place in the window: a widget and a point of it.
struct Place
{
    QWidget *widget = nullptr;
    QPoint at;
};

// The middle of a widget.
inline Place Middle_Of(QWidget *widget)
{
    return {widget, widget ? widget->rect().center() : QPoint()};
}

class MainWindowFixture;

// Boxes that note each box as it opens (note says what of it and of the window's state), and
// then leave the answer to the fixture's scripted boxes.
class NotingBoxes final : public MessageBoxes
{
public:
    using Note = std::function<QString(const BoxRequest &request)>;
    NotingBoxes(MainWindowFixture &f, Note note) : m_f(f), m_note(std::move(note)) {}
    inline BoxAnswer show(QObject *owner, const BoxRequest &request) override;
    QStringList notes;

private:
    MainWindowFixture &m_f;
    Note m_note;
};

class MainWindowFixture
{
public:
    SettingsStore &store() { return test.temp.store(); }
    void save(const QString &section, const QString &key, const QString &value)
    {
        store().Save(section, key, value);
    }
    // A slot with a complete address 00-11-22-33-44-<i as hex>, ticked or not.
    void saveSlot(int i, bool ticked, const QString &name = QString())
    {
        save(Section::Computer_Name, Key::Of(&LoadedSettings::OptCompOn, i),
             ticked ? QStringLiteral("1") : QStringLiteral("0"));
        save(Section::Computer_Name, Key::Of(&LoadedSettings::OptCompName, i), name);
        const QStringList octets{
            QStringLiteral("00"), QStringLiteral("11"),
            QStringLiteral("22"), QStringLiteral("33"),
            QStringLiteral("44"), QStringLiteral("%1").arg(i, 2, 16, QLatin1Char('0'))};
        for (int j = 0; j < 6; ++j)
            save(Section::MAC_Address, Key::Of(&LoadedSettings::OptMAC_Add, j, i), octets[j]);
    }

    KIRODA &start()
    {
        test.readSettings();
        window = std::make_unique<KIRODA>(test.context);
        window->endProcess = [this] {
            ++ended;
        };
        return *window;
    }
    // Shown and laid out (the menu bar has its real height only then).
    bool showExposed()
    {
        window->show();
        return QTest::qWaitForWindowExposed(window.get());
    }
    // Shown and active, so that shortcuts and keys reach it.
    bool showActive()
    {
        window->show();
        window->activateWindow();
        return QTest::qWaitForWindowActive(window.get());
    }

    template <typename T = QObject> T *find(const QString &name) const
    {
        return window->findChild<T *>(name);
    }
    // The place of a control by its name: the middle of the widget of that objectName, or for
    // "Label1_<n>", the design's n-th "-", the middle of where its frame paints it.
    Place place(const QString &name) const
    {
        static const QRegularExpression dash(QStringLiteral("^Label1_(\\d+)$"));
        if (const QRegularExpressionMatch m = dash.match(name); m.hasMatch()) {
            const int n = m.captured(1).toInt();
            const int slot = n / RosterRows::DashesPerRow;
            if (slot >= SlotCount)
                return {};
            return {window->Frame1[slot / 10],
                    KIRODA::Label1(slot, n % RosterRows::DashesPerRow).center()};
        }
        return Middle_Of(find<QWidget>(name));
    }
    // Triggers a menu item as the user does, after checking that it is there and enabled.
    bool trigger(const QString &name)
    {
        QAction *action = find<QAction>(name);
        if (!action || !action->isEnabled())
            return false;
        action->trigger();
        return true;
    }
    // The slots of the datagrams sent so far (the last MAC byte is the slot number).
    QList<int> sentSlots() const
    {
        QList<int> sent;
        if (test.endpoint) {
            for (const RecordingEndpoint::Datagram &d : test.endpoint->sent())
                sent.append(static_cast<quint8>(d.bytes.at(11)));
        }
        return sent;
    }

    // The same, as "1,2,2".
    QString sentSlotsText() const
    {
        QStringList sent;
        for (int slot : sentSlots())
            sent << QString::number(slot);
        return sent.join(QLatin1Char(','));
    }

    TestContext test;
    std::unique_ptr<KIRODA> window;
    int ended = 0; // times the exit command ended the process
};

BoxAnswer NotingBoxes::show(QObject *owner, const BoxRequest &request)
{
    notes << m_note(request);
    return m_f.test.boxes.show(owner, request);
}
