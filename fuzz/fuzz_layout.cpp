// Feeds the stored layout values to the program's reading of them. The first byte picks the
// entry (window placement, bar state or tool bars), the rest is its value, stored in a private
// profile; the seeds are values the program stored on closing. What the workspace loading lets
// through is then restored as the frame restores it, on a main window with the program's bars.
// No input may hang, crash or allocate without bound, and the tool bars let through must be
// within their bounds.

#include "fuzz_check.h"
#include "platform/profile/profile.h"
#include "resources/resource.h"
#include "shell/workspace/workspace_state.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QTemporaryDir>
#include <QToolBar>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace tesu {

namespace {

constexpr std::array<const char*, 3> kEntries = {"WindowPlacement", "BarState", "ToolBars"};

struct Scratch {
    Scratch() {
        Require(dir.isValid(), "cannot make a temporary folder");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.path()));
        qputenv("QT_QPA_PLATFORM", "offscreen");
        application = std::make_unique<QApplication>(argc, argv);
        // The standard bar and the user's bars, named as the program names them.
        window = std::make_unique<QMainWindow>();
        window->setCentralWidget(new QWidget);
        for (UINT id = ID_VIEW_USER_TOOLBAR1 - 1; id < ID_VIEW_USER_TOOLBAR1 + 10; ++id) {
            const UINT barId = id < ID_VIEW_USER_TOOLBAR1 ? AFX_IDW_TOOLBAR : id;
            auto* bar = new QToolBar(window.get());
            bar->setObjectName(QStringLiteral("ToolBar%1").arg(barId));
            bar->addAction(QStringLiteral("button"));
            window->addToolBar(bar);
        }
        window->resize(1040, 640);
        window->show();
        // Fonts and styles load once, on the first layout and paint, not in an input's run.
        window->restoreState(window->saveState(kBarStateVersion), kBarStateVersion);
        window->grab();
        QCoreApplication::processEvents();
    }

    QTemporaryDir dir;
    int argc = 1;
    char name[5] = "fuzz";
    char* argv[2] = {name, nullptr};
    std::unique_ptr<QApplication> application;
    std::unique_ptr<QMainWindow> window;
};

// Never destroyed: at exit Qt's own globals go first, and a window closed after them crashes.
Scratch& TheScratch() {
    static Scratch* const scratch = new Scratch;
    return *scratch;
}

void CheckToolBars(const std::vector<ToolBarLayout>& toolBars) {
    Require(toolBars.size() <= 64, "too many tool bars let through");
    for (const ToolBarLayout& bar : toolBars) {
        Require(bar.buttons.size() <= 512, "too many buttons let through");
        for (const BarButton& button : bar.buttons)
            Require(button.userImage >= -1, "a user image below -1 let through");
    }
}

} // namespace

} // namespace tesu

// fontconfig keeps what it has found for a font, looked up when a layout first needs it, until
// the process ends.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tesu;
    if (size == 0)
        return 0;
    Scratch& scratch = TheScratch();
    const QByteArray value(reinterpret_cast<const char*>(data) + 1,
                           static_cast<qsizetype>(size - 1));
    const char* entry = kEntries[data[0] % kEntries.size()];
    WorkspaceState state;
    {
        CProfile profile(QStringLiteral("TESU"), QStringLiteral("TESU"));
        profile.WriteBinary("Workspace", entry, value);
        state = LoadWorkspaceState(profile);
        Require(profile.GetBinary("Workspace", entry) == value, "the stored value changed");
    }
    CheckToolBars(state.toolBars);
    if (!state.bars.isEmpty())
        scratch.window->restoreState(state.bars, kBarStateVersion);
    if (!state.placement.isEmpty())
        scratch.window->restoreGeometry(state.placement);
    QCoreApplication::processEvents();
    // What the layout has let go of goes now, as a return to the event loop would let it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QDir(scratch.dir.path()).removeRecursively();
    return 0;
}

void tesu::PrepareTarget() {
    TheScratch();
}
