#pragma once

// The tool bar's customize button: a menu button that shows only an arrow, and whose menu a
// screen reader can open.

#include <QToolButton>

namespace tesu {

class DropDownButton : public QToolButton {
    Q_OBJECT

public:
    explicit DropDownButton(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace tesu
