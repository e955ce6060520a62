// The presence check in the command line's words: the verdicts (up, responding, down,
// other-device, unknown, checking) and their evidence ("TCP 22 connected", "no answer"), the
// same English words in every locale, for scripts; only messages for people are translated.
#pragma once

#include "presence/PresenceTypes.h"

#include <QString>

QString Verdict_Word(Verdict verdict);

// The evidence of a report: "TCP 22 connected", "ARP 00-1A-2B-3C-4D-5E", "no answer".
QString Evidence_Word(const Evidence &evidence);

// A time to wake in seconds with one decimal, "12.3", as the window shows it.
QString Seconds_Text(qint64 ms);
