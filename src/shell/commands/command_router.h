#pragma once

// Offers a command to a chain of targets in order: the first target that holds the id handles
// it. A command that no target holds is disabled, so nothing happens when it is issued.

#include "platform/window/cmdtarget.h"

#include <utility>
#include <vector>

namespace tesu {

// What the menus, bars and accelerators show of a command.
struct CommandState {
    bool held = false;
    bool enabled = false;
    bool radio = false;
};

class CommandRouter {
public:
    // The chain, first target first; null entries are passed over.
    void SetTargets(std::vector<CCmdTarget*> targets) { m_targets = std::move(targets); }

    CommandState QueryState(UINT id) const;
    // Carries the command out when a target holds it and enables it; returns whether it ran.
    bool Execute(UINT id) const;

private:
    CCmdTarget* FindHolder(UINT id, CCmdUI& ui) const;

    std::vector<CCmdTarget*> m_targets;
};

} // namespace tesu
