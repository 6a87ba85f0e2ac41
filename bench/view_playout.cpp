// Makes COUNT completed board moves (two presses: hit test, rules, incremental drawing, release
// to the screen) or COUNT full repaints of the view on Qt's offscreen platform, so that an
// instruction count of the run, less one with COUNT 0, can be divided by COUNT.
// Usage: view_playout move|repaint COUNT

#include "resources/install.h"
#include "view/tesu_view.h"

#include <QApplication>
#include <QMouseEvent>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

using namespace tesu;

void Press(QWidget* widget, int x, int y) {
    const QPoint p(x, y);
    QMouseEvent press(QEvent::MouseButtonPress, p, widget->mapToGlobal(p), Qt::LeftButton,
                      Qt::LeftButton, {});
    QApplication::sendEvent(widget, &press);
}

// The measured part: callgrind can collect inside this function alone (--toggle-collect).
[[gnu::noinline]] void Play(CTESUDoc& doc, CTESUView& view, bool moves, long count) {
    QWidget* widget = view.GetSafeWidget();
    for (long i = 0; i < count; ++i) {
        if (moves) {
            // Player 1's Triangle from (1, 3) to (1, 2), then back to the start without drawing.
            Press(widget, 686 - 90, 48 + 270);
            Press(widget, 686 - 90, 48 + 180);
            QApplication::processEvents();
            doc.ResetPosition();
            view.SetTurnState({});
        } else {
            view.InvalidateRect(nullptr, TRUE);
            view.UpdateWindow();
            QApplication::processEvents();
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    const bool moves = argc == 3 && std::strcmp(argv[1], "move") == 0;
    if (argc != 3 || (!moves && std::strcmp(argv[1], "repaint") != 0)) {
        std::fprintf(stderr, "usage: view_playout move|repaint COUNT\n");
        return 2;
    }
    const long count = std::strtol(argv[2], nullptr, 10);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InstallResources();
    CTESUDoc doc;
    CTESUView view;
    view.SetDocument(&doc);
    view.Create(nullptr);
    QWidget* widget = view.GetSafeWidget();
    widget->resize(1012, 496);
    widget->show();
    QApplication::processEvents();
    Play(doc, view, moves, count);
    return 0;
}
