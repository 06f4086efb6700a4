#pragma once
// Runs plotan-cli (or any program) as a child process for tests: no shell involved, standard
// output and standard error captured byte for byte, the exit code.
#include "tests/common/tempdir.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace testutil {

struct CliResult {
    std::string out;
    std::string err;
    int status; // the exit code; -1 when the program did not exit normally or could not start
};

// Everything left to read from fd.
inline std::string ReadAll(int fd)
{
    std::string s;
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0)
        s.append(buffer, static_cast<std::size_t>(n));
    return s;
}

// Runs program with args, in the folder dir when it is not empty. Standard error goes to a
// temporary file, so a chatty program cannot block on a full pipe. QT_QPA_PLATFORM is set to
// offscreen for the child when unset, and a leak checker in it does not list the leaks it was
// told to suppress. A program that cannot be started exits with 127.
inline CliResult RunCli(const char *program, const std::vector<std::string> &args,
    const std::string &dir = std::string())
{
    std::string errName;
    const int errFd = MakeTempFile("plotan-cli-err", errName);
    int pipeFds[2];
    if (errFd < 0 || ::pipe(pipeFds) != 0)
        return {"", "", -1};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(pipeFds[1], STDOUT_FILENO);
        ::dup2(errFd, STDERR_FILENO);
        ::close(pipeFds[0]);
        if (!dir.empty() && ::chdir(dir.c_str()) != 0)
            ::_exit(127);
        ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
        // Under the leak checker, its list of suppressed leaks is not the program's output.
        const char *leakOptions = ::getenv("LSAN_OPTIONS");
        const std::string quiet =
            (leakOptions ? std::string(leakOptions) + ":" : std::string()) + "print_suppressions=0";
        ::setenv("LSAN_OPTIONS", quiet.c_str(), 1);
        std::vector<char *> argv;
        argv.push_back(const_cast<char *>(program));
        for (const std::string &a : args)
            argv.push_back(const_cast<char *>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(program, argv.data());
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    CliResult r {ReadAll(pipeFds[0]), "", -1};
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    ::lseek(errFd, 0, SEEK_SET);
    r.err = ReadAll(errFd);
    ::close(errFd);
    ::unlink(errName.c_str());
    return r;
}

} // namespace testutil
