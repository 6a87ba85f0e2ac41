#pragma once

// A plain window of another X client, black, placed by the test itself (override-redirect, so
// that no window manager moves it), for covering the program's windows.

#include <QRect>
#include <QString>

namespace tesu::test {

class OtherClientWindow {
public:
    OtherClientWindow(const QString& display, const QRect& screenArea);
    ~OtherClientWindow();
    OtherClientWindow(const OtherClientWindow&) = delete;
    OtherClientWindow& operator=(const OtherClientWindow&) = delete;

    bool Made() const { return m_window != 0; }
    // Shows and hides it, returning once the server has done so.
    void Map();
    void Unmap();

private:
    void* m_display = nullptr;
    unsigned long m_window = 0;
};

} // namespace tesu::test
