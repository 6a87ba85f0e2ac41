#pragma once

// Asks the user which file to open or save to. The program uses the file dialogs; tests put a
// chooser of their own in their place.

#include <QString>

class QWidget;

namespace tesu {

class FileChooser {
public:
    virtual ~FileChooser() = default;
    // The file to open; empty when the user cancels.
    virtual QString ChooseFileToOpen(QWidget* parent) = 0;
    // The file to save to, proposing proposedName; empty when the user cancels. Choosing a
    // file that exists has been confirmed by the user.
    virtual QString ChooseFileToSave(QWidget* parent, const QString& proposedName) = 0;
};

// The file dialogs, listing all files.
class DialogFileChooser : public FileChooser {
public:
    QString ChooseFileToOpen(QWidget* parent) override;
    QString ChooseFileToSave(QWidget* parent, const QString& proposedName) override;
};

} // namespace tesu
