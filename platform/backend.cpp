/*
 * Answers desktop calls through one installed backend pointer, falling back to a console object
 * while that pointer is null. Screen metrics are derived from ScreenSize, so a backend that
 * overrides only that stays consistent. The console's MessageBox never waits: it prints the text
 * and takes its answer from DefaultButton.
 */
#include "platform/backend.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>

#include "platform/cp850.h"
#include "platform/pmwinconst.h"

namespace pm {
namespace {

ConsoleBackend &Console()
{
    // Built on first use, so CurrentBackend also works while other files' static objects are being
    // constructed.
    static ConsoleBackend console;
    return console;
}

Backend *installed = nullptr;

} // namespace

LONG Backend::QuerySysValue(LONG index)
{
    switch (index) {
    case SV_CXSCREEN: return ScreenSize().cx;
    case SV_CYSCREEN: return ScreenSize().cy;
    default: return 0;
    }
}

DATETIME Backend::Now()
{
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    // Truncated, not rounded: 567 ms past the second gives 56.
    const auto hundredths = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000 / 10;
    std::tm local {};
    localtime_r(&seconds, &local);
    DATETIME dt {};
    dt.hours = static_cast<UCHAR>(local.tm_hour);
    dt.minutes = static_cast<UCHAR>(local.tm_min);
    dt.seconds = static_cast<UCHAR>(local.tm_sec);
    dt.hundredths = static_cast<UCHAR>(hundredths);
    dt.day = static_cast<UCHAR>(local.tm_mday);
    dt.month = static_cast<UCHAR>(local.tm_mon + 1);
    dt.year = static_cast<USHORT>(local.tm_year + 1900);
    // tm_gmtoff counts seconds east of UTC and this field minutes west: 3600 becomes -60.
    dt.timezone = static_cast<SHORT>(-local.tm_gmtoff / 60);
    dt.weekday = static_cast<UCHAR>(local.tm_wday);
    return dt;
}

Backend &CurrentBackend() { return installed ? *installed : Console(); }

Backend *InstallBackend(Backend *backend)
{
    // The caller keeps this value to undo the installation, so nested installations must be undone
    // in reverse order.
    Backend *previous = installed;
    installed = backend;
    return previous;
}

ULONG DefaultButton(ULONG style)
{
    static constexpr ULONG kNone = 0;
    static constexpr ULONG kButtons[][3] = {
        {MBID_OK, kNone, kNone},               // MB_OK
        {MBID_OK, MBID_CANCEL, kNone},         // MB_OKCANCEL
        {MBID_RETRY, MBID_CANCEL, kNone},      // MB_RETRYCANCEL
        {MBID_ABORT, MBID_RETRY, MBID_IGNORE}, // MB_ABORTRETRYIGNORE
        {MBID_YES, MBID_NO, kNone},            // MB_YESNO
        {MBID_YES, MBID_NO, MBID_CANCEL},      // MB_YESNOCANCEL
        {MBID_CANCEL, kNone, kNone},           // MB_CANCEL
        {MBID_ENTER, kNone, kNone},            // MB_ENTER
        {MBID_ENTER, MBID_CANCEL, kNone},      // MB_ENTERCANCEL
    };
    const ULONG set = style & MB_BUTTONMASK;
    if (set >= std::size(kButtons))
        return MBID_OK;
    // Bits 8 and 9 select the button: 0x100 gives index 1. Index 3 or an empty slot falls back to
    // the set's first button, so MB_YESNO with 0x200 answers MBID_YES.
    const ULONG index = (style >> 8) & 0x3;
    const ULONG answer = index < 3 ? kButtons[set][index] : kNone;
    return answer != kNone ? answer : kButtons[set][0];
}

ULONG ConsoleBackend::MessageBox(
    HWND, std::string_view caption, std::string_view text, ULONG, ULONG style)
{
    const std::string line = Cp850ToUtf8(caption) + ": " + Cp850ToUtf8(text) + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
    return DefaultButton(style);
}

} // namespace pm
