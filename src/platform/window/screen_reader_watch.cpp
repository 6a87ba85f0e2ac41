#include "platform/window/screen_reader_watch.h"

#include <QtGlobal>

#if QT_VERSION < QT_VERSION_CHECK(6, 5, 0)

#include <QAccessible>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QTimer>
#include <QVariantMap>

namespace tesu {

namespace {

// Qt's own switch: served whatever the status says.
constexpr char kAlwaysOn[] = "QT_LINUX_ACCESSIBILITY_ALWAYS_ON";
bool g_userAlwaysOn = false;

const QString kBusService = QStringLiteral("org.a11y.Bus");
const QString kBusPath = QStringLiteral("/org/a11y/bus");
const QString kStatusInterface = QStringLiteral("org.a11y.Status");
const QString kPropertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");
// Qt's bridge, once it has joined the accessibility bus, is the object of the device event
// controller on its connection of that name, and switches with its slot enabledChanged.
const QString kBridgeConnection = QStringLiteral("a11y");
const QString kBridgePath = QStringLiteral("/org/a11y/atspi/registry/deviceeventcontroller");

class StatusFollower : public QObject, public QAccessible::ActivationObserver {
    Q_OBJECT

public:
    explicit StatusFollower(QObject* parent) : QObject(parent) {
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (!bus.isConnected())
            return;
        // From whichever connection owns the launcher's name, now or later.
        bus.connect(QString(), kBusPath, kPropertiesInterface, QStringLiteral("PropertiesChanged"),
                    this, SLOT(StatusChanged(QString, QVariantMap, QStringList)));
        // The bus launcher may start after the program, as a reader's start starts it.
        auto* launcher = new QDBusServiceWatcher(kBusService, bus,
                                                 QDBusServiceWatcher::WatchForRegistration, this);
        connect(launcher, &QDBusServiceWatcher::serviceRegistered, this,
                &StatusFollower::ReadStatus);
        QAccessible::installActivationObserver(this);
        ReadStatus();
    }
    ~StatusFollower() override { QAccessible::removeActivationObserver(this); }
    StatusFollower(const StatusFollower&) = delete;
    StatusFollower& operator=(const StatusFollower&) = delete;

    // Qt switches its bridge on when it has joined the bus; it is switched back once the
    // bridge has finished joining.
    void accessibilityActiveChanged(bool) override {
        QTimer::singleShot(0, this, &StatusFollower::Apply);
    }

private slots:
    void StatusChanged(const QString& interface, const QVariantMap& changed,
                       const QStringList& invalidated) {
        if (interface != kStatusInterface)
            return;
        if (!invalidated.isEmpty()) {
            ReadStatus();
            return;
        }
        Take(changed);
        Apply();
    }

private:
    // Without starting the bus launcher when it is not there.
    void ReadStatus() {
        QDBusMessage call = QDBusMessage::createMethodCall(
            kBusService, kBusPath, kPropertiesInterface, QStringLiteral("GetAll"));
        call.setArguments({kStatusInterface});
        call.setAutoStartService(false);
        auto* reply =
            new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call), this);
        connect(reply, &QDBusPendingCallWatcher::finished, this,
                [this](QDBusPendingCallWatcher* finished) {
                    const QDBusPendingReply<QVariantMap> values = *finished;
                    if (values.isValid())
                        Take(values.value());
                    m_known = true;
                    Apply();
                    finished->deleteLater();
                });
    }

    void Take(const QVariantMap& values) {
        const auto take = [&values](const char* name, bool& into) {
            const auto found = values.constFind(QLatin1String(name));
            if (found != values.constEnd())
                into = found->toBool();
        };
        take("IsEnabled", m_enabled);
        take("ScreenReaderEnabled", m_screenReader);
    }

    void Apply() const {
        if (!m_known)
            return;
        const bool listening = g_userAlwaysOn || m_enabled || m_screenReader;
        if (QAccessible::isActive() == listening)
            return;
        // Before the bridge has joined the bus there is nothing to switch: it switches itself
        // on when it has, and is then switched as the status says.
        QObject* bridge = QDBusConnection(kBridgeConnection).objectRegisteredAt(kBridgePath);
        if (bridge != nullptr)
            QMetaObject::invokeMethod(bridge, "enabledChanged", Q_ARG(bool, listening));
    }

    bool m_known = false;
    bool m_enabled = false;
    bool m_screenReader = false;
};

} // namespace

void JoinAccessibilityBusWhenThere() {
    g_userAlwaysOn = qEnvironmentVariableIsSet(kAlwaysOn);
    if (!g_userAlwaysOn)
        qputenv(kAlwaysOn, "1");
}

void FollowAccessibilityStatus() {
    new StatusFollower(QCoreApplication::instance());
}

} // namespace tesu

#include "screen_reader_watch.moc"

#else

namespace tesu {

void JoinAccessibilityBusWhenThere() {}
void FollowAccessibilityStatus() {}

} // namespace tesu

#endif
