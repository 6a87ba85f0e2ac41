#include "platform/profile/private_qt_settings.h"

#include <QSettings>

namespace tesu {

PrivateQtSettings::PrivateQtSettings() {
    // Without a folder of its own, a path below a device: nothing is read or written there.
    const QString folder = m_folder.isValid() ? m_folder.path() : QStringLiteral("/dev/null");
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        for (const QSettings::Scope scope : {QSettings::UserScope, QSettings::SystemScope})
            QSettings::setPath(format, scope, folder);
}

} // namespace tesu
