// The command line shows no message box: the text the sender would show is kept for the caller,
// which writes its own line to stderr.
#pragma once

#include "feedback/MessageBoxes.h"

class KeptBoxes final : public MessageBoxes
{
public:
    BoxAnswer show(QObject *, const BoxRequest &request) override
    {
        m_last = request.text;
        return BoxAnswer::Ok;
    }
    QString last() const { return m_last; }

private:
    QString m_last;
};
