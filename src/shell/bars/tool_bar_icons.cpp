#include "shell/bars/tool_bar_icons.h"

#include "resources/rgba_image.h"
#include "resources/toolbar.h"

#include <QIconEngine>
#include <QPixmap>
#include <QString>
#include <algorithm>
#include <iterator>

namespace tesu {

namespace {

// The strips drawn at build time hold the tool bar's buttons left to right, separators left
// out. The place of command id's drawing there, or -1 for a command without one; with
// ID_SEPARATOR, the number of drawings.
int StripIndex(UINT id) {
    int index = 0;
    for (const ToolBarButton& button : ToolBarButtons()) {
        if (button.IsSeparator())
            continue;
        if (button.id == id)
            return index;
        ++index;
    }
    return id == ID_SEPARATOR ? index : -1;
}

// Must stay in ascending order, as SideFor takes the first side that is large enough and falls
// back on the last.
constexpr int kSides[] = {16, 24, 32, 48};

// The side an icon of all four sides shows for a request: the smallest that covers it, or
// the largest when none does.
int SideFor(const QSize& size) {
    // Sizes are compared by area: 20 x 20 is 400, more than 16 x 16 = 256 and within 24 x 24 =
    // 576, so it gets 24. A request for 64 x 64 exceeds them all and gets 48.
    const int wanted = size.width() * size.height();
    for (int side : kSides)
        if (side * side >= wanted)
            return side;
    return kSides[std::size(kSides) - 1];
}

// The strip of every drawing at one of the sides, read once.
const QImage& Strip(int side) {
    static QImage strips[std::size(kSides)];
    const std::size_t at = static_cast<std::size_t>(
        std::find(std::begin(kSides), std::end(kSides), side) - std::begin(kSides));
    QImage& strip = strips[at];
    if (strip.isNull())
        strip = ReadRgbaImage(QStringLiteral(":/bar_icons/%1.rgba").arg(side),
                              QSize(side * StripIndex(ID_SEPARATOR), side));
    return strip;
}

// An icon of the drawing in four sizes, each made from its strip only when it is first asked
// for: a bar shows one size, and the others are never made. Every answer is that of the icon
// with all four made, as the one it would show is the one made.
class DrawnIconEngine final : public QIconEngine {
public:
    explicit DrawnIconEngine(int index) : m_index(index) {}

    // The copy takes along the pixmaps already drawn and the list of their sides, so the two stay
    // in step.
    QIconEngine* clone() const override { return new DrawnIconEngine(*this); }
    QString key() const override { return QStringLiteral("TesuDrawnIcon"); }
    bool isNull() override { return false; }
    // Names all the sides whether drawn or not, and only for the mode and state under which Drawn
    // adds its pixmaps.
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        QList<QSize> sizes;
        if (mode == QIcon::Normal && state == QIcon::Off)
            for (int side : kSides)
                sizes.append(QSize(side, side));
        return sizes;
    }
    // Even a question about size has to draw first, because m_icon can answer only from pixmaps it
    // holds.
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Drawn(size).actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Drawn(size).pixmap(size, mode, state);
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        Drawn(rect.size()).paint(painter, rect, Qt::AlignCenter, mode, state);
    }

private:
    const QIcon& Drawn(const QSize& size) {
        const int side = SideFor(size);
        if (!m_drawnSides.contains(side)) {
            m_icon.addPixmap(QPixmap::fromImage(Strip(side).copy(side * m_index, 0, side, side)));
            m_drawnSides.append(side);
        }
        return m_icon;
    }

    int m_index;
    QIcon m_icon;
    QList<int> m_drawnSides;
};

// Without an icon theme of the desktop Qt looks in hicolor, which holds the icons of
// applications and none of commands; reading its large index would only delay the first frame.
bool DesktopHasIconTheme() {
    const QString theme = QIcon::themeName();
    return !theme.isEmpty() && theme != QLatin1String("hicolor");
}

} // namespace

QIcon DrawnToolBarIcon(UINT id) {
    const int index = id == ID_SEPARATOR ? -1 : StripIndex(id);
    if (index < 0)
        return {};
    return QIcon(new DrawnIconEngine(index));
}

QIcon ToolBarIcon(UINT id, std::string_view themeName) {
    const QIcon drawn = DrawnToolBarIcon(id);
    // A command without a theme name skips the lookup, and so does a desktop without a theme.
    if (themeName.empty() || !DesktopHasIconTheme())
        return drawn;
    // The length is passed along because a string_view need not end in a zero.
    return QIcon::fromTheme(
        QString::fromUtf8(themeName.data(), static_cast<qsizetype>(themeName.size())), drawn);
}

} // namespace tesu
