// The recursive builder (INIT of each node class) and the release of a tree (DONE).
//
// Building protocol: a node with children is called with CURRENT at the blank item that is to
// hold its first child. For each operand it fills the item at CURRENT; an operand with children
// gets a new blank DOWN item first, with CURRENT moved there, before its INIT. After each operand
// a new blank item is linked as NEXT and becomes CURRENT. A range built without error unlinks and
// frees that last blank item; after a syntax error the level stops and leaves its blank items
// linked, to be released with the rest of the tree. Every item is linked the moment it is
// created, so whatever a build leaves behind is reachable from the root and released exactly once.
#include <charconv>
#include <cstring>
#include <limits>
#include <string>

#include "parser/functions.h"
#include "parser/tree.h"

namespace {

char At(int p) { return EXPRTEXT[static_cast<std::size_t>(p - 1)]; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

void SetError(std::uint8_t code, int pos)
{
    ERRORCODE = code;
    ERRORPOS = static_cast<std::uint8_t>(pos);
}

// Fills the item at CURRENT with a node that has children and builds it below a new blank DOWN.
template <class Node> Node *FillWithChildren(std::uint8_t kind, int start, int ende)
{
    TITEM *item = CURRENT;
    item->KIND = kind;
    Node *node = new Node;
    item->NODE = node;
    item->DOWN = new TITEM;
    CURRENT = item->DOWN;
    node->INIT(static_cast<std::uint8_t>(start), static_cast<std::uint8_t>(ende));
    return node;
}

// Links a new blank item as NEXT of the item just filled and moves CURRENT there.
void LinkNext(TITEM *filled)
{
    filled->NEXT = new TITEM;
    CURRENT = filled->NEXT;
}

void DropSpare(TITEM *lastFilled)
{
    delete lastFilled->NEXT;
    lastFilled->NEXT = nullptr;
    CURRENT = nullptr;
}

// Walks the chain of child items from CURRENT, releasing each item's node and the item.
// In a power chain only KIND 2, 3 and 4 are expected; another kind is reported as
// ERR_INITIALISATION (the node is released all the same, through its own DONE, so nothing leaks).
void ReleaseChain(bool powerChain)
{
    TITEM *item = CURRENT;
    while (item) {
        CURRENT = item->DOWN;
        TITEM *next = item->NEXT;
        if (powerChain && item->KIND != KIND_ZAHL && item->KIND != KIND_VAR &&
            item->KIND != KIND_BRACKET)
            ERRORCODE = ERR_INITIALISATION;
        if (item->NODE) {
            item->NODE->DONE();
            delete item->NODE;
        }
        delete item;
        item = next;
    }
}

// Builds the operands of one level. Starting at p, scan(p) moves p to the next operator of the
// level (or past last) and may set an error; an empty operand is ERR_VALUE_EXPECTED at its start.
// Each operand [s, e] is filled at CURRENT by fill(s, e, op, item), op being the operator character
// in front of it (the given one for the first). Stops at the first error, with the blank items left
// linked; otherwise the last blank item is dropped.
template <class Scan, class Fill> void BuildOperands(int p, int last, char op, Scan scan, Fill fill)
{
    TITEM *filled = nullptr;
    for (;;) {
        const int s = p;
        scan(p);
        if (ERRORCODE != ERR_NONE)
            return;
        if (p == s) {
            SetError(ERR_VALUE_EXPECTED, s);
            return;
        }
        filled = CURRENT;
        fill(s, p - 1, op, filled);
        LinkNext(filled);
        if (ERRORCODE != ERR_NONE)
            return;
        if (p > last)
            break;
        op = At(p);
        ++p;
    }
    DropSpare(filled);
}

} // namespace

void TBRACKET::INIT(std::uint8_t start, std::uint8_t ende)
{
    START = start;
    ENDE = ende;
    const int last = ende;
    int first = start;
    char sign = '+';
    if (first <= last && (At(first) == '+' || At(first) == '-')) {
        sign = At(first);
        ++first;
    }
    auto scan = [last](int &p) {
        int depth = 0;
        for (; p <= last; ++p) {
            char c = At(p);
            if (c == '(') {
                ++depth;
            } else if (c == ')') {
                if (depth == 0)
                    SetError(ERR_OPEN_BRACKET_EXPECTED, p); // a later one in this scan replaces it
                else
                    --depth;
            } else if (depth == 0 && (c == '+' || c == '-')) {
                break;
            }
        }
        if (depth > 0)
            SetError(ERR_CLOSE_BRACKET_EXPECTED, p);
    };
    BuildOperands(first, last, sign, scan, [](int s, int e, char op, TITEM *) {
        TPLUSMINUS *term = FillWithChildren<TPLUSMINUS>(KIND_PLUSMINUS, s, e);
        term->INVERS = op == '-' ? 1 : 0;
    });
}

void TPLUSMINUS::INIT(std::uint8_t start, std::uint8_t ende)
{
    START = start;
    ENDE = ende;
    const int last = ende;
    // The range is balanced here: the bracket level has checked it.
    auto scan = [last](int &p) {
        int depth = 0;
        for (; p <= last; ++p) {
            char c = At(p);
            if (c == '(')
                ++depth;
            else if (c == ')')
                --depth;
            else if (depth == 0 && (c == '*' || c == '/'))
                break;
        }
    };
    BuildOperands(start, last, '*', scan, [](int s, int e, char op, TITEM *) {
        TMALGET *factor = FillWithChildren<TMALGET>(KIND_MALGET, s, e);
        factor->INVERS = op == '/' ? 1 : 0;
    });
}

void TMALGET::INIT(std::uint8_t start, std::uint8_t ende)
{
    START = start;
    ENDE = ende;
    const int last = ende;
    int open = 0; // the '(' of the part's bracket group
    auto scan = [last, &open](int &p) {
        int depth = 0;
        open = 0;
        for (; p <= last; ++p) {
            char c = At(p);
            if (c == '(') {
                if (depth == 0) {
                    if (open != 0)
                        // A second group; a later one replaces it.
                        SetError(ERR_OPERATOR_EXPECTED, p);
                    open = p;
                }
                ++depth;
            } else if (c == ')') {
                --depth;
            } else if (depth == 0 && c == '^') {
                break;
            }
        }
    };
    BuildOperands(start, last, '^', scan, [&open](int s, int e, char, TITEM *filled) {
        if (open != 0) {
            // The contents run from after the '(' to the second-last character of the part; the
            // last one is taken to be the closing bracket.
            TBRACKET *bracket = FillWithChildren<TBRACKET>(KIND_BRACKET, open + 1, e - 1);
            bracket->DATA = 0;
            if (open > s) {
                std::string name = EXPRTEXT.substr(
                    static_cast<std::size_t>(s - 1), static_cast<std::size_t>(open - s));
                const std::uint8_t data = parser_rules::FunctionNumber(name);
                if (data != 0) {
                    bracket->DATA = data;
                } else {
                    // Replaces an error found inside the bracket.
                    ERRORNAME = name;
                    SetError(ERR_UNKNOWN_FUNCTION, s);
                }
            }
        } else if (At(s) >= 'A' && At(s) <= 'Z') {
            filled->KIND = KIND_VAR;
            TVAR *var = new TVAR;
            filled->NODE = var;
            var->INIT(static_cast<std::uint8_t>(s), static_cast<std::uint8_t>(e));
        } else {
            filled->KIND = KIND_ZAHL;
            TZAHL *number = new TZAHL;
            filled->NODE = number;
            number->INIT(static_cast<std::uint8_t>(s), static_cast<std::uint8_t>(e));
        }
    });
}

void TVAR::INIT(std::uint8_t start, std::uint8_t ende)
{
    START = start;
    if (start != ende)
        SetError(ERR_VARIABLE_NAME_TOO_LONG, start);
    else
        NAME = At(start);
}

void TZAHL::INIT(std::uint8_t start, std::uint8_t ende)
{
    START = start;
    // digits ['.' digits] ['E' digits+], as a whole; either run around the point may be empty.
    const int last = ende;
    int p = start;
    int mantissaDigits = 0;
    bool nonZero = false;
    for (; p <= last && IsDigit(At(p)); ++p, ++mantissaDigits)
        nonZero |= At(p) != '0';
    if (p <= last && At(p) == '.')
        for (++p; p <= last && IsDigit(At(p)); ++p, ++mantissaDigits)
            nonZero |= At(p) != '0';
    if (p <= last && At(p) == 'E') {
        int exponentDigits = 0;
        for (++p; p <= last && IsDigit(At(p)); ++p)
            ++exponentDigits;
        if (exponentDigits == 0)
            p = -1;
    }
    if (p != last + 1) {
        SetError(ERR_INVALID_NUMBER_FORMAT, start);
        return;
    }
    if (!nonZero) {
        WERT = 0.0; // also '.' alone
        return;
    }
    const char *first = EXPRTEXT.data() + (start - 1);
    const char *end = EXPRTEXT.data() + last;
    double value = 0.0;
    auto [ptr, ec] = std::from_chars(first, end, value, std::chars_format::general);
    // Exponents carry no sign, so the only range fault is overflow: the value is then infinite.
    if (ec == std::errc::result_out_of_range)
        value = std::numeric_limits<double>::infinity();
    WERT = value;
    (void)ptr;
}

void TBRACKET::DONE() { ReleaseChain(false); }

void TPLUSMINUS::DONE() { ReleaseChain(false); }

void TMALGET::DONE() { ReleaseChain(true); }

void ReleaseTree(TITEM *root)
{
    if (!root)
        return;
    CURRENT = root->DOWN;
    if (root->NODE) {
        root->NODE->DONE();
        delete root->NODE;
    }
    delete root;
}
