/*
 * Formats and parses numbers under one shared "C" locale: formatting switches the calling thread
 * to it temporarily, parsing hands it straight to strtod_l.
 */
#include "platform/numtext.h"

#include <clocale>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include <locale.h>

namespace {

locale_t CLocale()
{
    // Created on first use and kept, as later calls share it.
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t {});
    return c;
}

// The "C" locale for this thread while it lives; the thread's previous choice comes back after.
class ScopedCLocale {
public:
    ScopedCLocale() : previous_(uselocale(CLocale())) { }
    ~ScopedCLocale() { uselocale(previous_); }
    ScopedCLocale(const ScopedCLocale &) = delete;
    ScopedCLocale &operator=(const ScopedCLocale &) = delete;

private:
    locale_t previous_;
};

} // namespace

std::string pm::Format(const char *format, ...)
{
    va_list args;
    va_start(args, format);
    va_list again;
    // The first vsnprintf uses up args, so a second pass needs this copy.
    va_copy(again, args);
    std::string text;
    {
        const ScopedCLocale c;
        char small[128];
        const int n = std::vsnprintf(small, sizeof small, format, args);
        // n excludes the NUL: 127 characters fit, 128 need the second pass; a negative n leaves
        // text empty.
        if (n >= 0 && static_cast<std::size_t>(n) < sizeof small) {
            text.assign(small, static_cast<std::size_t>(n));
        } else if (n > 0) {
            text.resize(static_cast<std::size_t>(n));
            std::vsnprintf(text.data(), text.size() + 1, format, again);
        }
    }
    va_end(again);
    va_end(args);
    return text;
}

double pm::ReadDouble(const char *text, const char **end)
{
    char *stop = nullptr;
    const double value = strtod_l(text, &stop, CLocale());
    // Without a number in text, stop equals text and value is 0.
    if (end != nullptr)
        *end = stop;
    return value;
}
