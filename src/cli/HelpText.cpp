/*
 * Builds the texts of --help and --version as strings and leaves the writing to the caller. The
 * usage lines, the command list and the options of each command are made from Command_Table and
 * Option_Table, so a row added there shows up here by itself; the targets, the output format and
 * the exit statuses are one fixed translated text that has to be kept in step by hand. Table rows
 * become Row values through optionText, twoColumns aligns them, and Wrapped_Lines breaks the
 * descriptions. All widths are counted in terminal columns, not in characters, and no state is
 * kept between calls.
 */
#include "HelpText.h"

#include "CliText.h"
#include "CommandTable.h"
#include "system/ProgramIdentity.h"
#include "TerminalText.h"

using namespace Qt::Literals::StringLiterals;

namespace {
// The help's lines fit a terminal of 80 columns, as GNU's do, with one column to spare (a
// line that fills the last column makes some terminals add an empty one).
constexpr int HelpColumns = 79;

bool isWideChar(QChar c)
{
    return Display_Width(QStringView(&c, 1)) == 2;
}

// Japanese lines never start with these, nor end with an opening bracket.
bool closes(QChar c)
{
    // A character in this list is added to the piece before it in piecesOf, so a line may break
    // after it but not in front of it.
    return QStringView(
               u"、。，．）」』】〕〉》］｝：；！？ー・ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮ"
               u"ｧｨｩｪｫｯｬｭｮｰ,.;:)]}!?")
        .contains(c);
}
bool opens(QChar c)
{
    // After one of these, piecesOf sets glued, which ties the next character to the bracket.
    return QStringView(u"（「『【〔〈《［｛([{").contains(c);
}

// The pieces a line may be broken between: a run of characters that are not blanks nor
// full-width, or one full-width character, with the brackets and marks that hold to it.
struct Piece
{
    // Never empty: a piece is created with its first character, and piecesOf relies on that when
    // it calls text.back().
    QString text;
    // A run of several blanks counts as one: Wrapped_Lines writes a single blank back, or none at
    // the start of a line.
    bool blankBefore = false;
};

// Goes through the line once and decides for each character whether it opens a new piece or
// extends the last one. Blanks are not kept in a piece's text, only noted in blankBefore of the
// piece that follows.
QList<Piece> piecesOf(const QString &line)
{
    QList<Piece> pieces;
    bool blank = false;
    bool glued = false; // the next character holds to the piece before (after an opening mark)
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (c == u' ') {
            blank = true;
            glued = false;
            continue;
        }
        const bool wide = isWideChar(c);
        // The empty list is tested first because last() needs an element. A blank always
        // separates, even in front of a closing mark; without one, a break is possible only where
        // the character or its neighbour on the left is full-width. So "ab 日本、c" gives "ab", "日",
        // "本、" and "c", and "（日" stays one piece.
        const bool startsNew =
            pieces.isEmpty() || blank ||
            (!glued && !closes(c) && (wide || isWideChar(pieces.last().text.back())));
        if (startsNew)
            pieces.append({QString(c), blank});
        else
            pieces.last().text += c;
        blank = false;
        glued = opens(c);
    }
    return pieces;
}
} // namespace

// Fills each line with as many pieces as fit. With width 10, "wake the computers" gives "wake the"
// (4 + 1 + 3 = 8 columns) and "computers", since 8 + 1 + 9 = 18 is too wide. A single piece wider
// than width is not split: it stands on a line of its own and overruns. The result has at least
// one line, which is empty for an empty text.
QStringList Wrapped_Lines(const QString &text, int width)
{
    QStringList lines;
    for (const QString &given : text.split(u'\n')) {
        QString line;
        int used = 0;
        for (const Piece &piece : piecesOf(given)) {
            const int pieceWidth = Display_Width(piece.text);
            // Blanks at the start of a given line are dropped, so this cannot be used for text
            // indented by hand.
            const int blank = piece.blankBefore && !line.isEmpty() ? 1 : 0;
            if (!line.isEmpty() && used + blank + pieceWidth > width) {
                // The blank before the piece is dropped with the break, so the new line starts
                // with the piece itself.
                lines.append(line);
                line.clear();
                used = 0;
            } else if (blank) {
                line += u' ';
                used += 1;
            }
            line += piece.text;
            used += pieceWidth;
        }
        // Appended even when empty, so that an empty line in the text stays one in the result.
        lines.append(line);
    }
    return lines;
}

namespace {
QString dashed(const QString &name)
{
    return QStringLiteral("--") + name;
}

struct Row
{
    // The first column as optionText lays it out, without the indent of two that twoColumns adds.
    QString option; // "-w, --wake"
    QString description;
};

// valueName is null for an option without a value, and valueOptional then has no effect. A value
// named N is shown as "=N" when it is required and as "[=N]" when it may be left out.
QString optionText(const QString &name, const QString &shortName, const char *valueName,
                   bool valueOptional)
{
    // The four blanks are as wide as "-w, ", so the long names line up whether or not there is a
    // short one.
    QString text = shortName.isEmpty() ? QStringLiteral("    ") : u'-' + shortName + u", "_s;
    text += dashed(name);
    if (valueName) {
        const QString value = CliText::tr(valueName);
        text += valueOptional ? u"[="_s + value + u']' : u'=' + value;
    }
    return text;
}

// Rows in two columns: the options from the third column, the descriptions after the widest
// option (but from column 30 at the latest: a wider option has its description below it).
QString twoColumns(const QList<Row> &rows)
{
    int optionWidth = 0;
    for (const Row &row : rows)
        optionWidth = std::max(optionWidth, Display_Width(row.option));
    // Two blanks before the option and two after it: a widest option of 20 columns puts the
    // descriptions at 24 and leaves them 79 - 24 = 55 columns. One of 40 would give 44, which is
    // cut to 30.
    const int indent = std::min(2 + optionWidth + 2, 30);
    QString text;
    for (const Row &row : rows) {
        QString first = u"  "_s + row.option;
        const QStringList lines = Wrapped_Lines(row.description, HelpColumns - indent);
        const int used = Display_Width(first);
        // At least two blanks must separate the columns. With an indent of 30 an option of 26
        // columns still fits (2 + 26 + 2 = 30); one of 27 goes on a line of its own.
        if (used + 2 > indent) {
            text += first + u'\n';
            first.clear();
        }
        for (const QString &line : lines) {
            // The first round pads after the option; later rounds, or all of them after a wide
            // option, start from an empty text and pad the whole indent. The count cannot be
            // negative, because an option that reaches past indent - 2 was already written out
            // above. An empty description still gives one line, so its option is not lost.
            first += QString(indent - Display_Width(first), u' ') + line;
            text += first + u'\n';
            first.clear();
        }
    }
    return text;
}

// One line for each command in table order, the first with "Usage:" and the others with "or:",
// then the start without a command. "[OPTION]..." appears only where some row of Option_Table
// names the command.
QString usageLines()
{
    QString text;
    bool firstLine = true;
    for (const CommandRow &command : Command_Table()) {
        bool hasOptions = false;
        for (const OptionRow &option : Option_Table())
            hasOptions = hasOptions || option.commands.contains(command.name);
        QString line = QStringLiteral("kiroda ") + dashed(command.name);
        if (hasOptions)
            line += u' ' + CliText::tr("[OPTION]...");
        if (command.argumentsName)
            line += u' ' + CliText::tr(command.argumentsName);
        text += (firstLine ? CliText::tr("Usage: %1") : CliText::tr("  or:  %1")).arg(line) + u'\n';
        firstLine = false;
    }
    text += CliText::tr("  or:  %1").arg(CliText::tr("kiroda [Qt window option]...")) + u'\n';
    return text;
}

QString wrapped(const QString &text)
{
    // join puts line breaks only between the lines, so the last one is added here.
    return Wrapped_Lines(text, HelpColumns).join(u'\n') + u'\n';
}
} // namespace

// Each block goes through twoColumns separately, so the description column may differ from one
// block to the next. An option that belongs to several commands is listed under each of them.
QString Help_Text()
{
    QString text = usageLines();
    text += wrapped(CliText::tr("Wake the computers of the roster with Wake-on-LAN magic "
                                "packets, check which are up, or list them. Without a command "
                                "kiroda opens its window."));

    QList<Row> commands;
    for (const CommandRow &command : Command_Table())
        commands.append({optionText(command.name, command.shortName, nullptr, false),
                         CliText::tr(command.description)});
    text += u'\n' + CliText::tr("Commands:") + u'\n' + twoColumns(commands);

    for (const CommandRow &command : Command_Table()) {
        QList<Row> options;
        for (const OptionRow &option : Option_Table()) {
            if (option.commands.contains(command.name))
                options.append({optionText(option.name, option.shortName, option.valueName,
                                           option.valueOptional),
                                CliText::tr(option.description)});
        }
        // A command without options gets no heading.
        if (!options.isEmpty())
            text += u'\n' + CliText::tr("Options of %1:").arg(dashed(command.name)) + u'\n' +
                    twoColumns(options);
    }
    // These two rows are written here and not taken from the tables.
    text += u'\n' + CliText::tr("Other options:") + u'\n' +
            twoColumns({{optionText(QStringLiteral("help"), QStringLiteral("h"), nullptr, false),
                         CliText::tr("print this help and exit")},
                        {optionText(QStringLiteral("version"), QStringLiteral("v"), nullptr, false),
                         CliText::tr("print the version and exit")}});

    // Laid out by hand in each language: every line within 79 columns.
    text += CliText::tr(
        "\n"
        "TARGET of --wake and --status:\n"
        "  1, 2, 3            a group: its computers\n"
        "  NAME               a group's or a computer's name, without regard to case\n"
        "                     (every computer of that name)\n"
        "  #17                slot 17 of 30 (group 2, row 7)\n"
        "  00:1a:2b:3c:4d:5e  a MAC address (also 00-1A-2B-3C-4D-5E, 001a2b3c4d5e,\n"
        "                     001a.2b3c.4d5e)\n"
        "After -- every argument is a TARGET, also one that starts with '-'.\n"
        "\n"
        "Each computer's packet goes as its reach in the settings file says (section\n"
        "Destination); with nothing set, to 255.255.255.255, port 9001, out of every\n"
        "local network, as the window sends it. --to, --port, --repeat, --password and\n"
        "--via set that for this command and every TARGET; an empty value (--to=) is\n"
        "the default. Results are tab-separated lines on stdout, in the same words in\n"
        "every language:\n"
        "  sent<TAB>name<TAB>MAC<TAB>networks   (would-send with --dry-run)\n"
        "  woke<TAB>name<TAB>MAC<TAB>seconds    (with --wait: at its first answer)\n"
        "  verdict<TAB>slot<TAB>name<TAB>MAC<TAB>address<TAB>evidence   (--status)\n"
        "with the verdict up, responding (only its network card answers), down,\n"
        "other-device (another computer has its address), unknown, or checking (the\n"
        "kernel still checking the address when the round ended). In a field a tab,\n"
        "a line break or another control character is written \\t, \\n, \\x1b, and a\n"
        "backslash \\\\; such a field, given as a TARGET, names the same computer.\n"
        "Messages go to stderr, in the user's language.\n"
        "\n"
        "Exit status:\n"
        "  0  every target was sent its packet (or: printed)\n"
        "  1  a send failed (the targets after it were still tried)\n"
        "  2  a bad option or argument, an unknown or ambiguous target, or an invalid\n"
        "     MAC address in a target's slot\n"
        "  3  the settings file cannot be read\n"
        "  4  with --wait: a computer did not answer in time\n"
        "  5  a result or a message could not be written (a full disk, a closed stdout)\n"
        "When several meet, 5 comes first, then 2 and 3, then 1, then 4.\n"
        "\n"
        "The roster is read from $XDG_CONFIG_HOME/KIRODA/KIRODA.ini\n"
        "(~/.config/KIRODA/KIRODA.ini), which these commands never write.\n");
    // The address is put in after the translation, so the translated sentences hold only its place
    // marker.
    text += u'\n' +
            CliText::tr("Report bugs to: <%1>").arg(QStringLiteral(KIRODA_AUTHOR_MAIL_ADDRESS)) +
            u'\n' +
            CliText::tr("Kiroda home page: <%1>").arg(QStringLiteral(KIRODA_AUTHOR_WEB_PAGE)) +
            u'\n';
    return text;
}

QString Version_Text_Of_Command_Line()
{
    return QStringLiteral("kiroda %1\n").arg(QStringLiteral(KIRODA_VERSION_TEXT)) +
           QStringLiteral("Copyright (C) 2026 Kiroda developers\n") +
           CliText::tr("No licence is granted: all rights are reserved by the copyright "
                       "holders.\n"
                       "There is NO WARRANTY, to the extent permitted by law.\n");
}
