/*
 * Turns a source's reading into a filled list and an outcome, and an outcome into the text the
 * user sees. The outcome Read_Adapters returns is what Report_Adapter_Outcome takes, which asks
 * Adapter_Outcome_Message for the text and opens no box when that is empty.
 */
#include "netinfo/ReadAdapters.h"

#include "feedback/MessageBoxes.h"
#include "netinfo/AdapterSource.h"
#include "system/ProgramIdentity.h"

AdapterOutcome Read_Adapters(AdapterSource &source, AdapterList &list)
{
    // Emptied before the source is asked, so no return below can leave an earlier reading's
    // records in the list.
    list.clear();
    AdapterReading reading = source.readAdapters();
    switch (reading.result) {
    case AdapterResult::Success:
        // A successful reading without a single adapter is the "no adapters" case: the user is
        // told rather than shown an empty window without a word.
        if (reading.records.isEmpty())
            return AdapterOutcome::NoAdapters;
        list = std::move(reading.records);
        return AdapterOutcome::Success;
    case AdapterResult::NotSupported:
        return AdapterOutcome::NotSupported;
    case AdapterResult::InvalidParameter:
        return AdapterOutcome::InvalidParameter;
    case AdapterResult::NoData:
        return AdapterOutcome::NoAdapters;
    default:
        return AdapterOutcome::OtherFailure;
    }
}

QString Adapter_Outcome_Message(AdapterOutcome outcome)
{
    switch (outcome) {
    case AdapterOutcome::NotSupported:
        return QStringLiteral("ネットワーク情報を収集する機能がサポートされていません。　");
    case AdapterOutcome::InvalidParameter:
        return QStringLiteral("出力バッファへのアクセスが許可されていません。　");
    case AdapterOutcome::NoAdapters:
        return QStringLiteral("ネットワーク情報が存在しません。　");
    // Naming these two instead of writing a default lets the compiler warn about an outcome added
    // without a case.
    case AdapterOutcome::Success:
    case AdapterOutcome::OtherFailure:
        break;
    }
    return {};
}

void Report_Adapter_Outcome(MessageBoxes &boxes, QObject *owner, AdapterOutcome outcome)
{
    const QString text = Adapter_Outcome_Message(outcome);
    if (!text.isEmpty())
        boxes.inform(owner, text, Application_Name(), BoxIcon::Stop);
}
