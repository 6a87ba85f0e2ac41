#pragma once

// Command routing: a command id is offered to a chain of targets, and the first target that
// holds the id handles it. A command that no target holds is disabled.

#include "platform/types/basic_types.h"

#include <span>
#include <type_traits>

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

// One row of a target's command table: the ids it holds, the member that carries a command
// out, and the member that fills in its state where the target decides it; a row without one
// is always enabled.
template <class Target> struct CommandRow {
    using Run = void (Target::*)();
    using RunId = void (Target::*)(UINT id);
    using Update = void (Target::*)(CCmdUI* ui) const;

    // One command.
    constexpr CommandRow(UINT id, Run runMember) : first(id), last(id), run(runMember) {}
    // The ids from to to, each carried out by runMember with its id.
    constexpr CommandRow(UINT from, UINT to, RunId runMember, Update updateMember)
        : first(from), last(to), runId(runMember), update(updateMember) {}

    UINT first;
    UINT last;
    Run run = nullptr;
    RunId runId = nullptr;
    Update update = nullptr;
};

// The body of an OnCmdMsg over target's rows: TRUE when a row holds id. With ui null the row
// carries the command out; with ui it only fills in the command's state.
template <class Target>
BOOL OfferCommand(Target& target, std::span<const CommandRow<std::type_identity_t<Target>>> rows,
                  UINT id, CCmdUI* ui) {
    for (const auto& row : rows) {
        if (id < row.first || id > row.last)
            continue;
        if (ui == nullptr && row.run != nullptr)
            (target.*row.run)();
        else if (ui == nullptr)
            (target.*row.runId)(id);
        else if (row.update != nullptr)
            (target.*row.update)(ui);
        else
            ui->Enable(TRUE);
        return TRUE;
    }
    return FALSE;
}

} // namespace tesu
