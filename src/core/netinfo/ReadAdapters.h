// Reading the adapters for the network information window, and the messages of its failures.
#pragma once

#include "netinfo/AdapterRecord.h"

#include <QString>

class AdapterSource;
class MessageBoxes;
class QObject;

enum class AdapterOutcome
{
    Success,
    NotSupported,     // result 50
    InvalidParameter, // result 87
    NoAdapters,       // result 232
    OtherFailure,     // any other result
};

// Empties list and fills it from the source; on every outcome but success the list stays empty.
AdapterOutcome Read_Adapters(AdapterSource &source, AdapterList &list);
// The message the outcome is reported with; empty for success and other failures, which show
// nothing.
QString Adapter_Outcome_Message(AdapterOutcome outcome);
// Shows the outcome's message, if it has one, in an error box titled KIRODA.
void Report_Adapter_Outcome(MessageBoxes &boxes, QObject *owner, AdapterOutcome outcome);
