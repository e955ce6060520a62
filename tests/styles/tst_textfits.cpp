// Every caption, button and status bar panel shows its whole text at the design's sizes under the
// common styles (Fusion and Windows, each with a light and a dark palette), as on a desktop whose
// Qt is set to another style: each control's text, measured with its own font, fits in the room
// the style leaves it.
#include "about/INFO_VER.h"
#include "main_window/KIRODA.h"
#include "main_window/MainStatusBar.h"
#include "netinfo_window/NET_INFO.h"
#include "settings_dialog/SETTEI.h"
#include "support/FakeMainWindow.h"
#include "support/FixedAdapterSource.h"
#include "support/OpenWindows.h"
#include "support/TestContext.h"
#include "system/DateTexts.h"
#include "system/SystemProbes.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleFactory>
#include <QStyleOption>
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
    // Visits every widget below the window at any depth. Each kind of control has its own way of
    // finding the room for its text; widgets of other kinds are passed over.
    QStringList clipped;
    // A text exactly as wide as its room fits. The text in the message comes from the
    // "checkedText" property, so each branch has to set that before it calls this.
    const auto check = [&clipped](const QWidget *w, int needs, int has) {
        if (needs > has)
            clipped << QStringLiteral("%1 \"%2\": needs %3, has %4")
                           .arg(w->objectName(), w->property("checkedText").toString())
                           .arg(needs)
                           .arg(has);
    };
    for (QWidget *w : window->findChildren<QWidget *>()) {
        // Asks whether the widget would show with the window, so controls on a hidden part are
        // left out whether or not the window itself is up.
        if (!w->isVisibleTo(window))
            continue;
        QStyle *style = w->style();
        const QFontMetrics metrics = w->fontMetrics();
        if (auto *label = qobject_cast<QLabel *>(w)) {
            // Wrapped labels break their lines to suit the width, and the tags in rich text would
            // be counted as if they were drawn, so a plain line width says nothing about either.
            if (label->text().isEmpty() || label->wordWrap() ||
                label->textFormat() == Qt::RichText || Qt::mightBeRichText(label->text()))
                continue;
            // A label treats '&' as a mnemonic only when it has a buddy; without one the character
            // is drawn and has to be counted.
            const QString text = label->buddy() ? Shown(label->text()) : label->text();
            label->setProperty("checkedText", text);
            // The contents already exclude the frame. The margin is taken off on both sides, the
            // indent on one: contents of 100 with margin 2 and indent 5 leave 91. An indent of
            // zero or less takes nothing off, and neither does one on a centred label.
            int room = label->contentsRect().width() - 2 * label->margin();
            if (label->indent() > 0 && !(label->alignment() & Qt::AlignHCenter))
                room -= label->indent();
            check(label, Widest_Line(metrics, text), room);
        } else if (auto *button = qobject_cast<QPushButton *>(w)) {
            if (button->text().isEmpty())
                continue;
            // The style works out the contents from the size and state in the option, so it is
            // filled from the button before the style is asked.
            QStyleOptionButton option;
            option.initFrom(button);
            const QRect contents =
                style->subElementRect(QStyle::SE_PushButtonContents, &option, button);
            int needs = Widest_Line(metrics, Shown(button->text()));
            // The icon shares the contents with the text. A text 40 wide beside a 16 wide icon
            // needs 40 + 16 + 4 = 60.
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
            // The two kinds differ only in the part asked for: in both, the contents are what the
            // style leaves beside the box or the dot.
            const bool box = qobject_cast<QCheckBox *>(w) != nullptr;
            const QRect contents = style->subElementRect(box ? QStyle::SE_CheckBoxContents
                                                             : QStyle::SE_RadioButtonContents,
                                                         &option, button);
            button->setProperty("checkedText", Shown(button->text()));
            check(button, Widest_Line(metrics, Shown(button->text())), contents.width());
        } else if (auto *group = qobject_cast<QGroupBox *>(w)) {
            if (group->title().isEmpty())
                continue;
            // initFrom fills only what all widgets have in common. The title, its alignment and
            // the parts to lay out must be set by hand, or the style could not place the label.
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
            // Only the title's left edge is taken from the style, and the text is measured from
            // there. A title starting at 8 and 60 wide needs 68 of the group's width.
            check(group,
                  title.x() - group->rect().x() + Widest_Line(metrics, Shown(group->title())),
                  group->width());
        }
    }
    return clipped;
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

private:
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
    // Two styles, two palettes, two font sizes and four windows make 32 rows. All four values are
    // in the row's name, which keeps the names distinct.
    for (const char *style : {"Fusion", "Windows"})
        for (const bool dark : {false, true})
            for (const int points : {0, 11})
                for (const char *window : {"KIRODA", "SETTEI", "INFO_VER", "NET_INFO"})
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
    // Font, style and palette are all set before a window is built, so the windows start out with
    // them as on a desktop set up that way. With 0 the font is left as it is.
    if (desktopPoints > 0) {
        QFont font = QApplication::font();
        font.setPointSize(desktopPoints);
        QApplication::setFont(font);
    }
    QApplication::setStyle(QStyleFactory::create(style));
    QApplication::setPalette(dark ? Dark_Palette() : QApplication::style()->standardPalette());

    TestContext ctx;
    ctx.readSettings();
    // The widest texts the status bar shows: the date of a late month and day, the time with the
    // locale's longer designator.
    const QLocale locale = QLocale::system();
    Today_String = Short_Date_Text(QDate(2026, 12, 28));
    // In a 12-hour locale 23:58 may give "11:58 PM" and 9:58 "9:58 AM", so the first is used; 9:58
    // wins only if its text has more characters. The length is counted in characters, not pixels.
    Now_Time_String =
        Time_Text(QTime(23, 58), locale).size() >= Time_Text(QTime(9, 58), locale).size()
            ? Time_Text(QTime(23, 58), locale)
            : Time_Text(QTime(9, 58), locale);
    FixedAdapterSource adapters;
    ctx.context.adapters = &adapters;
    FakeMainWindow owner(ctx.context, &ctx.roster);
    // Declared after the context, the adapters and the owner, so the window is destroyed before
    // the things it was built with.
    std::unique_ptr<QWidget> shown;
    if (window == QLatin1String("KIRODA")) {
        auto *main = new KIRODA(ctx.context);
        shown.reset(main);
        main->show();
        // These two panels are filled only after the window is shown, so the bar has to find room
        // for the texts in a window that is already up.
        main->StatusPanel(2)->setText(QStringLiteral("CAPS"));
        main->StatusPanel(3)->setText(QStringLiteral("INS"));
    } else if (window == QLatin1String("SETTEI")) {
        shown = std::make_unique<SETTEI>(ctx.context, &owner, &owner);
    } else if (window == QLatin1String("INFO_VER")) {
        shown = std::make_unique<INFO_VER>(ctx.context, &owner);
    } else {
        shown = std::make_unique<NET_INFO>(ctx.context, &owner);
    }
    shown->show();
    // The sizes are read only once the window is really on screen.
    QVERIFY(QTest::qWaitForWindowExposed(shown.get()));
    if (auto *main = qobject_cast<KIRODA *>(shown.get())) {
        // Panels made wider take their room from panel 1: the last still ends inside the window.
        QLabel *last = main->StatusPanel(MainStatusBar::PanelCount);
        // Tried repeatedly, because the panels may get their new places only when later events are
        // handled. The last panel's right edge is converted to the main window's coordinates
        // before it is compared with the width.
        QTRY_VERIFY(last->mapTo(main, QPoint(last->width(), 0)).x() <= main->width());
    }
    const QStringList clipped = Clipped_In(shown.get());
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QLatin1Char('\n'))));
}

QTEST_MAIN(TestTextFits)
#include "tst_textfits.moc"
