// A desktop whose notifications a test reads: every text the program told, in order.
#pragma once

#include "platform/DesktopNotifier.h"

#include <QStringList>

class RecordingNotifier final : public DesktopNotifier
{
public:
    void Notify(const QString &text) override { told.append(text); }
    QStringList told;
};
