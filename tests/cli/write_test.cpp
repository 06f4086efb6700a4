// The files plotan-cli render, export and save-plot write, under conditions that make writing fail:
// a file-size limit, a named pipe without a reader, a full device; and a long file name.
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

// Writes that fail: exit 1, the message names the cause and the file, and what was there stays as
// it was (no temporary file is left beside it). A file-size limit makes the file grow past what may
// be written; a named pipe nobody reads is refused at once (timeout would end a wait with status
// 124); a link to a full device reports the device's error.
TEST_F(CliWrite, FailuresKeepWhatWasThere)
{
    enum class Target { OldFile, NamedPipe, LinkToFullDevice };
    struct Case {
        const char *name;
        Target target;
        const char *file;
        std::vector<std::string> args; // before "-o file"
        const char *launch;
        std::string err;
    };
    const std::string incomplete = "Datei kann nicht vollst\xC3\xA4ndig geschrieben werden: ";
    const std::string uncreated = "Datei kann nicht angelegt werden: ";
    const std::string exportError = "Daten auslagern - Fehler: ";
    const Case cases[] = {
        {"render past the file-size limit", Target::OldFile, "old.png",
            {"render", "--size", "2000x2000"}, "ulimit -f 2; exec",
            "Fehler: " + incomplete + "old.png" + kKept},
        {"export past the file-size limit", Target::OldFile, "old.dat",
            {"export", "--count", "1000"}, "ulimit -f 2; exec",
            exportError + incomplete + full_ + "/old.dat" + kKept},
        {"export to a named pipe without a reader", Target::NamedPipe, "p.dat", {"export"},
            "exec timeout 20", exportError + uncreated + full_ + "/p.dat" + kKept},
        {"render to a named pipe without a reader", Target::NamedPipe, "p.svg",
            {"render", "--size", "20x20"}, "exec timeout 20",
            "Fehler: " + uncreated + "p.svg" + kKept},
        {"render through a link to a full device", Target::LinkToFullDevice, "full.png",
            {"render", "--size", "20x20"}, "exec", "Fehler: " + incomplete + "full.png" + kKept},
        {"save-plot past the file-size limit", Target::OldFile, "old.plotan", {"save-plot"},
            "ulimit -f 1; exec", "Fehler: " + incomplete + "old.plotan" + kKept},
        {"save-plot to a named pipe without a reader", Target::NamedPipe, "p.plotan", {"save-plot"},
            "exec timeout 20", "Fehler: " + uncreated + "p.plotan" + kKept},
        {"save-plot through a link to a full device", Target::LinkToFullDevice, "full.plotan",
            {"save-plot"}, "exec", "Fehler: " + incomplete + "full.plotan" + kKept},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir_ + "/" + c.file;
        switch (c.target) {
        case Target::OldFile: Put(c.file, "old bytes"); break;
        case Target::NamedPipe: ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); break;
        case Target::LinkToFullDevice: ASSERT_EQ(::symlink("/dev/full", path.c_str()), 0); break;
        }
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"-o", c.file});
        const testutil::CliResult r = Run(args, c.launch);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(Entries(), c.file);
        struct stat st { };
        ASSERT_EQ(::lstat(path.c_str(), &st), 0);
        switch (c.target) {
        case Target::OldFile: EXPECT_EQ(ReadFile(path), "old bytes"); break;
        case Target::NamedPipe: EXPECT_TRUE(S_ISFIFO(st.st_mode)); break;
        case Target::LinkToFullDevice: EXPECT_TRUE(S_ISLNK(st.st_mode)); break;
        }
        std::filesystem::remove(path);
    }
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
