/*
 * Brings up a headless compositor, a VNC server on it and then the program under test as child
 * processes, and turns test steps into pointer and key messages, screenshots and window queries.
 * The compositor comes first, because the others connect to the Wayland socket found while it
 * starts. Configuration, logs and sockets live in temporary folders that last as long as the
 * session, so the program can be started again on the settings it saved. Reasons why the helpers
 * did not come up are kept in m_problem, while a lost click or a late screenshot is reported as a
 * test failure on the spot.
 */
#include "wayland_session.h"

#include "support/screen_waits.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <csignal>
#include <gtest/gtest.h>
#include <map>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace tesu::test {

namespace {

constexpr int kStartMs = 20000;
// The output in logical pixels; its pixels are as many times as many as its scale.
constexpr QSize kScreen{1280, 800};

// A TCP port on the loopback interface that no one listens on just now.
int FreeLoopbackPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // The port stays 0, so bind lets the kernel pick a free one and getsockname tells which. If
    // either call fails the result is -1.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = -1;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    ::close(fd);
    return port;
}

// An Xcursor file of one transparent pixel: the pointer then leaves no trace in screenshots,
// which the headless compositor would otherwise draw into them.
QByteArray TransparentCursor() {
    // The entry's last number is the byte offset of the image: 16 bytes of file header and 12 of
    // entry make 28. The 36 that follows is the length of the image's header, nine words of 4
    // bytes from that number through the delay.
    const quint32 words[] = {
        0x72756358u, 16,          0x10000, 1,          // "Xcur", header size, version, one entry
        0xfffd0002u, 24,          28,                  // the entry: an image of nominal size 24
        36,          0xfffd0002u, 24,      1, 1, 1, 0, // the image's header: 1 x 1, hot spot 0, 0
        0,           0,           0,                   // no delay; one transparent ARGB pixel
    };
    return QByteArray(reinterpret_cast<const char*>(words), sizeof words);
}

// The names the compositor and Qt ask a cursor theme for.
const char* const kCursorNames[] = {
    "default",
    "left_ptr",
    "arrow",
    "top_left_arrow",
    "pointer",
    "hand2",
    "pointing_hand",
    "text",
    "xterm",
    "ibeam",
    "size_fdiag",
    "nwse-resize",
    "size_bdiag",
    "nesw-resize",
    "size_hor",
    "ew-resize",
    "size_ver",
    "ns-resize",
    "bottom_right_corner",
    "split_h",
    "split_v",
    "col-resize",
    "row-resize",
    "wait",
    "watch",
    "progress",
    "left_ptr_watch",
    "forbidden",
    "not-allowed",
    "openhand",
    "closedhand",
    "grabbing",
    "move",
    "all-scroll",
    "help",
    "whats_this",
    "question_arrow",
    "crosshair",
    "cross",
    "copy",
};

bool WriteFile(const QString& path, const QByteArray& contents) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size();
}

// X keysyms of the chord's parts.
const std::map<QString, quint32> kKeysyms{
    {"ctrl", 0xffe3},   {"alt", 0xffe9},  {"shift", 0xffe1},     {"Return", 0xff0d},
    {"Escape", 0xff1b}, {"Menu", 0xff67}, {"Caps_Lock", 0xffe5}, {"Num_Lock", 0xff7f},
    {"F1", 0xffbe},     {"Down", 0xff54},
};

// Walks sway's layout tree depth first. Only nodes that hold a window have a "shell", so outputs,
// workspaces and split containers add no title. Floating windows hang in a list of their own
// beside the tiled ones, so both lists are followed.
void CollectTitles(const QJsonObject& node, QStringList& titles) {
    if (node.contains(QStringLiteral("shell")))
        titles << node.value(QStringLiteral("name")).toString();
    for (const char* children : {"nodes", "floating_nodes"})
        for (const QJsonValue& child : node.value(QLatin1String(children)).toArray())
            CollectTitles(child.toObject(), titles);
}

// Asks the process to end, and kills it after 3 seconds if it has not. The last wait collects a
// killed process and returns at once for one that has already finished. Null is accepted, as a
// session that failed early has no process to stop.
void Stop(QProcess* process) {
    if (process == nullptr || process->state() == QProcess::NotRunning)
        return;
    process->terminate();
    if (!process->waitForFinished(3000))
        process->kill();
    process->waitForFinished(3000);
}

} // namespace

WaylandSession::WaylandSession(int outputScale) : m_outputScale(outputScale) {
    // The chain stops at the first failure and fixes the order: StartVncServer needs the m_socket
    // that StartCompositor finds. Both compute the screen size from m_outputScale, which is set
    // before this body runs.
    m_running = m_runtime.isValid() && m_programRuntime.isValid() && m_config.isValid() &&
                StartCompositor() && StartVncServer();
}

WaylandSession::~WaylandSession() {
    // Clients stop before the compositor they are connected to. The temporary folders are removed
    // only after this body, when the members are destroyed.
    Stop(m_program.get());
    Stop(m_vnc.get());
    Stop(m_sway.get());
}

std::unique_ptr<QProcess> WaylandSession::StartAsCompositorUser(const QString& program,
                                                                const QStringList& arguments,
                                                                const QStringList& environment) {
    auto process = std::make_unique<QProcess>();
    // Starts empty and takes over only PATH, so display variables of the desktop the test is run
    // from do not reach the compositor.
    QProcessEnvironment env;
    env.insert("PATH", QProcessEnvironment::systemEnvironment().value("PATH", "/usr/bin:/bin"));
    env.insert("HOME", m_runtime.path());
    env.insert("XDG_RUNTIME_DIR", m_runtime.path());
    env.insert("XCURSOR_PATH", m_runtime.filePath("icons"));
    env.insert("XCURSOR_THEME", "default");
    // Splits at the first equals sign only, so a value may contain more: "A=b=c" sets A to "b=c".
    for (const QString& variable : environment)
        env.insert(variable.section('=', 0, 0), variable.section('=', 1));
    process->setProcessEnvironment(env);
    process->setProcessChannelMode(QProcess::MergedChannels);
    // The log is named after the program, such as sway.log, and holds its error output too, as the
    // channels are merged.
    process->setStandardOutputFile(m_runtime.filePath(QFileInfo(program).fileName() + ".log"));
    // The compositor and its VNC server end with the test even when it is killed.
    if (::geteuid() == 0) {
        // StartCompositor has already made sure that this entry exists. setpriv changes the user,
        // sets the death signal and then becomes the program itself, so the QProcess still
        // controls the right process.
        const passwd* nobody = ::getpwnam("nobody");
        process->start("setpriv", QStringList{QStringLiteral("--reuid=%1").arg(nobody->pw_uid),
                                              QStringLiteral("--regid=%1").arg(nobody->pw_gid),
                                              "--clear-groups", "--pdeathsig=KILL", program} +
                                      arguments);
    } else {
        // This runs in the child between fork and exec, and the setting outlasts the exec, so it
        // holds for the program started.
        process->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
        process->start(program, arguments);
    }
    if (!process->waitForStarted(5000)) {
        m_problem = program + " did not start: " + process->errorString();
        return nullptr;
    }
    return process;
}

bool WaylandSession::StartCompositor() {
    const QString icons = m_runtime.filePath("icons/default/cursors");
    if (!QDir().mkpath(icons))
        return false;
    for (const char* name : kCursorNames)
        if (!WriteFile(icons + "/" + name, TransparentCursor()))
            return false;
    const QString config = m_runtime.filePath("sway.conf");
    // At scale 2 the output has 2560 x 1600 pixels, which leaves the same 1280 x 800 logical ones
    // for laying out windows.
    const QSize pixels = kScreen * m_outputScale;
    const QByteArray output = QStringLiteral("output HEADLESS-1 resolution %1x%2 scale %3\n")
                                  .arg(pixels.width())
                                  .arg(pixels.height())
                                  .arg(m_outputScale)
                                  .toUtf8();
    // With xwayland disabled a client can only come in over Wayland. The cursor theme is the
    // transparent one written above, found through XCURSOR_PATH.
    if (!WriteFile(config, output + "default_border none\n"
                                    "default_floating_border none\n"
                                    "xwayland disable\n"
                                    "seat * xcursor_theme default 24\n"))
        return false;
    // QTemporaryDir makes a folder that only its owner may enter, so it has to change hands before
    // sway, running as nobody, can read its configuration or create sockets there.
    if (::geteuid() == 0) {
        const passwd* nobody = ::getpwnam("nobody");
        if (nobody == nullptr || ::chown(QFile::encodeName(m_runtime.path()).constData(),
                                         nobody->pw_uid, nobody->pw_gid) != 0) {
            m_problem = "the compositor's runtime folder cannot be given to nobody";
            return false;
        }
    }
    m_sway = StartAsCompositorUser(
        "sway", {"-c", config},
        {"WLR_BACKENDS=headless", "WLR_RENDERER=pixman", "WLR_LIBINPUT_NO_DEVICES=1"});
    if (!m_sway)
        return false;
    const QDir runtime(m_runtime.path());
    // The names of the sockets are not known beforehand, so the folder is polled for them; QDir
    // lists sockets only under the System filter. What is found stays in the members, so the two
    // may turn up in different rounds.
    const bool ready = WaitUntil(kStartMs, [&] {
        const QStringList sockets = runtime.entryList({"wayland-*"}, QDir::System);
        const QStringList ipc = runtime.entryList({"sway-ipc.*.sock"}, QDir::System);
        for (const QString& name : sockets)
            if (!name.endsWith(".lock"))
                m_socket = runtime.filePath(name);
        if (!ipc.isEmpty())
            m_ipcSocket = runtime.filePath(ipc.front());
        return !m_socket.isEmpty() && !m_ipcSocket.isEmpty();
    });
    if (!ready)
        m_problem = "sway made no Wayland socket within the deadline; its log is in " +
                    m_runtime.filePath("sway.log");
    return ready;
}

bool WaylandSession::StartVncServer() {
    const int port = FreeLoopbackPort();
    m_vnc = StartAsCompositorUser("wayvnc", {"127.0.0.1", QString::number(port)},
                                  {"WAYLAND_DISPLAY=" + QFileInfo(m_socket).fileName()});
    if (!m_vnc)
        return false;
    // wayvnc listens once it has found the compositor's output.
    bool connected = false;
    // The wait also ends when wayvnc has exited, so that an early crash does not cost the whole 20
    // seconds. The flag then tells which of the two ended it.
    WaitUntil(kStartMs, [&] {
        connected = m_rfb.Connect(port, m_stepMs);
        return connected || m_vnc->state() == QProcess::NotRunning;
    });
    if (!connected) {
        m_problem = "no VNC connection to wayvnc: " + m_rfb.Problem();
        return false;
    }
    // Clicks and screenshots are in the output's pixels, so with a screen of another size they
    // would miss their places.
    if (m_rfb.ScreenSize() != kScreen * m_outputScale) {
        m_problem = "wayvnc shows a screen of another size";
        return false;
    }
    return true;
}

bool WaylandSession::StartProgram(const QStringList& arguments) {
    // An earlier program is stopped, but the folders stay: the next one finds the settings the
    // last one saved.
    Stop(m_program.get());
    m_program = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Inherited from the caller's desktop, these could lead Qt to another platform or another
    // compositor.
    for (const char* name : {"DISPLAY", "QT_QPA_PLATFORM", "WAYLAND_SOCKET", "XDG_SESSION_TYPE"})
        env.remove(name);
    // This is the whole path. A bare name would be looked up in XDG_RUNTIME_DIR, which for the
    // program is a different folder from the compositor's.
    env.insert("WAYLAND_DISPLAY", m_socket);
    env.insert("XDG_RUNTIME_DIR", m_programRuntime.path());
    env.insert("XDG_CONFIG_HOME", m_config.path());
    env.insert("XCURSOR_PATH", m_runtime.filePath("icons"));
    env.insert("XCURSOR_THEME", "default");
    m_program->setProcessEnvironment(env);
    m_program->setProcessChannelMode(QProcess::ForwardedOutputChannel);
    m_program->setStandardErrorFile(ErrorsFile(), QIODevice::Append);
    m_program->start(TESU_BINARY, arguments);
    if (!m_program->waitForStarted(5000))
        return false;
    // A new window may lie elsewhere, so this comes before the view is looked for. A negative x
    // means that no view is showing yet.
    ViewMayHaveMoved();
    if (!WaitUntil(kStartMs, [&] { return FindViewOrigin().x() >= 0; })) {
        ADD_FAILURE() << "no view showed within " << kStartMs
                      << " ms; tesu said: " << ProgramErrors().toStdString();
        return false;
    }
    return WaitForStillScreen();
}

QString WaylandSession::ErrorsFile() const {
    return m_programRuntime.filePath("tesu.err");
}

QImage WaylandSession::Screenshot() {
    QProcess grim;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("WAYLAND_DISPLAY", m_socket);
    env.insert("XDG_RUNTIME_DIR", m_programRuntime.path());
    grim.setProcessEnvironment(env);
    // The "-" sends the picture to standard output, so no file is needed. After a timeout the
    // caller gets a null image.
    grim.start("grim", {"-t", "ppm", "-"});
    if (!grim.waitForFinished(m_stepMs)) {
        ADD_FAILURE() << "no screenshot within " << m_stepMs << " ms";
        return {};
    }
    return QImage::fromData(grim.readAllStandardOutput(), "PPM")
        .convertToFormat(QImage::Format_RGB32);
}

QStringList WaylandSession::WindowTitles() {
    QProcess swaymsg;
    // Naming the socket makes sure that this session's sway answers and not one that the tester's
    // desktop may be running.
    swaymsg.start("swaymsg", {"-s", m_ipcSocket, "-r", "-t", "get_tree"});
    if (!swaymsg.waitForFinished(m_stepMs)) {
        ADD_FAILURE() << "swaymsg did not answer within " << m_stepMs << " ms";
        return {};
    }
    QStringList titles;
    CollectTitles(QJsonDocument::fromJson(swaymsg.readAllStandardOutput()).object(), titles);
    return titles;
}

QStringList WaylandSession::Windows(const QString& title) {
    // The expression may match anywhere in a title, so a caller who wants one exact title has to
    // anchor it with ^ and $.
    return WindowTitles().filter(QRegularExpression(title));
}

bool WaylandSession::CloseWindowLikeACompositor() {
    QProcess swaymsg;
    // In sway "kill" asks the focused window to close; the program can still save and exit by
    // itself.
    swaymsg.start("swaymsg", {"-s", m_ipcSocket, "kill"});
    return swaymsg.waitForFinished(m_stepMs) && swaymsg.exitCode() == 0;
}

bool WaylandSession::MovePointer(QPoint screenPoint) {
    // Every pointer message carries a position, so PressButton has to repeat this one or the click
    // would land elsewhere.
    m_pointer = screenPoint;
    if (m_rfb.Pointer(m_pointer.x(), m_pointer.y(), 0))
        return true;
    ADD_FAILURE() << "the pointer did not reach wayvnc: " << m_rfb.Problem().toStdString();
    return false;
}

bool WaylandSession::PressButton(int button) {
    // Buttons are numbered 1, 2, 3 but sent as bits, so the right button, 3, becomes 4. Any other
    // number counts as left.
    const int mask = button == 3 ? 4 : button == 2 ? 2 : 1;
    if (m_rfb.Pointer(m_pointer.x(), m_pointer.y(), mask) &&
        m_rfb.Pointer(m_pointer.x(), m_pointer.y(), 0))
        return true;
    ADD_FAILURE() << "the click did not reach wayvnc: " << m_rfb.Problem().toStdString();
    return false;
}

bool WaylandSession::PressChord(const QString& chord) {
    // All parts are looked up before the first is sent, so an unknown one leaves no key held down.
    // A printable ASCII character is its own keysym, as "n" is 0x6e.
    std::vector<quint32> keys;
    for (const QString& part : chord.split('+')) {
        const auto known = kKeysyms.find(part);
        if (known != kKeysyms.end())
            keys.push_back(known->second);
        else if (part.size() == 1 && part.at(0).unicode() < 0x80)
            keys.push_back(part.at(0).unicode());
        else {
            ADD_FAILURE() << "no keysym for " << part.toStdString();
            return false;
        }
    }
    bool sent = true;
    for (const quint32 key : keys)
        sent = sent && m_rfb.Key(key, true);
    // Released in reverse: "ctrl+n" goes out as ctrl down, n down, n up, ctrl up, so the modifier
    // is held for as long as the letter. After a failed message nothing more is sent.
    for (auto key = keys.rbegin(); key != keys.rend(); ++key)
        sent = sent && m_rfb.Key(*key, false);
    if (!sent)
        ADD_FAILURE() << "the keys did not reach wayvnc: " << m_rfb.Problem().toStdString();
    return sent;
}

} // namespace tesu::test
