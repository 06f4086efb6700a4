// Compilation of a tree into a flat instruction list, and its evaluation.
//
// Equivalence with the tree walk, step by step:
// - Order: instructions are emitted in the walk's order of operations (terms, factors and power
//   parts left to right, each operation after its operands), so the first failing operation is
//   the same. Variables are not loaded by instructions: RUN is only used when every variable the
//   function reads is defined, which leaves no variable fault to order.
// - Positions: a division records its divisor's START and a function its last term's START; no
//   enclosing step overwrites these. A power fault is overwritten by every enclosing power step
//   whose exponent contains it, so it carries the START of the outermost such exponent part.
// - Values: a bracket sums from 0.0. Starting from the first term instead gives the same value
//   except that a sum of negative zeros stays -0 where the walk has +0; adding 0.0 at the end
//   restores the walk's value. Sums are marked (zeroAdd) and get that 0.0 where the sign of a
//   zero can matter: as a factor of a multiplication, as a function argument, as the result.
//   Power and division do not care (both test for zero, which ignores the sign). The product's
//   first multiplication by 1.0 is exact and is left out.
#include "parser/program.h"

#include "parser/parser.h"
#include "parser/registry.h"
#include "parser/rules.h"
#include "parser/tree.h"

namespace {

enum : std::uint8_t {
    OP_END,
    OP_ADD,
    OP_SUB,
    OP_MUL,
    OP_DIV,
    OP_NEG,
    OP_ZADD,
    OP_POW,
    OP_FUNC, // OP_FUNC + n: built-in function n (1..13) of A + 0.0
};

enum : std::uint8_t { REF_CONSTANT, REF_TEMP, REF_VAR };

} // namespace

TPROGRAM::Ref TPROGRAM::Emit(std::uint8_t op, Ref a, Ref b, std::uint8_t pos)
{
    Ref d{REF_TEMP, static_cast<std::uint16_t>(temps_.size()), false};
    temps_.push_back(0.0);
    pending_.push_back({op, pos, d, a, b});
    return d;
}

TPROGRAM::Ref TPROGRAM::Constant(double v)
{
    constants_.push_back(v);
    return {REF_CONSTANT, static_cast<std::uint16_t>(constants_.size() - 1), false};
}

bool TPROGRAM::Part(TITEM *item, std::uint8_t powerPos, Ref &out)
{
    if (!item->NODE)
        return false;
    switch (item->KIND) {
    case KIND_ZAHL:
        out = Constant(static_cast<TZAHL *>(item->NODE)->WERT);
        return true;
    case KIND_VAR: {
        char name = static_cast<TVAR *>(item->NODE)->NAME;
        if (name < 'A' || name > 'Z')
            return false;
        usedVars_ |= 1u << (name - 'A');
        out = {REF_VAR, static_cast<std::uint16_t>(name - 'A'), false};
        return true;
    }
    case KIND_BRACKET:
        return Bracket(item, powerPos, out);
    }
    return false;
}

bool TPROGRAM::Factor(TITEM *item, std::uint8_t powerPos, Ref &out)
{
    TITEM *part = item->DOWN;
    if (!part || !Part(part, powerPos, out))
        return false;
    for (part = part->NEXT; part; part = part->NEXT) {
        if (!part->NODE)
            return false;
        std::uint8_t start = 0;
        switch (part->KIND) {
        case KIND_ZAHL: start = static_cast<TZAHL *>(part->NODE)->START; break;
        case KIND_VAR: start = static_cast<TVAR *>(part->NODE)->START; break;
        case KIND_BRACKET: start = static_cast<TBRACKET *>(part->NODE)->START; break;
        default: return false;
        }
        std::uint8_t pos = powerPos != 0 ? powerPos : start;
        Ref exponent;
        if (!Part(part, pos, exponent))
            return false;
        out = Emit(OP_POW, out, exponent, pos);
    }
    return true;
}

bool TPROGRAM::Term(TITEM *item, std::uint8_t powerPos, Ref &out)
{
    bool first = true;
    for (TITEM *f = item->DOWN; f; f = f->NEXT) {
        if (f->KIND != KIND_MALGET || !f->NODE)
            return false;
        auto *factor = static_cast<TMALGET *>(f->NODE);
        Ref value;
        if (!Factor(f, powerPos, value))
            return false;
        if (first && factor->INVERS == 0) {
            out = value;
        } else {
            if (first)
                out = Constant(1.0);
            if (out.zeroAdd)
                out = Emit(OP_ZADD, out, out);
            if (factor->INVERS == 0) {
                if (value.zeroAdd)
                    value = Emit(OP_ZADD, value, value);
                out = Emit(OP_MUL, out, value);
            } else {
                out = Emit(OP_DIV, out, value, factor->START);
            }
        }
        first = false;
    }
    return !first;
}

bool TPROGRAM::Bracket(TITEM *item, std::uint8_t powerPos, Ref &out)
{
    auto *bracket = static_cast<TBRACKET *>(item->NODE);
    if (bracket->DATA > 13)
        return false;
    const TPLUSMINUS *lastTerm = nullptr;
    for (TITEM *t = item->DOWN; t; t = t->NEXT) {
        if (t->KIND != KIND_PLUSMINUS || !t->NODE)
            return false;
        auto *term = static_cast<TPLUSMINUS *>(t->NODE);
        Ref value;
        if (!Term(t, powerPos, value))
            return false;
        if (!lastTerm)
            out = term->INVERS == 1 ? Emit(OP_NEG, value, value) : value;
        else
            out = Emit(term->INVERS == 1 ? OP_SUB : OP_ADD, out, value);
        lastTerm = term;
    }
    if (!lastTerm)
        return false;
    out.zeroAdd = true;
    if (bracket->DATA != 0)
        out = Emit(static_cast<std::uint8_t>(OP_FUNC + bracket->DATA), out, out, lastTerm->START);
    return true;
}

const double *TPROGRAM::Resolve(Ref r)
{
    switch (r.kind) {
    case REF_CONSTANT: return &constants_[r.index];
    case REF_TEMP: return &temps_[r.index];
    default: return VarValueAddress(static_cast<char>('A' + r.index));
    }
}

bool TPROGRAM::COMPILE(TITEM *root)
{
    pending_.clear();
    constants_.clear();
    temps_.clear();
    code_.clear();
    usedVars_ = 0;
    Ref result;
    if (!root || !root->NODE || root->KIND != KIND_BRACKET || !Bracket(root, 0, result))
        return false;
    pending_.push_back({OP_END, 0, result, result, result});
    // Operands are addressed directly; the vectors keep their size from here on.
    code_.reserve(pending_.size());
    for (const Pending &p : pending_)
        code_.push_back({p.op, p.pos, const_cast<double *>(Resolve(p.d)), Resolve(p.a), Resolve(p.b)});
    pending_.clear();
    pending_.shrink_to_fit();
    return true;
}

double TPROGRAM::RUN() const
{
    using namespace parser_rules;
    double r;
    for (const TINSTR *i = code_.data();; ++i) {
        switch (i->OP) {
        case OP_END: return *i->A + 0.0;
        case OP_ADD: *i->D = *i->A + *i->B; break;
        case OP_SUB: *i->D = *i->A - *i->B; break;
        case OP_MUL: *i->D = *i->A * *i->B; break;
        case OP_DIV:
            if (*i->B == 0.0) {
                ERRORCODE = 107;
                ERRORPOS = i->POS;
                return 0.0;
            }
            *i->D = *i->A / *i->B;
            break;
        case OP_NEG: *i->D = -*i->A; break;
        case OP_ZADD: *i->D = *i->A + 0.0; break;
        case OP_POW:
            switch (PowerRule(*i->A, *i->B, r)) {
            case POWER_OK: *i->D = r; break;
            case POWER_ZERO_NEGATIVE:
                ERRORCODE = 107;
                ERRORPOS = i->POS;
                return 0.0;
            case POWER_NEGATIVE_BASE:
                ERRORCODE = 116;
                ERRORPOS = i->POS;
                return 0.0;
            }
            break;
#define PLOTAN_FUNC_CASE(n)                                                                        \
    case OP_FUNC + n:                                                                              \
        if (!FunctionRule(n, *i->A + 0.0, r)) {                                                    \
            ERRORCODE = 112;                                                                       \
            ERRORPOS = i->POS;                                                                     \
            return 0.0;                                                                            \
        }                                                                                          \
        *i->D = r;                                                                                 \
        break;
            PLOTAN_FUNC_CASE(1)
            PLOTAN_FUNC_CASE(2)
            PLOTAN_FUNC_CASE(3)
            PLOTAN_FUNC_CASE(4)
            PLOTAN_FUNC_CASE(5)
            PLOTAN_FUNC_CASE(6)
            PLOTAN_FUNC_CASE(7)
            PLOTAN_FUNC_CASE(8)
            PLOTAN_FUNC_CASE(9)
            PLOTAN_FUNC_CASE(10)
            PLOTAN_FUNC_CASE(11)
            PLOTAN_FUNC_CASE(12)
            PLOTAN_FUNC_CASE(13)
#undef PLOTAN_FUNC_CASE
        default: return 0.0;
        }
    }
}
