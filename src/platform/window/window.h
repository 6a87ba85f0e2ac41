#pragma once

// Windows drawn pixel for pixel. Contexts from GetDC draw on what the screen shows of the
// window (WindowPixels decides where that is) and reach the screen when released, all that
// one user action drew as one frame. A paint request of the
// platform (first show, a change of size, restore from minimised, an area that another window
// covered uncovered on X11 without a compositor, InvalidateRect) erases the invalid area in
// white and calls OnPaint with a paint context.

#include "platform/draw/dc.h"
#include "platform/window/cmdtarget.h"
#include "platform/window/window_messages.h"

#include <QImage>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <string_view>
#include <vector>

namespace tesu {

class AccessiblePlaces;
class CDocument;
class SurfaceWidget;
class WindowPixels;

enum : UINT { IDOK = 1 };

class CWnd : public CCmdTarget, public WindowMessages {
public:
    CWnd();
    virtual ~CWnd();
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    // Creates the window as a child of parent (or top-level when parent is null).
    BOOL Create(QWidget* parent);
    QWidget* GetSafeWidget() const;

    CDC* GetDC();
    int ReleaseDC(CDC* dc);
    // rect null: the whole client area. Invalid areas add up until the paint, which draws only
    // within them. The erase always uses the window colour, white.
    void InvalidateRect(const CRect* rect, BOOL erase = TRUE);
    // Serves a pending paint request now instead of from the event loop.
    void UpdateWindow();
    void ClientToScreen(CPoint* point) const;
    CRect GetClientRect() const;
    // Modal box with one OK button, no icon, captioned with the application's name; a screen
    // reader is told `spoken` with the text, when given.
    int MessageBox(std::string_view utf8Text, const char* caption = nullptr,
                   std::string_view spoken = {});

    // A copy of what the window shows; tests read it.
    QImage Surface() const;

    // The keyboard cursor: a black band and a white one along the inside of rect
    // (keyboard_cursor.h), shown over the window's picture and never part of it, so that
    // hiding it leaves the pixels as they were. The first mouse press on the window or move of
    // the pointer over it hides it.
    void ShowKeyboardCursor(const CRect& rect);
    void HideKeyboardCursor() override;
    bool KeyboardCursorShown() const;

    // The places a screen reader reads in the window, told by the owner, which outlives the
    // window; null for none.
    void SetAccessiblePlaces(const AccessiblePlaces* places) { m_accessiblePlaces = places; }
    const AccessiblePlaces* GetAccessiblePlaces() const override { return m_accessiblePlaces; }
    // Whether a screen reader or another assistive technology listens; the calls below do
    // nothing when none does, so that their texts need not be made then.
    static bool AccessibilityActive();
    // Tells it of the places whose name or checked state changed.
    void AccessiblePlacesChanged();
    // Moves its focus to the places' focus place, or has the status line said.
    void AccessibleFocusToPlace();
    void AccessibleFocusToStatus();

    // Draws the window on a paint context; the default draws nothing.
    virtual void OnPaint(CDC* paintDC);
    // A command sent to this window (WM_COMMAND); returns TRUE when it was handled.
    virtual BOOL OnCommand(UINT id) { return OnCmdMsg(id, nullptr); }

private:
    friend class CClientDC;

    std::unique_ptr<WindowPixels> m_pixels;
    QPointer<SurfaceWidget> m_widget;
    const AccessiblePlaces* m_accessiblePlaces = nullptr;
    std::vector<std::unique_ptr<CDC>> m_openDCs;
};

// A context on a window's client area for the life of this object; what it drew reaches the
// screen when it goes, as with ReleaseDC.
class CClientDC : public CDC {
public:
    explicit CClientDC(CWnd* window);
    ~CClientDC() override;

private:
    CWnd* m_window;
};

// Ends the message loop with that exit code; no close request reaches any window.
void PostQuitMessage(int exitCode);

} // namespace tesu
