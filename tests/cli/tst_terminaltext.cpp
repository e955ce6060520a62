// The texts the command line writes to a terminal, on their own: the columns a text fills (the
// help's layout goes by it) at each edge of the full-width blocks, and which characters are
// written escaped, and how. The program's own texts reach only a few of these characters; a
// name in the roster may hold any of them.
#include "TerminalText.h"

#include <QtTest>

using namespace Qt::Literals::StringLiterals;

namespace {
QString of(char32_t c)
{
    return QString::fromUcs4(&c, 1);
}
} // namespace

class TestTerminalText : public QObject
{
    Q_OBJECT
private slots:
    void displayWidth_data();
    void displayWidth();
    void escaped_data();
    void escaped();
};

void TestTerminalText::displayWidth_data()
{
    QTest::addColumn<uint>("character");
    QTest::addColumn<int>("columns");

    // Each block of full-width characters by its first and last, and the character before and
    // after it where that is not full-width too.
    const QList<std::pair<char32_t, char32_t>> wide{
        {0x1100, 0x115F},   {0x2E80, 0x303E},  {0x3041, 0x33FF}, {0x3400, 0x4DBF},
        {0x4E00, 0x9FFF},   {0xA000, 0xA4CF},  {0xAC00, 0xD7A3}, {0xF900, 0xFAFF},
        {0xFE30, 0xFE4F},   {0xFF00, 0xFF60},  {0xFFE0, 0xFFE6}, {0x1F300, 0x1F64F},
        {0x1F900, 0x1F9FF}, {0x20000, 0x3FFFD}};
    const QList<char32_t> narrowBeside{0x10FF,  0x1160,  0x2E7F,  0x303F, 0x3040,  0x4DC0,
                                       0x4DFF,  0xA4D0,  0xABFF,  0xD7A4, 0xF8FF,  0xFB00,
                                       0xFE50,  0xFF61,  0xFFDF,  0xFFE7, 0x1F2FF, 0x1F650,
                                       0x1F8FF, 0x1FA00, 0x1FFFF, 0x3FFFE};
    for (const auto &[first, last] : wide) {
        QTest::addRow("U+%04X, first of a full-width block", uint(first)) << uint(first) << 2;
        QTest::addRow("U+%04X, last of a full-width block", uint(last)) << uint(last) << 2;
    }
    for (char32_t c : narrowBeside)
        QTest::addRow("U+%04X, beside a full-width block", uint(c)) << uint(c) << 1;
    QTest::newRow("a letter") << uint('a') << 1;
    QTest::newRow("a combining accent") << uint(0x0301) << 0;
    QTest::newRow("a combining enclosing circle") << uint(0x20DD) << 0;
    QTest::newRow("a zero-width space") << uint(0x200B) << 0;
    QTest::newRow("a soft hyphen") << uint(0x00AD) << 0;
}

void TestTerminalText::displayWidth()
{
    QFETCH(uint, character);
    QFETCH(int, columns);
    const QString one = of(character);
    QCOMPARE(Display_Width(one), columns);
    QCOMPARE(Display_Width(u"ab"_s + one + u"c"_s), columns + 3);
}

void TestTerminalText::escaped_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");   // in a message
    QTest::addColumn<QString>("inField"); // in a field of a result line

    const auto row = [](const char *name, const QString &text, const QString &shown,
                        const QString &inField = QString()) {
        QTest::newRow(name) << text << shown << (inField.isNull() ? shown : inField);
    };
    row("printable ASCII", u"PC-1 (Room 2) ~!"_s, u"PC-1 (Room 2) ~!"_s);
    row("a blank alone", u" "_s, u" "_s);
    row("a backslash: doubled in a field", u"C:\\temp"_s, u"C:\\temp"_s, u"C:\\\\temp"_s);
    row("a backslash beside a letter that is no ASCII", u"\\é"_s, u"\\é"_s, u"\\\\é"_s);
    row("NUL and the unit separator", QString(QChar(0)) + u"\x1f"_s, u"\\x00\\x1f"_s);
    row("the named controls", u"\a\b\t\n\v\f\r"_s, u"\\a\\b\\t\\n\\v\\f\\r"_s);
    row("an escape sequence", u"\x1b[31mred"_s, u"\\x1b[31mred"_s);
    row("DEL", u"a\x7f"_s, u"a\\x7f"_s);
    row("the first and last C1 control", of(0x80) + of(0x9F), u"\\u0080\\u009f"_s);
    row("a no-break space stays", of(0xA0), of(0xA0));
    row("a soft hyphen", of(0xAD), u"\\u00ad"_s);
    row("a zero-width space", of(0x200B), u"\\u200b"_s);
    row("the joiners of emoji stay", of(0x200C) + of(0x200D), of(0x200C) + of(0x200D));
    row("a right-to-left override", u"abc"_s + of(0x202E), u"abc\\u202e"_s);
    row("the line and paragraph separators", of(0x2028) + of(0x2029), u"\\u2028\\u2029"_s);
    row("a tag character beyond the first plane", of(0xE0001), u"\\U000e0001"_s);
    row("Japanese and an emoji stay", u"会議室の PC "_s + of(0x1F600),
        u"会議室の PC "_s + of(0x1F600));
}

void TestTerminalText::escaped()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QFETCH(QString, inField);
    QCOMPARE(Shown_Text(text), shown);
    QCOMPARE(Field_Text(text), inField);
}

QTEST_GUILESS_MAIN(TestTerminalText)
#include "tst_terminaltext.moc"
