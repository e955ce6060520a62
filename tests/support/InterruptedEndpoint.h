// The program's UDP endpoint with something done to the network in the middle of a command, as
// when a cable is pulled: the step runs once, right after the interfaces are listed (goodSends
// 0) or after that many good sends.
//
//   InterruptedEndpoint endpoint(3, [&] { failure = networks.removeLink(1); });
#pragma once

#include "wake/UdpDatagramEndpoint.h"

#include <functional>
#include <utility>

class InterruptedEndpoint final : public DatagramEndpoint
{
public:
    InterruptedEndpoint(int goodSends, std::function<void()> step)
        : m_goodSends(goodSends), m_step(std::move(step))
    {}

    int ListInterfaces(QList<BroadcastInterface> &interfaces) override
    {
        const int result = m_real.ListInterfaces(interfaces);
        if (m_goodSends == 0)
            runStep();
        return result;
    }
    int SetRemoteHost(const QString &host) override { return m_real.SetRemoteHost(host); }
    int SetRemotePort(const QString &port) override { return m_real.SetRemotePort(port); }
    int SendData(const QByteArray &datagram, const BroadcastInterface &via) override
    {
        const int result = m_real.SendData(datagram, via);
        if (result == 0 && --m_goodSends == 0)
            runStep();
        return result;
    }

private:
    void runStep()
    {
        if (m_step)
            std::exchange(m_step, nullptr)();
    }

    UdpDatagramEndpoint m_real;
    int m_goodSends;
    std::function<void()> m_step;
};
