#pragma once

// Qt keeps the state of its own dialogs (the file dialog's folder history, view and sizes) in
// QtProject.conf of the user's configuration folders, a file shared by every Qt program that
// Qt opens, locks and reads without the checks TESU gives its own profile. While this object
// lives, Qt's own settings go to an empty folder of this process instead: Qt finds nothing to
// read there, and the dialogs' state lasts for the session.

#include <QTemporaryDir>

namespace tesu {

class PrivateQtSettings {
public:
    PrivateQtSettings();
    PrivateQtSettings(const PrivateQtSettings&) = delete;
    PrivateQtSettings& operator=(const PrivateQtSettings&) = delete;

private:
    QTemporaryDir m_folder;
};

} // namespace tesu
