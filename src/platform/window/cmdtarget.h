#pragma once

// Command routing: a command id is offered to a chain of targets, and the first target that
// holds the id handles it. A command that no target holds is disabled.

#include "platform/types/basic_types.h"

namespace tesu {

// The state a target gives a command's menu item or button.
class CCmdUI {
public:
    explicit CCmdUI(UINT id) : m_nID(id) {}
    void Enable(BOOL on = TRUE) { m_enabled = on != FALSE; }
    void SetRadio(BOOL on = TRUE) { m_radio = on != FALSE; }

    UINT m_nID;
    bool m_enabled = true;
    bool m_radio = false;
};

class CCmdTarget {
public:
    virtual ~CCmdTarget() = default;
    // Returns TRUE when this target holds command id. With ui null it carries the command
    // out; with ui it only fills in the command's state.
    virtual BOOL OnCmdMsg(UINT id, CCmdUI* ui) {
        (void)id;
        (void)ui;
        return FALSE;
    }
};

} // namespace tesu
