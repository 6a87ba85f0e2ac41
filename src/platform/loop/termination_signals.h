#pragma once

// SIGTERM, SIGHUP and SIGINT, which a desktop's log-out and a terminal's close send, reach the
// event loop as a call of the handler given, so that the program can end as it does when its
// window is closed. One instance at a time; the signals' earlier handling comes back when it
// goes. Where no pipe can be made for them, the signals keep their default action.

#include <QObject>
#include <functional>
#include <memory>

class QSocketNotifier;

namespace tesu {

class TerminationSignals : public QObject {
public:
    explicit TerminationSignals(std::function<void()> onSignal);
    ~TerminationSignals() override;
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

private:
    void Deliver();

    std::function<void()> m_onSignal;
    std::unique_ptr<QSocketNotifier> m_notifier;
};

} // namespace tesu
