#pragma once

// What a window's widget hands on to the window that owns it: Qt's mouse and key input as the
// window's messages, and the little the widget asks of the window. The widget knows the window
// only through this, so that the window is built over its widget and never the other way.

#include "platform/types/basic_types.h"

namespace tesu {

class AccessiblePlaces;

// Key flags as delivered with a mouse message.
enum : UINT { MK_LBUTTON = 0x0001, MK_RBUTTON = 0x0002 };
// Virtual key codes of the keys a window may be sent as key messages (a letter's is its
// capital's code), and the flag of a key message sent while the key is held (auto-repeat).
enum : UINT {
    VK_BACK = 0x08,
    VK_RETURN = 0x0D,
    VK_ESCAPE = 0x1B,
    VK_SPACE = 0x20,
    VK_LEFT = 0x25,
    VK_UP = 0x26,
    VK_RIGHT = 0x27,
    VK_DOWN = 0x28,
    VK_H = 0x48,
    VK_L = 0x4C,
    VK_T = 0x54,
    VK_W = 0x57,
};
enum : UINT { KF_REPEAT = 0x4000 };

class WindowMessages {
public:
    // Message handlers; the defaults do nothing.
    virtual void OnLButtonDown(UINT flags, CPoint point);
    virtual void OnRButtonDown(UINT flags, CPoint point);
    virtual void OnRButtonUp(UINT flags, CPoint point);
    // point in screen coordinates, (-1, -1) when the keyboard asked for the menu.
    virtual void OnContextMenu(CPoint point);
    // Whether the window takes the key as key messages; any other key is left to Qt, which
    // looks it up among the shortcuts and hands it to the parent. None by default.
    virtual bool TakesKey(UINT) const { return false; }
    // A key the window takes pressed while the window has the focus; flags hold KF_REPEAT for
    // an auto-repeated press.
    virtual void OnKeyDown(UINT key, UINT repeatCount, UINT flags);
    // The preferred client size.
    virtual CRect GetPreferredClientRect() const;

    // The pointer pressed or moved over the window: the keyboard cursor goes.
    virtual void HideKeyboardCursor() = 0;
    // The places a screen reader reads in the window, or null.
    virtual const AccessiblePlaces* GetAccessiblePlaces() const = 0;

protected:
    ~WindowMessages() = default;
};

} // namespace tesu
