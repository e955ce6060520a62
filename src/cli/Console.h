// Where the command line writes: results to stdout, every message to stderr (there is no
// window and no message box). Text goes out as UTF-8.
#pragma once

#include <QString>
#include <QStringList>

namespace Console {
// One line of results.
void Out(const QString &line);
// One line of results of tab-separated fields: a tab or a line break inside a field (a name
// may hold one) becomes a blank, so that the line splits where it should.
void Out_Fields(QStringList fields);
// Text as it is (the help), to stdout.
void OutText(const QString &text);
// One message line, "kiroda: " first.
void Error(const QString &message);
// A message followed by the line that points to --help: what a usage error prints.
void Usage_Error(const QString &message);
} // namespace Console
