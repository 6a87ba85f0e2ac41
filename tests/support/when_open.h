#pragma once

// Modal boxes and popup menus run their own event loop; a test acts on one from inside it.

#include <QApplication>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>

namespace tesu::test {

// Acts on the window `find` returns as soon as there is one. If none comes within the
// deadline the test fails, and any modal or popup window that is open is closed, so that the
// call waiting for it returns.
inline void WhenOpen(std::function<QWidget*()> find, std::function<void(QWidget*)> act,
                     std::chrono::milliseconds deadline = std::chrono::seconds(5)) {
    auto* poll = new QTimer;
    poll->setInterval(10);
    QElapsedTimer clock;
    clock.start();
    QObject::connect(poll, &QTimer::timeout, [poll, clock, deadline, find, act] {
        QWidget* open = find();
        if (open == nullptr && !clock.hasExpired(deadline.count()))
            return;
        poll->stop();
        poll->deleteLater();
        if (open != nullptr) {
            act(open);
            return;
        }
        ADD_FAILURE() << "no window opened within " << deadline.count() << " ms";
        for (QWidget* stuck :
             {QApplication::activePopupWidget(), QApplication::activeModalWidget()})
            if (stuck != nullptr)
                stuck->close();
    });
    poll->start();
}

} // namespace tesu::test
