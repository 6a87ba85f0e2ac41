#pragma once

// A screen reader's view of a window whose owner tells its places (AccessiblePlaces): the
// window's widget with one child per place and a status line after them, made once with the
// widget's interface, and the events that keep a screen reader up to date.
//
// Each event costs a D-Bus message, some 130,000 instructions, so as few are sent as can be:
// the places are list items, which Qt marks transient so that no reader keeps a copy of their
// names or states, and a change to them needs no event; only the focus moving to a place, or
// the focused place's name changing, is sent. What the status line says is sent as one
// notification shown inside it, which a reader says at once wherever the focus is. The window
// itself has no description: a reader would say the last sentence again each time the focus
// came back to it from a menu or a box.

#include <QAccessibleWidget>
#include <QString>
#include <string>
#include <vector>

namespace tesu {

class AccessiblePlaces;

// Has Qt ask for the interfaces below; called once, before any window is made.
void InstallSurfaceAccessibleFactory();

class SurfaceAccessible : public QAccessibleWidget {
public:
    SurfaceAccessible(QWidget* widget, const AccessiblePlaces& places);
    ~SurfaceAccessible() override;
    SurfaceAccessible(const SurfaceAccessible&) = delete;
    SurfaceAccessible& operator=(const SurfaceAccessible&) = delete;

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;
    QString text(QAccessible::Text t) const override;
    // In the screen's own pixels, as the places' squares are.
    QRect rect() const override;

    // A name-change event when the focused place's name changed since it was last told.
    void Refresh();
    // The focus goes to the owner's focus place, with a focus event.
    void FocusPlace();
    // Has the status line's text said: it is shown as a new notification in the status line,
    // an object of its own each time, so that no reader has its name from before.
    void FocusStatus();

    const AccessiblePlaces& Places() const { return m_places; }
    // The place's square on the screen, in the screen's own pixels.
    QRect ScreenRect(int place) const;
    // Whether that place holds the focus.
    bool HoldsFocus(int index) const;
    // The notification last shown in the status line, or null before the first.
    QAccessibleInterface* Announcement() const { return m_announcement; }

private:
    void Notify(QAccessibleInterface* child, QAccessible::Event event);

    const AccessiblePlaces& m_places;
    const int m_placeCount;
    std::vector<QAccessibleInterface*> m_children; // registered with Qt, which owns them
    QAccessibleInterface* m_announcement = nullptr;
    // The focused place and its name as last told, or -1.
    int m_toldPlace = -1;
    std::string m_toldName;
};

} // namespace tesu
