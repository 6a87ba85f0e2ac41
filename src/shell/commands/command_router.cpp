/*
 * Finds a command's holder by asking each target with a CCmdUI, which also collects the state that
 * QueryState returns and Execute checks.
 */
#include "shell/commands/command_router.h"

namespace tesu {

CCmdTarget* CommandRouter::FindHolder(UINT id, CCmdUI& ui) const {
    for (CCmdTarget* target : m_targets) {
        if (target != nullptr && target->OnCmdMsg(id, &ui))
            return target;
    }
    return nullptr;
}

CommandState CommandRouter::QueryState(UINT id) const {
    CCmdUI ui(id);
    if (FindHolder(id, ui) == nullptr)
        return {};
    return {true, ui.m_enabled, ui.m_radio};
}

bool CommandRouter::Execute(UINT id) const {
    CCmdUI ui(id);
    CCmdTarget* holder = FindHolder(id, ui);
    if (holder == nullptr || !ui.m_enabled)
        return false;
    // The null CCmdUI makes this call carry the command out instead of asking its state.
    return holder->OnCmdMsg(id, nullptr) != FALSE;
}

} // namespace tesu
