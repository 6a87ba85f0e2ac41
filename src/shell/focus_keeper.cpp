#include "shell/focus_keeper.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QTimer>

namespace tesu {

FocusKeeper::FocusKeeper(QMainWindow& frame, QWidget& board)
    : QObject(&frame), m_frame(frame), m_board(board) {}

void FocusKeeper::WindowHidden(const QWidget& window) {
    if (!BelongsToFrame(window))
        return;
    if (qobject_cast<const QDialog*>(&window) != nullptr)
        RestoreLater(true);
    else if (window.windowType() == Qt::Popup) // a menu, or a completer's list
        RestoreLater(false);
}

// The frame's own windows, not those of a dialog that stays open, such as a box over the
// customize dialog.
bool FocusKeeper::BelongsToFrame(const QWidget& window) const {
    const QWidget* parent = window.parentWidget();
    return parent == nullptr || parent->window() == &m_frame;
}

void FocusKeeper::RestoreLater(bool afterDialog) {
    QTimer::singleShot(0, this, [this, afterDialog] { Restore(afterDialog); });
}

// After a dialog the board takes the focus whatever had it before. After a menu it takes the
// focus from nobody, and from the menu bar once the menu bar has left its keyboard mode, in
// which it shows one of its menus' names as current.
void FocusKeeper::Restore(bool afterDialog) {
    if (!m_frame.isVisible() || QApplication::activePopupWidget() != nullptr ||
        QApplication::activeModalWidget() != nullptr)
        return;
    const QWidget* focus = QApplication::focusWidget();
    const bool menuBarLeft =
        focus == m_frame.menuBar() && m_frame.menuBar()->activeAction() == nullptr;
    if (!afterDialog && focus != nullptr && !menuBarLeft)
        return;
    if (!m_frame.isActiveWindow()) {
        // Qt passes over the window manager's activation of the frame while a popup is still
        // open, as when a dialog closes before its completer's popup: the frame has the
        // window system's focus then, and is only told so.
        if (QGuiApplication::focusWindow() == m_frame.windowHandle())
            QApplication::setActiveWindow(&m_frame);
        else
            m_frame.activateWindow();
    }
    m_board.setFocus(Qt::OtherFocusReason);
}

} // namespace tesu
