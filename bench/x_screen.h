#pragma once

// What the X probes share: reading the screen of an X server of their own, and starting and
// stopping the programs they measure with a fresh configuration folder each.

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <signal.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace tesu::probe {

using Clock = std::chrono::steady_clock;

constexpr int kFieldWidth = 1012;
constexpr unsigned long kFieldRed = 100;
constexpr unsigned long kFieldGreen = 200;
constexpr unsigned long kFieldBlue = 100;
constexpr auto kPollInterval = std::chrono::milliseconds(1);
constexpr auto kGiveUpAfter = std::chrono::seconds(30);

// The program being measured, which a failure ends too.
inline pid_t g_measured = -1;

[[noreturn]] inline void Fail(const std::string& message) {
    std::fprintf(stderr, "%s\n", message.c_str());
    if (g_measured > 0) {
        kill(g_measured, SIGKILL);
        waitpid(g_measured, nullptr, 0);
    }
    std::exit(1);
}

// One colour channel of a pixel, scaled to 8 bits, from the visual's mask.
inline unsigned long Channel(unsigned long pixel, unsigned long mask) {
    if (mask == 0)
        return 0;
    int shift = 0;
    while (((mask >> shift) & 1) == 0)
        ++shift;
    const unsigned long max = mask >> shift;
    return ((pixel & mask) >> shift) * 255 / max;
}

// Its connection stays open through all rounds, so that the X server never finds itself without
// clients and resets while a program is starting.
class ScreenWatch {
public:
    explicit ScreenWatch(const char* display) : m_display(XOpenDisplay(display)) {
        if (m_display == nullptr)
            Fail(std::string("cannot open display ") + display);
        m_root = DefaultRootWindow(m_display);
        const int screen = DefaultScreen(m_display);
        m_width = DisplayWidth(m_display, screen);
        m_height = DisplayHeight(m_display, screen);
        const Visual* visual = DefaultVisual(m_display, screen);
        m_red = visual->red_mask;
        m_green = visual->green_mask;
        m_blue = visual->blue_mask;
        if (m_width < kFieldWidth)
            Fail("the screen is narrower than the game view");
    }
    ~ScreenWatch() { XCloseDisplay(m_display); }
    ScreenWatch(const ScreenWatch&) = delete;
    ScreenWatch& operator=(const ScreenWatch&) = delete;

    Display* Connection() const { return m_display; }

    // The top-left of the first row with a run of the field green at least as wide as the game
    // view. Every such run holds exactly one column x with x % kFieldWidth == kFieldWidth - 1,
    // so those columns are read first, and a whole row only where one of them is green.
    std::optional<XPoint> FindField() {
        for (int x = kFieldWidth - 1; x < m_width; x += kFieldWidth) {
            XImage* column = XGetImage(m_display, m_root, x, 0, 1, static_cast<unsigned>(m_height),
                                       AllPlanes, ZPixmap);
            if (column == nullptr)
                Fail("cannot read the screen");
            std::optional<XPoint> found;
            for (int y = 0; y < m_height && !found; ++y) {
                if (IsField(XGetPixel(column, 0, y)))
                    found = FieldRunIn(y);
            }
            XDestroyImage(column);
            if (found)
                return found;
        }
        return std::nullopt;
    }
    bool ShowsField() { return FindField().has_value(); }

    // The pixels of a rectangle of the screen, as the server holds them now.
    std::vector<unsigned long> Pixels(int x, int y, int width, int height) {
        XImage* image = XGetImage(m_display, m_root, x, y, static_cast<unsigned>(width),
                                  static_cast<unsigned>(height), AllPlanes, ZPixmap);
        if (image == nullptr)
            Fail("cannot read the screen");
        std::vector<unsigned long> pixels;
        pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
        for (int row = 0; row < height; ++row)
            for (int col = 0; col < width; ++col)
                pixels.push_back(XGetPixel(image, col, row));
        XDestroyImage(image);
        return pixels;
    }

private:
    bool IsField(unsigned long pixel) const {
        return Channel(pixel, m_red) == kFieldRed && Channel(pixel, m_green) == kFieldGreen &&
               Channel(pixel, m_blue) == kFieldBlue;
    }

    std::optional<XPoint> FieldRunIn(int y) {
        XImage* row = XGetImage(m_display, m_root, 0, y, static_cast<unsigned>(m_width), 1,
                                AllPlanes, ZPixmap);
        if (row == nullptr)
            Fail("cannot read the screen");
        int run = 0;
        std::optional<XPoint> found;
        for (int x = 0; x < m_width && !found; ++x) {
            run = IsField(XGetPixel(row, x, 0)) ? run + 1 : 0;
            if (run >= kFieldWidth)
                found = XPoint{static_cast<short>(x + 1 - kFieldWidth), static_cast<short>(y)};
        }
        XDestroyImage(row);
        return found;
    }

    Display* m_display;
    Window m_root;
    int m_width;
    int m_height;
    unsigned long m_red;
    unsigned long m_green;
    unsigned long m_blue;
};

inline void KillAndReap(pid_t pid) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

// The previous program's window has to be gone before the next one is measured.
inline void WaitForEmptyScreen(ScreenWatch& screen) {
    const auto deadline = Clock::now() + kGiveUpAfter;
    while (screen.ShowsField()) {
        if (Clock::now() > deadline)
            Fail("the field green stays on the screen with no program running");
        std::this_thread::sleep_for(kPollInterval);
    }
}

// A program started in a fresh configuration folder of its own, killed and cleaned up with
// the object.
class Started {
public:
    // Returns once the program has replaced the child's image; a failed exec is reported
    // through the close-on-exec pipe, which an exec that succeeds closes unwritten.
    Started(const std::string& program, const std::string& display, const char* argument = nullptr)
        : m_program(program) {
        std::string folder =
            (std::filesystem::temp_directory_path() / "tesu_probe.XXXXXX").string();
        if (mkdtemp(folder.data()) == nullptr)
            Fail(std::string("mkdtemp: ") + std::strerror(errno));
        m_home = folder;
        int ends[2];
        if (pipe2(ends, O_CLOEXEC) != 0)
            Fail(std::string("pipe: ") + std::strerror(errno));
        m_pid = fork();
        if (m_pid < 0)
            Fail(std::string("fork: ") + std::strerror(errno));
        if (m_pid == 0) {
            close(ends[0]);
            setenv("DISPLAY", display.c_str(), 1);
            setenv("QT_QPA_PLATFORM", "xcb", 1);
            setenv("XDG_CONFIG_HOME", m_home.c_str(), 1);
            const int quiet = open("/dev/null", O_WRONLY);
            dup2(quiet, STDOUT_FILENO);
            dup2(quiet, STDERR_FILENO);
            if (chdir(m_home.c_str()) == 0)
                execl(program.c_str(), program.c_str(), argument, static_cast<char*>(nullptr));
            const int error = errno;
            (void)!write(ends[1], &error, sizeof error);
            _exit(127);
        }
        close(ends[1]);
        int error = 0;
        const ssize_t got = read(ends[0], &error, sizeof error);
        close(ends[0]);
        if (got > 0) {
            waitpid(m_pid, nullptr, 0);
            std::filesystem::remove_all(m_home);
            Fail("cannot run " + program + ": " + std::strerror(error));
        }
        g_measured = m_pid;
    }
    ~Started() {
        g_measured = -1;
        KillAndReap(m_pid);
        std::filesystem::remove_all(m_home);
    }
    Started(const Started&) = delete;
    Started& operator=(const Started&) = delete;

    pid_t Pid() const { return m_pid; }
    bool HasEnded() const { return waitpid(m_pid, nullptr, WNOHANG) == m_pid; }
    const std::string& Program() const { return m_program; }

private:
    std::string m_program;
    std::filesystem::path m_home;
    pid_t m_pid = -1;
};

// Where the program's field first shows on the screen; fails when it ends or shows none in
// time.
inline XPoint WaitForField(ScreenWatch& screen, const Started& started) {
    const auto deadline = Clock::now() + kGiveUpAfter;
    for (;;) {
        if (const std::optional<XPoint> field = screen.FindField())
            return *field;
        if (started.HasEnded())
            Fail(started.Program() + " ended before it painted");
        if (Clock::now() > deadline)
            Fail(started.Program() + " painted no field green within 30 s");
        std::this_thread::sleep_for(kPollInterval);
    }
}

inline double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace tesu::probe
