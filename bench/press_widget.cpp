// The press-to-pixels baseline: a bare Qt widget of the game view's size in the field green
// that, on each left press, fills an 80 x 80 square at the press. Started with "places", it
// fills as well the three other places a completed board move redraws: the side-to-move text,
// the turn counter and the origin cell. press_probe
// measures TESU's completed board move against it.

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>
#include <cstring>

namespace tesu {
namespace {

class PressField final : public QWidget {
public:
    explicit PressField(bool places) : m_canvas(1012, 496, QImage::Format_RGB32), m_places(places) {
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
        Toggle(QRect(at - QPoint(40, 40), QSize(80, 80)));
        if (m_places)
            for (const QRect& place :
                 {QRect(454, 456, 90, 16), QRect(20, 456, 80, 40), QRect(552, 274, 88, 88)})
                Toggle(place);
    }

private:
    void Toggle(const QRect& place) {
        const QColor grey(240, 240, 240);
        const bool isGrey = m_canvas.pixelColor(place.center()) == grey;
        QPainter(&m_canvas).fillRect(place, isGrey ? Qt::white : grey);
        update(place);
    }

    QImage m_canvas;
    bool m_places;
};

} // namespace
} // namespace tesu

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    tesu::PressField field(argc > 1 && std::strcmp(argv[1], "places") == 0);
    field.show();
    return QApplication::exec();
}
