#pragma once

// Modal boxes and popup menus run their own event loop; a test acts on one from inside it.

#include <QObject>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace tesu::test {

inline void WhenOpen(std::function<QWidget*()> find, std::function<void(QWidget*)> act) {
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, find, act] {
        QWidget* open = find();
        if (open == nullptr)
            return;
        poll->stop();
        poll->deleteLater();
        act(open);
    });
    poll->start();
}

} // namespace tesu::test
