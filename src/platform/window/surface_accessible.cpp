/*
 * Gives Qt's accessibility layer an object tree for a surface widget that paints its content
 * itself. Qt calls the factory, which answers with a SurfaceAccessible for a widget whose owner
 * supplies places; that object makes its children once, the places first and the status line last.
 * The children store almost nothing and ask the surface, and through it the owner, at each query.
 * Events go the other way: FocusPlace records which place and name were told, Refresh compares
 * against that record, and FocusStatus replaces the one announcement under the status line.
 */
#include "platform/window/surface_accessible.h"

#include "platform/window/accessible_extents.h"
#include "platform/window/accessible_places.h"
#include "platform/window/surface_widget.h"
#include "platform/window/window_messages.h"

#include <QMainWindow>
#include <QWidget>
#include <algorithm>

namespace tesu {

namespace {

// The size is counted in bytes, not characters.
QString Utf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The parts common to the children, which have no widget of their own.
class ChildAccessible : public QAccessibleInterface {
public:
    explicit ChildAccessible(SurfaceAccessible& surface) : m_surface(surface) {}

    bool isValid() const override { return m_surface.isValid(); }
    // With no QObject behind them, these interfaces are neither found nor deleted by Qt through an
    // object, so the surface registers and deletes them by hand.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_surface.window(); }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    void setText(QAccessible::Text, const QString&) override {}

protected:
    // Safe to hold as a reference because the surface's destructor deletes the children.
    SurfaceAccessible& m_surface;
};

// One place: a list item, which a screen reader reads by its name alone, where a check box
// would be read "check box not checked" after every place. A selected piece says so in its
// name and has the selected state.
class PlaceAccessible : public ChildAccessible {
public:
    PlaceAccessible(SurfaceAccessible& surface, int index)
        : ChildAccessible(surface), m_index(index) {}

    QAccessibleInterface* parent() const override { return &m_surface; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? Utf8(m_surface.Places().AccessiblePlaceName(m_index))
                                      : QString();
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.focusable = true;
        // Worked out afresh from the owner's focus place, so at most one place reports the focus
        // and none does while the widget lacks it.
        s.focused = m_surface.HoldsFocus(m_index);
        s.selected = m_surface.Places().AccessiblePlaceSelected(m_index);
        return s;
    }
    QRect rect() const override { return m_surface.ScreenRect(m_index); }

private:
    const int m_index;
};

// The status line, named with what it says now, and the notification last shown in it.
class StatusAccessible : public ChildAccessible {
public:
    using ChildAccessible::ChildAccessible;

    QAccessibleInterface* parent() const override { return &m_surface; }
    QAccessibleInterface* child(int index) const override {
        return index == 0 ? m_surface.Announcement() : nullptr;
    }
    int childCount() const override { return m_surface.Announcement() != nullptr ? 1 : 0; }
    int indexOfChild(const QAccessibleInterface* child) const override {
        // Before the first announcement both pointers could be null and would compare equal; the
        // null test keeps that from being answered as child 0.
        return child != nullptr && child == m_surface.Announcement() ? 0 : -1;
    }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? Utf8(m_surface.Places().AccessibleStatus()) : QString();
    }
    QAccessible::Role role() const override { return QAccessible::StatusBar; }
    QAccessible::State state() const override { return {}; }
    QRect rect() const override { return m_surface.rect(); }
};

// One thing the status line said. A reader says a notification shown in a status bar by its
// name alone, neither "notification" nor "status bar".
class AnnouncementAccessible : public ChildAccessible {
public:
    AnnouncementAccessible(SurfaceAccessible& surface, QString text)
        : ChildAccessible(surface), m_text(std::move(text)) {}

    QAccessibleInterface* parent() const override {
        // The status line is the surface's last child: with 64 places they are children 0 to 63
        // and it is child 64 of 65.
        return m_surface.child(m_surface.childCount() - 1);
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? m_text : QString();
    }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override { return {}; }
    QRect rect() const override { return m_surface.rect(); }

private:
    // A copy taken when the announcement is made, so it keeps its sentence when the owner's status
    // text changes later.
    const QString m_text;
};

// Qt offers objects of every kind here; a null result leaves the object to Qt's other factories.
// The places are passed on by reference, so they must live as long as the interface made from
// them.
QAccessibleInterface* MakeInterface(const QString&, QObject* object) {
    if (auto* frame = qobject_cast<QMainWindow*>(object); frame != nullptr && frame->isWindow())
        return new WindowAccessible(frame);
    auto* widget = qobject_cast<SurfaceWidget*>(object);
    if (widget == nullptr || widget->Owner().GetAccessiblePlaces() == nullptr)
        return nullptr;
    return new SurfaceAccessible(widget, *widget->Owner().GetAccessiblePlaces());
}

} // namespace

void InstallSurfaceAccessibleFactory() {
    QAccessible::installFactory(&MakeInterface);
}

SurfaceAccessible::SurfaceAccessible(QWidget* widget, const AccessiblePlaces& places)
    : QAccessibleWidget(widget, QAccessible::Grouping), m_places(places),
      m_placeCount(std::max(0, places.AccessiblePlaceCount())) {
    // The order is relied on elsewhere: a place's number is also its child index, and the status
    // line comes after all of them. The count is read once, so places added by the owner later get
    // no child.
    for (int i = 0; i < m_placeCount; ++i)
        m_children.push_back(new PlaceAccessible(*this, i));
    m_children.push_back(new StatusAccessible(*this));
    // Registering gives each child the unique id by which Qt's events and the destructor refer to
    // it.
    for (QAccessibleInterface* child : m_children)
        QAccessible::registerAccessibleInterface(child);
}

SurfaceAccessible::~SurfaceAccessible() {
    // Deleted through Qt by id, as a plain delete would leave Qt's table pointing at a freed
    // object. The announcement is not in m_children and needs its own call.
    if (m_announcement != nullptr)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(m_announcement));
    for (QAccessibleInterface* child : m_children)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(child));
}

int SurfaceAccessible::childCount() const {
    return static_cast<int>(m_children.size());
}

QAccessibleInterface* SurfaceAccessible::child(int index) const {
    return index >= 0 && index < childCount() ? m_children[static_cast<std::size_t>(index)]
                                              : nullptr;
}

int SurfaceAccessible::indexOfChild(const QAccessibleInterface* child) const {
    const auto found = std::find(m_children.begin(), m_children.end(), child);
    // An announcement gives -1 here, as it is a child of the status line and not of the surface.
    return found == m_children.end() ? -1 : static_cast<int>(found - m_children.begin());
}

QAccessibleInterface* SurfaceAccessible::childAt(int x, int y) const {
    // Only the places are tried. The status line reports the whole surface as its rectangle, so it
    // would match points that lie in no place; those give null instead.
    for (int i = 0; i < m_placeCount; ++i)
        if (m_children[static_cast<std::size_t>(i)]->rect().contains(x, y))
            return m_children[static_cast<std::size_t>(i)];
    return nullptr;
}

QAccessibleInterface* SurfaceAccessible::focusChild() const {
    if (!widget()->hasFocus())
        return nullptr;
    // The owner may name no place or one outside the range made at construction; either counts as
    // no focused child, and then neither FocusPlace nor Refresh sends an event.
    const int place = m_places.AccessibleFocusPlace();
    return place >= 0 && place < m_placeCount ? child(place) : nullptr;
}

QString SurfaceAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Name)
        return Utf8(m_places.AccessibleWindowName());
    return QAccessibleWidget::text(t);
}

QRect SurfaceAccessible::rect() const {
    return ScreenPixels(*widget(), QAccessibleWidget::rect());
}

QRect SurfaceAccessible::ScreenRect(int place) const {
    // The owner gives the square relative to the widget, so it is moved to global coordinates
    // before the conversion to screen pixels.
    const CRect r = m_places.AccessiblePlaceRect(place);
    return ScreenPixels(
        *widget(), {widget()->mapToGlobal(QPoint(r.left, r.top)), QSize(r.Width(), r.Height())});
}

bool SurfaceAccessible::HoldsFocus(int index) const {
    const QAccessibleInterface* focused = focusChild();
    // Comparing pointers is enough, since each place keeps the same object for the surface's whole
    // life. The null test matters for an index out of range, where child() gives null too.
    return focused != nullptr && focused == child(index);
}

void SurfaceAccessible::Notify(QAccessibleInterface* child, QAccessible::Event event) {
    // The event can live on the stack because Qt handles it before updateAccessibility returns.
    QAccessibleEvent sent(child, event);
    QAccessible::updateAccessibility(&sent);
}

void SurfaceAccessible::Refresh() {
    const QAccessibleInterface* focused = focusChild();
    // If the focus has moved on without FocusPlace, the new place has not been told yet, so a name
    // change would be compared with another place's name. Before the first FocusPlace m_toldPlace
    // is -1, which matches no child, so nothing is sent.
    if (focused == nullptr || indexOfChild(focused) != m_toldPlace)
        return;
    std::string name = m_places.AccessiblePlaceName(m_toldPlace);
    if (name == m_toldName)
        return;
    m_toldName = std::move(name);
    Notify(child(m_toldPlace), QAccessible::NameChanged);
}

void SurfaceAccessible::FocusPlace() {
    QAccessibleInterface* focused = focusChild();
    if (focused == nullptr)
        return;
    // Recorded with the focus event, so that a Refresh straight after it finds the same name and
    // sends nothing.
    m_toldPlace = indexOfChild(focused);
    m_toldName = m_places.AccessiblePlaceName(m_toldPlace);
    Notify(focused, QAccessible::Focus);
}

void SurfaceAccessible::FocusStatus() {
    QAccessibleInterface* old = m_announcement;
    // The new object is made while the old one still exists, so the two cannot share an address,
    // and m_announcement already points to the new one when the old is deleted. The status line
    // therefore never hands out a deleted child.
    m_announcement = new AnnouncementAccessible(*this, Utf8(m_places.AccessibleStatus()));
    QAccessible::registerAccessibleInterface(m_announcement);
    if (old != nullptr)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(old));
    // Sent last, once the announcement is registered and reachable as the status line's child 0.
    Notify(m_announcement, QAccessible::ObjectShow);
}

} // namespace tesu
