#pragma once

// Moves tool bar buttons with Alt and a drag of the left button: dropped on a tool bar, the
// button goes where it was dropped; dropped anywhere else, it leaves its bar.

#include <QObject>
#include <QPoint>
#include <optional>

class QToolButton;

namespace tesu {

class ToolBarSet;

class QuickCustomizer : public QObject {
    Q_OBJECT

public:
    QuickCustomizer(ToolBarSet& bars, QObject* parent);

    void Follow(QToolButton* button);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Drag {
        unsigned barId = 0;
        int index = 0;
        bool moved = false;
    };

    void Drop(const Drag& drag, QPoint globalPosition);

    ToolBarSet& m_bars;
    std::optional<Drag> m_drag;
};

} // namespace tesu
