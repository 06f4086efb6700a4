#pragma once
// The engine's lists: FUNCTIONLIST, the parsed functions, and VARLIST, the defined variables.
// Internal to the engine and its tests.
#include <cstdint>
#include <memory>

#include "parser/program.h"
#include "parser/tree.h"

// One parsed function; it owns its tree. PROGRAM is the tree compiled for fast evaluation, or null
// when the tree holds something only the tree walk evaluates.
struct TFUNCTIONENTRY {
    std::int32_t HANDLE = 0;
    TTREE ROOT;
    TFUNCTIONENTRY *NEXT = nullptr;
    std::unique_ptr<TPROGRAM> PROGRAM;
};

// Newest first, so in falling order of HANDLE.
extern TFUNCTIONENTRY *FUNCTIONLIST;

// One variable. The 26 possible entries live in a fixed pool, one per letter, so the address of
// a letter's value never changes; VARLIST chains the defined ones, newest first.
struct TVARENTRY {
    TVARENTRY *NEXT = nullptr;
    char NAME = 0;
    double WERT = 0.0;
    bool LISTED = false;
};

extern TVARENTRY *VARLIST;

// Where the value of letter 'A'..'Z' lives while it is defined.
const double *VarValueAddress(char letter);
