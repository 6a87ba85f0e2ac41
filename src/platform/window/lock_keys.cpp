#include "platform/window/lock_keys.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QKeyEvent>
#include <cstring>
#include <optional>
#include <utility>
#include <xcb/xcb.h>

// Xlib last: its macros (Bool, None, Status, ...) clash with Qt's names.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>

namespace tesu {

namespace {

// The modifier masks of the X keyboard protocol, which Wayland's keyboard maps share.
constexpr quint32 kLockMask = 1u << 1;
constexpr quint32 kMod2Mask = 1u << 4;

// What the last key event carried, on a platform without indicators to ask.
LockKeyState g_lastCarried;

// Asked once the application is there: the platform's interface is looked up by name.
Display* X11Display() {
    const auto* app = qGuiApp;
    if (!app)
        return nullptr;
    static Display* const display = [app] {
        const auto* x11 = app->nativeInterface<QNativeInterface::QX11Application>();
        return x11 ? x11->display() : nullptr;
    }();
    return display;
}

// The indicators' numbers, looked up by name once, as they differ between keyboard maps.
struct IndicatorBits {
    unsigned caps = 0;
    unsigned num = 0;
    unsigned scroll = 0;
    LockKeyState Of(unsigned state) const {
        return {(state & caps) != 0, (state & num) != 0, (state & scroll) != 0};
    }
};

unsigned IndicatorBit(Display* display, const char* name) {
    const Atom atom = XInternAtom(display, name, True);
    int index = 0;
    if (atom == 0 || !XkbGetNamedIndicator(display, atom, &index, nullptr, nullptr, nullptr) ||
        index < 0 || index >= 32)
        return 0;
    return 1u << index;
}

// The X server's indicators: read once, then followed through the keyboard extension's
// indicator notifications, so that no key asks the server.
class Indicators : public QAbstractNativeEventFilter {
public:
    static Indicators& Of(Display* display) {
        static Indicators indicators(display);
        return indicators;
    }
    LockKeyState Read() {
        unsigned state = 0;
        if (m_display != nullptr && XkbGetIndicatorState(m_display, XkbUseCoreKbd, &state) == 0)
            m_state = m_bits.Of(state);
        return m_state;
    }
    LockKeyState Last() const { return m_state; }
    void Watch(std::function<void(const LockKeyState&)>* changed) { m_changed = changed; }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (eventType != "xcb_generic_event_t" || m_eventBase < 0)
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7F) != m_eventBase)
            return false;
        // The keyboard extension's events share one code and tell their kind in the next
        // byte; an indicator state notification holds the state of all indicators at 12.
        const auto* bytes = reinterpret_cast<const unsigned char*>(event);
        if (bytes[1] != XkbIndicatorStateNotify)
            return false;
        std::uint32_t state = 0;
        std::memcpy(&state, bytes + 12, sizeof state);
        const LockKeyState now = m_bits.Of(state);
        if (now != std::exchange(m_state, now) && m_changed != nullptr)
            (*m_changed)(now);
        return false;
    }

private:
    explicit Indicators(Display* display) : m_display(display) {
        int opcode = 0, error = 0, major = XkbMajorVersion, minor = XkbMinorVersion;
        if (!XkbQueryExtension(display, &opcode, &m_eventBase, &error, &major, &minor)) {
            m_eventBase = -1;
            return;
        }
        m_bits = {IndicatorBit(display, "Caps Lock"), IndicatorBit(display, "Num Lock"),
                  IndicatorBit(display, "Scroll Lock")};
        XkbSelectEvents(display, XkbUseCoreKbd, XkbIndicatorStateNotifyMask,
                        XkbIndicatorStateNotifyMask);
        Read();
        if (QCoreApplication::instance() != nullptr)
            QCoreApplication::instance()->installNativeEventFilter(this);
    }

    Display* m_display;
    int m_eventBase = -1;
    IndicatorBits m_bits;
    LockKeyState m_state;
    std::function<void(const LockKeyState&)>* m_changed = nullptr;
};

// The watch's callback, held where the indicators reach it.
std::optional<std::function<void(const LockKeyState&)>> g_changed;

} // namespace

LockKeyState ReadLockKeys() {
    if (!qGuiApp)
        return {};
    Display* display = X11Display();
    if (!display)
        return g_lastCarried;
    return Indicators::Of(display).Read();
}

LockKeyState ReadLockKeys(const QKeyEvent& event) {
    if (Display* display = X11Display(); display != nullptr)
        return Indicators::Of(display).Last();
    const quint32 modifiers = event.nativeModifiers();
    g_lastCarried = {(modifiers & kLockMask) != 0, (modifiers & kMod2Mask) != 0, false};
    return g_lastCarried;
}

LockKeyWatch::LockKeyWatch(std::function<void(const LockKeyState&)> changed) {
    g_changed = std::move(changed);
    if (Display* display = X11Display(); display != nullptr)
        Indicators::Of(display).Watch(&*g_changed);
}

LockKeyWatch::~LockKeyWatch() {
    if (Display* display = X11Display(); display != nullptr)
        Indicators::Of(display).Watch(nullptr);
    g_changed.reset();
}

} // namespace tesu
