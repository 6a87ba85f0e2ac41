#pragma once

// The frame's status bar: the message pane, then the Caps, Num and Scroll Lock indicators.

#include "platform/types/basic_types.h"
#include "platform/window/lock_keys.h"

#include <QStatusBar>
#include <initializer_list>
#include <utility>
#include <vector>

class QLabel;

namespace tesu {

class FrameStatusBar : public QStatusBar {
    Q_OBJECT

public:
    explicit FrameStatusBar(QWidget* parent);

    // The panes after the message pane, by indicator id; each shows its string while lit.
    void SetIndicators(std::initializer_list<UINT> indicatorIds);
    // Shows text in the message pane; an empty text leaves it empty.
    void SetMessageText(const QString& text);
    // The idle message, or the message of what the program is busy with while it is.
    void SetIdleMessage();
    // Makes text the message shown when no prompt is; empty for the idle message again.
    void SetBusyMessage(const QString& text);
    void ShowLockKeys(const LockKeyState& state);

    QString MessageText() const;
    // What the indicator pane shows: its string while lit, nothing otherwise.
    QString IndicatorText(UINT indicatorId) const;

private:
    QLabel* m_message;
    std::vector<std::pair<UINT, QLabel*>> m_indicators;
    LockKeyState m_shownLocks; // what the panes show: every key event asks, few change them
    QString m_busy;
};

} // namespace tesu
