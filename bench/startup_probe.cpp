// Start-up to the first painted frame, and resident memory after it, of a program against a
// baseline, on an X server of their own. Rounds alternate the two programs; each round starts
// the program with a fresh configuration folder, watches the screen until a row of the field
// green at least as wide as the game view appears, reads the program's VmRSS and kills it.
// Usage: startup_probe DISPLAY ROUNDS PROGRAM BASELINE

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
#include <fstream>
#include <optional>
#include <signal.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace tesu {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kFieldWidth = 1012;
constexpr unsigned long kFieldRed = 100;
constexpr unsigned long kFieldGreen = 200;
constexpr unsigned long kFieldBlue = 100;
constexpr auto kPollInterval = std::chrono::milliseconds(1);
constexpr auto kGiveUpAfter = std::chrono::seconds(30);

[[noreturn]] void Fail(const std::string& message) {
    std::fprintf(stderr, "startup_probe: %s\n", message.c_str());
    std::exit(1);
}

// One colour channel of a pixel, scaled to 8 bits, from the visual's mask.
unsigned long Channel(unsigned long pixel, unsigned long mask) {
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

    // Every run of kFieldWidth pixels within a row holds exactly one column x with
    // x % kFieldWidth == kFieldWidth - 1, so those columns are read first, and a whole row only
    // where one of them is green.
    bool ShowsField() {
        for (int x = kFieldWidth - 1; x < m_width; x += kFieldWidth) {
            XImage* column = XGetImage(m_display, m_root, x, 0, 1, static_cast<unsigned>(m_height),
                                       AllPlanes, ZPixmap);
            if (column == nullptr)
                Fail("cannot read the screen");
            bool found = false;
            for (int y = 0; y < m_height && !found; ++y) {
                if (IsField(XGetPixel(column, 0, y)))
                    found = RowShowsField(y);
            }
            XDestroyImage(column);
            if (found)
                return true;
        }
        return false;
    }

private:
    bool IsField(unsigned long pixel) const {
        return Channel(pixel, m_red) == kFieldRed && Channel(pixel, m_green) == kFieldGreen &&
               Channel(pixel, m_blue) == kFieldBlue;
    }

    bool RowShowsField(int y) {
        XImage* row = XGetImage(m_display, m_root, 0, y, static_cast<unsigned>(m_width), 1,
                                AllPlanes, ZPixmap);
        if (row == nullptr)
            Fail("cannot read the screen");
        int run = 0;
        int longest = 0;
        for (int x = 0; x < m_width; ++x) {
            run = IsField(XGetPixel(row, x, 0)) ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        XDestroyImage(row);
        return longest >= kFieldWidth;
    }

    Display* m_display;
    Window m_root;
    int m_width;
    int m_height;
    unsigned long m_red;
    unsigned long m_green;
    unsigned long m_blue;
};

struct Sample {
    double milliseconds;
    long rssKiB;
};

long ResidentKiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    Fail("no VmRSS for process " + std::to_string(pid));
}

void KillAndReap(pid_t pid) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

// The previous program's window has to be gone before the next one is timed.
void WaitForEmptyScreen(ScreenWatch& screen) {
    const auto deadline = Clock::now() + kGiveUpAfter;
    while (screen.ShowsField()) {
        if (Clock::now() > deadline)
            Fail("the field green stays on the screen with no program running");
        std::this_thread::sleep_for(kPollInterval);
    }
}

// Starts the program and returns once it has replaced the child's image; a failed exec is
// reported through the close-on-exec pipe, which an exec that succeeds closes unwritten.
pid_t Start(const std::string& program, const std::string& display,
            const std::filesystem::path& home) {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0)
        Fail(std::string("pipe: ") + std::strerror(errno));
    const pid_t pid = fork();
    if (pid < 0)
        Fail(std::string("fork: ") + std::strerror(errno));
    if (pid == 0) {
        close(ends[0]);
        setenv("DISPLAY", display.c_str(), 1);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        setenv("XDG_CONFIG_HOME", home.c_str(), 1);
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDOUT_FILENO);
        dup2(quiet, STDERR_FILENO);
        if (chdir(home.c_str()) == 0)
            execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        const int error = errno;
        (void)!write(ends[1], &error, sizeof error);
        _exit(127);
    }
    close(ends[1]);
    int error = 0;
    const ssize_t got = read(ends[0], &error, sizeof error);
    close(ends[0]);
    if (got > 0) {
        waitpid(pid, nullptr, 0);
        Fail("cannot run " + program + ": " + std::strerror(error));
    }
    return pid;
}

Sample Measure(const std::string& program, const std::string& display, ScreenWatch& screen) {
    WaitForEmptyScreen(screen);
    std::string folder = (std::filesystem::temp_directory_path() / "startup_probe.XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr)
        Fail(std::string("mkdtemp: ") + std::strerror(errno));
    const std::filesystem::path home(folder);

    const pid_t pid = Start(program, display, home);
    const auto started = Clock::now();
    std::optional<Sample> sample;
    while (!sample) {
        if (screen.ShowsField()) {
            const std::chrono::duration<double, std::milli> elapsed = Clock::now() - started;
            sample = Sample{elapsed.count(), ResidentKiB(pid)};
        } else if (waitpid(pid, nullptr, WNOHANG) == pid) {
            std::filesystem::remove_all(home);
            Fail(program + " ended before it painted");
        } else if (Clock::now() - started > kGiveUpAfter) {
            KillAndReap(pid);
            std::filesystem::remove_all(home);
            Fail(program + " painted no field green within 30 s");
        } else {
            std::this_thread::sleep_for(kPollInterval);
        }
    }
    KillAndReap(pid);
    std::filesystem::remove_all(home);
    return *sample;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace
} // namespace tesu

int main(int argc, char** argv) {
    using namespace tesu;
    if (argc != 5) {
        std::fprintf(stderr, "usage: startup_probe DISPLAY ROUNDS PROGRAM BASELINE\n");
        return 2;
    }
    const std::string display = argv[1];
    const int rounds = std::atoi(argv[2]);
    // Each program runs in its own fresh folder.
    const std::string program = std::filesystem::absolute(argv[3]).string();
    const std::string baseline = std::filesystem::absolute(argv[4]).string();
    if (rounds < 1)
        Fail("ROUNDS must be at least 1");
    ScreenWatch screen(display.c_str());

    // The first start of each reads its libraries from disk; later ones find them cached.
    Measure(program, display, screen);
    Measure(baseline, display, screen);

    std::vector<double> times[3];
    std::vector<double> memory[3];
    const std::string programName = std::filesystem::path(program).filename().string();
    const std::string baselineName = std::filesystem::path(baseline).filename().string();
    std::printf("%-6s %16s %16s %7s %16s %16s %7s\n", "round", (programName + " ms").c_str(),
                (baselineName + " ms").c_str(), "ratio", (programName + " KiB").c_str(),
                (baselineName + " KiB").c_str(), "ratio");
    for (int round = 1; round <= rounds; ++round) {
        const Sample a = Measure(program, display, screen);
        const Sample b = Measure(baseline, display, screen);
        const double pair[3] = {a.milliseconds, b.milliseconds, a.milliseconds / b.milliseconds};
        const double rss[3] = {static_cast<double>(a.rssKiB), static_cast<double>(b.rssKiB),
                               static_cast<double>(a.rssKiB) / static_cast<double>(b.rssKiB)};
        for (int i = 0; i < 3; ++i) {
            times[i].push_back(pair[i]);
            memory[i].push_back(rss[i]);
        }
        std::printf("%-6d %16.1f %16.1f %7.2f %16ld %16ld %7.2f\n", round, pair[0], pair[1],
                    pair[2], a.rssKiB, b.rssKiB, rss[2]);
    }
    std::printf("%-6s %16.1f %16.1f %7.2f %16.0f %16.0f %7.2f\n", "median", Median(times[0]),
                Median(times[1]), Median(times[2]), Median(memory[0]), Median(memory[1]),
                Median(memory[2]));
    return 0;
}
