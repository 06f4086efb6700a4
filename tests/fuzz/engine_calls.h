#pragma once
// The expression engine driven through its whole interface by fuzz input: the bytes are read as
// a sequence of calls (parsing, releasing and evaluating functions by valid, released and made-up
// handles, defining, setting and reading variables by any byte as name, resets, error texts), each
// checked against a model of the listed handles and the defined variables. Expects the engine
// reset on entry and leaves it reset.
#include <cstddef>
#include <cstdint>
#include <string>

void DriveEngineCalls(const std::uint8_t *data, std::size_t size, const std::string &text);
