#include "platform/loop/ui_thread.h"

#include <QMetaObject>
#include <QObject>
#include <QTimer>

namespace tesu {

CUiTimer::CUiTimer() : m_timer(std::make_unique<QTimer>()) {
    m_timer->setSingleShot(true);
    m_timer->setTimerType(Qt::PreciseTimer);
    QObject::connect(m_timer.get(), &QTimer::timeout, [this] {
        // The function may start the timer again, which replaces m_run.
        const std::function<void()> run = std::move(m_run);
        m_run = nullptr;
        if (run)
            run();
    });
}

CUiTimer::~CUiTimer() = default;

void CUiTimer::Start(int delayMs, std::function<void()> run) {
    m_run = std::move(run);
    m_timer->start(delayMs < 0 ? 0 : delayMs);
}

void CUiTimer::Stop() {
    m_timer->stop();
    m_run = nullptr;
}

bool CUiTimer::Active() const {
    return m_timer->isActive();
}

CUiMailbox::CUiMailbox() : m_receiver(std::make_unique<QObject>()) {}

CUiMailbox::~CUiMailbox() = default;

// A queued call to an object is dropped when the object is deleted before it runs.
void CUiMailbox::Post(std::function<void()> run) {
    QMetaObject::invokeMethod(m_receiver.get(), std::move(run), Qt::QueuedConnection);
}

} // namespace tesu
