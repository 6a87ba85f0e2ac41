#pragma once

// Modal boxes and popup menus run their own event loop; a test acts on one from inside it.

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>

namespace tesu::test {

// The windows a test waits for.
inline QWidget* ActiveModal() {
    return QApplication::activeModalWidget();
}
inline QWidget* ActivePopup() {
    return QApplication::activePopupWidget();
}

// Runs open, which shows a window, and acts on the window find returns as soon as there is
// one, from inside the window's own loop where it has one. At the deadline any modal or popup
// window still open is closed, so that open returns; the test fails if no window came.
inline void WhenOpen(const std::function<void()>& open, const std::function<QWidget*()>& find,
                     const std::function<void(QWidget*)>& act,
                     std::chrono::milliseconds deadline = std::chrono::seconds(10)) {
    bool seen = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* window = find();
        if (window == nullptr || seen)
            return;
        seen = true;
        poll.stop();
        act(window);
    });
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] {
        for (QWidget* stuck : {ActivePopup(), ActiveModal()})
            if (stuck != nullptr)
                stuck->close();
    });
    poll.start();
    guard.start(deadline);
    open();
    // Some menus pop up without a loop of their own.
    const bool opened = QTest::qWaitFor([&seen, &guard] { return seen || !guard.isActive(); },
                                        static_cast<int>(deadline.count())) &&
                        seen;
    poll.stop();
    guard.stop();
    EXPECT_TRUE(opened) << "no window opened within " << deadline.count() << " ms";
}

} // namespace tesu::test
