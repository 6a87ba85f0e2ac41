// The chain of command targets: the first target holding an id handles it, and an id that
// no target holds, or that its holder disables, does nothing. A target's command table holds
// exactly its rows' ids.

#include "shell/commands/command_router.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tesu {
namespace {

// A link of the chain with a fixed set of ids. Targets of one test share a log of "name:id"
// entries, which shows who ran what and in which order; it is held by reference and must outlive
// them.
class RecordingTarget : public CCmdTarget {
public:
    RecordingTarget(std::string name, std::vector<UINT> held, std::vector<std::string>& log,
                    bool enabled = true)
        : m_name(std::move(name)), m_held(std::move(held)), m_log(log), m_enabled(enabled) {}

    BOOL OnCmdMsg(UINT id, CCmdUI* ui) override {
        // FALSE lets the search go on to the next target. TRUE ends it, even if the command is
        // disabled.
        if (std::find(m_held.begin(), m_held.end(), id) == m_held.end())
            return FALSE;
        // With a ui the router asks for the state; null means run the command. Only running writes
        // to the log.
        if (ui != nullptr) {
            ui->Enable(m_enabled);
            ui->SetRadio(id == 7);
        } else {
            m_log.push_back(m_name + ":" + std::to_string(id));
        }
        return TRUE;
    }

private:
    std::string m_name;
    std::vector<UINT> m_held;
    std::vector<std::string>& m_log;
    bool m_enabled;
};

TEST(CommandRouterTest, TheFirstTargetHoldingAnIdHandlesItAlone) {
    std::vector<std::string> log;
    RecordingTarget view("view", {1, 2}, log);
    RecordingTarget document("document", {2, 3}, log);
    RecordingTarget frame("frame", {3, 4, 7}, log);
    RecordingTarget application("application", {1, 4, 5}, log);
    CommandRouter router;
    router.SetTargets({&view, &document, &frame, &application});

    // Ids 1 to 4 each have two holders, so a router that went on after the first would leave extra
    // entries in the log.
    for (UINT id : {1u, 2u, 3u, 4u, 5u, 7u})
        EXPECT_TRUE(router.Execute(id)) << id;
    EXPECT_EQ(log, (std::vector<std::string>{"view:1", "view:2", "document:3", "frame:4",
                                             "application:5", "frame:7"}));
    EXPECT_TRUE(router.QueryState(7).radio);
    EXPECT_FALSE(router.QueryState(4).radio);
}

TEST(CommandRouterTest, AnIdNobodyHoldsOrItsHolderDisablesDoesNothing) {
    std::vector<std::string> log;
    RecordingTarget disabling("view", {1}, log, false);
    RecordingTarget later("application", {1, 2}, log);
    CommandRouter router;
    // The null entry must be passed over: id 2 is still reached in the target behind it.
    router.SetTargets({&disabling, nullptr, &later});

    EXPECT_FALSE(router.Execute(1)) << "the disabling holder is the first, so it decides";
    EXPECT_FALSE(router.Execute(9));
    EXPECT_TRUE(router.Execute(2));
    EXPECT_EQ(log, (std::vector<std::string>{"application:2"}));
    // Neither id 9 nor id 1 is enabled; held tells an id without a target from one whose target
    // disables it.
    const CommandState nobody = router.QueryState(9);
    EXPECT_FALSE(nobody.held);
    EXPECT_FALSE(nobody.enabled);
    const CommandState disabled = router.QueryState(1);
    EXPECT_TRUE(disabled.held);
    EXPECT_FALSE(disabled.enabled);
}

// A target that lists its commands as a table: one command, and a run of ids whose state the
// target decides.
class TableTarget : public CCmdTarget {
public:
    BOOL OnCmdMsg(UINT id, CCmdUI* ui) override {
        // A row is one id with its handler, or a first and last id, both included, with a handler
        // that receives the id and a method that sets its state.
        static constexpr CommandRow<TableTarget> kRows[] = {
            {1, &TableTarget::OnOne},
            {10, 12, &TableTarget::OnPick, &TableTarget::OnUpdatePick},
        };
        return OfferCommand(*this, kRows, id, ui);
    }

    std::vector<UINT> m_ran;
    // 0 lies outside 10 to 12, so no id is marked before the first pick.
    UINT m_picked = 0;
    bool m_pickEnabled = true;

private:
    void OnOne() { m_ran.push_back(1); }
    void OnPick(UINT id) {
        m_ran.push_back(id);
        m_picked = id;
    }
    // One method answers for the whole run, since m_nID is the id asked about: after a pick of 10
    // it marks 10 and not 11 or 12.
    void OnUpdatePick(CCmdUI* ui) const {
        ui->Enable(m_pickEnabled);
        ui->SetRadio(ui->m_nID == m_picked);
    }
};

TEST(CommandRouterTest, ATableHoldsItsRowsRunsThemAndGivesTheirStates) {
    TableTarget target;
    CommandRouter router;
    router.SetTargets({&target});

    // The ids just outside the rows: 0 and 2 around 1, 9 and 13 around 10 to 12.
    for (UINT id : {0u, 2u, 9u, 13u}) {
        EXPECT_FALSE(router.QueryState(id).held) << id;
        EXPECT_FALSE(router.Execute(id)) << id;
    }
    const CommandState one = router.QueryState(1);
    EXPECT_TRUE(one.held && one.enabled && !one.radio);

    // 10 is picked after 12, so the mark must have moved to 10; running 1 leaves it there.
    EXPECT_TRUE(router.Execute(12));
    EXPECT_TRUE(router.Execute(10));
    EXPECT_TRUE(router.Execute(1));
    EXPECT_EQ(target.m_ran, (std::vector<UINT>{12, 10, 1}));
    for (UINT id : {10u, 11u, 12u}) {
        const CommandState pick = router.QueryState(id);
        EXPECT_TRUE(pick.held && pick.enabled) << id;
        EXPECT_EQ(pick.radio, id == 10) << id;
    }

    target.m_pickEnabled = false;
    EXPECT_FALSE(router.QueryState(11).enabled);
    EXPECT_FALSE(router.Execute(11));
    EXPECT_TRUE(router.Execute(1)) << "a row without its own state stays enabled";
    // Only one more 1 was added: the state is asked before running, so the disabled 11 never
    // reached OnPick.
    EXPECT_EQ(target.m_ran, (std::vector<UINT>{12, 10, 1, 1}));
}

} // namespace
} // namespace tesu
