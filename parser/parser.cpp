// Function handles, variables and error reports: the engine's face to the rest of the program.
#include "parser/parser.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <new>

#include "parser/lists.h"
#include "parser/tree.h"

std::uint8_t ERRORCODE = ERR_NONE;
std::uint8_t ERRORPOS = 0;
std::string ERRORNAME;
std::string EXPRTEXT;
TITEM *CURRENT = nullptr;
TITEM *ROOTITEM = nullptr;
TFUNCTIONENTRY *FUNCTIONLIST = nullptr;
TVARENTRY *VARLIST = nullptr;

namespace {

constexpr std::size_t MaxStringLength = 255;

TVARENTRY VarPool[26];
std::uint32_t DefinedMask = 0; // bit (letter - 'A') for every defined variable
// By name byte, where SETVAR writes: the value of a defined letter, under either case; null for
// everything else.
double *SetAddress[256] = {};

char UpperLetter(char name)
{
    return name >= 'a' && name <= 'z' ? static_cast<char>(name - 'a' + 'A') : name;
}

bool IsLetter(char name) { return name >= 'A' && name <= 'Z'; }

TVARENTRY *FindVar(char name)
{
    if (!IsLetter(name))
        return nullptr;
    TVARENTRY *entry = &VarPool[name - 'A'];
    return entry->LISTED ? entry : nullptr;
}

// The function RENDERFUNCTION ran last as compiled code with every variable it reads defined,
// so that a caller's loop over points finds it with one comparison. HANDLE lies outside the range
// of handles when there is none; releasing a function or the variables empties it.
struct TRECENT {
    std::int64_t HANDLE = std::numeric_limits<std::int64_t>::min();
    TITEM *ROOT = nullptr;
    const TPROGRAM *PROGRAM = nullptr;
};
TRECENT Recent;

void ForgetRecent() { Recent = TRECENT {}; }

TFUNCTIONENTRY *FindEntry(std::int32_t handle)
{
    TFUNCTIONENTRY *entry = FUNCTIONLIST;
    while (entry && entry->HANDLE > handle)
        entry = entry->NEXT;
    return entry && entry->HANDLE == handle ? entry : nullptr;
}

} // namespace

const double *VarValueAddress(char letter) { return &VarPool[letter - 'A'].WERT; }

std::uint8_t INITFUNCTION(const std::string &text, std::int32_t &handle)
{
    ERRORCODE = ERR_NONE;
    std::string normalised;
    normalised.reserve(text.size());
    for (char c : text) {
        if (c == ' ')
            continue;
        normalised.push_back(UpperLetter(c));
    }
    const bool tooLong = normalised.size() > FUNCTION_TEXT_MAX;
    if (normalised.size() > MaxStringLength)
        normalised.resize(MaxStringLength);
    EXPRTEXT = std::move(normalised);

    // The tree is owned from its first item on, and each item is linked the moment it is created
    // (the node before the DOWN item it releases): a fault or a failed allocation anywhere in the
    // build releases exactly what was built.
    TTREE tree(new TITEM);
    auto *root = new TBRACKET;
    tree->NODE = root;
    tree->DOWN = new TITEM;
    CURRENT = tree->DOWN;
    ROOTITEM = tree.get();
    try {
        if (tooLong) {
            // Refused whole rather than cut: a cut text could parse into another function.
            ERRORCODE = ERR_VALUE_EXPECTED;
            ERRORPOS = static_cast<std::uint8_t>(FUNCTION_TEXT_MAX + 1);
        } else {
            root->INIT(1, static_cast<std::uint8_t>(EXPRTEXT.size()));
        }
        root->DATA = 0;
    } catch (...) {
        ROOTITEM = nullptr;
        throw;
    }
    std::uint8_t code = ERRORCODE;

    if (FUNCTIONLIST && FUNCTIONLIST->HANDLE == std::numeric_limits<std::int32_t>::max()) {
        // No number above the newest is left: refuse rather than break the falling order.
        tree.reset();
        ROOTITEM = nullptr;
        handle = 0;
        ERRORCODE = ERR_BAD_HANDLE;
        return ERRORCODE;
    }
    auto owned = std::make_unique<TFUNCTIONENTRY>();
    owned->ROOT = std::move(tree);
    owned->HANDLE = FUNCTIONLIST ? FUNCTIONLIST->HANDLE + 1 : 1;
    owned->NEXT = FUNCTIONLIST;
    TFUNCTIONENTRY *entry = owned.release();
    FUNCTIONLIST = entry;
    handle = entry->HANDLE;

    if (code != ERR_NONE) {
        DONEFUNCTION(entry->HANDLE);
    } else {
        auto program = std::make_unique<TPROGRAM>();
        if (program->COMPILE(entry->ROOT.get()))
            entry->PROGRAM = std::move(program);
    }
    return code;
}

TITEM *FINDFUNCTION(std::int32_t handle)
{
    TFUNCTIONENTRY *entry = FindEntry(handle);
    return entry ? entry->ROOT.get() : nullptr;
}

double RENDERFUNCTION(std::int32_t handle)
{
    ERRORCODE = ERR_NONE;
    if (handle == Recent.HANDLE) [[likely]] {
        ROOTITEM = Recent.ROOT;
        return Recent.PROGRAM->RUN();
    }
    TFUNCTIONENTRY *entry = FindEntry(handle);
    ROOTITEM = entry ? entry->ROOT.get() : nullptr;
    if (!entry) {
        ERRORCODE = ERR_BAD_HANDLE;
        return 0.0;
    }
    const TPROGRAM *program = entry->PROGRAM.get();
    if (program && (program->USEDVARS() & ~DefinedMask) == 0) {
        // Defining variables keeps it runnable; only CLEARVARS takes variables away.
        Recent = {handle, entry->ROOT.get(), program};
        return program->RUN();
    }
    // A variable is missing: the walk finds which one, in its order of evaluation.
    return RenderTree(ROOTITEM);
}

namespace {

// The compiled program RENDERBLOCK runs for handle with name varying, or nullptr when it
// evaluates the function point by point.
TPROGRAM *BlockProgram(std::int32_t handle, char name)
{
    TFUNCTIONENTRY *entry = FindEntry(handle);
    TPROGRAM *program = entry ? entry->PROGRAM.get() : nullptr;
    if (!program || !FindVar(name) || (program->USEDVARS() & ~DefinedMask) != 0)
        return nullptr;
    return program;
}

} // namespace

bool BLOCKCOMPILED(std::int32_t handle, char name)
{
    return BlockProgram(handle, UpperLetter(name)) != nullptr;
}

std::size_t RENDERBLOCKAT(std::int32_t handle, char name, const double *values, std::size_t count,
    char fixedName, double fixed, double *results, std::uint8_t *codes, std::uint8_t *positions)
{
    const TFUNCTIONENTRY *entry = FindEntry(handle);
    const TPROGRAM &program = *entry->PROGRAM;
    const int letter = UpperLetter(name) - 'A', fixedLetter = UpperLetter(fixedName) - 'A';
    for (std::size_t done = 0; done < count;) {
        const std::size_t n = std::min(count - done, BLOCKSIZE);
        program.RUNBLOCKAT(letter, values + done, n, fixedLetter, fixed, results + done,
            codes + done, positions + done);
        done += n;
    }
    return count;
}

std::size_t RENDERBLOCK(std::int32_t handle, char name, const double *values, std::size_t count,
    double *results, std::uint8_t *codes, std::uint8_t *positions)
{
    if (count == 0)
        return 0;
    name = UpperLetter(name);
    TFUNCTIONENTRY *entry = FindEntry(handle);
    TVARENTRY *var = FindVar(name);
    TPROGRAM *program = entry ? entry->PROGRAM.get() : nullptr;
    if (!program || !var || (program->USEDVARS() & ~DefinedMask) != 0) {
        // Left to the walk, point by point.
        for (std::size_t i = 0; i < count; ++i) {
            SETVAR(name, values[i]);
            results[i] = RENDERFUNCTION(handle);
            codes[i] = ERRORCODE;
            positions[i] = codes[i] != ERR_NONE && IsPointError(codes[i]) ? ERRORPOS : 0;
            if (!IsPointError(codes[i]))
                return i + 1;
        }
        return count;
    }
    ROOTITEM = entry->ROOT.get();
    std::size_t failedUpTo = 0; // the end of the last block with a failed point
    for (std::size_t done = 0; done < count;) {
        const std::size_t n = std::min(count - done, BLOCKSIZE);
        if (program->RUNBLOCK(
                name - 'A', values + done, n, results + done, codes + done, positions + done))
            failedUpTo = done + n;
        done += n;
    }
    // Compiled code fails only with codes in POINTERRORS, each with its position.
    var->WERT = values[count - 1];
    ERRORCODE = codes[count - 1];
    for (std::size_t i = failedUpTo; i-- > 0;) {
        if (codes[i] != ERR_NONE) {
            ERRORPOS = positions[i];
            break;
        }
    }
    return count;
}

void DONEFUNCTION(std::int32_t handle)
{
    TFUNCTIONENTRY *entry = FindEntry(handle);
    ROOTITEM = entry ? entry->ROOT.get() : nullptr;
    if (!entry) {
        ERRORCODE = ERR_BAD_HANDLE;
        return;
    }
    if (Recent.HANDLE == handle)
        ForgetRecent();
    entry->ROOT.reset();
    ROOTITEM = nullptr;
    TFUNCTIONENTRY **link = &FUNCTIONLIST;
    while (*link != entry)
        link = &(*link)->NEXT;
    *link = entry->NEXT;
    delete entry;
}

void DONEALLFUNCTIONS()
{
    while (FUNCTIONLIST)
        DONEFUNCTION(FUNCTIONLIST->HANDLE);
}

std::uint8_t DEFINEVAR(char name, double value)
{
    name = UpperLetter(name);
    if (FindVar(name)) {
        ERRORNAME = std::string(1, name);
        return ERR_VARIABLE_EXISTS;
    }
    if (!IsLetter(name)) {
        ERRORNAME = std::string(1, name);
        return ERR_INVALID_VARIABLE_NAME;
    }
    TVARENTRY *entry = &VarPool[name - 'A'];
    entry->NAME = name;
    entry->WERT = value;
    entry->LISTED = true;
    entry->NEXT = VARLIST;
    VARLIST = entry;
    DefinedMask |= 1u << (name - 'A');
    SetAddress[static_cast<unsigned char>(name)] = &entry->WERT;
    SetAddress[static_cast<unsigned char>(name - 'A' + 'a')] = &entry->WERT;
    return ERR_NONE;
}

std::uint8_t SETVAR(char name, double value)
{
    // Called before every evaluation of a point: one look-up finds a defined letter.
    if (double *address = SetAddress[static_cast<unsigned char>(name)]) [[likely]] {
        *address = value;
        return ERR_NONE;
    }
    ERRORNAME = std::string(1, UpperLetter(name));
    return ERR_VARIABLE_NOT_FOUND;
}

std::uint8_t GETVAR(char name, double &value)
{
    name = UpperLetter(name);
    TVARENTRY *entry = FindVar(name);
    if (!entry) {
        ERRORNAME = std::string(1, name);
        return ERR_VARIABLE_NOT_FOUND;
    }
    value = entry->WERT;
    return ERR_NONE;
}

void CLEARVARS()
{
    ForgetRecent();
    while (VARLIST) {
        TVARENTRY *entry = VARLIST;
        VARLIST = entry->NEXT;
        entry->NEXT = nullptr;
        entry->LISTED = false;
    }
    DefinedMask = 0;
    std::fill(std::begin(SetAddress), std::end(SetAddress), nullptr);
}

void RESETPARSER()
{
    ERRORCODE = ERR_NONE;
    CLEARVARS();
    DONEALLFUNCTIONS();
}

namespace {

// The wording of each code, in code page 850; {name} and {pos} are filled in. The compiler warns of
// a code without one; every other number is unknown.
const char *Wording(std::uint8_t code)
{
    switch (static_cast<TERRORCODE>(code)) {
    case ERR_NONE: return ": Kein Fehler";
    case ERR_VARIABLE_NOT_FOUND: return ": Variable nicht gefunden: \"{name}\"";
    case ERR_INVALID_VARIABLE_NAME: return ": unerlaubter Variablenname: \"{name}\"";
    case ERR_BAD_HANDLE: return ": Funktion nicht initialisiert / falsches Funktionshandle";
    case ERR_VARIABLE_EXISTS: return ": Variable existiert bereits: \"{name}\"";
    case ERR_OPEN_BRACKET_EXPECTED: return ": \"(\" erwartet (Zeichen {pos})";
    case ERR_CLOSE_BRACKET_EXPECTED: return ": \")\" erwartet (Zeichen {pos})";
    case ERR_DIVISION_BY_ZERO: return ": Teilen durch 0 (Zeichen {pos})";
    case ERR_VALUE_EXPECTED: return ": Zahlenwert erwartet (Zeichen {pos})";
    case ERR_OPERATOR_EXPECTED: return ": Operator (+,-,etc.) erwartet (Zeichen {pos})";
    case ERR_UNKNOWN_FUNCTION: return ": Unbekannte Funktion: \"{name}\" (Zeichen {pos})";
    case ERR_CALCULATION: return ": Rechenfehler";
    case ERR_BAD_FUNCTION_CALL: return ": Fehlerhafter Funktionsaufruf (Zeichen {pos})";
    case ERR_INVALID_NUMBER_FORMAT: return ": Ung\x81ltiges Zahlenformat (Zeichen {pos})";
    case ERR_VARIABLE_NAME_TOO_LONG: return ": Zu langer Variablenname (Zeichen {pos})";
    case ERR_INITIALISATION: return ": Initialisierungsfehler entdeckt.";
    case ERR_NEGATIVE_BASE: return ": Fehlerhafte Potenz (Basis kleiner als 0) (Zeichen {pos})";
    case ERR_FLOAT_OVERFLOW:
        return ": Flie\xE1komma-\x9A"
               "berlauf (Zeichen {pos})";
    case ERR_OUT_OF_RANGE:
        return ": Bereichs\x81"
               "berschreitung (Zeichen {pos})";
    }
    return ": Unbekannter Fehler";
}

} // namespace

namespace {

std::string MessageText(std::uint8_t code, std::uint8_t pos)
{
    std::string text = "Fehler " + std::to_string(code);
    const std::string wording = Wording(code);
    for (std::size_t i = 0; i < wording.size();) {
        if (wording.compare(i, 6, "{name}") == 0) {
            text += ERRORNAME;
            i += 6;
        } else if (wording.compare(i, 5, "{pos}") == 0) {
            text += std::to_string(pos);
            i += 5;
        } else {
            text += wording[i++];
        }
    }
    if (text.size() > MaxStringLength)
        text.resize(MaxStringLength);
    return text;
}

} // namespace

void ERRORTEXT(std::uint8_t code, std::string &text) { text = MessageText(code, ERRORPOS); }

std::string ERRORTEXT(std::uint8_t code) { return MessageText(code, ERRORPOS); }

std::string ERRORTEXTAT(std::uint8_t code, std::uint8_t pos) { return MessageText(code, pos); }
