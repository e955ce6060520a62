// Where the adapter records come from: the system (LinuxAdapterSource) or, in tests, a fixed
// list. Read_Adapters turns a reading into the outcome the window reports.
#pragma once

#include "netinfo/AdapterRecord.h"

// Result codes a source reports; they keep the numbers of the adapter query the window's
// messages were written for.
namespace AdapterResult {
constexpr quint32 Success = 0;
constexpr quint32 NotSupported = 50;
constexpr quint32 InvalidParameter = 87;
constexpr quint32 NoData = 232;
} // namespace AdapterResult

struct AdapterReading
{
    quint32 result = AdapterResult::Success;
    AdapterList records;
};

class AdapterSource
{
public:
    virtual ~AdapterSource() = default;
    // Reads the adapters as they are now; called once per opening of the window.
    virtual AdapterReading readAdapters() = 0;
};
