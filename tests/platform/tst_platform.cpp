// The user-interface platform layer: twips, the design's type faces and the real message box.
#include "design/DesignFonts.h"
#include "design/Twips.h"
#include "platform/QtMessageBoxes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

// Runs table-driven checks: each function ending in _data fills a table, and the test of the same
// name runs once per row, fetching the columns by name and type. The twips and font tests compare
// plain values. The message box test opens a real modal box and answers it from a timer callback
// queued beforehand, so it needs a running event loop. No state passes from one test to another.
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
    // An inch has 1440 twips, so 96 dpi gives 1440 / 96 = 15 twips a pixel and 10905 / 15 = 727
    // exactly.
    QTest::newRow("96 dpi: 15 twips a pixel") << 96.0 << 10905 << 727;
    QTest::newRow("96 dpi: row step 675") << 96.0 << 675 << 45;
    // The one row with a remainder: 10905 / 12 = 908.75, which has to come out rounded as 909, not
    // cut to 908.
    QTest::newRow("120 dpi: 12 twips a pixel") << 120.0 << 10905 << 909;
    QTest::newRow("144 dpi: 10 twips a pixel") << 144.0 << 360 << 36;
}

void TestPlatform::twips()
{
    QFETCH(double, dpi);
    QFETCH(int, twips);
    QFETCH(int, pixels);
    QCOMPARE(Twips::toPixels(twips, dpi), pixels);
    // The way back cannot restore the fraction lost to whole pixels, so half a pixel plus one twip
    // is allowed. At 120 dpi, 909 pixels are 10908 twips, 3 off, within 12 / 2 + 1 = 7.
    QVERIFY(qAbs(Twips::fromPixels(pixels, dpi) - twips) <= Twips::perPixel(dpi) / 2 + 1);
}

void TestPlatform::designFacesAreTheJapaneseFonts_data()
{
    QTest::addColumn<int>("face");
    QTest::addColumn<QString>("family");
    QTest::newRow("fixed gothic") << int(DesignFace::FixedGothic) << "IPAGothic";
    QTest::newRow("proportional gothic") << int(DesignFace::ProportionalGothic) << "IPAPGothic";
    // Shares its family with the proportional face above, so two design faces map to one installed
    // font.
    QTest::newRow("ui gothic") << int(DesignFace::UiGothic) << "IPAPGothic";
    QTest::newRow("serif") << int(DesignFace::Serif) << "IPAMincho";
}

void TestPlatform::designFacesAreTheJapaneseFonts()
{
    QFETCH(int, face);
    QFETCH(QString, family);
    const QFont font = Design_Font(DesignFace(face), 11.25, true);
    // Needs the IPA fonts installed: with a substitute, QFontInfo reports the substitute's family
    // and the row fails.
    QCOMPARE(QFontInfo(font).family(), family); // the font really used, not only asked for
    QCOMPARE(font.pointSizeF(), 11.25);
    QVERIFY(font.bold());
}

void TestPlatform::messageBox_data()
{
    QTest::addColumn<int>("buttons");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("key"); // pressed on the box; 0: the button named below is clicked
    QTest::addColumn<QString>("click");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("shownTitle");
    QTest::addColumn<QStringList>("captions");
    const int ok = int(BoxButtons::Ok), okCancel = int(BoxButtons::OkCancel);
    const int yesNoCancel = int(BoxButtons::YesNoCancel);
    // Listed in the order the box adds its buttons. The first caption is also the expected default
    // button, so reordering a list changes two checks.
    const QStringList okAndCancel{QStringLiteral("OK"), QStringLiteral("キャンセル")};
    const QStringList three{QStringLiteral("はい"), QStringLiteral("いいえ"),
                            QStringLiteral("キャンセル")};
    QTest::newRow("Enter takes the default OK")
        << okCancel << "削除確認" << int(Qt::Key_Return) << "" << int(BoxAnswer::Ok) << "削除確認"
        << okAndCancel;
    QTest::newRow("Esc cancels") << okCancel << "削除確認" << int(Qt::Key_Escape) << ""
                                 << int(BoxAnswer::Cancel) << "削除確認" << okAndCancel;
    QTest::newRow("no title: application title")
        << ok << "" << int(Qt::Key_Return) << "" << int(BoxAnswer::Ok) << "KIRODA"
        << QStringList{QStringLiteral("OK")};
    QTest::newRow("three buttons: Enter takes the default はい")
        << yesNoCancel << "保存確認" << int(Qt::Key_Return) << "" << int(BoxAnswer::Yes)
        << "保存確認" << three;
    // Key 0 sends the callback to the click branch, as いいえ is neither the default nor the Esc
    // button.
    QTest::newRow("three buttons: いいえ")
        << yesNoCancel << "保存確認" << 0 << "いいえ" << int(BoxAnswer::No) << "保存確認" << three;
    QTest::newRow("three buttons: Esc cancels")
        << yesNoCancel << "保存確認" << int(Qt::Key_Escape) << "" << int(BoxAnswer::Cancel)
        << "保存確認" << three;
}

void TestPlatform::messageBox()
{
    QFETCH(int, buttons);
    QFETCH(QString, title);
    QFETCH(int, key);
    QFETCH(QString, click);
    QFETCH(int, answer);
    QFETCH(QString, shownTitle);
    QFETCH(QStringList, captions);
    QString seenTitle, seenText;
    QStringList seenCaptions;
    QString seenDefault;
    QMessageBox::Icon seenIcon = QMessageBox::NoIcon;
    // Queued before show(), which blocks until the box is answered: the timer fires inside the
    // box's own event loop. Queued afterwards it would come too late, and the test would hang.
    // Capturing by reference works because the locals outlive the blocking call.
    QTimer::singleShot(0, this, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        // What the box shows is copied out before it is answered, for comparison once show() has
        // returned.
        seenTitle = box->windowTitle();
        seenText = box->text();
        seenIcon = box->icon();
        // In the order they were added (buttons() lists them by role).
        for (QAbstractButton *b : box->findChildren<QAbstractButton *>())
            seenCaptions << b->text();
        // Without a default button this stays empty and fails the comparison with the first
        // caption.
        seenDefault = box->defaultButton() ? box->defaultButton()->text() : QString();
        if (key != 0) {
            QTest::keyClick(box, Qt::Key(key));
            return;
        }
        for (QAbstractButton *b : box->buttons()) {
            if (b->text() == click)
                b->click();
        }
    });
    QtMessageBoxes boxes;
    const BoxAnswer result =
        boxes.show(nullptr, BoxRequest{QStringLiteral("当該の 「ｺﾝﾋﾟｭｰﾀ名」 を削除しますか？　"),
                                       title, BoxIcon::Question, BoxButtons(buttons)});
    QCOMPARE(int(result), answer);
    QCOMPARE(seenTitle, shownTitle);
    // The text has to arrive unchanged, including the half-width kana and the full-width space at
    // its end.
    QCOMPARE(seenText, QStringLiteral("当該の 「ｺﾝﾋﾟｭｰﾀ名」 を削除しますか？　"));
    QCOMPARE(seenIcon, QMessageBox::Question);
    QCOMPARE(seenCaptions, captions);
    QCOMPARE(seenDefault, captions.first());
}

QTEST_MAIN(TestPlatform)
#include "tst_platform.moc"
