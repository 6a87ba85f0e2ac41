/*
 * Default handlers that ignore their message, and an empty preferred size, for windows that do not
 * override them.
 */
#include "platform/window/window_messages.h"

namespace tesu {

void WindowMessages::OnLButtonDown(UINT, CPoint) {}
void WindowMessages::OnRButtonDown(UINT, CPoint) {}
void WindowMessages::OnRButtonUp(UINT, CPoint) {}
void WindowMessages::OnContextMenu(CPoint) {}
void WindowMessages::OnKeyDown(UINT, UINT, UINT) {}
CRect WindowMessages::GetPreferredClientRect() const {
    return {};
}

} // namespace tesu
