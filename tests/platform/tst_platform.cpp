// The user-interface platform layer: twips, the design's type faces and the real message box.
#include "design/DesignFonts.h"
#include "design/Twips.h"
#include "platform/QtMessageBoxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

class TestPlatform : public QObject
{
    Q_OBJECT
private slots:
    void twips_data();
    void twips();
    void designFacesAreTheJapaneseFonts_data();
    void designFacesAreTheJapaneseFonts();
    void messageBox_data();
    void messageBox();
};

void TestPlatform::twips_data()
{
    QTest::addColumn<double>("dpi");
    QTest::addColumn<int>("twips");
    QTest::addColumn<int>("pixels");
    QTest::newRow("96 dpi: 15 twips a pixel") << 96.0 << 10905 << 727;
    QTest::newRow("96 dpi: row step 675") << 96.0 << 675 << 45;
    QTest::newRow("120 dpi: 12 twips a pixel") << 120.0 << 10905 << 909;
    QTest::newRow("144 dpi: 10 twips a pixel") << 144.0 << 360 << 36;
}

void TestPlatform::twips()
{
    QFETCH(double, dpi);
    QFETCH(int, twips);
    QFETCH(int, pixels);
    QCOMPARE(Twips::toPixels(twips, dpi), pixels);
    QVERIFY(qAbs(Twips::fromPixels(pixels, dpi) - twips) <= Twips::perPixel(dpi) / 2 + 1);
}

void TestPlatform::designFacesAreTheJapaneseFonts_data()
{
    QTest::addColumn<int>("face");
    QTest::addColumn<QString>("family");
    QTest::newRow("fixed gothic") << int(DesignFace::FixedGothic) << "IPAGothic";
    QTest::newRow("proportional gothic") << int(DesignFace::ProportionalGothic) << "IPAPGothic";
    QTest::newRow("ui gothic") << int(DesignFace::UiGothic) << "IPAPGothic";
    QTest::newRow("serif") << int(DesignFace::Serif) << "IPAMincho";
}

void TestPlatform::designFacesAreTheJapaneseFonts()
{
    QFETCH(int, face);
    QFETCH(QString, family);
    const QFont font = Design_Font(DesignFace(face), 11.25, true);
    QCOMPARE(QFontInfo(font).family(), family); // the font really used, not only asked for
    QCOMPARE(font.pointSizeF(), 11.25);
    QVERIFY(font.bold());
}

void TestPlatform::messageBox_data()
{
    QTest::addColumn<int>("buttons");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("shownTitle");
    const int ok = int(BoxButtons::Ok), okCancel = int(BoxButtons::OkCancel);
    QTest::newRow("Enter takes the default OK")
        << okCancel << "削除確認" << int(Qt::Key_Return) << int(BoxAnswer::Ok) << "削除確認";
    QTest::newRow("Esc cancels") << okCancel << "削除確認" << int(Qt::Key_Escape)
                                 << int(BoxAnswer::Cancel) << "削除確認";
    QTest::newRow("no title: application title")
        << ok << "" << int(Qt::Key_Return) << int(BoxAnswer::Ok) << "KIRODA";
}

void TestPlatform::messageBox()
{
    QFETCH(int, buttons);
    QFETCH(QString, title);
    QFETCH(int, key);
    QFETCH(int, answer);
    QFETCH(QString, shownTitle);
    QString seenTitle, seenText;
    int seenButtons = 0;
    QMessageBox::Icon seenIcon = QMessageBox::NoIcon;
    QTimer::singleShot(0, this, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        seenTitle = box->windowTitle();
        seenText = box->text();
        seenIcon = box->icon();
        seenButtons = box->buttons().size();
        QTest::keyClick(box, Qt::Key(key));
    });
    QtMessageBoxes boxes;
    const BoxAnswer result =
        boxes.show(nullptr, BoxRequest{QStringLiteral("当該の 「ｺﾝﾋﾟｭｰﾀ名」 を削除しますか？　"),
                                       title, BoxIcon::Question, BoxButtons(buttons)});
    QCOMPARE(int(result), answer);
    QCOMPARE(seenTitle, shownTitle);
    QCOMPARE(seenText, QStringLiteral("当該の 「ｺﾝﾋﾟｭｰﾀ名」 を削除しますか？　"));
    QCOMPARE(seenIcon, QMessageBox::Question);
    QCOMPARE(seenButtons, buttons == int(BoxButtons::OkCancel) ? 2 : 1);
}

QTEST_MAIN(TestPlatform)
#include "tst_platform.moc"
