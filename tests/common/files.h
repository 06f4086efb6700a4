#pragma once
// Reading back the files a test has made.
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

} // namespace testutil
