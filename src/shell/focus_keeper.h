#pragma once

// Gives the keyboard back to the board when a menu, a box or a dialog of the frame closes, so
// that no key leads into a place the player cannot leave. Qt returns it to whatever had it
// before, which after a menu opened from the keyboard can be the menu bar, out of its keyboard
// mode and deaf to Escape and the arrows; and a window manager may leave no window active when
// a dialog and a popup of it close together.

#include <QObject>

class QMainWindow;
class QWidget;

namespace tesu {

class FocusKeeper : public QObject {
public:
    // Keeps board, a widget inside frame, holding the focus.
    FocusKeeper(QMainWindow& frame, QWidget& board);

    // To be told of every window of the application that hides, as the window closes.
    void WindowHidden(const QWidget& window);

private:
    // Once the event loop is back, with no menu and no modal window left open.
    void RestoreLater(bool afterDialog);
    void Restore(bool afterDialog);
    bool BelongsToFrame(const QWidget& window) const;

    QMainWindow& m_frame;
    QWidget& m_board;
};

} // namespace tesu
