#pragma once

// The About box: the application icon, the name and version, and OK.

#include <QDialog>

class QLabel;
class QPushButton;

namespace tesu {

class CAboutDlg : public QDialog {
    Q_OBJECT

public:
    explicit CAboutDlg(QWidget* parent = nullptr);

    // Runs the box modally; OK, Esc and the close box end it.
    int DoModal() { return exec(); }

    QLabel* IconLabel() const { return m_icon; }
    QLabel* TextLabel() const { return m_text; }
    QPushButton* OkButton() const { return m_ok; }

private:
    QLabel* m_icon;
    QLabel* m_text;
    QPushButton* m_ok;
};

} // namespace tesu
