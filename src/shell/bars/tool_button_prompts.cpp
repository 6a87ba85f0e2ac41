/*
 * Follow stores the command id on the button itself as a dynamic property, and the filter reads it
 * back from whichever button an event is for, so no table of buttons is kept here.
 */
#include "shell/bars/tool_button_prompts.h"

#include "shell/bars/frame_status_bar.h"
#include "shell/commands/command_text.h"

#include <QEvent>
#include <QToolButton>
#include <QVariant>

namespace tesu {
namespace {

const char* const kCommandProperty = "tesuCommand";

} // namespace

ToolButtonPrompts::ToolButtonPrompts(FrameStatusBar& statusBar, QObject* parent)
    : QObject(parent), m_statusBar(statusBar) {}

void ToolButtonPrompts::Follow(QToolButton* button, UINT id) {
    button->setProperty(kCommandProperty, id);
    button->installEventFilter(this);
}

bool ToolButtonPrompts::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::Enter && type != QEvent::Leave && type != QEvent::ToolTip)
        return false;
    const UINT id = watched->property(kCommandProperty).toUInt();
    if (type == QEvent::Enter)
        m_statusBar.SetMessageText(LoadCommandText(id).prompt);
    else if (type == QEvent::Leave)
        m_statusBar.SetIdleMessage();
    else if (LoadCommandText(id).toolTip.isEmpty())
        return true;
    // Enter and Leave go on to the button, which needs them for its own hover look; the true above
    // swallows a ToolTip event.
    return false;
}

} // namespace tesu
