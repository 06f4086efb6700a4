#pragma once
// The expression tree of the engine: items, node classes, fault classes and the shared cursor.
// Internal to the engine and its tests; the rest of the program uses parser/parser.h.
//
// The links of a tree live only in the items. A node holds its text range (byte positions in
// EXPRTEXT, inclusive) and its own data. INIT builds a node and its children below the blank item
// at CURRENT; RENDER evaluates it with its first child item at CURRENT; DONE releases its children
// starting at CURRENT. Syntax errors are reported only through ERRORCODE, ERRORPOS, ERRORNAME.
#include <cstdint>
#include <exception>
#include <memory>

#include "parser/parser.h"

class TOBJECT;

// Item kinds, the class of the node an item carries.
enum : std::uint8_t {
    KIND_PLUSMINUS = 0,
    KIND_MALGET = 1,
    KIND_ZAHL = 2,
    KIND_VAR = 3,
    KIND_BRACKET = 4
};

// One item of the tree. Created blank (no links, KIND 4, no node) and filled afterwards.
struct TITEM {
    TITEM *DOWN = nullptr; // first child item
    TITEM *NEXT = nullptr; // next sibling item
    std::uint8_t KIND = KIND_BRACKET;
    TOBJECT *NODE = nullptr; // owned; released by the parent's DONE
};

// Cursor through which INIT, RENDER and DONE hand the tree down, and the root item of the function
// being built, evaluated or released.
extern TITEM *CURRENT;
extern TITEM *ROOTITEM;

// Root of the node classes; DONE releases the node's children (starting at CURRENT).
class TOBJECT {
public:
    virtual ~TOBJECT() = default;
    virtual void DONE() { }
};

// A bracket's contents or the whole text; DATA is the built-in function applied to its value
// (0 none, else the function's number in parser/functions.h). Children: one KIND 0 item per term.
class TBRACKET : public TOBJECT {
public:
    std::uint8_t START = 0, ENDE = 0, DATA = 0;
    void INIT(std::uint8_t start, std::uint8_t ende);
    double RENDER();
    void DONE() override;
};

// One term; INVERS 1 = subtracted. Children: one KIND 1 item per factor.
class TPLUSMINUS : public TOBJECT {
public:
    std::uint8_t START = 0, ENDE = 0, INVERS = 0;
    void INIT(std::uint8_t start, std::uint8_t ende);
    double RENDER();
    void DONE() override;
};

// One factor; INVERS 1 = the running product is divided by it. Children: one item per power part,
// KIND 2, 3 or 4, evaluated from the left.
class TMALGET : public TOBJECT {
public:
    std::uint8_t START = 0, ENDE = 0, INVERS = 0;
    void INIT(std::uint8_t start, std::uint8_t ende);
    double RENDER();
    void DONE() override;
};

// A numeric constant and the position of its first character.
class TZAHL : public TOBJECT {
public:
    double WERT = 0.0;
    std::uint8_t START = 0;
    void INIT(std::uint8_t start, std::uint8_t ende);
    double RENDER() const { return WERT; }
};

// A variable reference, 'A'..'Z', looked up at every evaluation.
class TVAR : public TOBJECT {
public:
    char NAME = 0;
    std::uint8_t START = 0;
    void INIT(std::uint8_t start, std::uint8_t ende);
    double RENDER() const;
};

// The engine's faults, raised during evaluation and turned into one error code by
// RenderTree. None carries data.
class EPARSERERROR : public std::exception { };
class ERENDERERRORS : public EPARSERERROR { };
class ESPECIFICRENDERVARERROR : public ERENDERERRORS { }; // variable not in VARLIST
class EBADINITERROR : public ERENDERERRORS { };           // power chain item of another KIND
class ERENDER : public ERENDERERRORS { };                 // bracket DATA beyond the function table
class EBADBASIS : public ERENDERERRORS { };               // power with a negative base
class EBADFUNCTIONCALL : public ERENDERERRORS { };        // built-in argument outside its domain

// Arithmetic faults of the numeric layer. The engine raises the first two itself; overflow and
// range faults never arise while floating-point exceptions are masked.
class EZERODIVIDE : public std::exception { };
class EZEROPOWER : public std::exception { };
class EOVERFLOWERROR : public std::exception { };
class ERANGEERROR : public std::exception { };

// base^exponent by parser_rules::PowerRule (parser/rules.h). Raises EZEROPOWER for base 0 and a
// negative exponent, EBADBASIS for a negative base and an exponent other than 0.
double POWER(double base, double exponent);

// The START of a power part (KIND 2, 3 or 4); a power step reports its faults at its exponent's.
inline std::uint8_t PartStart(const TITEM *item)
{
    switch (item->KIND) {
    case KIND_ZAHL: return static_cast<const TZAHL *>(item->NODE)->START;
    case KIND_VAR: return static_cast<const TVAR *>(item->NODE)->START;
    default: return static_cast<const TBRACKET *>(item->NODE)->START;
    }
}

// The evaluation entry: evaluates the tree under root with every engine fault caught and mapped to
// ERRORCODE (which the caller has set to 0). Returns 0.0 when ERRORCODE is not 0 afterwards.
double RenderTree(TITEM *root);

// Releases a whole tree under root (the root item included), as DONEFUNCTION does.
void ReleaseTree(TITEM *root);

// A whole tree owned by its root item, released by ReleaseTree.
struct TTREERELEASE {
    void operator()(TITEM *root) const { ReleaseTree(root); }
};
using TTREE = std::unique_ptr<TITEM, TTREERELEASE>;
