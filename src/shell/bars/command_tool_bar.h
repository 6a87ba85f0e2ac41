#pragma once

// A tool bar of command buttons and separators, movable and dockable on any side of the frame,
// optionally ending in the customize button.

#include "platform/types/basic_types.h"

#include <QString>
#include <QToolBar>
#include <functional>
#include <vector>

class QToolButton;

namespace tesu {

// A button of a tool bar: a command, or a separator (id 0). userImage picks one of the user
// images in place of the command's own image; -1 keeps its own.
struct BarButton {
    UINT id = 0;
    int userImage = -1;
    bool IsSeparator() const { return id == 0; }
    bool operator==(const BarButton&) const = default;
};

// What the bar is made of, as the workspace state keeps it.
struct ToolBarLayout {
    UINT barId = 0;
    QString title;
    std::vector<BarButton> buttons;
    bool operator==(const ToolBarLayout&) const = default;
};

class CommandToolBar : public QToolBar {
    Q_OBJECT

public:
    // Makes the action of a command button; it is deleted with owner.
    using ActionFactory = std::function<QAction*(const BarButton& button, QObject* owner)>;

    CommandToolBar(UINT barId, const QString& title, ActionFactory makeAction, QWidget* parent);

    UINT BarId() const { return m_barId; }
    const std::vector<BarButton>& Buttons() const { return m_buttons; }
    ToolBarLayout Layout() const { return {m_barId, windowTitle(), m_buttons}; }

    void SetButtons(std::vector<BarButton> buttons);
    // The Qt button of Buttons()[index]; null for a separator or an index out of range.
    QToolButton* ButtonAt(int index) const;
    // The index in Buttons() of the button under a point of the bar, or the count of buttons
    // when the point is past the last one: where a button dropped there goes.
    int InsertionIndexAt(QPoint point) const;

    // Ends the bar with a drop-down button whose menu holds the customize command.
    void EnableCustomizeButton(BOOL enable, UINT customizeId, const QString& label);
    QToolButton* CustomizeButton() const { return m_customizeButton; }

protected:
    bool event(QEvent* event) override;

signals:
    // A button was made; the frame follows its hover and tool tip events.
    void ButtonMade(QToolButton* button, UINT id);
    // The mouse let go of the bar, which a drag may have docked elsewhere or floated.
    void Dropped();
    // The customize button's menu is about to show; label is its one item.
    void CustomizeMenuOpening(const QString& label);

private:
    void ShowTitleWhenFloating();

    UINT m_barId;
    ActionFactory m_makeAction;
    std::vector<BarButton> m_buttons;
    std::vector<QAction*> m_buttonActions; // parallel to m_buttons
    QAction* m_customizeAction = nullptr;
    QToolButton* m_customizeButton = nullptr;
};

} // namespace tesu
