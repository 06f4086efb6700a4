// Compilation of a tree into accumulator instructions, and their evaluation.
//
// Equivalence with the tree walk:
// - Order: code follows the walk's order of operations (terms, factors and power parts left to
//   right, each operation after both operands). The one liberty: when the left operand of an
//   operation is a constant or variable, the right operand's code runs first and the operation
//   takes the left one from memory; reading a constant or a defined variable cannot fail, and the
//   operations reordered this way (+, *, and the reversed forms of -, /, ^) compute the same
//   value. Variables are not checked by instructions: RUN is used only when every variable the
//   function reads is defined, which leaves no variable fault to order.
// - Positions: a division records its divisor's START and a function its last term's START; no
//   enclosing step overwrites these. A power fault is overwritten by every enclosing power step
//   whose exponent contains it, so it carries the START of the outermost such exponent part.
// - Values: a bracket sums from 0.0. Starting from the first term instead gives the same value
//   except that a sum of negative zeros stays -0 where the walk has +0; adding 0.0 at the end
//   restores the walk's value. Bracket sums are marked (zeroAdd) and get that 0.0 where the sign
//   of a zero can matter: before a multiplication or as a dividend, as a function argument, as
//   the result. Sums, powers and divisors do not care. The walk's first multiplication of a
//   product by 1.0 is exact and left out; + and * are commutative bit for bit.
#include "parser/program.h"

#include "parser/functions.h"
#include "parser/parser.h"
#include "parser/registry.h"
#include "parser/rules.h"
#include "parser/tree.h"

namespace {

enum : std::uint8_t {
    OP_END,
    OP_PUSH, // D := acc
    OP_LOAD, // acc := P
    OP_LNEG, // acc := -P
    OP_NEG,  // acc := -acc
    OP_ZADD, // acc := acc + 0.0
    OP_ADD,  // acc := acc + P
    OP_SUB,  // acc := acc - P
    OP_RSUB, // acc := P - acc
    OP_LADD, // acc := P + Q
    OP_LSUB, // acc := P - Q
    OP_MUL,  // acc := acc * P
    OP_LMUL, // acc := P * Q
    OP_DIV,  // acc := acc / P
    OP_RDIV, // acc := P / acc
    OP_LDIV, // acc := P / Q
    OP_POW,  // acc := acc ^ P
    OP_RPOW, // acc := P ^ acc
    OP_LPOW, // acc := P ^ Q
    // OP_FUNC + n - 1: acc := function n of (acc + 0.0); OP_FUNCL + n - 1: of (P + 0.0)
    OP_FUNC,
    OP_FUNCL = OP_FUNC + parser_rules::BuiltinCount,
    OP_COUNT = OP_FUNCL + parser_rules::BuiltinCount,
};

// Instructions that overwrite the accumulator without reading it, and so may save it first.
bool Loads(std::uint8_t op)
{
    return op == OP_PUSH || op == OP_LOAD || op == OP_LNEG || op == OP_LADD || op == OP_LSUB ||
        op == OP_LMUL || op == OP_LDIV || op == OP_LPOW || (op >= OP_FUNCL && op < OP_COUNT);
}

enum : std::uint8_t { REF_CONSTANT, REF_VAR, REF_SLOT };

// Runs code, or with code null hands out the label table.
double Exec(const TPROGRAM::TINSTR *code, const void *const **labels)
{
    using namespace parser_rules;
#define PLOTAN_FUNC_LABEL(name, rule) &&func_##name,
#define PLOTAN_FUNCL_LABEL(name, rule) &&funcl_##name,
    static const void *const table[OP_COUNT] = {&&end, &&push, &&load, &&lneg, &&neg, &&zadd, &&add,
        &&sub, &&rsub, &&ladd, &&lsub, &&mul, &&lmul, &&div_, &&rdiv, &&ldiv, &&pow_, &&rpow,
        &&lpow, PLOTAN_FUNCTIONS(PLOTAN_FUNC_LABEL) PLOTAN_FUNCTIONS(PLOTAN_FUNCL_LABEL)};
    if (!code) {
        *labels = table;
        return 0.0;
    }
    const TPROGRAM::TINSTR *i = code;
    double acc = 0.0;
    double r;
    std::uint8_t fault;
#define NEXT goto *(++i)->LABEL
    goto * i->LABEL;
end:
    return acc + 0.0;
push:
    *i->D = acc;
    NEXT;
load:
    *i->D = acc;
    acc = *i->P;
    NEXT;
lneg:
    *i->D = acc;
    acc = -*i->P;
    NEXT;
neg:
    acc = -acc;
    NEXT;
zadd:
    acc = acc + 0.0;
    NEXT;
add:
    acc = acc + *i->P;
    NEXT;
sub:
    acc = acc - *i->P;
    NEXT;
rsub:
    acc = *i->P - acc;
    NEXT;
ladd:
    *i->D = acc;
    acc = *i->P + *i->Q;
    NEXT;
lsub:
    *i->D = acc;
    acc = *i->P - *i->Q;
    NEXT;
mul:
    acc = acc * *i->P;
    NEXT;
lmul:
    *i->D = acc;
    acc = *i->P * *i->Q;
    NEXT;
div_:
    if (*i->P == 0.0)
        goto zero_divide;
    acc = acc / *i->P;
    NEXT;
rdiv:
    if (acc == 0.0)
        goto zero_divide;
    acc = *i->P / acc;
    NEXT;
ldiv:
    *i->D = acc;
    if (*i->Q == 0.0)
        goto zero_divide;
    acc = *i->P / *i->Q;
    NEXT;
pow_:
    fault = PowerRule(acc, *i->P, r);
    if (fault != POWER_OK)
        goto power_fault;
    acc = r;
    NEXT;
rpow:
    fault = PowerRule(*i->P, acc, r);
    if (fault != POWER_OK)
        goto power_fault;
    acc = r;
    NEXT;
lpow:
    *i->D = acc;
    fault = PowerRule(*i->P, *i->Q, r);
    if (fault != POWER_OK)
        goto power_fault;
    acc = r;
    NEXT;
#define PLOTAN_FUNC_CODE(name, rule)                                                               \
    func_##name : if (!RULE_##name(acc + 0.0, r)) goto domain_fault;                               \
    acc = r;                                                                                       \
    NEXT;                                                                                          \
    funcl_##name : *i->D = acc;                                                                    \
    if (!RULE_##name(*i->P + 0.0, r))                                                              \
        goto domain_fault;                                                                         \
    acc = r;                                                                                       \
    NEXT;
    PLOTAN_FUNCTIONS(PLOTAN_FUNC_CODE)
zero_divide:
    ERRORCODE = 107;
    ERRORPOS = i->POS;
    return 0.0;
power_fault:
    ERRORCODE = fault == POWER_ZERO_NEGATIVE ? 107 : 116;
    ERRORPOS = i->POS;
    return 0.0;
domain_fault:
    ERRORCODE = 112;
    ERRORPOS = i->POS;
    return 0.0;
#undef NEXT
#undef PLOTAN_FUNC_CODE
#undef PLOTAN_FUNCL_LABEL
#undef PLOTAN_FUNC_LABEL
}

} // namespace

void TPROGRAM::Emit(std::uint8_t op, Val p, Val q, std::uint8_t pos)
{
    if (spill_ >= 0 && !Loads(op)) {
        pending_.push_back({OP_PUSH, 0, {}, {}, spill_});
        spill_ = -1;
    }
    pending_.push_back({op, pos, p, q, spill_});
    spill_ = -1;
}

int TPROGRAM::Push()
{
    spill_ = ++depth_;
    if (slots_.size() <= static_cast<std::size_t>(depth_))
        slots_.resize(static_cast<std::size_t>(depth_) + 1);
    return depth_;
}

void TPROGRAM::Load(Val v)
{
    if (v.leaf)
        Emit(OP_LOAD, v);
}

void TPROGRAM::Zero(Val &v)
{
    if (!v.leaf && v.zeroAdd) {
        Emit(OP_ZADD);
        v.zeroAdd = false;
    }
}

// left := left op right, with right compiled by compileRight once the accumulator is free for it.
template <class CompileRight>
bool TPROGRAM::Binary(
    Val &left, const Ops &ops, std::uint8_t pos, bool zeroRight, CompileRight compileRight)
{
    int slot = left.leaf ? -1 : Push();
    Val right {};
    if (!compileRight(right))
        return false;
    if (right.leaf) {
        if (slot >= 0) {
            // Nothing was emitted: the accumulator still holds left.
            spill_ = -1;
            Pop();
        }
        if (left.leaf)
            Emit(ops.both, left, right, pos);
        else
            Emit(ops.acc, right, {}, pos);
    } else {
        if (zeroRight)
            Zero(right);
        Emit(ops.reversed, slot >= 0 ? Slot(slot) : left, {}, pos);
        if (slot >= 0)
            Pop();
    }
    left = Acc();
    return true;
}

bool TPROGRAM::Part(TITEM *item, std::uint8_t powerPos, Val &out)
{
    if (!item->NODE)
        return false;
    switch (item->KIND) {
    case KIND_ZAHL:
        constants_.push_back(static_cast<TZAHL *>(item->NODE)->WERT);
        out = {true, REF_CONSTANT, static_cast<std::uint16_t>(constants_.size() - 1), false};
        return true;
    case KIND_VAR: {
        char name = static_cast<TVAR *>(item->NODE)->NAME;
        if (name < 'A' || name > 'Z')
            return false;
        usedVars_ |= 1u << (name - 'A');
        out = {true, REF_VAR, static_cast<std::uint16_t>(name - 'A'), false};
        return true;
    }
    case KIND_BRACKET: return Bracket(item, powerPos, out);
    }
    return false;
}

bool TPROGRAM::Factor(TITEM *item, std::uint8_t powerPos, Val &out)
{
    static constexpr Ops Pow {OP_LPOW, OP_POW, OP_RPOW};
    TITEM *part = item->DOWN;
    if (!part || !Part(part, powerPos, out))
        return false;
    for (part = part->NEXT; part; part = part->NEXT) {
        if (!part->NODE ||
            (part->KIND != KIND_ZAHL && part->KIND != KIND_VAR && part->KIND != KIND_BRACKET))
            return false;
        const std::uint8_t pos = powerPos != 0 ? powerPos : PartStart(part);
        if (!Binary(out, Pow, pos, false, [&](Val &e) { return Part(part, pos, e); }))
            return false;
    }
    return true;
}

bool TPROGRAM::Term(TITEM *item, std::uint8_t powerPos, Val &out)
{
    static constexpr Ops Mul {OP_LMUL, OP_MUL, OP_MUL};
    static constexpr Ops Div {OP_LDIV, OP_DIV, OP_RDIV};
    bool first = true;
    for (TITEM *f = item->DOWN; f; f = f->NEXT) {
        if (f->KIND != KIND_MALGET || !f->NODE)
            return false;
        auto *factor = static_cast<TMALGET *>(f->NODE);
        if (first && factor->INVERS == 0) {
            if (!Factor(f, powerPos, out))
                return false;
        } else {
            if (first) {
                constants_.push_back(1.0);
                out = {
                    true, REF_CONSTANT, static_cast<std::uint16_t>(constants_.size() - 1), false};
            }
            Zero(out);
            const bool dividing = factor->INVERS != 0;
            if (!Binary(out, dividing ? Div : Mul, dividing ? factor->START : 0, !dividing,
                    [&](Val &v) { return Factor(f, powerPos, v); }))
                return false;
        }
        first = false;
    }
    return !first;
}

bool TPROGRAM::Bracket(TITEM *item, std::uint8_t powerPos, Val &out)
{
    static constexpr Ops Add {OP_LADD, OP_ADD, OP_ADD};
    static constexpr Ops Sub {OP_LSUB, OP_SUB, OP_RSUB};
    auto *bracket = static_cast<TBRACKET *>(item->NODE);
    if (bracket->DATA > parser_rules::BuiltinCount)
        return false;
    const TPLUSMINUS *lastTerm = nullptr;
    for (TITEM *t = item->DOWN; t; t = t->NEXT) {
        if (t->KIND != KIND_PLUSMINUS || !t->NODE)
            return false;
        auto *term = static_cast<TPLUSMINUS *>(t->NODE);
        if (!lastTerm) {
            if (!Term(t, powerPos, out))
                return false;
            if (term->INVERS == 1) {
                if (out.leaf)
                    Emit(OP_LNEG, out);
                else
                    Emit(OP_NEG);
                out = Acc();
            }
        } else if (!Binary(out, term->INVERS == 1 ? Sub : Add, 0, false,
                       [&](Val &v) { return Term(t, powerPos, v); })) {
            return false;
        }
        lastTerm = term;
    }
    if (!lastTerm)
        return false;
    if (bracket->DATA != 0) {
        if (out.leaf)
            Emit(static_cast<std::uint8_t>(OP_FUNCL + bracket->DATA - 1), out, {}, lastTerm->START);
        else
            Emit(static_cast<std::uint8_t>(OP_FUNC + bracket->DATA - 1), {}, {}, lastTerm->START);
        out = Acc();
    } else if (out.leaf && out.refKind == REF_CONSTANT) {
        // 0.0 + a numeral is the numeral: numerals are never -0.
    } else {
        Load(out);
        out = Acc(true);
    }
    return true;
}

const double *TPROGRAM::Resolve(Val v)
{
    if (!v.leaf)
        return nullptr;
    switch (v.refKind) {
    case REF_CONSTANT: return &constants_[v.index];
    case REF_VAR: return VarValueAddress(static_cast<char>('A' + v.index));
    default: return &slots_[v.index];
    }
}

bool TPROGRAM::COMPILE(TITEM *root)
{
    pending_.clear();
    constants_.clear();
    slots_.assign(1, 0.0); // slot 0 takes the saves nobody reads
    code_.clear();
    spill_ = -1;
    depth_ = 0;
    usedVars_ = 0;
    Val result {};
    if (!root || !root->NODE || root->KIND != KIND_BRACKET || !Bracket(root, 0, result))
        return false;
    Load(result);
    Emit(OP_END);
    const void *const *labels = nullptr;
    Exec(nullptr, &labels);
    // Operands are addressed directly; the vectors keep their size from here on.
    code_.reserve(pending_.size());
    for (const Pending &p : pending_) {
        double *save = &slots_[p.spill >= 0 ? static_cast<std::size_t>(p.spill) : 0];
        code_.push_back({labels[p.op], Resolve(p.p), Resolve(p.q), save, p.pos});
    }
    pending_.clear();
    pending_.shrink_to_fit();
    return true;
}

double TPROGRAM::RUN() const { return Exec(code_.data(), nullptr); }
