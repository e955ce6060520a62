/*
 * Recognises the window options that Qt takes itself and filters them out of an argument list. One
 * matcher tells how many arguments an option covers, and both public functions rest on it, so the
 * test of a single argument and the filtering cannot disagree.
 */
#include "GuiOptions.h"

#include <QByteArray>
#include <QByteArrayView>

#include <array>
#include <vector>

namespace {
struct GuiOption
{
    const char *name;
    // True when a value belongs to it, after "=" or as the next argument; a flag covers one
    // argument.
    bool takesValue;
};

// QGuiApplication's and QApplication's own, and those of the X11 platform.
// clang-format off
constexpr std::array<GuiOption, 31> Gui_Options{{
    {"platform", true},   {"platformpluginpath", true}, {"platformtheme", true},
    {"plugin", true},     {"qmljsdebugger", true},      {"qwindowgeometry", true},
    {"qwindowicon", true}, {"qwindowtitle", true},      {"session", true},
    {"style", true},      {"stylesheet", true},         {"display", true},
    {"geometry", true},   {"name", true},               {"title", true},
    {"visual", true},     {"ncols", true},              {"im", true},
    {"inputstyle", true}, {"fn", true},                 {"font", true},
    {"bg", true},         {"background", true},         {"fg", true},
    {"foreground", true}, {"btn", true},                {"button", true},
    {"reverse", false},   {"widgetcount", false},       {"nograb", false},
    {"dograb", false},
}};
// clang-format on

// 1 or 2 when the argument is such an option (1 for "-style=fusion" or a flag), else 0.
int guiOptionWidth(QByteArrayView argument, bool hasNext)
{
    if (!argument.startsWith('-'))
        return 0;
    // One dash or two are equal here: "--style=fusion" becomes "style=fusion", the "=" is at 5 and
    // the name is "style". A bare "-" or "--" leaves an empty name, which matches no row.
    argument = argument.sliced(argument.startsWith("--") ? 2 : 1);
    const qsizetype equals = argument.indexOf('=');
    const QByteArrayView name = equals < 0 ? argument : argument.first(equals);
    for (const GuiOption &option : Gui_Options) {
        if (name != QByteArrayView(option.name))
            continue;
        // The value is in the same argument or there is none, so the next argument is not
        // consumed.
        if (!option.takesValue || equals >= 0)
            return 1;
        return hasNext ? 2 : 0; // without its value it is no option of Qt's
    }
    return 0;
}
} // namespace

bool Is_Gui_Option(int argc, const char *const *argv, int i, int &step)
{
    // step is 0 when the argument is no such option; a caller that advances by it has to handle
    // that.
    step = guiOptionWidth(QByteArrayView(argv[i]), i + 1 < argc);
    return step > 0;
}

QStringList Without_Gui_Options(const QStringList &arguments)
{
    // Owns the characters that argv points to, so it has to live, unchanged, as long as argv is
    // used.
    std::vector<QByteArray> bytes;
    for (const QString &argument : arguments)
        bytes.push_back(argument.toLocal8Bit());
    std::vector<const char *> argv;
    for (const QByteArray &b : bytes)
        argv.push_back(b.constData());
    const int argc = static_cast<int>(argv.size());

    QStringList kept;
    if (argc > 0)
        kept.append(arguments.first());
    // arguments and argv share their indexes: the test reads the local 8-bit copy, while the
    // original QString is what is kept.
    for (int i = 1; i < argc;) {
        int step = 1;
        if (arguments[i] == QStringLiteral("--")) { // the rest are arguments, whatever they say
            kept.append(arguments.mid(i));
            break;
        }
        if (!Is_Gui_Option(argc, argv.data(), i, step)) {
            kept.append(arguments[i]);
            // Is_Gui_Option() has just set step to 0; without this the loop would stay on the same
            // argument for ever.
            step = 1;
        }
        i += step;
    }
    return kept;
}
