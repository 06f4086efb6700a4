#include "cli/output.h"

#include "platform/stringtable.h"
#include "resources/strings.h"

#include <cerrno>
#include <csignal>
#include <cstdio>

#include <unistd.h>

bool WriteStandardOutput(std::string_view bytes)
{
    std::fflush(stdout);
    // A reader that is gone makes write fail with EPIPE instead of ending the process; the same
    // goes for a file-size limit (EFBIG instead of SIGXFSZ).
    const auto pipeAction = std::signal(SIGPIPE, SIG_IGN);
    const auto sizeAction = std::signal(SIGXFSZ, SIG_IGN);
    bool written = true;
    while (!bytes.empty()) {
        const ssize_t n = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            written = false;
            break;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    if (sizeAction != SIG_ERR)
        std::signal(SIGXFSZ, sizeAction);
    if (pipeAction != SIG_ERR)
        std::signal(SIGPIPE, pipeAction);
    return written;
}

std::string StandardOutputFailureText()
{
    return pm::LoadString(IDS_EXPORT_CANNOT_WRITE) + kStandardOutputName + ".";
}
