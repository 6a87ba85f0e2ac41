#pragma once

// The real program under a real Wayland compositor: sway on its headless backend, the `tesu`
// binary as a native Wayland client, real input through wayvnc (which feeds the compositor's
// virtual pointer and keyboard), grim for screenshots and swaymsg for the list of windows.
//
// sway will not run as root; then it and wayvnc run as the user "nobody", in a runtime folder
// of their own. The waits and the inputs are the ScreenSession's.

#include "rfb_client.h"
#include "support/screen_session.h"

#include <QImage>
#include <QPoint>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>

namespace tesu::test {

class WaylandSession : public ScreenSession {
public:
    // outputScale: the compositor's whole scale factor for its one output, which then has as
    // many times as many pixels each way; screenshots and input are in those pixels.
    explicit WaylandSession(int outputScale = 1);
    ~WaylandSession() override;
    WaylandSession(const WaylandSession&) = delete;
    WaylandSession& operator=(const WaylandSession&) = delete;

    // True once the compositor runs and takes input; otherwise Problem() says what failed.
    bool Running() const { return m_running; }
    QString Problem() const { return m_problem; }
    // The configuration folder the program sees as XDG_CONFIG_HOME.
    QString ConfigHome() const { return m_config.path(); }

    // Starts the program with no X display and no platform named, waits for its view to show
    // and the screen to hold still; false if it did not.
    bool StartProgram(const QStringList& arguments = {});

    QImage Screenshot() override;
    // The titles of the compositor's windows, dialogs among them.
    QStringList WindowTitles();
    // Those of them that match the regular expression.
    QStringList Windows(const QString& title) override;
    // Asks the focused window to close, as the compositor's own key for it does.
    bool CloseWindowLikeACompositor();

private:
    QString ErrorsFile() const override;
    bool MovePointer(QPoint screenPoint) override;
    bool PressButton(int button) override;
    bool PressChord(const QString& chord) override;
    bool StartCompositor();
    bool StartVncServer();
    std::unique_ptr<QProcess> StartAsCompositorUser(const QString& program,
                                                    const QStringList& arguments,
                                                    const QStringList& environment);

    QTemporaryDir m_runtime; // the compositor's XDG_RUNTIME_DIR, with its configuration
    QTemporaryDir m_programRuntime;
    QTemporaryDir m_config;
    std::unique_ptr<QProcess> m_sway;
    std::unique_ptr<QProcess> m_vnc;
    RfbClient m_rfb;
    QPoint m_pointer;    // where MovePointer left the pointer, for the buttons
    QString m_socket;    // the compositor's Wayland socket, as a path
    QString m_ipcSocket; // sway's own socket, for swaymsg
    bool m_running = false;
    QString m_problem;
    int m_outputScale;
};

} // namespace tesu::test
