/*
 * Puts the presence check's results into the command line's words. Evidence arrives as finished
 * Japanese text, so it is recognised by its exact wording and then passed through the translation;
 * a change of wording at its source has to be repeated here.
 */
#include "PresenceText.h"

#include "CliText.h"

#include <QRegularExpression>

QString Verdict_Word(Verdict verdict)
{
    switch (verdict) {
    case Verdict::Running:
        return CliText::tr("up");
    case Verdict::Answering:
        return CliText::tr("responding");
    case Verdict::Down:
        return CliText::tr("down");
    case Verdict::OtherDevice:
        return CliText::tr("other-device");
    // These two leave the switch and share the word after it. With no default label, a compiler
    // can warn when a new verdict is not handled.
    case Verdict::Unknown:
    case Verdict::NotChecked:
        break;
    }
    return CliText::tr("unknown");
}

// The probes and the verdict rules word their evidence for the window; each of their words
// has its English here.
QString Evidence_Text(const QString &evidence)
{
    // "TCP 22 接続" gives the port "22" and the outcome, and so "TCP 22 connected". The port stays
    // text throughout.
    static const QRegularExpression service(QStringLiteral("^TCP (\\d+) (接続|拒否)$"));
    if (const QRegularExpressionMatch tcp = service.match(evidence); tcp.hasMatch()) {
        return tcp.captured(2) == QStringLiteral("接続")
                   ? CliText::tr("TCP %1 connected").arg(tcp.captured(1))
                   : CliText::tr("TCP %1 refused").arg(tcp.captured(1));
    }
    if (evidence == QStringLiteral("ICMP エコー"))
        return CliText::tr("ICMP echo");
    if (evidence == QStringLiteral("応答なし"))
        return CliText::tr("no answer");
    if (evidence == QStringLiteral("アドレス不明"))
        return CliText::tr("no address known");
    if (evidence == QStringLiteral("別のサブネット"))
        return CliText::tr("on another subnet");
    return evidence; // "ARP 00-1A-2B-3C-4D-5E" reads the same in every language
}

QString Seconds_Text(qint64 ms)
{
    // 12345 ms gives "12.3". QString::number() ignores the locale, so the decimal sign is a point.
    return QString::number(double(ms) / 1000.0, 'f', 1);
}
