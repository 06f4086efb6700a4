#include "platform/qt/qtmain.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/qt/helpwindow.h"
#include "platform/qt/windows.h"

namespace pmqt {

namespace {

// What Qt says while the application is made is held back: when Qt cannot open its platform
// (no display to reach), it would print several lines of advice and abort; the program prints
// one line in their place and exits with 1. Otherwise the messages go on as they came.
struct HeldMessage {
    QtMsgType type;
    std::optional<std::string> file, function, category;
    int line;
    QString text;
};

std::mutex heldMutex;
std::vector<HeldMessage> held;

std::optional<std::string> Copy(const char *s)
{
    return s ? std::optional<std::string>(s) : std::nullopt;
}

const char *Pointer(const std::optional<std::string> &s) { return s ? s->c_str() : nullptr; }

// The one line for a desktop that cannot be opened: the platform QT_QPA_PLATFORM names, or else
// the X display of DISPLAY.
std::string NoDisplayLine()
{
    const char *platform = std::getenv("QT_QPA_PLATFORM");
    const bool x11 = !platform || !*platform || std::strncmp(platform, "xcb", 3) == 0;
    if (!x11)
        return std::string("Plotan: keine Anzeige: die Qt-Plattform \"") + platform +
            "\" (QT_QPA_PLATFORM) startet nicht\n";
    const char *display = std::getenv("DISPLAY");
    if (!display || !*display)
        return "Plotan: keine Anzeige: DISPLAY ist nicht gesetzt\n";
    return std::string("Plotan: keine Anzeige: keine Verbindung zu DISPLAY=") + display + "\n";
}

void Hold(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtFatalMsg) {
        // Only the platform's start fails fatally here. Nothing is torn down: the application
        // is half made.
        const std::string line = NoDisplayLine();
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fflush(stderr);
        std::_Exit(1);
    }
    const std::lock_guard<std::mutex> lock(heldMutex);
    held.push_back({type, Copy(context.file), Copy(context.function), Copy(context.category),
        context.line, text});
}

// Gives on what was held, through the handler that was installed before.
void PassOnHeld(QtMessageHandler previous)
{
    qInstallMessageHandler(previous);
    std::vector<HeldMessage> messages;
    {
        const std::lock_guard<std::mutex> lock(heldMutex);
        messages.swap(held);
    }
    for (const HeldMessage &m : messages)
        qt_message_output(m.type,
            QMessageLogContext(Pointer(m.file), m.line, Pointer(m.function), Pointer(m.category)),
            m.text);
}

} // namespace

int RunOnQtDesktop(
    int argc, char **argv, const char *applicationName, const std::function<int()> &run)
{
    const QtMessageHandler previous = qInstallMessageHandler(Hold);
    QApplication qt(argc, argv);
    PassOnHeld(previous);
    const QString name = QString::fromUtf8(applicationName);
    // The windows belong to the desktop entry io.github.plotan.<name>, so that docks and task bars
    // show them under its launcher: it is their app id on Wayland; on X11 their WM_CLASS class is
    // the application name, which the entry names as its StartupWMClass.
    QApplication::setApplicationName(name);
    QApplication::setDesktopFileName(QStringLiteral("io.github.plotan.") + name);
    QtDesktop desktop;
    ScopedQtHelpViewer help;
    return run();
}

} // namespace pmqt
