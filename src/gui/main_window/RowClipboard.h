// The clipboard as the edit commands use it: plain text only. A clipboard that cannot be read or
// written says so, and the command then does nothing (the program goes on).
#pragma once

#include <QString>

#include <memory>
#include <optional>

class RowClipboard
{
public:
    virtual ~RowClipboard() = default;
    // The plain text on the clipboard, the empty text when it holds none; nothing when the
    // clipboard cannot be read.
    virtual std::optional<QString> readText() = 0;
    // False when the clipboard cannot be written.
    virtual bool writeText(const QString &text) = 0;
};

// The system clipboard of the running application.
std::unique_ptr<RowClipboard> Make_System_Clipboard();
