// The press-to-pixels baseline: a bare Qt widget of the game view's size in the field green
// that, on each left press, fills an 80 x 80 square at the press. press_probe
// measures TESU's completed board move against it.

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

namespace tesu {
namespace {

class PressField final : public QWidget {
public:
    PressField() : m_canvas(1012, 496, QImage::Format_RGB32) {
        setFixedSize(m_canvas.size());
        setAttribute(Qt::WA_OpaquePaintEvent);
        m_canvas.fill(QColor(100, 200, 100));
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        painter.drawImage(event->rect(), m_canvas, event->rect());
    }
    // The square turns grey, or back to white where it was grey.
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton)
            return;
        const QPoint at = event->position().toPoint();
        const QColor grey(240, 240, 240);
        const QRect square(at - QPoint(40, 40), QSize(80, 80));
        QPainter(&m_canvas).fillRect(square, m_canvas.pixelColor(at) == grey ? Qt::white : grey);
        update(square);
    }

private:
    QImage m_canvas;
};

} // namespace
} // namespace tesu

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    tesu::PressField field;
    field.show();
    return QApplication::exec();
}
