/*
 * Lays out a small fixed-size box showing the application icon, a version line and one button. The
 * constructor picks the font first, builds DialogUnits from it, and places the text and button by
 * converting unit rectangles to pixels, so the layout scales with the font actually found.
 */
#include "shell/about_dlg.h"

#include "resources/resource.h"
#include "shell/commands/command_text.h"
#include "shell/version.h"

#include <QApplication>
#include <QFontMetrics>
#include <QIcon>
#include <QLabel>
#include <QPushButton>

namespace tesu {

namespace {

// The box is laid out in dialog units: a quarter of the font's average character width
// across, an eighth of its height down.
class DialogUnits {
public:
    explicit DialogUnits(const QFont& font) {
        const QFontMetrics metrics(font);
        const QString alphabet =
            QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
        // The 52 letters' advance over 26 is twice the average width; adding 1 and halving rounds
        // it. An advance of 312 gives 12, then 13 / 2 = 6.
        m_baseX = (metrics.horizontalAdvance(alphabet) / 26 + 1) / 2;
        m_baseY = metrics.height();
    }
    QRect Rect(int x, int y, int width, int height) const {
        // Both edges are rounded and then subtracted, so neighbouring rectangles meet without
        // gaps. With a base of 6, units 1 to 2 become pixels 2 to 3: width 1, where X(1) alone
        // would give 2.
        return {X(x), Y(y), X(x + width) - X(x), Y(y + height) - Y(y)};
    }
    QSize Size(int width, int height) const { return {X(width), Y(height)}; }

private:
    int X(int units) const { return (units * m_baseX + 2) / 4; }
    int Y(int units) const { return (units * m_baseY + 4) / 8; }
    int m_baseX = 6;
    int m_baseY = 12;
};

QIcon ApplicationIcon() {
    QIcon icon(QStringLiteral(":/icons/tesu.png"));
    return icon.isNull() ? QApplication::windowIcon() : icon;
}

} // namespace

CAboutDlg::CAboutDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_icon(new QLabel(this)), m_text(new QLabel(this)), m_ok(new QPushButton(this)) {
    setWindowTitle(LoadString(IDS_ABOUT_TITLE));
    QFont font;
    font.setFamilies({QStringLiteral("MS UI Gothic"), QStringLiteral("IPAGothic"),
                      QApplication::font().family()});
    font.setPointSize(9);
    setFont(font);
    const DialogUnits units(font);
    setFixedSize(units.Size(193, 62));

    const QRect iconRect = units.Rect(14, 14, 20, 20);
    // Only the icon's position follows the font; its size stays 32 pixels to match the pixmap.
    m_icon->setGeometry(QRect(iconRect.topLeft(), QSize(32, 32)));
    m_icon->setPixmap(ApplicationIcon().pixmap(32, 32));

    m_text->setGeometry(units.Rect(42, 14, 114, 8));
    m_text->setTextFormat(Qt::PlainText);
    m_text->setText(LoadString(IDS_ABOUT_VERSION).arg(QLatin1String(kShortVersion)));
    // A screen reader says a dialog's description when it opens, with the focused button.
    setAccessibleDescription(m_text->text());

    m_ok->setGeometry(units.Rect(136, 41, 50, 14));
    m_ok->setText(LoadString(IDS_ABOUT_OK));
    m_ok->setDefault(true);
    m_ok->setFocus();
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
}

} // namespace tesu
