// One completed board move (two presses: hit test, rules, incremental drawing and the release
// to the screen) against one full repaint of the view, side by side in one run.

#include "resources/install.h"
#include "view/tesu_view.h"

#include <QApplication>
#include <QMouseEvent>
#include <benchmark/benchmark.h>

namespace {

using namespace tesu;

struct ViewUnderTest {
    ViewUnderTest() {
        InstallResources();
        view.SetDocument(&doc);
        view.Create(nullptr);
        view.GetSafeWidget()->resize(1012, 496);
        view.GetSafeWidget()->show();
        QApplication::processEvents();
    }
    void Press(int x, int y) {
        const QPoint p(x, y);
        QMouseEvent press(QEvent::MouseButtonPress, p, view.GetSafeWidget()->mapToGlobal(p),
                          Qt::LeftButton, Qt::LeftButton, {});
        QApplication::sendEvent(view.GetSafeWidget(), &press);
    }
    // Back to the initial position without drawing anything.
    void ResetQuietly() {
        doc.ResetPosition();
        view.SetTurnState({});
    }
    CTESUDoc doc;
    CTESUView view;
};

// Lives in main, inside the application's lifetime.
ViewUnderTest* g_fixture = nullptr;

ViewUnderTest& Fixture() {
    return *g_fixture;
}

void BM_CompletedBoardMove(benchmark::State& state) {
    ViewUnderTest& f = Fixture();
    for (auto _ : state) {
        state.PauseTiming();
        f.ResetQuietly();
        state.ResumeTiming();
        f.Press(686 - 90, 48 + 270); // player 1's Triangle on (1, 3)
        f.Press(686 - 90, 48 + 180); // to (1, 2)
        QApplication::processEvents();
    }
}
BENCHMARK(BM_CompletedBoardMove);

void BM_FullRepaint(benchmark::State& state) {
    ViewUnderTest& f = Fixture();
    for (auto _ : state) {
        f.view.InvalidateRect(nullptr, TRUE);
        f.view.UpdateWindow();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_FullRepaint);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ViewUnderTest fixture;
    g_fixture = &fixture;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
