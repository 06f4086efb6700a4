#pragma once
// Reading back the files a test has made.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace testutil {

// The bytes of the file at path; empty when it cannot be read.
inline std::string ReadFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The lines, each ended by CR LF, as the export file writes them.
inline std::string CrlfLines(const std::vector<std::string> &lines)
{
    std::string out;
    for (const std::string &l : lines)
        out += l + "\r\n";
    return out;
}

// The names in folder, sorted.
inline std::vector<std::string> FolderNames(const std::string &folder)
{
    std::vector<std::string> names;
    for (const auto &e : std::filesystem::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The names in folder, sorted and joined by blanks.
inline std::string FolderEntries(const std::string &folder)
{
    std::string joined;
    for (const std::string &n : FolderNames(folder))
        joined += (joined.empty() ? "" : " ") + n;
    return joined;
}

} // namespace testutil
