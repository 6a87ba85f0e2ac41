#pragma once

// While the pointer is over a tool-bar button, the status bar shows its command's prompt; the
// idle message returns when it leaves. A button whose command has no tool tip shows none.
// Only the buttons it follows pass through its event filter.

#include "platform/types/basic_types.h"

#include <QObject>

class QToolButton;

namespace tesu {

class FrameStatusBar;

class ToolButtonPrompts : public QObject {
    Q_OBJECT

public:
    ToolButtonPrompts(FrameStatusBar& statusBar, QObject* parent);

    void Follow(QToolButton* button, UINT id);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FrameStatusBar& m_statusBar;
};

} // namespace tesu
