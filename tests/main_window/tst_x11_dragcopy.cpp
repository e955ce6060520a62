// A real drag of a row on an X server: the press on a name box starts the drag at once, a
// release without moving drops the row onto itself, and moving the pointer to another row's name
// box and releasing there copies the row. Runs under Xvfb; the pointer is moved by the X server.
#include "MainWindowFixture.h"

#include <QCheckBox>
#include <QCursor>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTimer>

class TestX11DragCopy : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void pressAndReleaseDropsOntoItself();
    void dragOntoAnotherRow_data();
    void dragOntoAnotherRow();
};

namespace {
QPoint globalOf(const Place &place)
{
    return place.widget->mapToGlobal(place.at);
}

// The picture the pointer shows during a drag, null outside one.
QImage pointerPicture()
{
    const QCursor *cursor = QGuiApplication::overrideCursor();
    return cursor ? cursor->pixmap().toImage().convertToFormat(QImage::Format_ARGB32) : QImage();
}

// Moves the X pointer and lets the drag see the motion: waits (on a busy machine, for up to
// three seconds) until the pointer is there and, in a drag, shows the expected picture.
void movePointerTo(const Place &place, const QImage &expected = QImage())
{
    QCursor::setPos(globalOf(place));
    QElapsedTimer waited;
    waited.start();
    do {
        QTest::qWait(50);
    } while (waited.elapsed() < 3000 && (QCursor::pos() != globalOf(place) ||
                                         (!expected.isNull() && pointerPicture() != expected)));
    QTest::qWait(50);
}

// Runs a drag from the press on the source box: the steps run inside the drag's own event loop,
// then the button is released over the place. Escape ends a drag that would not end.
// Gives the picture of the pointer just before the release.
QImage dragFrom(QLineEdit *source, const Place &releaseOver, const QImage &expected)
{
    QImage pointer;
    movePointerTo(Middle_Of(source));
    QTimer::singleShot(200, source, [source, releaseOver, &pointer, &expected] {
        movePointerTo(releaseOver, expected);
        pointer = pointerPicture();
        QTest::mouseRelease(releaseOver.widget, Qt::LeftButton, Qt::NoModifier, releaseOver.at);
    });
    QTimer::singleShot(5000, source, [source] { QTest::keyClick(source, Qt::Key_Escape); });
    QTest::mousePress(source, Qt::LeftButton, Qt::NoModifier, source->rect().center());
    QTest::qWait(100); // the release the drag held back
    return pointer;
}

// The picture of an icon file beside the program, as the pointer shows it.
QImage iconFile(const QString &name)
{
    return QPixmap(QStringLiteral(KIRODA_RUNTIME_DIR "/") + name)
        .toImage()
        .convertToFormat(QImage::Format_ARGB32);
}
} // namespace

void TestX11DragCopy::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("not running on an X server");
    // Started elsewhere, the window still reads the icons from the program's folder.
    QVERIFY(QDir::setCurrent(QDir::rootPath()));
}

void TestX11DragCopy::cleanup()
{
    QCOMPARE(Open_Windows(), QStringList());
}

void TestX11DragCopy::pressAndReleaseDropsOntoItself()
{
    MainWindowFixture f;
    f.saveSlot(3, true, QStringLiteral("PC-A"));
    KIRODA &w = f.start();
    QVERIFY(f.showActive());
    f.test.settings.OptInfo_Copy = QStringLiteral("2");
    w.Text1[7]->setFocus(Qt::TabFocusReason);
    QSignalSpy drops(w.Text1[3], &NameBox::rowDropped);

    const QImage pointer =
        dragFrom(w.Text1[3], Middle_Of(w.Text1[3]), iconFile(QStringLiteral("DRAG.ICO")));
    QCOMPARE(drops.size(), 1);
    QVERIFY(!pointer.isNull());
    QCOMPARE(pointer.convertToFormat(QImage::Format_ARGB32), iconFile(QStringLiteral("DRAG.ICO")));
    QCOMPARE(drops.first().first().toInt(), 3);
    QCOMPARE(w.Text1[3]->text(), QStringLiteral("PC-A"));
    QVERIFY(w.Check1[3]->isChecked());
    QCOMPARE(w.Text7[3]->text(), QStringLiteral("03"));
    QCOMPARE(QApplication::focusWidget(), w.Text1[3]);
    QCOMPARE(w.T_Index(), qint16(3));
    QCOMPARE(w.dragIcons().currentName(), QStringLiteral("DRAG.ICO"));
    w.close();
}

void TestX11DragCopy::dragOntoAnotherRow_data()
{
    QTest::addColumn<QString>("over");  // a control's name (MainWindowFixture::place)
    QTest::addColumn<QPoint>("shift");  // from the middle of the control
    QTest::addColumn<QString>("name8"); // the name of row 8 afterwards
    QTest::addColumn<QString>("icon");
    const QPoint middle(0, 0);
    QTest::newRow("onto the name box of row 8") << "Text1_8" << middle << "PC-A"
                                                << "DRAG.ICO";
    QTest::newRow("onto the window background") << "Background" << middle << "PC-B"
                                                << "DRAG2.ICO";
    QTest::newRow("onto an octet box of row 8") << "Text3_8" << middle << "PC-B"
                                                << "DRAG.ICO";
    // Nothing handles a drag over a "-" its frame paints: the icon stays; the frame right
    // beside it (the gap before the next octet box) turns it.
    QTest::newRow("onto a - between octets of row 8") << "Label1_42" << middle << "PC-B"
                                                      << "DRAG.ICO";
    QTest::newRow("onto the frame beside a - of row 8") << "Label1_42" << QPoint(4, 0) << "PC-B"
                                                        << "DRAG2.ICO";
}

void TestX11DragCopy::dragOntoAnotherRow()
{
    QFETCH(QString, over);
    QFETCH(QPoint, shift);
    QFETCH(QString, name8);
    QFETCH(QString, icon);
    MainWindowFixture f;
    f.saveSlot(3, true, QStringLiteral("PC-A"));
    f.saveSlot(8, false, QStringLiteral("PC-B"));
    KIRODA &w = f.start();
    QVERIFY(f.showActive());
    Place target = f.place(over);
    QVERIFY(target.widget);
    target.at += shift;

    const QImage pointer = dragFrom(w.Text1[3], target, iconFile(icon));
    // The pointer shows the picture of the icon file.
    QVERIFY(!pointer.isNull());
    QCOMPARE(pointer.convertToFormat(QImage::Format_ARGB32), iconFile(icon));
    QCOMPARE(w.Text1[8]->text(), name8);
    QCOMPARE(w.Check1[8]->isChecked(), name8 == QLatin1String("PC-A"));
    QCOMPARE(w.Text1[3]->text(), QStringLiteral("PC-A"));
    QCOMPARE(w.dragIcons().currentName(), icon);
    QCOMPARE(w.T_Index(), qint16(name8 == QLatin1String("PC-A") ? 8 : 3));
    w.close();
}

QTEST_MAIN(TestX11DragCopy)
#include "tst_x11_dragcopy.moc"
