// Texts of the user's (computer and group names, stored dates and times) and of the system
// (adapter names and addresses) that look like markup are shown as the characters they are, in
// every place that shows them: labels as plain text, tooltips as the tip really renders them, and
// captions with no access key of their own. The blanks that frame tooltips stay as visible as in
// any plain tip.
#include "main_window/MainWindowFixture.h"
#include "netinfo_window/NET_INFO.h"
#include "platform/QtMessageBoxes.h"
#include "settings_dialog/SETTEI.h"
#include "support/FixedAdapterSource.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTextDocument>
#include <QToolBar>
#include <QToolTip>

namespace {
// The pointer moving over a widget with no button held.
void hover(QWidget *widget)
{
    const QPoint pos = widget->rect().center();
    QMouseEvent move(QEvent::MouseMove, pos, widget->mapToGlobal(pos), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

// The tip label Qt shows tooltips in.
QLabel *tipLabel()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->inherits("QTipLabel"))
            return static_cast<QLabel *>(w);
    }
    return nullptr;
}

// Asks the widget for its tip, as a pause of the pointer over it does.
void openTip(QWidget *widget)
{
    QToolTip::hideText();
    const QPoint pos = widget->rect().center();
    QHelpEvent help(QEvent::ToolTip, pos, widget->mapToGlobal(pos));
    QApplication::sendEvent(widget, &help);
}

// The characters the open tip shows: its label takes a text that looks like markup for rich text.
QString shownByTip()
{
    const QString text = QToolTip::text();
    QTextDocument document;
    if (Qt::mightBeRichText(text))
        document.setHtml(text);
    else
        document.setPlainText(text);
    return document.toPlainText();
}

QImage tipPicture()
{
    QLabel *tip = tipLabel();
    return tip ? tip->grab().toImage() : QImage();
}

// A caption as the menu or frame shows it: "&&" is one '&', a single '&' marks the access key.
QString shownByCaption(const QString &caption)
{
    QString shown;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&') && i + 1 < caption.size())
            ++i;
        shown += caption[i];
    }
    return shown;
}

AdapterRecord adapterNamed(const QString &text)
{
    AdapterRecord r;
    r.Description = text;
    r.Address = {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E};
    r.AddressLength = 6;
    r.IpAddressList = {text, QStringLiteral("255.255.255.0")};
    return r;
}
} // namespace

class TestTextsAsTyped : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void shownAsTyped_data();
    void shownAsTyped();
    void messageBoxShowsItsTextAsTyped();
};

void TestTextsAsTyped::cleanup()
{
    QToolTip::hideText();
    QCOMPARE(Open_Windows(), QStringList());
}

void TestTextsAsTyped::shownAsTyped_data()
{
    QTest::addColumn<QString>("place");
    QTest::addColumn<QString>("typed"); // what every source of a user's text holds in this row
    QTest::addColumn<QString>("shown");

    const QString bold = QStringLiteral("<b>PC</b>");
    const QString group = QStringLiteral(" R&D <b>1</b> "); // stored names carry their blanks
    QTest::newRow("name box tooltip") << "Text1 tooltip" << bold << " " + bold + " ";
    QTest::newRow("name box tooltip, a line break") << "Text1 tooltip"
                                                    << "a<br>b"
                                                    << " a<br>b ";
    QTest::newRow("name box tooltip, blanks") << "Text1 tooltip"
                                              << "  経理 1 "
                                              << "   経理 1  ";
    QTest::newRow("status bar panel 1") << "StatusBar1 panel 1"
                                        << "a<br>b"
                                        << "a<br>b";
    QTest::newRow("status bar panel 1, an entity") << "StatusBar1 panel 1"
                                                   << "R&amp;D &lt;1&gt;"
                                                   << "R&amp;D &lt;1&gt;";
    QTest::newRow("frame caption") << "Frame1 caption" << group << group;
    QTest::newRow("frame tooltip") << "Frame1 tooltip" << group << group;
    QTest::newRow("frame tooltip, default name") << "Frame1 tooltip"
                                                 << " Workgroup 1 "
                                                 << " Workgroup 1 ";
    QTest::newRow("power-on button tooltip")
        << "Toolbar1 button 6 tooltip" << group << group + QStringLiteral(" 電源 ON ");
    QTest::newRow("timer button tooltip")
        << "Toolbar1 button 7 tooltip" << group << group + QStringLiteral(" ﾀｲﾏｰ電源 ON ");
    QTest::newRow("group menu caption") << "mnuFileGroup1 caption" << group << group + "(1)";
    QTest::newRow("adapter list") << "Combo1 item" << bold << bold;
    QTest::newRow("adapter list tooltip") << "Combo1 tooltip" << bold << " " + bold + " ";
    QTest::newRow("adapter address") << "lblIPAddr" << bold << " " + bold;
    QTest::newRow("adapter address tooltip") << "lblIPAddr tooltip" << bold << "  " + bold + " ";
    QTest::newRow("settings dialog date") << "Label2(0)"
                                          << "<b>2007</b>/03/13"
                                          << "<b>2007</b>/03/13";
    QTest::newRow("settings dialog date tooltip") << "Label2(0) tooltip"
                                                  << "<b>2007</b>/03/13"
                                                  << " <b>2007</b>/03/13 ";
    QTest::newRow("settings dialog hour") << "Label1(0)"
                                          << "5<b>x</b>"
                                          << "5<b>x</b>";
}

void TestTextsAsTyped::shownAsTyped()
{
    QFETCH(QString, place);
    QFETCH(QString, typed);
    QFETCH(QString, shown);

    MainWindowFixture f;
    f.save(Section::Computer_Name, Key::Of(&LoadedSettings::OptCompName, 4), typed);
    f.save(Section::Computer_Name, Key::Of(&LoadedSettings::OptGroupName, 0), typed);
    f.save(Section::Config, Key::Of(&LoadedSettings::OptHiduke, 0), typed);
    f.save(Section::Config, Key::Of(&LoadedSettings::OptTime, 0), typed);
    FixedAdapterSource adapters({adapterNamed(typed)});
    f.test.context.adapters = &adapters;
    KIRODA &w = f.start();
    QVERIFY(f.showActive());

    QWidget *widget = nullptr; // the widget whose tooltip shows the text
    QLabel *label = nullptr;   // the label that shows it
    QString caption;           // the caption that shows it
    if (place == QLatin1String("Text1 tooltip")) {
        hover(w.Text1[4]);
        widget = w.Text1[4];
    } else if (place == QLatin1String("StatusBar1 panel 1")) {
        hover(w.Text1[4]);
        label = w.StatusPanel(1);
    } else if (place == QLatin1String("Frame1 caption")) {
        caption = w.Frame1[0]->title();
        QVERIFY(QKeySequence::mnemonic(caption).isEmpty()); // no access key of its own
    } else if (place == QLatin1String("Frame1 tooltip")) {
        widget = w.Frame1[0];
    } else if (place.startsWith(QLatin1String("Toolbar1 button"))) {
        widget = w.Toolbar1->widgetForAction(w.Toolbar1Button(place.section(' ', 2, 2).toInt()));
    } else if (place == QLatin1String("mnuFileGroup1 caption")) {
        caption = w.actions().mnuFileGroup[0]->title();
        QCOMPARE(QKeySequence::mnemonic(caption), QKeySequence(Qt::ALT | Qt::Key_1));
    } else if (place.startsWith(QLatin1String("Combo1")) ||
               place.startsWith(QLatin1String("lbl"))) {
        w.mnuOptMAC_Address_Click();
        NET_INFO *info = w.windows().networkInfo();
        QVERIFY(info);
        if (place == QLatin1String("Combo1 item")) {
            QCOMPARE(info->Combo1->itemText(0), shown); // a combo box shows its items plainly
            caption = shown;
        } else if (place == QLatin1String("Combo1 tooltip")) {
            widget = info->Combo1;
        } else if (place == QLatin1String("lblIPAddr")) {
            label = info->lblIPAddr;
        } else {
            hover(info->lblIPAddr);
            widget = info->lblIPAddr;
        }
    } else {
        w.mnuOptSettei_Click();
        SETTEI *settings = w.windows().settingsDialog();
        QVERIFY(settings);
        if (place == QLatin1String("Label2(0)")) {
            label = settings->Label2[0];
        } else if (place == QLatin1String("Label2(0) tooltip")) {
            hover(settings->Label2[0]);
            widget = settings->Label2[0];
        } else {
            label = settings->Label1[0];
        }
    }

    if (label) {
        QCOMPARE(label->text(), shown);
        QCOMPARE(label->textFormat(), Qt::PlainText);
    } else if (widget) {
        // The tooltip keeps the characters (a screen reader reads them too); the tip shows them.
        QCOMPARE(widget->toolTip(), shown);
        openTip(widget);
        QVERIFY(tipLabel());
        QCOMPARE(shownByTip(), shown);
        if (!Qt::mightBeRichText(shown)) {
            // Nothing that looks like markup: the tip looks as any plain tip of that text does,
            // blanks and all.
            const QImage asShown = tipPicture();
            QWidget plain;
            plain.setToolTip(shown);
            plain.show();
            openTip(&plain);
            QCOMPARE(QToolTip::text(), shown);
            QCOMPARE(tipPicture(), asShown);
        }
    } else {
        QCOMPARE(shownByCaption(caption), shown);
    }
    QToolTip::hideText();
    w.close(); // the settings dialog and the network window go with it
}

// A message may carry a group name or a file's path: the box shows it as the characters it is.
void TestTextsAsTyped::messageBoxShowsItsTextAsTyped()
{
    const QString text = QStringLiteral("「<b>総務</b>」 a<br>b　");
    QtMessageBoxes boxes;
    Qt::TextFormat format = Qt::AutoText;
    QString shownText;
    QTimer::singleShot(0, this, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        format = box->textFormat();
        shownText = box->text();
        box->accept();
    });
    boxes.inform(nullptr, text, QStringLiteral("電源ON 確認"), BoxIcon::Exclamation);
    QCOMPARE(format, Qt::PlainText);
    QCOMPARE(shownText, text);
}

QTEST_MAIN(TestTextsAsTyped)
#include "tst_textsastyped.moc"
