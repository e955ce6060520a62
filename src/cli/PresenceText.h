// The presence check in the command line's words: the verdicts and their evidence, in English
// (up, responding, down, other-device, unknown) or, under a Japanese locale, as the window
// shows them (起動中, 応答あり, 停止, 別の機器, 不明).
#pragma once

#include "presence/PresenceTypes.h"

#include <QString>

QString Verdict_Word(Verdict verdict);

// The evidence of a report ("TCP 22 接続", "ARP 00-1A-2B-3C-4D-5E", "応答なし") in the command
// line's language.
QString Evidence_Text(const QString &evidence);

// A time to wake in seconds with one decimal, "12.3", as the window shows it.
QString Seconds_Text(qint64 ms);
