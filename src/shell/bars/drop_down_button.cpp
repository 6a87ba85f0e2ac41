#include "shell/bars/drop_down_button.h"

#include "platform/window/accessible_extents.h"

#include <QAccessibleWidget>
#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <QTimer>

namespace tesu {

namespace {

// Qt's own interface lists "ShowMenu" for a button whose menu opens at once, and then ignores
// it. The menu runs its own event loop, so it opens after the reader's request is answered.
class DropDownAccessible : public QAccessibleWidget {
public:
    explicit DropDownAccessible(DropDownButton* button)
        : QAccessibleWidget(button, QAccessible::ButtonMenu) {}

    QRect rect() const override { return ScreenPixels(*widget(), QAccessibleWidget::rect()); }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.hasPopup = true;
        state.pressed = static_cast<QToolButton*>(widget())->isDown();
        return state;
    }

    QStringList actionNames() const override {
        return widget()->isEnabled() ? QStringList{showMenuAction()} : QStringList{};
    }

    void doAction(const QString& name) override {
        if (name != showMenuAction() || !widget()->isEnabled())
            return;
        auto* button = static_cast<QToolButton*>(widget());
        QTimer::singleShot(0, button, &QToolButton::showMenu);
    }

    QStringList keyBindingsForAction(const QString&) const override { return {}; }
};

QAccessibleInterface* MakeDropDownAccessible(const QString&, QObject* object) {
    if (auto* button = qobject_cast<DropDownButton*>(object))
        return new DropDownAccessible(button);
    return nullptr;
}

} // namespace

DropDownButton::DropDownButton(QWidget* parent) : QToolButton(parent) {
    static const bool factoryInstalled =
        (QAccessible::installFactory(&MakeDropDownAccessible), true);
    Q_UNUSED(factoryInstalled);
    setArrowType(Qt::DownArrow);
    setAutoRaise(true);
    setPopupMode(QToolButton::InstantPopup);
}

// Its arrow is the button's image: the style's own menu arrow would make a second one.
void DropDownButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    option.features &= ~QStyleOptionToolButton::HasMenu;
    painter.drawComplexControl(QStyle::CC_ToolButton, option);
}

} // namespace tesu
