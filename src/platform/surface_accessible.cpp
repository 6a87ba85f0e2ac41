/*
 * Gives Qt's accessibility layer a tree for a surface widget: a grouping with one check box per
 * place and a status bar as last child. The factory makes the parent, whose constructor makes and
 * registers the children. Children hold only an index and ask the parent, which asks
 * AccessiblePlaces, so answers are current at each query. Refresh, FocusPlace and FocusStatus send
 * the events, and nothing here calls them: the window's side must do so after a change.
 */
#include "platform/surface_accessible.h"

#include "platform/accessible_extents.h"
#include "platform/accessible_places.h"
#include "platform/surface_widget.h"
#include "platform/window.h"

#include <QMainWindow>
#include <QWidget>
#include <algorithm>

namespace tesu {

namespace {

QString Utf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// One place, a check box checked while its piece is selected; or, at index == count, the
// status line.
class PlaceAccessible : public QAccessibleInterface {
public:
    PlaceAccessible(SurfaceAccessible& parent, int index) : m_parent(parent), m_index(index) {}

    bool isValid() const override { return m_parent.isValid(); }
    // A place has no QObject of its own, which is why the parent registers and deletes it by hand.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_parent.window(); }
    QAccessibleInterface* parent() const override { return &m_parent; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    void setText(QAccessible::Text, const QString&) override {}

    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name)
            return {};
        return IsStatus() ? Utf8(m_parent.Places().AccessibleStatus())
                          : Utf8(m_parent.Places().AccessiblePlaceName(m_index));
    }
    QAccessible::Role role() const override {
        return IsStatus() ? QAccessible::StatusBar : QAccessible::CheckBox;
    }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.focusable = true;
        s.focused = m_parent.HoldsFocus(m_index);
        if (!IsStatus()) {
            s.checkable = true;
            s.checked = m_parent.Places().AccessiblePlaceChecked(m_index);
        }
        return s;
    }
    // The status line has no square among the places, so it answers with the whole window's
    // rectangle.
    QRect rect() const override {
        return IsStatus() ? m_parent.rect() : m_parent.ScreenRect(m_index);
    }

private:
    bool IsStatus() const { return m_index == m_parent.childCount() - 1; }

    SurfaceAccessible& m_parent;
    const int m_index;
};

// Goes by the object's type and ignores the class name Qt passes. A null result leaves the object
// to Qt's other factories, so plain widgets keep their usual interface.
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

// The place count is fixed here for the interface's life, and a negative one counts as zero. The
// loop runs one step past the places to make the status line: with 3 places, children 0 to 2 are
// places and child 3 is the status line.
SurfaceAccessible::SurfaceAccessible(QWidget* widget, const AccessiblePlaces& places)
    : QAccessibleWidget(widget, QAccessible::Grouping), m_places(places),
      m_placeCount(std::max(0, places.AccessiblePlaceCount())) {
    for (int i = 0; i <= m_placeCount; ++i) {
        m_children.push_back(new PlaceAccessible(*this, i));
        QAccessible::registerAccessibleInterface(m_children.back());
        m_names.push_back(m_children.back()->text(QAccessible::Name));
        m_checked.push_back(i < m_placeCount && places.AccessiblePlaceChecked(i));
    }
}

// Registered interfaces belong to Qt's cache, so they are deleted through it by id; a plain delete
// would leave the cache pointing at freed memory.
SurfaceAccessible::~SurfaceAccessible() {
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
    return found == m_children.end() ? -1 : static_cast<int>(found - m_children.begin());
}

// The status line is left out because its rectangle is the whole window: it would answer for every
// point between the places.
QAccessibleInterface* SurfaceAccessible::childAt(int x, int y) const {
    for (int i = 0; i < m_placeCount; ++i)
        if (m_children[static_cast<std::size_t>(i)]->rect().contains(x, y))
            return m_children[static_cast<std::size_t>(i)];
    return nullptr;
}

// The widget's own focus comes first: without it no child has the focus, whatever m_statusFocused
// says. A focus place outside 0 to m_placeCount - 1 also gives none.
QAccessibleInterface* SurfaceAccessible::focusChild() const {
    if (!widget()->hasFocus())
        return nullptr;
    if (m_statusFocused)
        return child(m_placeCount);
    const int place = m_places.AccessibleFocusPlace();
    return place >= 0 && place < m_placeCount ? child(place) : nullptr;
}

QString SurfaceAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Name)
        return Utf8(m_places.AccessibleWindowName());
    if (t == QAccessible::Description)
        return Utf8(m_places.AccessibleStatus());
    return QAccessibleWidget::text(t);
}

QRect SurfaceAccessible::rect() const {
    return ScreenPixels(*widget(), QAccessibleWidget::rect());
}

// Only the corner is mapped to global coordinates; the size is carried over unchanged, and
// ScreenPixels then converts both.
QRect SurfaceAccessible::ScreenRect(int place) const {
    const CRect r = m_places.AccessiblePlaceRect(place);
    return ScreenPixels(
        *widget(), {widget()->mapToGlobal(QPoint(r.left, r.top)), QSize(r.Width(), r.Height())});
}

// Without the null test, an index out of range would count as focused whenever nothing is, as both
// pointers would be null.
bool SurfaceAccessible::HoldsFocus(int index) const {
    const QAccessibleInterface* focused = focusChild();
    return focused != nullptr && focused == child(index);
}

void SurfaceAccessible::Notify(int index, QAccessible::Event event) {
    QAccessibleEvent sent(child(index), event);
    QAccessible::updateAccessibility(&sent);
}

// Compares each child with the name and checked state last reported and stores the new value
// before sending, so a query or a nested call made during the event finds it up to date.
void SurfaceAccessible::Refresh() {
    for (int i = 0; i < childCount(); ++i) {
        const auto at = static_cast<std::size_t>(i);
        QString name = m_children[at]->text(QAccessible::Name);
        if (name != m_names[at]) {
            m_names[at] = std::move(name);
            Notify(i, QAccessible::NameChanged);
        }
        const bool checked = i < m_placeCount && m_places.AccessiblePlaceChecked(i);
        if (checked != m_checked[at]) {
            m_checked[at] = checked;
            // The state in this event marks which flags changed, not their new values: checked is
            // set to true for unchecking too, and the reader asks state() for the result.
            QAccessible::State changed;
            changed.checked = true;
            QAccessibleStateChangeEvent sent(m_children[at], changed);
            QAccessible::updateAccessibility(&sent);
        }
    }
}

// The flag must be cleared first, as focusChild would otherwise still answer with the status line.
// No event goes out while the widget lacks the focus.
void SurfaceAccessible::FocusPlace() {
    m_statusFocused = false;
    if (QAccessibleInterface* focused = focusChild())
        Notify(indexOfChild(focused), QAccessible::Focus);
}

void SurfaceAccessible::FocusStatus() {
    m_statusFocused = true;
    // With the flag set, focusChild is null only when the widget lacks the focus. The flag stays
    // set then, so the status line is the focused child once the widget gains it.
    if (focusChild() != nullptr)
        Notify(m_placeCount, QAccessible::Focus);
}

} // namespace tesu
