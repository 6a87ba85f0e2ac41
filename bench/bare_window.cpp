// The start-up baseline: a Qt main window whose one widget paints the game view's area in the
// field green, and nothing else. startup_probe measures TESU against it.

#include <QApplication>
#include <QMainWindow>
#include <QPainter>
#include <QWidget>

namespace tesu {
namespace {

class GreenArea final : public QWidget {
public:
    GreenArea() { setFixedSize(1012, 496); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(100, 200, 100));
    }
};

} // namespace
} // namespace tesu

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setCentralWidget(new tesu::GreenArea);
    window.show();
    return QApplication::exec();
}
