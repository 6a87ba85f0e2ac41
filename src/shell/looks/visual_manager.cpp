/*
 * Turns a style id into the look of the whole application in three steps. ChooseLook maps the id
 * to a manager and perhaps an Office 2007 colour, LookOf makes a Qt style name and a palette of
 * them, and SetDefaultManager installs both on QApplication. The first two only compute values, so
 * the caller has to remember the colour in use for the choices that leave it open.
 */
#include "shell/looks/visual_manager.h"

#include "resources/resource.h"
#include "shell/looks/look_style.h"

#include <QApplication>
#include <QStyle>

namespace tesu {

namespace {

// The looks below fill these fields by position, and all five have the same type: a changed order
// would recolour them without a compile error.
struct Colours {
    QColor window;          // frame and bars
    QColor button;          // buttons and the bars' controls
    QColor text;            // text on window and buttons
    QColor highlight;       // the highlighted menu item or list entry
    QColor highlightedText; // text on highlight
};

// Mixes 45 % text with 55 % ground in each channel, dropping the remainder. Black on white gives
// (0 * 45 + 255 * 55) / 100 = 140. The weights add up to 100, so results stay within 0 to 255.
QColor Faded(QColor text, QColor ground) {
    const auto mix = [](int t, int g) { return (t * 45 + g * 55) / 100; };
    return {mix(text.red(), ground.red()), mix(text.green(), ground.green()),
            mix(text.blue(), ground.blue())};
}

QPalette MakePalette(const Colours& c) {
    // This constructor derives the remaining roles, such as the light and dark edges of frames,
    // from the two colours.
    QPalette palette(c.button, c.window);
    // Without a group, setColor sets a role for active, inactive and disabled widgets alike, so
    // the disabled colours must come after these calls or they would be overwritten.
    palette.setColor(QPalette::WindowText, c.text);
    palette.setColor(QPalette::ButtonText, c.text);
    // Text is paired with the white Base and not with the window, so it stays black even in the
    // black Office 2007 look, where c.text is white.
    palette.setColor(QPalette::Text, Qt::black);
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::AlternateBase, c.window.lighter(108));
    palette.setColor(QPalette::ToolTipBase, QColor(255, 255, 225));
    palette.setColor(QPalette::ToolTipText, Qt::black);
    palette.setColor(QPalette::Highlight, c.highlight);
    palette.setColor(QPalette::HighlightedText, c.highlightedText);
    // Disabled text lies between its ground and the enabled text, plainly fainter on any look.
    palette.setColor(QPalette::Disabled, QPalette::WindowText, Faded(c.text, c.window));
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, Faded(c.text, c.button));
    palette.setColor(QPalette::Disabled, QPalette::Text, Faded(Qt::black, Qt::white));
    return palette;
}

Colours Office2007Colours(Office2007Colour colour) {
    switch (colour) {
    case Office2007Colour::Black:
        return {QColor(83, 83, 83), QColor(110, 110, 110), QColor(255, 255, 255),
                QColor(255, 216, 122), QColor(0, 0, 0)};
    case Office2007Colour::Aqua:
        return {QColor(201, 217, 231), QColor(221, 232, 242), QColor(30, 57, 91),
                QColor(255, 231, 162), QColor(0, 0, 0)};
    case Office2007Colour::Silver:
        return {QColor(208, 212, 221), QColor(230, 233, 238), QColor(0, 0, 0),
                QColor(255, 231, 162), QColor(0, 0, 0)};
    // Blue shares the return after the switch with values outside the enumeration. Having no
    // default label lets a compiler warn about an enumerator that is not handled.
    case Office2007Colour::Blue:
        break;
    }
    return {QColor(191, 219, 255), QColor(214, 232, 255), QColor(21, 66, 139),
            QColor(255, 231, 162), QColor(0, 0, 0)};
}

} // namespace

LookChoice ChooseLook(UINT id) {
    switch (id) {
    case ID_VIEW_APPLOOK_WIN_2000:
        return {VisualManager::Windows2000, std::nullopt};
    case ID_VIEW_APPLOOK_OFF_XP:
        return {VisualManager::OfficeXP, std::nullopt};
    case ID_VIEW_APPLOOK_WIN_XP:
        return {VisualManager::WindowsXP, std::nullopt};
    case ID_VIEW_APPLOOK_OFF_2003:
        return {VisualManager::Office2003, std::nullopt};
    case ID_VIEW_APPLOOK_VS_2005:
        return {VisualManager::VisualStudio2005, std::nullopt};
    case ID_VIEW_APPLOOK_VS_2008:
        return {VisualManager::VisualStudio2008, std::nullopt};
    case ID_VIEW_APPLOOK_OFF_2007_BLUE:
        return {VisualManager::Office2007, Office2007Colour::Blue};
    case ID_VIEW_APPLOOK_OFF_2007_BLACK:
        return {VisualManager::Office2007, Office2007Colour::Black};
    case ID_VIEW_APPLOOK_OFF_2007_SILVER:
        return {VisualManager::Office2007, Office2007Colour::Silver};
    case ID_VIEW_APPLOOK_OFF_2007_AQUA:
        return {VisualManager::Office2007, Office2007Colour::Aqua};
    case ID_VIEW_APPLOOK_WINDOWS_7:
        return {VisualManager::Windows7, std::nullopt};
    // An empty colour means "keep the one in use", which is not the same as Blue: after the black
    // item, an unknown id still gives the black palette.
    default:
        return {VisualManager::Office2007, std::nullopt};
    }
}

// Only Office2007 reads colour, so the caller can pass its remembered one with any manager.
FrameLook LookOf(VisualManager manager, Office2007Colour colour) {
    const QString windows = QStringLiteral("Windows");
    const QString fusion = QStringLiteral("Fusion");
    switch (manager) {
    case VisualManager::Windows2000:
        return {windows, MakePalette({QColor(212, 208, 200), QColor(212, 208, 200), Qt::black,
                                      QColor(10, 36, 106), Qt::white})};
    case VisualManager::OfficeXP:
        return {windows, MakePalette({QColor(239, 237, 222), QColor(249, 248, 247), Qt::black,
                                      QColor(182, 189, 210), Qt::black})};
    case VisualManager::WindowsXP:
        return {fusion, MakePalette({QColor(236, 233, 216), QColor(244, 243, 238), Qt::black,
                                     QColor(49, 106, 197), Qt::white})};
    case VisualManager::Office2003:
        return {fusion, MakePalette({QColor(158, 190, 245), QColor(195, 218, 249), Qt::black,
                                     QColor(255, 238, 194), Qt::black})};
    case VisualManager::VisualStudio2005:
        return {fusion, MakePalette({QColor(238, 237, 229), QColor(246, 245, 240), Qt::black,
                                     QColor(193, 210, 238), Qt::black})};
    case VisualManager::VisualStudio2008:
        return {fusion, MakePalette({QColor(233, 236, 250), QColor(240, 242, 252), Qt::black,
                                     QColor(193, 210, 238), Qt::black})};
    case VisualManager::Office2007:
        return {fusion, MakePalette(Office2007Colours(colour))};
    case VisualManager::Windows7:
        break;
    }
    return {fusion, MakePalette({QColor(240, 240, 240), QColor(245, 246, 247), Qt::black,
                                 QColor(51, 153, 255), Qt::white})};
}

void SetDefaultManager(const FrameLook& look) {
    // The style is replaced only when its base differs, because setStyle makes Qt polish all
    // widgets again. QApplication owns the new style and deletes the old one, so current must not
    // be used after that call.
    const auto* current = qobject_cast<const LookStyle*>(QApplication::style());
    if (current == nullptr ||
        current->baseStyle()->name().compare(look.styleName, Qt::CaseInsensitive) != 0)
        QApplication::setStyle(new LookStyle(look.styleName));
    // Needed even when the style stays: Windows XP and Windows 7 both use Fusion and differ in the
    // palette alone.
    QApplication::setPalette(look.palette);
}

} // namespace tesu
