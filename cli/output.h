#pragma once
// Standard output as the target of "-o -": render and export write their whole file there.
#include <string>
#include <string_view>

// The name that stands for standard output as the target of -o.
inline constexpr char kStandardOutputName[] = "-";

// Writes all of bytes to standard output (file descriptor 1), waiting for a slow reader. False
// when a write fails: a reader that went away (the pipe's SIGPIPE does not end the process), a
// full device, a file-size limit.
bool WriteStandardOutput(std::string_view bytes);

// The message (code page 850) for a write to standard output that failed: the writer's own text,
// naming "-".
std::string StandardOutputFailureText();
