/*
 * Shows texts in a stretching message pane and lock-key states in permanent panes beside it.
 * SetMessageText overwrites the message directly, while SetIdleMessage puts back the busy text or,
 * when that is empty, the idle string. SetIndicators makes the panes, which are then found by id,
 * and ShowLockKeys touches them only when the key state differs from the last one shown.
 */
#include "shell/bars/frame_status_bar.h"

#include "resources/resource.h"
#include "shell/commands/command_text.h"

#include <QFontMetrics>
#include <QLabel>

namespace tesu {

FrameStatusBar::FrameStatusBar(QWidget* parent) : QStatusBar(parent), m_message(new QLabel(this)) {
    setObjectName(QStringLiteral("StatusBar%1").arg(AFX_IDW_STATUS_BAR));
    m_message->setTextFormat(Qt::PlainText);
    // Without this, the width of a long text would become the least width of the pane.
    m_message->setMinimumWidth(1);
    addWidget(m_message, 1);
    SetIdleMessage();
}

void FrameStatusBar::SetIndicators(std::initializer_list<UINT> indicatorIds) {
    for (auto& [id, label] : m_indicators)
        delete label;
    m_indicators.clear();
    // The new panes start blank. Were the old state kept, ShowLockKeys would return early on the
    // same state and leave the pane of a lit key blank.
    m_shownLocks = {};
    for (UINT id : indicatorIds) {
        auto* pane = new QLabel(this);
        pane->setTextFormat(Qt::PlainText);
        pane->setAlignment(Qt::AlignCenter);
        pane->setFrameShape(QFrame::Panel);
        pane->setFrameShadow(QFrame::Sunken);
        // An unlit pane keeps the width of its text, so the panes do not jump.
        const int textWidth = pane->fontMetrics().horizontalAdvance(LoadString(id));
        pane->setMinimumWidth(textWidth + 2 * pane->frameWidth() + 8);
        pane->setAccessibleName(LoadString(IDS_ACC_KEY_OFF).arg(LoadString(id)));
        addPermanentWidget(pane);
        m_indicators.emplace_back(id, pane);
    }
}

void FrameStatusBar::SetMessageText(const QString& text) {
    m_message->setText(text);
}

void FrameStatusBar::SetIdleMessage() {
    SetMessageText(m_busy.isEmpty() ? LoadString(AFX_IDS_IDLEMESSAGE) : m_busy);
}

// Takes effect at once, replacing a prompt that is on show.
void FrameStatusBar::SetBusyMessage(const QString& text) {
    m_busy = text;
    SetIdleMessage();
}

void FrameStatusBar::ShowLockKeys(const LockKeyState& state) {
    if (state == m_shownLocks)
        return;
    m_shownLocks = state;
    for (auto& [id, pane] : m_indicators) {
        // A pane with any other id is never lit and stays blank.
        const bool lit = (id == ID_INDICATOR_CAPS && state.caps) ||
                         (id == ID_INDICATOR_NUM && state.num) ||
                         (id == ID_INDICATOR_SCRL && state.scroll);
        pane->setText(lit ? LoadString(id) : QString());
        // An unlit pane shows nothing; a screen reader still says which key it is and how.
        pane->setAccessibleName(
            LoadString(lit ? IDS_ACC_KEY_ON : IDS_ACC_KEY_OFF).arg(LoadString(id)));
    }
}

QString FrameStatusBar::MessageText() const {
    return m_message->text();
}

QString FrameStatusBar::IndicatorText(UINT indicatorId) const {
    for (const auto& [id, pane] : m_indicators) {
        if (id == indicatorId)
            return pane->text();
    }
    return {};
}

} // namespace tesu
