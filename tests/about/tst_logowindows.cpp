// The splash window and the about box as drawn: grey ground, white frame and separator, the
// yellow product name over its black shadow, the icon and the green links. With
// KIRODA_SCREENSHOT_DIR set, the pictures are also written there (docs/screenshots).
#include "about/INFO_VER.h"
#include "design/Twips.h"
#include "splash/INITDISP.h"
#include "support/OpenWindows.h"
#include "support/TestContext.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

class TestLogoWindows : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void splashAsDrawn();
    void aboutBoxAsDrawn();
};

namespace {
const QColor Grey(128, 128, 128);
const QColor Yellow(255, 255, 0);
const QColor Black(0, 0, 0);

void saveWhenAsked(const QImage &image, const QString &name)
{
    const QString dir = QString::fromLocal8Bit(qgetenv("KIRODA_SCREENSHOT_DIR"));
    if (!dir.isEmpty())
        QVERIFY(image.save(QDir(dir).filePath(name)));
}

QColor at(const QImage &image, int xTwips, int yTwips)
{
    return image.pixelColor(Twips::point(xTwips, yTwips));
}

// How many pixels of the colour lie inside the rectangle (pixels).
int count(const QImage &image, const QRect &area, const QColor &colour)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += image.pixelColor(x, y) == colour;
    return n;
}

// The icon is drawn in its square: most of it is not the grey ground.
void checkIcon(const QImage &image, const QRect &square)
{
    const int grey = count(image, square, Grey);
    QVERIFY2(grey < square.width() * square.height() / 3, qPrintable(QString::number(grey)));
}
} // namespace

void TestLogoWindows::cleanup()
{
    QCOMPARE(Open_Windows(), QStringList());
}

void TestLogoWindows::splashAsDrawn()
{
    INITDISP splash(nullptr, 300);
    QImage image;
    QTimer::singleShot(0, &splash, [&] { image = splash.grab().toImage(); });
    splash.exec();
    saveWhenAsked(image, QStringLiteral("splash.png"));
    QCOMPARE(image.size(), Twips::size(7965, 3675));

    QCOMPARE(at(image, 4000, 2700), Grey);              // bare ground
    QCOMPARE(at(image, 90, 1500), QColor(Qt::white));   // frame, left side
    QCOMPARE(at(image, 4000, 90), QColor(Qt::white));   // frame, top
    QCOMPARE(at(image, 4000, 3570), QColor(Qt::white)); // frame, bottom
    QCOMPARE(at(image, 4000, 3060), QColor(Qt::white)); // separator
    QCOMPARE(at(image, 150, 3060), Grey);               // the separator starts inside the frame
    checkIcon(image, Twips::rect(870, 690, 480, 480));

    // "Kiroda" near (2010,300): yellow with black shadow to the lower right.
    const QRect name = Twips::rect(2010, 300, 4500, 1500);
    QVERIFY(count(image, name, Yellow) > 500);
    QVERIFY(count(image, name, Black) > 300);
    QVERIFY(count(image, Twips::rect(1335, 1860, 5000, 500), Yellow) > 100); // platform line
}

void TestLogoWindows::aboutBoxAsDrawn()
{
    TestContext tc;
    INFO_VER box(tc.context);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    const QImage image = box.grab().toImage();
    box.close();
    saveWhenAsked(image, QStringLiteral("about.png"));

    QCOMPARE(image.size(), Twips::size(6375, 4125));
    QCOMPARE(at(image, 5400, 2850), Grey);
    QCOMPARE(at(image, 90, 1000), QColor(Qt::white)); // frame, left side
    checkIcon(image, Twips::rect(930, 420, 480, 480));
    const QRect name = Twips::rect(1980, 300, 3500, 900);
    QVERIFY(count(image, name, Yellow) > 300);
    QVERIFY(count(image, name, Black) > 200);
    // The links are pale green text with a pale green underline.
    for (int i = INFO_VER::FirstLink; i <= INFO_VER::LastLink; ++i) {
        const QRect label = box.Label1(i)->geometry();
        QVERIFY2(count(image, label, INFO_VER::PaleGreen) > label.width() / 2,
                 qPrintable(QString::number(i)));
    }
    // The platform line, with its shadow, ends before the OK button.
    QVERIFY(!box.findChild<QWidget *>(QStringLiteral("platformLine"))
                 ->geometry()
                 .intersects(box.Command1->geometry()));
}

QTEST_MAIN(TestLogoWindows)
#include "tst_logowindows.moc"
