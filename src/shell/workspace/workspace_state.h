#pragma once

// The workspace state: the window's placement, where the bars are, and what the bars are made
// of. It is kept in the profile's "Workspace" section between runs.

#include "shell/bars/command_tool_bar.h"

#include <QByteArray>
#include <optional>
#include <vector>

namespace tesu {

class CProfile;

// The profile's section of the workspace state, beside the look.
constexpr const char* kWorkspaceSection = "Workspace";
// The version QMainWindow::saveState is given for the bar state.
constexpr int kBarStateVersion = 1;

struct WorkspaceState {
    QByteArray placement; // QWidget::saveGeometry
    QByteArray bars;      // QMainWindow::saveState
    std::vector<ToolBarLayout> toolBars;
};

void StoreWorkspaceState(CProfile& profile, const WorkspaceState& state);
// What the profile holds; a part that is missing or damaged comes back empty, and a damaged
// one is named on stderr, once each.
WorkspaceState LoadWorkspaceState(const CProfile& profile);

QByteArray EncodeToolBars(const std::vector<ToolBarLayout>& toolBars);
// Null for bytes that are not a complete, plausible encoding.
std::optional<std::vector<ToolBarLayout>> DecodeToolBars(const QByteArray& bytes);

} // namespace tesu
