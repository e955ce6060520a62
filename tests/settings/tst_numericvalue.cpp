// How stored texts count as numbers.
#include "settings/NumericValue.h"

#include <QtTest>

// Checks Numeric_Value, which turns a text into a double, and Round_Int16, which brings a double
// into the 16-bit range. Qt Test calls each test once for every row of the _data method that bears
// its name.
class TestNumericValue : public QObject
{
    Q_OBJECT
private slots:
    void numericValue_data();
    void numericValue();
    void roundsHalvesToEvenAndClamps_data();
    void roundsHalvesToEvenAndClamps();
};

void TestNumericValue::numericValue_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::newRow("digits") << "1" << 1.0;
    QTest::newRow("leading blanks") << "  12" << 12.0;
    // Blanks are skipped even inside the number: the result is 12, not 1.
    QTest::newRow("blanks between digits") << "1 2" << 12.0;
    // Reading stops at the first character that cannot continue the number and keeps what came
    // before.
    QTest::newRow("trailing text") << "12abc" << 12.0;
    QTest::newRow("no number") << "abc" << 0.0;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("negative") << "-15" << -15.0;
    QTest::newRow("fraction") << "1.5" << 1.5;
    QTest::newRow("plus sign") << "+7" << 7.0;
    QTest::newRow("leading zeros") << "007" << 7.0;
}

void TestNumericValue::numericValue()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    QCOMPARE(Numeric_Value(text), value);
}

void TestNumericValue::roundsHalvesToEvenAndClamps_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("rounded");
    // A half goes to the even neighbour, so 2.5 falls to 2 while 3.5 rises to 4.
    QTest::newRow("2.5 -> 2") << 2.5 << 2;
    QTest::newRow("3.5 -> 4") << 3.5 << 4;
    QTest::newRow("-2.5 -> -2") << -2.5 << -2;
    QTest::newRow("2.6 -> 3") << 2.6 << 3;
    // Held at the limit; wrapping round would give 57600 - 65536 = -7936.
    QTest::newRow("above 16 bits") << 57600.0 << 32767;
    QTest::newRow("below 16 bits") << -40000.0 << -32768;
}

void TestNumericValue::roundsHalvesToEvenAndClamps()
{
    QFETCH(double, value);
    QFETCH(int, rounded);
    QCOMPARE(int(Round_Int16(value)), rounded);
}

QTEST_GUILESS_MAIN(TestNumericValue)
#include "tst_numericvalue.moc"
