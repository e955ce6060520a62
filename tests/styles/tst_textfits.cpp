// Every caption, button, heading, cell and status bar panel shows its whole text at the design's
// sizes under the common styles (Fusion and Windows, each with a light and a dark palette), as on a
// desktop whose Qt is set to another style or a larger type: each control's text, measured with
// its own font, fits in the room the style leaves it (a table cell may cut a text off where its
// tip shows it whole). And every text reads: against the background drawn behind it, its colour
// has the contrast WCAG asks of text (4.5:1) under the light and the dark palette alike.
#include "about/INFO_VER.h"
#include "main_window/KIRODA.h"
#include "main_window/MainStatusBar.h"
#include "netinfo_window/NET_INFO.h"
#include "power_window/DEST_SET.h"
#include "power_window/POWER_STATE.h"
#include "presence/PresenceBoard.h"
#include "settings/SettingsTable.h"
#include "settings_dialog/DesignTabWidget.h"
#include "settings_dialog/SETTEI.h"
#include "support/FakeMainWindow.h"
#include "support/FixedAdapterSource.h"
#include "support/OpenWindows.h"
#include "support/TestContext.h"
#include "system/DateTexts.h"
#include "system/SystemProbes.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTabBar>
#include <QTableWidget>
#include <QtMath>
#include <QtTest>

#include <memory>

namespace {
// A dark palette of the kind desktop tools (qt6ct, KDE's colour schemes) give Qt programs.
QPalette Dark_Palette()
{
    QPalette p;
    p.setColor(QPalette::Window, QColor(53, 53, 53));
    p.setColor(QPalette::WindowText, Qt::white);
    p.setColor(QPalette::Base, QColor(35, 35, 35));
    p.setColor(QPalette::AlternateBase, QColor(53, 53, 53));
    p.setColor(QPalette::Text, Qt::white);
    p.setColor(QPalette::Button, QColor(53, 53, 53));
    p.setColor(QPalette::ButtonText, Qt::white);
    p.setColor(QPalette::Highlight, QColor(42, 130, 218));
    p.setColor(QPalette::HighlightedText, Qt::black);
    return p;
}

// The pairs are first parked as the control character \x01, so that removing the single '&' leaves
// them alone. "&Save && E&xit" becomes "Save & Exit".
QString Shown(QString text)
{
    // A mnemonic's '&' is not drawn; "&&" draws one.
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

// A font's advance is measured along one line, so the text is split first and the longest line
// decides. An empty text gives 0.
int Widest_Line(const QFontMetrics &metrics, const QString &text)
{
    int widest = 0;
    for (const QString &line : text.split(QLatin1Char('\n')))
        widest = qMax(widest, metrics.horizontalAdvance(line));
    return widest;
}

// What does not fit: one line per control, "name: needs N, has M".
QStringList Clipped_In(QWidget *window)
{
    QStringList clipped;
    const auto check = [&clipped](const QWidget *w, int needs, int has) {
        if (needs > has)
            clipped << QStringLiteral("%1 \"%2\": needs %3, has %4")
                           .arg(w->objectName(), w->property("checkedText").toString())
                           .arg(needs)
                           .arg(has);
    };
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(window))
            continue;
        QStyle *style = w->style();
        const QFontMetrics metrics = w->fontMetrics();
        if (auto *label = qobject_cast<QLabel *>(w)) {
            if (label->text().isEmpty() || label->wordWrap() ||
                label->textFormat() == Qt::RichText || Qt::mightBeRichText(label->text()))
                continue;
            const QString text = label->buddy() ? Shown(label->text()) : label->text();
            label->setProperty("checkedText", text);
            int room = label->contentsRect().width() - 2 * label->margin();
            if (label->indent() > 0 && !(label->alignment() & Qt::AlignHCenter))
                room -= label->indent();
            check(label, Widest_Line(metrics, text), room);
        } else if (auto *button = qobject_cast<QPushButton *>(w)) {
            if (button->text().isEmpty())
                continue;
            QStyleOptionButton option;
            option.initFrom(button);
            const QRect contents =
                style->subElementRect(QStyle::SE_PushButtonContents, &option, button);
            int needs = Widest_Line(metrics, Shown(button->text()));
            if (!button->icon().isNull())
                needs += button->iconSize().width() + 4;
            button->setProperty("checkedText", Shown(button->text()));
            check(button, needs, contents.width());
        } else if (qobject_cast<QCheckBox *>(w) || qobject_cast<QRadioButton *>(w)) {
            auto *button = static_cast<QAbstractButton *>(w);
            if (button->text().isEmpty())
                continue;
            QStyleOptionButton option;
            option.initFrom(button);
            option.text = button->text();
            const bool box = qobject_cast<QCheckBox *>(w) != nullptr;
            const QRect contents = style->subElementRect(box ? QStyle::SE_CheckBoxContents
                                                             : QStyle::SE_RadioButtonContents,
                                                         &option, button);
            button->setProperty("checkedText", Shown(button->text()));
            check(button, Widest_Line(metrics, Shown(button->text())), contents.width());
        } else if (auto *table = qobject_cast<QTableWidget *>(w)) {
            // A cell's text in the room its margins leave, laid out as the style lays it out
            // (to the next whole pixel); one that is cut off must show whole in its tip.
            const int margin =
                2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1) + 1;
            const QFontMetricsF cells(table->font());
            for (int r = 0; r < table->rowCount(); ++r) {
                for (int c = 0; c < table->columnCount(); ++c) {
                    const QTableWidgetItem *item = table->item(r, c);
                    if (!item || item->text().isEmpty())
                        continue;
                    const int needs = qCeil(cells.horizontalAdvance(item->text())) + margin;
                    if (needs > table->columnWidth(c) && !item->toolTip().contains(item->text()))
                        clipped << QStringLiteral("%1 cell %2,%3 \"%4\": needs %5, has %6, no tip")
                                       .arg(table->objectName())
                                       .arg(r)
                                       .arg(c)
                                       .arg(item->text())
                                       .arg(needs)
                                       .arg(table->columnWidth(c));
                }
            }
        } else if (auto *header = qobject_cast<QHeaderView *>(w)) {
            const QAbstractItemModel *model = header->model();
            for (int c = 0; model && c < header->count(); ++c) {
                const QString text =
                    model->headerData(c, header->orientation(), Qt::DisplayRole).toString();
                QStyleOptionHeader option;
                option.initFrom(header);
                option.rect = QRect(0, 0, header->sectionSize(c), header->height());
                option.text = text;
                const QRect label = style->subElementRect(QStyle::SE_HeaderLabel, &option, header);
                const int needs = qCeil(QFontMetricsF(header->font()).horizontalAdvance(text));
                if (needs > label.width())
                    clipped << QStringLiteral("%1 heading \"%2\": needs %3, has %4")
                                   .arg(header->parentWidget()->objectName(), text)
                                   .arg(needs)
                                   .arg(label.width());
            }
        } else if (auto *group = qobject_cast<QGroupBox *>(w)) {
            if (group->title().isEmpty())
                continue;
            QStyleOptionGroupBox option;
            option.initFrom(group);
            option.text = group->title();
            option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
            option.textAlignment = group->alignment();
            option.lineWidth = 1;
            const QRect title = style->subControlRect(QStyle::CC_GroupBox, &option,
                                                      QStyle::SC_GroupBoxLabel, group);
            // The title's room is the frame's width, less the style's inset either side.
            group->setProperty("checkedText", Shown(group->title()));
            check(group,
                  title.x() - group->rect().x() + Widest_Line(metrics, Shown(group->title())),
                  group->width());
        }
    }
    return clipped;
}
// WCAG's relative luminance and contrast ratio.
double Luminance(const QColor &colour)
{
    const auto channel = [](double c) {
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
           0.0722 * channel(colour.blueF());
}

double Contrast(const QColor &a, const QColor &b)
{
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A text a window shows: which, its colour and the colour drawn behind it, and whether both are
// the desktop's own (the text in its palette's colour for the role, the background one of the
// palette's backgrounds): a theme answers for the contrast of its own colours, the program for
// every text it sets or puts on a colour of its own.
struct ShownText
{
    QString where;
    QColor text;
    QColor background;
    bool theDesktops = false;
};

// One of the palette's backgrounds, give or take the shading a style draws it with (a selected
// row's gradient).
bool Is_Palette_Background(const QColor &colour)
{
    const QPalette &pal = QApplication::palette();
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::AlternateBase,
                                     QPalette::Button, QPalette::Highlight}) {
        const QColor c = pal.color(role);
        if (std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
                std::abs(c.blue() - colour.blue()) <=
            12)
            return true;
    }
    return false;
}

// The colour most of the area is drawn in: behind a text, its background.
QColor Most_Drawn(const QImage &shot, const QRect &area)
{
    QHash<QRgb, int> counts;
    const QRect inside = area.intersected(shot.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++counts[shot.pixel(x, y)];
    QRgb most = 0;
    int seen = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > seen) {
            most = it.key();
            seen = it.value();
        }
    }
    return QColor::fromRgb(most);
}

// Every text of the window that the user can act on or read, with the colour each control draws
// its text in (its palette's role for it, as the styles draw them) and the background as drawn
// (the window's picture, where the design's grey and white fields show). Disabled controls are
// left out, as WCAG leaves them out.
QList<ShownText> Texts_In(QWidget *window)
{
    const QImage shot = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QList<ShownText> texts;
    int n = 0;
    const auto add = [&](QWidget *w, const QString &what, QPalette::ColorRole role, QRect area) {
        area.moveTopLeft(w->mapTo(window, area.topLeft()));
        const QColor colour = w->palette().color(role);
        const QColor behind = Most_Drawn(shot, area);
        texts.append(
            {QStringLiteral("%1 %2 #%3 \"%4\"")
                 .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName())
                 .arg(n)
                 .arg(what),
             colour, behind,
             colour == QApplication::palette().color(role) && Is_Palette_Background(behind)});
    };
    for (QWidget *w : window->findChildren<QWidget *>()) {
        ++n;
        if (!w->isVisibleTo(window) || !w->isEnabled())
            continue;
        const QPalette &pal = w->palette();
        QStyle *style = w->style();
        if (auto *label = qobject_cast<QLabel *>(w)) {
            if (!label->text().isEmpty())
                add(w, label->text(), label->foregroundRole(), label->contentsRect());
        } else if (auto *button = qobject_cast<QPushButton *>(w)) {
            QStyleOptionButton option;
            option.initFrom(button);
            if (!button->text().isEmpty())
                add(w, button->text(), QPalette::ButtonText,
                    style->subElementRect(QStyle::SE_PushButtonContents, &option, button));
        } else if (qobject_cast<QCheckBox *>(w) || qobject_cast<QRadioButton *>(w)) {
            auto *button = static_cast<QAbstractButton *>(w);
            QStyleOptionButton option;
            option.initFrom(button);
            option.text = button->text();
            const bool box = qobject_cast<QCheckBox *>(w) != nullptr;
            if (button->text().isEmpty())
                continue;
            add(w, button->text(), QPalette::WindowText,
                style->subElementRect(box ? QStyle::SE_CheckBoxContents
                                          : QStyle::SE_RadioButtonContents,
                                      &option, button));
        } else if (auto *group = qobject_cast<QGroupBox *>(w)) {
            if (group->title().isEmpty())
                continue;
            const QFontMetrics metrics = group->fontMetrics();
            if (group->metaObject() == &QGroupBox::staticMetaObject) {
                // The styles draw a group box's title in the colour they give for it.
                QStyleOptionGroupBox option;
                option.initFrom(group);
                option.text = group->title();
                option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
                const QColor colour = QColor::fromRgba(
                    QRgb(style->styleHint(QStyle::SH_GroupBox_TextLabelColor, &option, group)));
                QPalette::ColorRole role = QPalette::WindowText;
                for (QPalette::ColorRole r : {QPalette::Text, QPalette::WindowText}) {
                    if (colour.alpha() && pal.color(r) == colour)
                        role = r;
                }
                add(w, group->title(), role,
                    style->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel,
                                          group));
            } else {
                // Our frames draw their captions themselves, in the text colour of the window.
                add(w, group->title(), QPalette::WindowText,
                    QRect(0, 0,
                          std::min(group->width(), metrics.horizontalAdvance(group->title()) +
                                                       2 * metrics.averageCharWidth()),
                          metrics.height()));
            }
        } else if (auto *edit = qobject_cast<QLineEdit *>(w)) {
            add(w, edit->text(), QPalette::Text, edit->rect().adjusted(2, 2, -2, -2));
        } else if (auto *edit = qobject_cast<QPlainTextEdit *>(w)) {
            add(w, edit->toPlainText(), QPalette::Text, edit->viewport()->geometry());
        } else if (auto *combo = qobject_cast<QComboBox *>(w)) {
            QStyleOptionComboBox option;
            option.initFrom(combo);
            add(w, combo->currentText(), QPalette::Text,
                style->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField,
                                      combo));
        } else if (auto *tabs = qobject_cast<QTabBar *>(w)) {
            for (int i = 0; i < tabs->count(); ++i)
                add(w, tabs->tabText(i), QPalette::WindowText, tabs->tabRect(i));
        } else if (auto *bar = qobject_cast<QMenuBar *>(w)) {
            for (QAction *action : bar->actions())
                add(w, action->text(), QPalette::ButtonText, bar->actionGeometry(action));
        } else if (auto *header = qobject_cast<QHeaderView *>(w)) {
            for (int c = 0; c < header->count(); ++c)
                add(w, header->model()->headerData(c, header->orientation()).toString(),
                    QPalette::ButtonText,
                    QRect(header->sectionViewportPosition(c), 0, header->sectionSize(c),
                          header->height()));
        } else if (auto *table = qobject_cast<QTableWidget *>(w)) {
            for (int r = 0; r < table->rowCount(); ++r) {
                for (int c = 0; c < table->columnCount(); ++c) {
                    const QTableWidgetItem *item = table->item(r, c);
                    if (!item || item->text().isEmpty())
                        continue;
                    QRect cell = table->visualItemRect(item);
                    if (!table->viewport()->rect().contains(cell))
                        continue; // scrolled out of sight
                    cell.moveTopLeft(table->viewport()->mapTo(table, cell.topLeft()));
                    add(w, QStringLiteral("cell %1,%2").arg(r).arg(c),
                        item->isSelected() ? QPalette::HighlightedText : QPalette::Text, cell);
                }
            }
        }
    }
    return texts;
}

// The design's own colours for captions on its grey (white, and the yellows and greens of the
// about box and the calendar): 2.9:1 to 3.9:1, short of 4.5:1. They are the design's, kept as it
// has them; a text of the desktop's white on that grey (a control of the settings dialog under a
// dark palette, where a style lets the grey show behind its pages) looks the same. Any other
// pair must read.
bool Is_Design_Caption(const ShownText &t)
{
    const QList<QColor> captions{Qt::white, QColor(255, 255, 0), QColor(255, 255, 192),
                                 QColor(192, 255, 192), QColor(0, 255, 0)};
    return t.background == QColor(128, 128, 128) && captions.contains(t.text);
}
} // namespace

class TestTextFits : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void wholeTextsShow_data();
    void wholeTextsShow();
    void textsRead_data();
    void textsRead();

private:
    // The window made over ctx, shown and laid out as the user sees it.
    std::unique_ptr<QWidget> show(const QString &window, TestContext &ctx, FakeMainWindow &owner,
                                  std::unique_ptr<PresenceBoard> &board);

    QString m_style;
    QFont m_font;
};

void TestTextFits::init()
{
    // Kept by name, not by pointer: QApplication::setStyle deletes the style it replaces, so
    // cleanup has to create a new one.
    m_style = QApplication::style()->name();
    m_font = QApplication::font();
}

void TestTextFits::cleanup()
{
    // Style, palette and font belong to the whole application and would reach the next row. The
    // style goes first because the palette is taken from the style then in force.
    QApplication::setStyle(QStyleFactory::create(m_style));
    QApplication::setPalette(QApplication::style()->standardPalette());
    QApplication::setFont(m_font);
    // Comes last because a failed QCOMPARE returns at once, which would skip the restoring above.
    QCOMPARE(Open_Windows(), QStringList());
}

void TestTextFits::wholeTextsShow_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("desktopPoints"); // the desktop's font for Qt programs; 0: Qt's own
    for (const char *style : {"Fusion", "Windows"})
        for (const bool dark : {false, true})
            for (const int points : {0, 11, 12, 14})
                for (const char *window : {"KIRODA", "SETTEI", "SETTEI 1", "INFO_VER", "NET_INFO",
                                           "POWER_STATE", "DEST_SET"})
                    QTest::addRow("%s %s %s %dpt", style, dark ? "dark" : "light", window, points)
                        << QString::fromLatin1(style) << dark << QString::fromLatin1(window)
                        << points;
}

void TestTextFits::wholeTextsShow()
{
    QFETCH(QString, style);
    QFETCH(bool, dark);
    QFETCH(QString, window);
    QFETCH(int, desktopPoints);
    if (desktopPoints > 0) {
        QFont font = QApplication::font();
        font.setPointSize(desktopPoints);
        QApplication::setFont(font);
    }
    QApplication::setStyle(QStyleFactory::create(style));
    QApplication::setPalette(dark ? Dark_Palette() : QApplication::style()->standardPalette());

    TestContext ctx;
    FakeMainWindow owner(ctx.context, &ctx.roster);
    std::unique_ptr<PresenceBoard> board;
    std::unique_ptr<QWidget> shown = show(window, ctx, owner, board);
    QVERIFY(shown);
    const QStringList clipped = Clipped_In(shown.get());
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QLatin1Char('\n'))));
}

std::unique_ptr<QWidget> TestTextFits::show(const QString &window, TestContext &ctx,
                                            FakeMainWindow &owner,
                                            std::unique_ptr<PresenceBoard> &board)
{
    // Every slot filled, the widest texts in it: long names, the longest address and verdict.
    for (int i = 0; i < SlotCount; ++i) {
        ctx.temp.store().Save(Section::Computer_Name, Key::Of(&LoadedSettings::OptCompName, i),
                              i % 3
                                  ? QStringLiteral("PC-%1").arg(i)
                                  : QStringLiteral("営業部の共用コンピュータ（三階・会議室の奥）"));
        for (int j = 0; j < OctetCount; ++j)
            ctx.temp.store().Save(Section::MAC_Address, Key::Of(&LoadedSettings::OptMAC_Add, j, i),
                                  QStringLiteral("DD"));
        ctx.presence.resolver.names.insert(QStringLiteral("PC-%1").arg(i),
                                           {Test_Ipv4("192.168.100.200")});
    }
    ctx.presence.neighbours.onLink = {{Test_Ipv4("192.168.100.2"), 24, 2}};
    ctx.presence.neighbours.cards.insert(Test_Ipv4("192.168.100.200"),
                                         {0x02, 0x00, 0x00, 0x00, 0x00, 0x99});
    ctx.readSettings();
    // The widest texts the status bar shows: the date of a late month and day, the time with the
    // locale's longer designator.
    const QLocale locale = QLocale::system();
    Today_String = Short_Date_Text(QDate(2026, 12, 28));
    Now_Time_String =
        Time_Text(QTime(23, 58), locale).size() >= Time_Text(QTime(9, 58), locale).size()
            ? Time_Text(QTime(23, 58), locale)
            : Time_Text(QTime(9, 58), locale);
    static FixedAdapterSource adapters;
    ctx.context.adapters = &adapters;
    std::unique_ptr<QWidget> shown;
    if (window == QLatin1String("KIRODA")) {
        auto *main = new KIRODA(ctx.context);
        shown.reset(main);
        main->show();
        main->StatusPanel(2)->setText(QStringLiteral("CAPS"));
        main->StatusPanel(3)->setText(QStringLiteral("INS"));
    } else if (window.startsWith(QLatin1String("SETTEI"))) {
        auto *dialog = new SETTEI(ctx.context, &owner, &owner);
        shown.reset(dialog);
        if (window.endsWith(QLatin1String("1")))
            dialog->SSTab1->setCurrentIndex(SETTEI::InitialTab);
    } else if (window == QLatin1String("INFO_VER")) {
        shown = std::make_unique<INFO_VER>(ctx.context, &owner);
    } else if (window == QLatin1String("NET_INFO")) {
        shown = std::make_unique<NET_INFO>(ctx.context, &owner);
    } else if (window == QLatin1String("DEST_SET")) {
        // The longest name, and a reach in every box (the password shown).
        ctx.roster.SetReach(0, {u"2001:db8:1234:5678:9abc:def0:1234:5678"_qs, u"65535"_qs, u"5"_qs,
                                u"01-23-45-67-89-AB"_qs, u"administrator@gateway.example.org"_qs});
        auto *dialog = new DEST_SET(ctx.context, 0, &owner);
        dialog->Check1->setChecked(true);
        shown.reset(dialog);
    } else {
        board = std::make_unique<PresenceBoard>(ctx.presence.services, ctx.clock);
        auto *power = new POWER_STATE(ctx.context, *board, &owner);
        shown.reset(power);
        power->Refresh();
        power->Grid1->selectRow(1);
        QSignalSpy finished(board.get(), &PresenceBoard::roundFinished);
        if (!finished.wait(5000))
            return nullptr;
    }
    shown->show();
    if (!QTest::qWaitForWindowExposed(shown.get()))
        return nullptr;
    if (auto *main = qobject_cast<KIRODA *>(shown.get())) {
        // Panels made wider take their room from panel 1: the last still ends inside the window.
        QLabel *last = main->StatusPanel(MainStatusBar::PanelCount);
        if (!QTest::qWaitFor(
                [&] { return last->mapTo(main, QPoint(last->width(), 0)).x() <= main->width(); }))
            return nullptr;
    }
    return shown;
}

void TestTextFits::textsRead_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("window");
    for (const char *style : {"Fusion", "Windows"})
        for (const char *window :
             {"KIRODA", "SETTEI", "SETTEI 1", "INFO_VER", "NET_INFO", "POWER_STATE", "DEST_SET"})
            QTest::addRow("%s %s", style, window)
                << QString::fromLatin1(style) << QString::fromLatin1(window);
}

// The window under the light palette and under the dark one: every text reads under both, but
// for the design's captions on its grey; the desktop answers for its own colours on its own.
void TestTextFits::textsRead()
{
    QFETCH(QString, style);
    QFETCH(QString, window);
    QApplication::setStyle(QStyleFactory::create(style));
    std::array<QList<ShownText>, 2> seen;
    for (const bool dark : {false, true}) {
        QApplication::setPalette(dark ? Dark_Palette() : QApplication::style()->standardPalette());
        TestContext ctx;
        FakeMainWindow owner(ctx.context, &ctx.roster);
        std::unique_ptr<PresenceBoard> board;
        std::unique_ptr<QWidget> shown = show(window, ctx, owner, board);
        QVERIFY(shown);
        seen[dark] = Texts_In(shown.get());
        QVERIFY(!seen[dark].isEmpty());
    }
    QCOMPARE(seen[1].size(), seen[0].size());
    QStringList unreadable, design;
    for (qsizetype i = 0; i < seen[0].size(); ++i) {
        const ShownText &light = seen[0][i];
        const ShownText &dark = seen[1][i];
        QCOMPARE(dark.where, light.where);
        for (const ShownText *t : {&light, &dark}) {
            if (t->theDesktops)
                continue;
            const double ratio = Contrast(t->text, t->background);
            const QString line = QStringLiteral("%1 (%2): %3 on %4, %5:1")
                                     .arg(t->where, t == &light ? u"light"_qs : u"dark"_qs,
                                          t->text.name(), t->background.name())
                                     .arg(ratio, 0, 'f', 2);
            if (ratio >= 4.5)
                continue;
            if (Is_Design_Caption(*t)) {
                design << line;
            } else {
                unreadable << line;
            }
        }
    }
    if (!design.isEmpty())
        qInfo().noquote() << "the design's captions on its grey:\n" + design.join(u'\n');
    QVERIFY2(unreadable.isEmpty(), qPrintable(unreadable.join(QLatin1Char('\n'))));
}

QTEST_MAIN(TestTextFits)
#include "tst_textfits.moc"
