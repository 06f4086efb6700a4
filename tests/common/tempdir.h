#pragma once
// Temporary files and folders for tests, in the system's temporary folder (TMPDIR or its default).
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

namespace testutil {

// mkdtemp/mkstemp template "<tmp>/<prefix>-XXXXXX" as a writable buffer.
inline std::vector<char> TempTemplate(const char *prefix)
{
    const std::string t =
        (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    return std::vector<char>(t.c_str(), t.c_str() + t.size() + 1);
}

// A new empty folder; "" when none can be made.
inline std::string MakeTempDir(const char *prefix)
{
    std::vector<char> t = TempTemplate(prefix);
    return ::mkdtemp(t.data()) ? std::string(t.data()) : std::string();
}

// A new empty file opened for reading and writing; returns its descriptor (-1 on failure) and
// writes its name.
inline int MakeTempFile(const char *prefix, std::string &name)
{
    std::vector<char> t = TempTemplate(prefix);
    const int fd = ::mkstemp(t.data());
    name = fd >= 0 ? std::string(t.data()) : std::string();
    return fd;
}

} // namespace testutil
