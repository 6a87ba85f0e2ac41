/*
 * Converts the three parts of the workspace state to binary profile entries and back. Storing
 * writes the placement and bar bytes as they are given and encodes the tool bars into a versioned
 * stream. Loading treats each entry on its own: the first two pass a soundness check before they
 * are handed on, while the tool bars are checked by decoding them. A damaged entry is thus
 * reported and left empty without costing the others.
 */
#include "shell/workspace/workspace_state.h"

#include "platform/profile/profile.h"
#include "resources/resource.h"
#include "resources/string_table.h"
#include "shell/workspace/workspace_state_check.h"

#include <QDataStream>
#include <QIODevice>
#include <cstdio>

namespace tesu {

namespace {

constexpr const char* kSection = kWorkspaceSection;
constexpr const char* kPlacementEntry = "WindowPlacement";
constexpr const char* kBarsEntry = "BarState";
constexpr const char* kToolBarsEntry = "ToolBars";

constexpr quint32 kMagic = 0x54455355; // "TESU"
// Bytes with any other number are refused whole and reported as damaged, so raising it discards
// tool bars stored before. A change to the field order or widths needs a new number, or old bytes
// would be misread.
constexpr quint16 kFormat = 1;
constexpr quint32 kMaxBars = 64;
constexpr quint32 kMaxButtons = 512;

void ReportDamage(const CProfile& profile, const char* entry) {
    const std::string problem =
        FormatString(IDS_DAMAGED_LAYOUT, {profile.FileName().toStdString(), entry, kSection});
    std::fprintf(stderr, "tesu: %s\n", problem.c_str());
}

// The stored bytes when they pass check, else empty.
template <typename Check>
QByteArray CheckedBinary(const CProfile& profile, const char* entry, Check check) {
    // A missing entry gives empty bytes, which pass without a report; only bytes that fail the
    // check count as damage.
    QByteArray bytes = profile.GetBinary(kSection, entry);
    if (bytes.isEmpty() || check(bytes))
        return bytes;
    ReportDamage(profile, entry);
    return {};
}

} // namespace

QByteArray EncodeToolBars(const std::vector<ToolBarLayout>& toolBars) {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // Fixes how the title is serialized whatever Qt runs; DecodeToolBars must set the same
    // version.
    out.setVersion(QDataStream::Qt_6_4);
    out << kMagic << kFormat << static_cast<quint32>(toolBars.size());
    for (const ToolBarLayout& bar : toolBars) {
        // The casts fix each field's width in the stream. A bar with two buttons takes 4 bytes of
        // id, its title, 4 of count and 2 x 8 of buttons.
        out << static_cast<quint32>(bar.barId) << bar.title
            << static_cast<quint32>(bar.buttons.size());
        for (const BarButton& button : bar.buttons)
            out << static_cast<quint32>(button.id) << static_cast<qint32>(button.userImage);
    }
    return bytes;
}

std::optional<std::vector<ToolBarLayout>> DecodeToolBars(const QByteArray& bytes) {
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_6_4);
    quint32 magic = 0;
    quint16 format = 0;
    quint32 barCount = 0;
    in >> magic >> format >> barCount;
    if (in.status() != QDataStream::Ok || magic != kMagic || format != kFormat ||
        barCount > kMaxBars)
        return std::nullopt;
    std::vector<ToolBarLayout> toolBars;
    for (quint32 i = 0; i < barCount; ++i) {
        ToolBarLayout bar;
        quint32 barId = 0;
        quint32 buttonCount = 0;
        in >> barId >> bar.title >> buttonCount;
        // Checked before the loop, so a damaged count cannot drive it for more than kMaxButtons
        // rounds.
        if (in.status() != QDataStream::Ok || buttonCount > kMaxButtons)
            return std::nullopt;
        bar.barId = barId;
        for (quint32 j = 0; j < buttonCount; ++j) {
            quint32 id = 0;
            qint32 userImage = -1;
            in >> id >> userImage;
            if (userImage < -1)
                return std::nullopt;
            bar.buttons.push_back({id, userImage});
        }
        toolBars.push_back(std::move(bar));
    }
    // Button reads are not checked one by one: a failed read leaves the status set, so a cut in
    // the last bar shows up here. Leftover bytes are refused too.
    if (in.status() != QDataStream::Ok || !in.atEnd())
        return std::nullopt;
    return toolBars;
}

void StoreWorkspaceState(CProfile& profile, const WorkspaceState& state) {
    // Named so that it lives until the function returns and spans all three writes.
    const CProfile::Batch together(profile);
    profile.WriteBinary(kSection, kPlacementEntry, state.placement);
    profile.WriteBinary(kSection, kBarsEntry, state.bars);
    profile.WriteBinary(kSection, kToolBarsEntry, EncodeToolBars(state.toolBars));
}

WorkspaceState LoadWorkspaceState(const CProfile& profile) {
    WorkspaceState state;
    state.placement = CheckedBinary(profile, kPlacementEntry, IsSoundPlacement);
    state.bars = CheckedBinary(profile, kBarsEntry, [](const QByteArray& bytes) {
        return IsSoundBarState(bytes, kBarStateVersion);
    });
    // Empty bytes also fail to decode, so the raw value is kept to tell a missing entry from a
    // damaged one.
    const QByteArray toolBars = profile.GetBinary(kSection, kToolBarsEntry);
    if (auto decoded = DecodeToolBars(toolBars))
        state.toolBars = std::move(*decoded);
    else if (!toolBars.isEmpty())
        ReportDamage(profile, kToolBarsEntry);
    return state;
}

} // namespace tesu
