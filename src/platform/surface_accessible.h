#pragma once

// A screen reader's view of a window whose owner tells its places (AccessiblePlaces): the
// window's widget with one child per place and a status line after them, made once with the
// widget's interface, and the events that keep a screen reader up to date.

#include <QAccessibleWidget>
#include <QString>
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

    // A name-change event for each place and the status line whose text changed since the
    // last call, and a state-change event for each place whose checked state did.
    void Refresh();
    // The focus goes to the owner's focus place, or to the status line, with a focus event.
    void FocusPlace();
    void FocusStatus();

    const AccessiblePlaces& Places() const { return m_places; }
    // The place's square on the screen, in the screen's own pixels.
    QRect ScreenRect(int place) const;
    // Whether that child (a place, or the status line after them) holds the focus.
    bool HoldsFocus(int index) const;

private:
    void Notify(int index, QAccessible::Event event);

    const AccessiblePlaces& m_places;
    const int m_placeCount;
    std::vector<QAccessibleInterface*> m_children; // registered with Qt, which owns them
    std::vector<QString> m_names;
    std::vector<bool> m_checked;
    // The status line holds the focus from a move until the focus place next moves.
    bool m_statusFocused = false;
};

} // namespace tesu
