/*
 * Replaces Qt's abort at a failed start with one line on stderr. The guard installs HoldMessage as
 * Qt's message handler, which collects messages in g_held until Release hands them to the previous
 * handler. A fatal message instead goes with the collected texts to GuiStartProblem, and the
 * process ends. As g_held is a single global, only one guard may be live at a time.
 */
#include "shell/start/gui_start.h"

#include "resources/resource.h"
#include "resources/string_table.h"

#include <QRegularExpression>
#include <cstdio>
#include <memory>
#include <unistd.h>
#include <vector>

namespace tesu {

namespace {

struct HeldMessage {
    QtMsgType type;
    // A copy, since the context's pointer need not outlive the handler call.
    QByteArray category;
    QString text;
};

// A message handler is a plain function, so what it needs lives here, for the one guard.
struct Held {
    std::string platform;
    std::vector<HeldMessage> messages;
    QtMessageHandler passOn = nullptr;
};
std::unique_ptr<Held> g_held;

void HoldMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type != QtFatalMsg) {
        g_held->messages.push_back({type, QByteArray(context.category), text});
        return;
    }
    QStringList warnings;
    for (const HeldMessage& held : g_held->messages)
        warnings << held.text;
    const std::string line = GuiStartProblem(g_held->platform, warnings, text);
    std::fprintf(stderr, "tesu: %s\n", line.c_str());
    // _exit does not flush stdio, so this has to happen first.
    std::fflush(stderr);
    // Qt would abort after this message; no game has started yet, so nothing is lost.
    ::_exit(1);
}

QString FirstQuoted(const QStringList& warnings, const QString& pattern) {
    const QRegularExpression expression(pattern);
    for (const QString& warning : warnings)
        if (const QRegularExpressionMatch match = expression.match(warning); match.hasMatch())
            return match.captured(1);
    return {};
}

} // namespace

GuiStartGuard::GuiStartGuard(std::string platform) {
    g_held = std::make_unique<Held>(Held{std::move(platform), {}, nullptr});
    // g_held must be set by now, as HoldMessage uses it without a check.
    g_held->passOn = qInstallMessageHandler(HoldMessage);
}

GuiStartGuard::~GuiStartGuard() {
    Release();
}

void GuiStartGuard::Release() {
    if (g_held == nullptr)
        return;
    // The previous handler goes back first, so that a message logged during the replay does not
    // grow the vector being walked.
    qInstallMessageHandler(g_held->passOn);
    for (const HeldMessage& message : g_held->messages) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.constData());
        g_held->passOn(message.type, context, message.text);
    }
    g_held.reset();
}

std::string GuiStartProblem(const std::string& platform, const QStringList& warnings,
                            const QString& fatal) {
    // The closing full stop and white space stay out of the capture: "Available platform plugins
    // are: offscreen, xcb." gives "offscreen, xcb".
    const QRegularExpressionMatch available =
        QRegularExpression(QStringLiteral("Available platform plugins are: ([^\\n]*?)\\.?\\s*$"))
            .match(fatal);
    const std::string installed =
        available.hasMatch()
            ? FormatString(IDS_PLUGINS_INSTALLED, {available.captured(1).toStdString()})
            : std::string();
    const QString missing =
        FirstQuoted(warnings, QStringLiteral("Could not find the Qt platform plugin \"([^\"]*)\""));
    if (!missing.isEmpty())
        return FormatString(IDS_NO_PLATFORM_PLUGIN, {missing.toStdString(), installed});
    const QString failed =
        FirstQuoted(warnings, QStringLiteral("Could not load the Qt platform plugin \"([^\"]*)\""));
    if (!failed.isEmpty())
        return FormatString(IDS_PLATFORM_PLUGIN_FAILED, {failed.toStdString(), installed});
    // Without a known warning, the first line of the fatal text serves as the reason, which keeps
    // the result to one line.
    return FormatString(IDS_PLATFORM_FAILED,
                        {platform, fatal.section(QLatin1Char('\n'), 0, 0).toStdString()});
}

} // namespace tesu
