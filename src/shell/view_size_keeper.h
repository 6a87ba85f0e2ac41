#pragma once

// Keeps the view's size while the frame's bars change: bars that are docked, moved, floated,
// shown, hidden, added or removed, or that a look draws larger or smaller, make the frame
// grow or shrink with them. A frame resized with the same bars, by the user or the window
// manager, gives the view the size it keeps from then on.

#include <QSize>

class QMainWindow;
class QWidget;

namespace tesu {

class ViewSizeKeeper {
public:
    // From now on frame follows its bars around view. A restored placement gives the view
    // its size; else it has its preferred one.
    ViewSizeKeeper(QMainWindow& frame, QWidget& view, bool placementRestored);

    // Fits the frame to bars that changed; returns whether they had. While a bar is being
    // dragged the frame keeps its size: Qt lays the frame out again only once it is dropped.
    bool FollowBars();
    // After the frame was resized.
    void FrameResized();

private:
    QSize BarsExtent() const;
    void FitFrame();

    QMainWindow& m_frame;
    QWidget& m_view;
    QSize m_viewSize;   // the size the view keeps while the bars change
    QSize m_barsExtent; // what the bars add around it
};

} // namespace tesu
