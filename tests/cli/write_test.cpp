// The files plotan-cli render and export write, under conditions that make writing fail: a
// file-size limit, a named pipe without a reader, a full device; and a long file name.
#include "tests/common/files.h"
#include "tests/common/run_cli.h"
#include "tests/common/tempdir.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#ifndef PLOTAN_CLI_PATH
#error "PLOTAN_CLI_PATH must name the plotan-cli executable"
#endif

namespace {

using testutil::ReadFile;

const char *const kKept = ". Eine vorhandene Datei bleibt unver\xC3\xA4ndert.\n";

class CliWrite : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_ = testutil::MakeTempDir("plotan-cli-write");
        ASSERT_FALSE(dir_.empty());
        full_ = std::filesystem::canonical(dir_).string();
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // Runs plotan-cli with args in dir_, started by the shell command launch (which may set a
    // limit first or run it under timeout).
    testutil::CliResult Run(
        const std::vector<std::string> &args, const std::string &launch = "exec")
    {
        std::vector<std::string> all {"-c", launch + " \"$0\" \"$@\"", PLOTAN_CLI_PATH};
        all.insert(all.end(), args.begin(), args.end());
        return testutil::RunCli("/bin/sh", all, dir_);
    }
    std::string Entries() const { return testutil::FolderEntries(dir_); }
    void Put(const std::string &name, const std::string &bytes)
    {
        std::ofstream(dir_ + "/" + name, std::ios::binary) << bytes;
    }

    std::string dir_;
    std::string full_; // dir_ as the export's first line names it
};

struct LimitCase {
    const char *name;
    std::vector<std::string> args;
    const char *file;
    std::string err;
};

// The file grows past the limit: exit 1, the old file keeps its bytes, no temporary file stays.
TEST_F(CliWrite, FileSizeLimitKeepsTheOldFile)
{
    const LimitCase cases[] = {
        {"render", {"render", "--size", "2000x2000", "-o", "old.png"}, "old.png",
            std::string("Fehler: Datei kann nicht vollst\xC3\xA4ndig geschrieben werden: old.png") +
                kKept},
        {"export", {"export", "--count", "1000", "-o", "old.dat"}, "old.dat",
            "Daten auslagern - Fehler: Datei kann nicht vollst\xC3\xA4ndig geschrieben werden: " +
                full_ + "/old.dat" + kKept},
    };
    for (const LimitCase &c : cases) {
        SCOPED_TRACE(c.name);
        Put(c.file, "old bytes");
        const testutil::CliResult r = Run(c.args, "ulimit -f 2; exec");
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(ReadFile(dir_ + "/" + c.file), "old bytes");
        EXPECT_EQ(Entries(), c.file);
        std::filesystem::remove(dir_ + "/" + c.file);
    }
}

// A named pipe nobody reads is refused at once (timeout would end a wait with status 124).
TEST_F(CliWrite, NamedPipeWithoutAReaderEndsAtOnce)
{
    ASSERT_EQ(::mkfifo((dir_ + "/p.dat").c_str(), 0644), 0);
    ASSERT_EQ(::mkfifo((dir_ + "/p.svg").c_str(), 0644), 0);
    const testutil::CliResult exported = Run({"export", "-o", "p.dat"}, "exec timeout 20");
    EXPECT_EQ(exported.status, 1);
    EXPECT_EQ(exported.err,
        "Daten auslagern - Fehler: Datei kann nicht angelegt werden: " + full_ + "/p.dat" + kKept);
    const testutil::CliResult rendered =
        Run({"render", "--size", "20x20", "-o", "p.svg"}, "exec timeout 20");
    EXPECT_EQ(rendered.status, 1);
    EXPECT_EQ(rendered.err, std::string("Fehler: Datei kann nicht angelegt werden: p.svg") + kKept);
    EXPECT_EQ(Entries(), "p.dat p.svg");
}

// A picture written to a device through a link: the device's error is reported.
TEST_F(CliWrite, FullDeviceIsReported)
{
    ASSERT_EQ(::symlink("/dev/full", (dir_ + "/full.png").c_str()), 0);
    const testutil::CliResult r = Run({"render", "--size", "20x20", "-o", "full.png"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err,
        std::string("Fehler: Datei kann nicht vollst\xC3\xA4ndig geschrieben werden: full.png") +
            kKept);
    EXPECT_EQ(Entries(), "full.png");
}

// Names as long as the file system allows; the temporary name beside them is a short one.
TEST_F(CliWrite, LongNames)
{
    const std::string data = std::string(246, 'd') + ".dat";
    const std::string picture = std::string(246, 'p') + ".png";
    ASSERT_EQ(data.size(), 250u);
    const testutil::CliResult exported =
        Run({"export", "--count", "2", "--time", "7.3.1996 9:5:3.07", "-o", data});
    EXPECT_EQ(exported.status, 0) << exported.err;
    EXPECT_EQ(
        ReadFile(dir_ + "/" + data).substr(0, full_.size() + 253), full_ + "/" + data + "\r\n");
    const testutil::CliResult rendered = Run({"render", "--size", "40x30", "-o", picture});
    EXPECT_EQ(rendered.status, 0) << rendered.err;
    EXPECT_EQ(rendered.err, "");
    EXPECT_EQ(ReadFile(dir_ + "/" + picture).substr(1, 3), "PNG");
    EXPECT_EQ(Entries(), data + " " + picture);
}

} // namespace
