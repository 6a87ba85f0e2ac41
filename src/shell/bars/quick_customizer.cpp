/*
 * Filters the mouse events of the followed buttons and turns a press with Alt, the moves after it
 * and the release into one drag, held in m_drag. The press notes a bar id and a button index, not
 * pointers. The release passes them to Drop through the event loop, and Drop looks the bar up
 * again and writes the new button lists through ToolBarSet. Events of a drag are swallowed, so the
 * button does not run its command; other events go on to the button.
 */
#include "shell/bars/quick_customizer.h"

#include "shell/bars/command_tool_bar.h"
#include "shell/bars/tool_bar_set.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QTimer>
#include <QToolButton>
#include <algorithm>

namespace tesu {

QuickCustomizer::QuickCustomizer(ToolBarSet& bars, QObject* parent)
    : QObject(parent), m_bars(bars) {}

void QuickCustomizer::Follow(QToolButton* button) {
    button->installEventFilter(this);
}

bool QuickCustomizer::eventFilter(QObject* watched, QEvent* event) {
    const auto type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove &&
        type != QEvent::MouseButtonRelease)
        return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (type == QEvent::MouseButtonPress) {
        if (mouse->button() != Qt::LeftButton || !(mouse->modifiers() & Qt::AltModifier))
            return false;
        for (CommandToolBar* bar : m_bars.Bars()) {
            for (int i = 0; i < static_cast<int>(bar->Buttons().size()); ++i) {
                // The button is found by identity, and its place in the bar is what the drag
                // remembers.
                if (bar->ButtonAt(i) == watched) {
                    m_drag = Drag{bar->BarId(), i, false};
                    return true;
                }
            }
        }
        return false;
    }
    if (!m_drag)
        return false;
    if (type == QEvent::MouseMove) {
        // The cursor is pushed on the first move only, since the release pops it once.
        if (!m_drag->moved)
            QGuiApplication::setOverrideCursor(Qt::DragMoveCursor);
        m_drag->moved = true;
        return true;
    }
    if (mouse->button() != Qt::LeftButton)
        return true;
    // Copied out because m_drag is cleared before the queued Drop runs.
    const Drag drag = *m_drag;
    m_drag.reset();
    if (drag.moved) {
        QGuiApplication::restoreOverrideCursor();
        // The button goes away with its bar's new buttons: not while its own event runs.
        const QPoint at = mouse->globalPosition().toPoint();
        QTimer::singleShot(0, this, [this, drag, at] { Drop(drag, at); });
    }
    return true;
}

void QuickCustomizer::Drop(const Drag& drag, QPoint globalPosition) {
    CommandToolBar* source = m_bars.Bar(drag.barId);
    // The bars can change between the release and this queued call, so both the bar and the index
    // are checked again.
    if (source == nullptr || drag.index >= static_cast<int>(source->Buttons().size()))
        return;
    CommandToolBar* target = nullptr;
    // The widget under the pointer may be a button inside a bar, so its parents are climbed until
    // one is a bar. If none is, target stays null and the button is removed.
    for (QWidget* w = QApplication::widgetAt(globalPosition); w != nullptr && target == nullptr;
         w = w->parentWidget()) {
        const auto bars = m_bars.Bars();
        const auto found = std::find(bars.begin(), bars.end(), w);
        if (found != bars.end())
            target = *found;
    }
    std::vector<BarButton> from = source->Buttons();
    const BarButton moving = from[static_cast<std::size_t>(drag.index)];
    from.erase(from.begin() + drag.index);
    if (target == nullptr) {
        m_bars.SetButtons(drag.barId, std::move(from));
        return;
    }
    int index = target->InsertionIndexAt(target->mapFromGlobal(globalPosition));
    if (target == source) {
        // The index was counted with the button still in its bar, and taking it out moves the
        // later ones down by one. In A B C D E, dragging B (1) to before E (4) gives 3, hence A C
        // D B E.
        if (index > drag.index)
            --index;
        from.insert(from.begin() + index, moving);
        m_bars.SetButtons(drag.barId, std::move(from));
        return;
    }
    std::vector<BarButton> to = target->Buttons();
    to.insert(to.begin() + index, moving);
    m_bars.SetButtons(drag.barId, std::move(from));
    m_bars.SetButtons(target->BarId(), std::move(to));
}

} // namespace tesu
