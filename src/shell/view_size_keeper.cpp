#include "shell/view_size_keeper.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>

namespace tesu {

// The bars take their sizes from the style, which has not polished them yet.
ViewSizeKeeper::ViewSizeKeeper(QMainWindow& frame, QWidget& view, bool placementRestored)
    : m_frame(frame), m_view(view) {
    m_frame.ensurePolished();
    m_barsExtent = BarsExtent();
    const QSize preferred = m_view.sizeHint();
    m_viewSize =
        placementRestored ? (m_frame.size() - m_barsExtent).expandedTo(preferred) : preferred;
    FitFrame();
}

// What the menu bar, the docked tool bars and the status bar add around the view.
QSize ViewSizeKeeper::BarsExtent() const {
    return m_frame.sizeHint() - m_view.sizeHint();
}

bool ViewSizeKeeper::FollowBars() {
    if (QGuiApplication::mouseButtons() != Qt::NoButton)
        return false;
    const QSize extent = BarsExtent();
    if (extent == m_barsExtent)
        return false;
    m_barsExtent = extent;
    FitFrame();
    return true;
}

// The size kept is the one the layout gives the view, which it may not have taken yet.
void ViewSizeKeeper::FrameResized() {
    if (QGuiApplication::mouseButtons() == Qt::NoButton && !FollowBars() &&
        !m_frame.isMaximized() && !m_frame.isFullScreen())
        m_viewSize = m_frame.size() - m_barsExtent;
}

// The frame's size for the view's, within the screen where it can be.
void ViewSizeKeeper::FitFrame() {
    if (m_frame.isMaximized() || m_frame.isFullScreen())
        return;
    const QSize wanted = (m_viewSize + m_barsExtent).expandedTo(m_frame.minimumSizeHint());
    if (wanted == m_frame.size())
        return;
    const QScreen* screen = m_frame.screen();
    if (screen != nullptr && m_frame.isVisible()) {
        const QRect available = screen->availableGeometry();
        const QSize decoration = m_frame.frameGeometry().size() - m_frame.size();
        QRect frame(m_frame.frameGeometry().topLeft(), wanted + decoration);
        if (frame.right() > available.right())
            frame.moveRight(available.right());
        if (frame.bottom() > available.bottom())
            frame.moveBottom(available.bottom());
        if (frame.left() < available.left())
            frame.moveLeft(available.left());
        if (frame.top() < available.top())
            frame.moveTop(available.top());
        if (frame.topLeft() != m_frame.frameGeometry().topLeft())
            m_frame.move(frame.topLeft());
    }
    m_frame.resize(wanted);
}

} // namespace tesu
