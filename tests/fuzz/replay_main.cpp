// The main of a fuzz target outside libFuzzer: runs LLVMFuzzerTestOneInput once over each input
// named on the command line, a file or a folder whose files are taken in name order. A fault the
// target finds aborts it; an input that cannot be read or a folder without files fails the run.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size);

namespace {

bool Replay(const std::filesystem::path &file)
{
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.is_open() || in.bad()) {
        std::fprintf(stderr, "replay: cannot read %s\n", file.c_str());
        return false;
    }
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t *>(bytes.data()), bytes.size());
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FILE_OR_FOLDER...\n", argv[0]);
        return 2;
    }
    bool ok = true;
    std::size_t replayed = 0;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path input(argv[i]);
        std::error_code error;
        std::vector<std::filesystem::path> files;
        if (std::filesystem::is_directory(input, error)) {
            for (const auto &entry : std::filesystem::directory_iterator(input, error))
                if (entry.is_regular_file())
                    files.push_back(entry.path());
            std::sort(files.begin(), files.end());
            if (error || files.empty()) {
                std::fprintf(stderr, "replay: no files to read in %s\n", input.c_str());
                ok = false;
            }
        } else {
            files.push_back(input);
        }
        for (const std::filesystem::path &file : files) {
            if (Replay(file))
                ++replayed;
            else
                ok = false;
        }
    }
    std::printf("replay: %zu inputs replayed\n", replayed);
    return ok ? 0 : 1;
}
