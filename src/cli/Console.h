// Where the command line writes: results to stdout, every message to stderr (there is no
// window and no message box), as UTF-8, with what came from a name or an argument escaped
// (TerminalText.h). Every write is checked: a result or a message that did not reach its file
// (a full disk, a closed stdout) makes the command end with ExitStatus::WriteError.
#pragma once

#include <QString>
#include <QStringList>

namespace Console {
// Before anything is written or opened: a closed stdout or stderr is given a descriptor that
// refuses every write, so that no file the command opens takes its number and gets its lines.
void Guard_Standard_Streams();

// One line of results of tab-separated fields, each written as Field_Text writes it: a field
// never holds a tab or a line break, so the line splits where it should.
void Out_Fields(const QStringList &fields);
// Text as it is (the help, the version), to stdout.
void Out_Text(const QString &text);
// One message line, "kiroda: " first, its control characters escaped.
void Error(const QString &message);
// A message followed by the line that points to --help: what a usage error prints.
void Usage_Error(const QString &message);

// Writes out what is still buffered and returns the command's exit status: status, or
// WriteError when a write failed, said on stderr where that still can be written.
int Finish(int status);
} // namespace Console
