// The pictures read at start: the program's own PNG files, every one of them decoded at build time
// into the pixel table, draw as Qt's readers draw the files, and the style's pictures of the bars'
// overflow buttons, read only when first needed, draw as the style's own.
#include "ApplicationIdentity.h"
#include "design/CompiledPictures.h"
#include "design/DeferredIconStyle.h"
#include "design/Pictures.h"

#include <QApplication>
#include <QDirIterator>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QStyleOption>
#include <QTest>
#include <QToolBar>

#include <map>

class TestPictures : public QObject
{
    Q_OBJECT
private slots:
    void readAsQtReadsIt_data();
    void readAsQtReadsIt();
    void tableHoldsEveryPictureAndNoOther();
    void iconDrawsAsQIcon_data();
    void iconDrawsAsQIcon();
    void windowIconHasItsFourSizes();
    void overflowPictureDrawsAsTheStyles_data();
    void overflowPictureDrawsAsTheStyles();
    void barsAreMadeWithoutTheOverflowPictures();
};

namespace {
const QList<QSize> Sizes = {{5, 5},   {8, 8},   {10, 10}, {14, 14}, {16, 16},
                            {20, 20}, {28, 28}, {32, 32}, {64, 64}, {128, 128}};
const QList<QIcon::Mode> Modes = {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected};

// Every picture of the program's resources (Qt keeps its own under :/qt-project.org).
QStringList programPictures()
{
    QStringList files;
    QDirIterator it(QStringLiteral(":/"), {QStringLiteral("*.png")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        if (!file.startsWith(QLatin1String(":/qt-project.org/")))
            files << file;
    }
    files.sort();
    return files;
}

QImage painted(const QIcon &icon, const QSize &size, qreal ratio, QIcon::Mode mode)
{
    QImage canvas(size * ratio, QImage::Format_ARGB32_Premultiplied);
    canvas.setDevicePixelRatio(ratio);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    icon.paint(&painter, QRect(QPoint(), size), Qt::AlignCenter, mode);
    return canvas;
}

// Two icons that give the same sizes and pixels, asked as the widgets ask them.
void compareIcons(const QIcon &actual, const QIcon &expected)
{
    QVERIFY(!actual.isNull());
    QCOMPARE(actual.availableSizes(), expected.availableSizes());
    for (const QSize &size : Sizes) {
        const QByteArray at = QByteArray::number(size.width());
        QVERIFY2(actual.actualSize(size) == expected.actualSize(size), at);
        for (QIcon::Mode mode : Modes) {
            for (qreal ratio : {1.0, 2.0}) {
                QVERIFY2(actual.pixmap(size, ratio, mode).toImage() ==
                             expected.pixmap(size, ratio, mode).toImage(),
                         at + " at " + QByteArray::number(ratio));
                QVERIFY2(painted(actual, size, ratio, mode) == painted(expected, size, ratio, mode),
                         at + " painted at " + QByteArray::number(ratio));
            }
        }
    }
}

// The style under the one tested, counting the overflow pictures it is asked for.
class CountingStyle final : public QProxyStyle
{
public:
    QIcon standardIcon(StandardPixmap which, const QStyleOption *option,
                       const QWidget *widget) const override
    {
        ++asked[which];
        return QProxyStyle::standardIcon(which, option, widget);
    }
    mutable std::map<StandardPixmap, int> asked;
};
} // namespace

void TestPictures::readAsQtReadsIt_data()
{
    QTest::addColumn<QString>("file");
    const QStringList files = programPictures();
    QVERIFY(files.size() > 16);
    for (const QString &file : files)
        QTest::newRow(qPrintable(file)) << file;
}

void TestPictures::readAsQtReadsIt()
{
    QFETCH(QString, file);
    const QImage read = Read_Picture(file);
    QVERIFY(!read.isNull());
    QCOMPARE(read, QImage(file));
    QCOMPARE(read.format(), QImage(file).format());
    QCOMPARE(read.devicePixelRatio(), QImage(file).devicePixelRatio());
}

// A picture left out of the table would be decoded at start again, unseen by the test above.
void TestPictures::tableHoldsEveryPictureAndNoOther()
{
    QStringList compiled;
    for (const CompiledPicture &picture : Compiled_Pictures()) {
        compiled << QString::fromUtf16(picture.file);
        // Read from the table itself, not decoded again.
        QCOMPARE(static_cast<const void *>(Read_Picture(compiled.last()).constBits()),
                 static_cast<const void *>(picture.pixels));
    }
    compiled.sort();
    QCOMPARE(compiled, programPictures());
}

void TestPictures::iconDrawsAsQIcon_data()
{
    readAsQtReadsIt_data();
}

void TestPictures::iconDrawsAsQIcon()
{
    QFETCH(QString, file);
    compareIcons(Picture_Icon({file}), QIcon(file));
}

void TestPictures::windowIconHasItsFourSizes()
{
    setApplicationIdentity();
    QIcon expected;
    for (const char *file : {":/icons/kiroda-16.png", ":/icons/kiroda.png", ":/icons/kiroda-64.png",
                             ":/icons/kiroda-128.png"})
        expected.addFile(QLatin1String(file));
    QCOMPARE(QGuiApplication::windowIcon().availableSizes(),
             QList<QSize>({{16, 16}, {32, 32}, {64, 64}, {128, 128}}));
    compareIcons(QGuiApplication::windowIcon(), expected);
}

void TestPictures::overflowPictureDrawsAsTheStyles_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<int>("direction"); // of the style option given; -1: none given
    const int none = -1;
    QTest::newRow("horizontal") << int(QStyle::SP_ToolBarHorizontalExtensionButton) << none;
    QTest::newRow("horizontal, right to left")
        << int(QStyle::SP_ToolBarHorizontalExtensionButton) << int(Qt::RightToLeft);
    QTest::newRow("vertical") << int(QStyle::SP_ToolBarVerticalExtensionButton) << none;
    QTest::newRow("another picture, passed through") << int(QStyle::SP_ArrowBack) << none;
}

void TestPictures::overflowPictureDrawsAsTheStyles()
{
    QFETCH(int, which);
    QFETCH(int, direction);
    DeferredIconStyle style;
    QStyleOption option;
    if (direction >= 0)
        option.direction = Qt::LayoutDirection(direction);
    const QStyleOption *given = direction >= 0 ? &option : nullptr;
    const auto picture = QStyle::StandardPixmap(which);
    const QIcon deferred = style.standardIcon(picture, given);
    const QIcon own = style.baseStyle()->standardIcon(picture, given);
    compareIcons(deferred, own);
    compareIcons(QIcon(deferred), own); // a copy answers alike
}

void TestPictures::barsAreMadeWithoutTheOverflowPictures()
{
    auto *counting = new CountingStyle;
    QApplication::setStyle(new DeferredIconStyle(counting));
    QMainWindow window;
    window.menuBar()->addMenu(QStringLiteral("ﾌｧｲﾙ(&F)"));
    QToolBar *bar = window.addToolBar(QStringLiteral("bar"));
    bar->addAction(QStringLiteral("a"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const auto asked = [&](QStyle::StandardPixmap which) {
        const auto found = counting->asked.find(which);
        return found == counting->asked.end() ? 0 : found->second;
    };
    QCOMPARE(asked(QStyle::SP_ToolBarHorizontalExtensionButton), 0);
    QCOMPARE(asked(QStyle::SP_ToolBarVerticalExtensionButton), 0);

    // Too narrow for its menus, the bar shows its overflow button, and the picture is read.
    for (int m = 0; m < 20; ++m)
        window.menuBar()->addMenu(QStringLiteral("ｵﾌﾟｼｮﾝ %1").arg(m));
    window.resize(120, 80);
    QTRY_VERIFY(asked(QStyle::SP_ToolBarHorizontalExtensionButton) > 0);
}

QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"
