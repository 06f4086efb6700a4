#pragma once
// The German locale the program's users run, with its decimal comma, for tests that show a number
// text keeps its point whatever the locale. scripts/setup-deps generates it, so its absence is a
// failure of the machine, never a reason to skip.
#include <clocale>
#include <cstdlib>
#include <optional>
#include <string>

namespace testutil {

inline constexpr const char *kGermanLocale = "de_DE.UTF-8";

// The C library's locale is the German one (LC_ALL) while this lives; the previous one comes
// back after. Active() is false when the locale is missing or has no decimal comma.
class ScopedGermanLocale {
public:
    ScopedGermanLocale() : saved_(std::setlocale(LC_ALL, nullptr))
    {
        active_ = std::setlocale(LC_ALL, kGermanLocale) != nullptr &&
            std::string(std::localeconv()->decimal_point) == ",";
    }
    ~ScopedGermanLocale() { std::setlocale(LC_ALL, saved_.c_str()); }
    ScopedGermanLocale(const ScopedGermanLocale &) = delete;
    ScopedGermanLocale &operator=(const ScopedGermanLocale &) = delete;

    bool Active() const { return active_; }

private:
    std::string saved_;
    bool active_ = false;
};

// LANG and LC_ALL name the given locale for child processes while this lives.
class ScopedLocaleEnvironment {
public:
    explicit ScopedLocaleEnvironment(const char *locale) : lang_(Get("LANG")), all_(Get("LC_ALL"))
    {
        ::setenv("LANG", locale, 1);
        ::setenv("LC_ALL", locale, 1);
    }
    ~ScopedLocaleEnvironment()
    {
        Restore("LANG", lang_);
        Restore("LC_ALL", all_);
    }
    ScopedLocaleEnvironment(const ScopedLocaleEnvironment &) = delete;
    ScopedLocaleEnvironment &operator=(const ScopedLocaleEnvironment &) = delete;

private:
    static std::optional<std::string> Get(const char *name)
    {
        const char *v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    }
    static void Restore(const char *name, const std::optional<std::string> &value)
    {
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }

    std::optional<std::string> lang_, all_;
};

inline constexpr const char *kGermanLocaleMissing =
    "the de_DE.UTF-8 locale is missing or has no decimal comma (scripts/setup-deps generates it)";

} // namespace testutil
