// An adapter source for tests: hands out the records and result it was given and counts how
// often it was read.
#pragma once

#include "netinfo/AdapterSource.h"

class FixedAdapterSource final : public AdapterSource
{
public:
    explicit FixedAdapterSource(AdapterList records = {}, quint32 result = AdapterResult::Success)
        : m_records(std::move(records)), m_result(result)
    {}
    AdapterReading readAdapters() override
    {
        ++m_reads;
        return {m_result, m_records};
    }
    // What the next readings return (an adapter added while the window is open, say).
    void set(AdapterList records, quint32 result = AdapterResult::Success)
    {
        m_records = std::move(records);
        m_result = result;
    }
    int reads() const { return m_reads; }

private:
    AdapterList m_records;
    quint32 m_result;
    int m_reads = 0;
};
