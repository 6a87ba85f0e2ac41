#pragma once

// A window that records the messages it receives and paints a mark it can recognise.

#include "platform/window/window.h"

#include <QTest>
#include <string>
#include <vector>

namespace tesu::test {

class RecordingWindow : public CWnd {
public:
    // What OnPaint draws: a blue square at (10, 10).
    static constexpr COLORREF kMark = RGB(0, 0, 255);

    void OnPaint(CDC* paintDC) override {
        ++paints;
        const QImage* target = paintDC->Target();
        paintedSize = target->size();
        colourBeforePaint = target->pixel(1, 1) | 0xFF000000u;
        paintDC->FillSolidRect(10, 10, 5, 5, kMark);
    }
    void OnLButtonDown(UINT flags, CPoint p) override { Record("LButtonDown", flags, p); }
    void OnRButtonDown(UINT flags, CPoint p) override { Record("RButtonDown", flags, p); }
    void OnRButtonUp(UINT flags, CPoint p) override { Record("RButtonUp", flags, p); }
    void OnContextMenu(CPoint p) override { Record("ContextMenu", 0, p); }
    BOOL OnCommand(UINT id) override {
        commands.push_back(id);
        return TRUE;
    }

    // Shows the window at a size and waits until its first paint has been served.
    bool ShowAt(int width, int height) {
        Create(nullptr);
        GetSafeWidget()->resize(width, height);
        GetSafeWidget()->show();
        return QTest::qWaitForWindowExposed(GetSafeWidget()) && WaitForPaints(1);
    }
    bool WaitForPaints(int count) {
        return QTest::qWaitFor([&] { return paints >= count; }, 2000);
    }

    int paints = 0;
    QSize paintedSize;
    QRgb colourBeforePaint = 0;
    std::vector<std::string> messages;
    std::vector<UINT> commands;

private:
    void Record(const char* what, UINT flags, CPoint p) {
        messages.push_back(std::string(what) + " " + std::to_string(flags) + " " +
                           std::to_string(p.x) + "," + std::to_string(p.y));
    }
};

} // namespace tesu::test
