#include "platform/window/message_box.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QSpacerItem>

namespace tesu {

namespace {

// Room for the caption in a bold title font, and for the title bar's icon and buttons, which
// window managers draw about a line high each; six of them leave some to spare.
int CaptionWidth(const QString& caption) {
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    const QFontMetrics metrics(font);
    return metrics.horizontalAdvance(caption) + 6 * (metrics.height() + 8);
}

} // namespace

void RunMessageBox(QWidget* parent, QMessageBox::Icon icon, const QString& caption,
                   const QString& text, const QString& spoken) {
    QMessageBox box(icon, caption, text, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    // Said with the box when it opens, so that a screen reader reads the box in full: its
    // name, then its text. Told as its description as well, the text would be said twice.
    if (spoken.isEmpty())
        box.setAccessibleDescription(text);
    else
        box.setAccessibleName(spoken);
    // The box's own layout sets its width; a strut across its rows widens it.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(
            new QSpacerItem(CaptionWidth(caption), 0, QSizePolicy::Fixed, QSizePolicy::Fixed),
            grid->rowCount(), 0, 1, grid->columnCount());
    box.exec();
}

} // namespace tesu
