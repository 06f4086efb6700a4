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

#include <algorithm>
#include <iterator>

#include "parser/functions.h"
#include "parser/lists.h"
#include "parser/parser.h"
#include "parser/rules.h"
#include "parser/tree.h"

namespace {

// The instruction set, one row per instruction in the order of their numbers. The numbers, Loads,
// the scalar interpreter (Exec) and the block runner (TBlockRunner) are generated from it:
//
//     PLOTAN_INSTRUCTION(NAME, READS, SCALAR, BLOCK)
//
// NAME    the instruction is OP_NAME.
// READS   what it reads, which decides the forms it is generated in:
//           END    the accumulator, as the program's end: it returns the result;
//           ACC    the accumulator alone;
//           ACC_P  the accumulator and operand P;
//           P      P alone: the instruction loads, overwriting the accumulator without reading it;
//           P_Q    P and Q, loading likewise.
//         Every instruction but END has a scalar variant that also ends the program (OP_ENDS), and
//         a loading one a variant that first saves the accumulator to D (OP_SAVES).
// SCALAR  its body in Exec, on acc, *i->P, *i->Q and *i->D: it leaves the result in acc or jumps
//         to a fault (PLOTAN_DIVIDE, PLOTAN_POWER, PLOTAN_CALL).
// BLOCK   its body in the block runner, on the block b (TBlock), its accumulator b.Acc() (a in
//         PLOTAN_EACH), the operands p and q in their loop forms (TSame, TPerPoint, TTwo) and the
//         step s. PUSH's is empty: before each step that saves the accumulator (s.spill) the runner
//         saves it, by copying it for PUSH and by handing its buffer to the slot for a loading one.
//
// Each function of parser/functions.h has two rows, generated from that table: FUNC_<name> on the
// accumulator, FUNCL_<name> on P, each applied to its argument + 0.0.
// clang-format off
#define PLOTAN_INSTRUCTIONS                                                                        \
    PLOTAN_INSTRUCTION(END,  END,   return acc + 0.0,             b.Results(results))              \
    PLOTAN_INSTRUCTION(PUSH, ACC,   *i->D = acc,                  {})                              \
    PLOTAN_INSTRUCTION(LOAD, P,     acc = *i->P,                  PLOTAN_EACH(p(i)))               \
    PLOTAN_INSTRUCTION(LNEG, P,     acc = -*i->P,                 PLOTAN_EACH(-p(i)))              \
    PLOTAN_INSTRUCTION(NEG,  ACC,   acc = -acc,                   PLOTAN_EACH(-a(i)))              \
    PLOTAN_INSTRUCTION(ZADD, ACC,   acc = acc + 0.0,              PLOTAN_EACH(a(i) + 0.0))         \
    PLOTAN_INSTRUCTION(ADD,  ACC_P, acc = acc + *i->P,            PLOTAN_EACH(a(i) + p(i)))        \
    PLOTAN_INSTRUCTION(SUB,  ACC_P, acc = acc - *i->P,            PLOTAN_EACH(a(i) - p(i)))        \
    PLOTAN_INSTRUCTION(RSUB, ACC_P, acc = *i->P - acc,            PLOTAN_EACH(p(i) - a(i)))        \
    PLOTAN_INSTRUCTION(LADD, P_Q,   acc = *i->P + *i->Q,          PLOTAN_EACH(p(i) + q(i)))        \
    PLOTAN_INSTRUCTION(LSUB, P_Q,   acc = *i->P - *i->Q,          PLOTAN_EACH(p(i) - q(i)))        \
    PLOTAN_INSTRUCTION(MUL,  ACC_P, acc = acc * *i->P,            PLOTAN_EACH(a(i) * p(i)))        \
    PLOTAN_INSTRUCTION(LMUL, P_Q,   acc = *i->P * *i->Q,          PLOTAN_EACH(p(i) * q(i)))        \
    PLOTAN_INSTRUCTION(DIV,  ACC_P, PLOTAN_DIVIDE(acc, *i->P),    b.Divide(b.Acc(), p, s.pos))     \
    PLOTAN_INSTRUCTION(RDIV, ACC_P, PLOTAN_DIVIDE(*i->P, acc),    b.Divide(p, b.Acc(), s.pos))     \
    PLOTAN_INSTRUCTION(LDIV, P_Q,   PLOTAN_DIVIDE(*i->P, *i->Q),  b.Divide(p, q, s.pos))           \
    PLOTAN_INSTRUCTION(POW,  ACC_P, PLOTAN_POWER(acc, *i->P),     b.Power(b.Acc(), p, s.pos))      \
    PLOTAN_INSTRUCTION(RPOW, ACC_P, PLOTAN_POWER(*i->P, acc),     b.Power(p, b.Acc(), s.pos))      \
    PLOTAN_INSTRUCTION(LPOW, P_Q,   PLOTAN_POWER(*i->P, *i->Q),   b.Power(p, q, s.pos))            \
    PLOTAN_INSTRUCTION(SQR,  ACC,   PLOTAN_POWER(acc, 2.0),       b.Power(b.Acc(), TTwo {}, s.pos))\
    PLOTAN_INSTRUCTION(LSQR, P,     PLOTAN_POWER(*i->P, 2.0),     b.Power(p, TTwo {}, s.pos))      \
    PLOTAN_FUNCTIONS(PLOTAN_FUNC_ROW)                                                              \
    PLOTAN_FUNCTIONS(PLOTAN_FUNCL_ROW)
#define PLOTAN_FUNC_ROW(name, rule)                                                                \
    PLOTAN_INSTRUCTION(FUNC_##name,  ACC, PLOTAN_CALL(name, acc),                                  \
                       b.Function(b.Acc(), PLOTAN_RULE(name), s.pos))
#define PLOTAN_FUNCL_ROW(name, rule)                                                               \
    PLOTAN_INSTRUCTION(FUNCL_##name, P,   PLOTAN_CALL(name, *i->P),                                \
                       b.Function(p, PLOTAN_RULE(name), s.pos))
// clang-format on

// The scalar steps that can fail: acc := x / y, acc := x ^ y, acc := function name of x.
#define PLOTAN_DIVIDE(x, y)                                                                        \
    if (y == 0.0)                                                                                  \
        goto zero_divide;                                                                          \
    acc = x / y
#define PLOTAN_POWER(x, y)                                                                         \
    fault = PowerRule(x, y, r);                                                                    \
    if (fault != POWER_OK)                                                                         \
        goto power_fault;                                                                          \
    acc = r
#define PLOTAN_CALL(name, x)                                                                       \
    if (!RULE_##name(x + 0.0, r))                                                                  \
        goto domain_fault;                                                                         \
    acc = r
// Block helpers: the accumulator := value at every point i (a: the accumulator), the rule of
// function name.
#define PLOTAN_EACH(value) b.Each([&, a = b.Acc()](std::size_t i) PLOTAN_INLINE { return value; })
#define PLOTAN_RULE(name) [](double x, double &r) PLOTAN_INLINE { return RULE_##name(x, r); }

// The forms of each kind of READS: whether it loads, its labels and its code in Exec, its case in
// the block runner. INSTRUCTION and NEXT are Exec's dispatch.
#define PLOTAN_LOADS_END false
#define PLOTAN_LOADS_ACC false
#define PLOTAN_LOADS_ACC_P false
#define PLOTAN_LOADS_P true
#define PLOTAN_LOADS_P_Q true

#define PLOTAN_LABELS_END(name) table[OP_##name] = &&L_##name;
#define PLOTAN_LABELS_ACC(name)                                                                    \
    table[OP_##name] = &&L_##name;                                                                 \
    table[OP_##name | OP_ENDS] = &&L_##name##_ends;
#define PLOTAN_LABELS_ACC_P PLOTAN_LABELS_ACC
#define PLOTAN_LABELS_P(name)                                                                      \
    PLOTAN_LABELS_ACC(name)                                                                        \
    table[OP_##name | OP_SAVES] = &&L_##name##_saves;
#define PLOTAN_LABELS_P_Q PLOTAN_LABELS_P

#define PLOTAN_SCALAR_END(name, body)                                                              \
    INSTRUCTION(OP_##name, L_##name)                                                               \
    body;
#define PLOTAN_SCALAR_ACC(name, body)                                                              \
    INSTRUCTION(OP_##name, L_##name)                                                               \
    body;                                                                                          \
    NEXT;                                                                                          \
    INSTRUCTION(OP_##name | OP_ENDS, L_##name##_ends)                                              \
    body;                                                                                          \
    return acc + 0.0;
#define PLOTAN_SCALAR_ACC_P PLOTAN_SCALAR_ACC
#define PLOTAN_SCALAR_P(name, body)                                                                \
    PLOTAN_SCALAR_ACC(name, body)                                                                  \
    INSTRUCTION(OP_##name | OP_SAVES, L_##name##_saves)                                            \
    *i->D = acc;                                                                                   \
    body;                                                                                          \
    NEXT;
#define PLOTAN_SCALAR_P_Q PLOTAN_SCALAR_P

#define PLOTAN_BLOCK_END(name, body)                                                               \
    case OP_##name:                                                                                \
        body;                                                                                      \
        slot[0] = b.acc;                                                                           \
        slot[1] = b.spare;                                                                         \
        return b.failed;
#define PLOTAN_BLOCK_ACC(name, body)                                                               \
    case OP_##name:                                                                                \
        body;                                                                                      \
        break;
#define PLOTAN_BLOCK_ACC_P(name, body)                                                             \
    case OP_##name:                                                                                \
        With(lanes(s.p), [&](auto p) PLOTAN_INLINE { body; });                                     \
        break;
#define PLOTAN_BLOCK_P PLOTAN_BLOCK_ACC_P
#define PLOTAN_BLOCK_P_Q(name, body)                                                               \
    case OP_##name:                                                                                \
        With(lanes(s.p), lanes(s.q), [&](auto p, auto q) PLOTAN_INLINE { body; });                 \
        break;

enum : std::uint8_t {
#define PLOTAN_INSTRUCTION(name, reads, scalar, block) OP_##name,
    PLOTAN_INSTRUCTIONS
#undef PLOTAN_INSTRUCTION
};

// Instructions that overwrite the accumulator without reading it, and so may save it first.
constexpr bool LoadingInstructions[] = {
#define PLOTAN_INSTRUCTION(name, reads, scalar, block) PLOTAN_LOADS_##reads,
    PLOTAN_INSTRUCTIONS
#undef PLOTAN_INSTRUCTION
};
constexpr std::size_t OP_COUNT = std::size(LoadingInstructions);
bool Loads(std::uint8_t op) { return op < OP_COUNT && LoadingInstructions[op]; }

// Variants of an instruction in the scalar code: OP_ENDS runs it and returns the result, the
// program's end folded in; OP_SAVES, for an instruction that overwrites the accumulator without
// reading it, first saves the accumulator to D. Without OP_SAVES nothing is saved: the value in
// the accumulator is not read again.
constexpr std::uint8_t OP_ENDS = 64, OP_SAVES = 128;
static_assert(OP_COUNT <= OP_ENDS, "the variant bits lie above the instructions");

// The instructions of function n: FunctionOps[n - 1] on the accumulator, FunctionOpsOnP[n - 1] on
// operand P.
#define PLOTAN_FUNCTION_OP(name, rule) OP_FUNC_##name,
constexpr std::uint8_t FunctionOps[] = {PLOTAN_FUNCTIONS(PLOTAN_FUNCTION_OP)};
#undef PLOTAN_FUNCTION_OP
#define PLOTAN_FUNCTION_OP(name, rule) OP_FUNCL_##name,
constexpr std::uint8_t FunctionOpsOnP[] = {PLOTAN_FUNCTIONS(PLOTAN_FUNCTION_OP)};
#undef PLOTAN_FUNCTION_OP

enum : std::uint8_t { REF_CONSTANT, REF_VAR, REF_SLOT };

// The scalar interpreter jumps from instruction to instruction through label addresses where the
// compiler has them (GCC and Clang) and through a switch otherwise; PLOTAN_PORTABLE_DISPATCH
// chooses the switch everywhere. Both run the same instruction bodies.
#if (defined(__GNUC__) || defined(__clang__)) && !defined(PLOTAN_PORTABLE_DISPATCH)
#define PLOTAN_LABEL_DISPATCH 1
#endif
// RUNBLOCK is compiled for wider vector instructions too where the compiler can target them. Each
// instruction is one operation and each rule keeps its products in statements of their own
// (parser/functions.h), so no width fuses a multiplication with an addition.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define PLOTAN_BLOCK_X86 1
#endif

// The label table Exec hands out when called without code (null without label dispatch).
const void *const *Labels = nullptr;

} // namespace

// Runs code, or with code null sets Labels.
double TPROGRAM::Exec(const TINSTR *code)
{
    using namespace parser_rules;
#ifdef PLOTAN_LABEL_DISPATCH
    if (!code) [[unlikely]] {
        static const void *table[256] = {};
#define PLOTAN_INSTRUCTION(name, reads, scalar, block) PLOTAN_LABELS_##reads(name)
        PLOTAN_INSTRUCTIONS
#undef PLOTAN_INSTRUCTION
        Labels = table;
        return 0.0;
    }
#define INSTRUCTION(op, label)                                                                     \
    label:
#define NEXT goto *(++i)->LABEL
#else
    if (!code) [[unlikely]] {
        Labels = nullptr;
        return 0.0;
    }
#define INSTRUCTION(op, label) case op:
#define NEXT                                                                                       \
    ++i;                                                                                           \
    continue
#endif
    const TINSTR *i = code;
    double acc = 0.0;
    double r;
    std::uint8_t fault;
    // clang-format off
#ifdef PLOTAN_LABEL_DISPATCH
    goto *i->LABEL;
#else
    for (;;) {
        switch (i->OP) {
#endif
#define PLOTAN_INSTRUCTION(name, reads, scalar, block) PLOTAN_SCALAR_##reads(name, scalar)
    PLOTAN_INSTRUCTIONS
#undef PLOTAN_INSTRUCTION
#ifndef PLOTAN_LABEL_DISPATCH
        default: return acc; // not emitted
        }
    }
#endif
zero_divide:
    ERRORCODE = ERR_DIVISION_BY_ZERO;
    ERRORPOS = i->POS;
    return 0.0;
power_fault:
    ERRORCODE = fault == POWER_ZERO_NEGATIVE ? ERR_DIVISION_BY_ZERO : ERR_NEGATIVE_BASE;
    ERRORPOS = i->POS;
    return 0.0;
domain_fault:
    ERRORCODE = ERR_BAD_FUNCTION_CALL;
    ERRORPOS = i->POS;
    return 0.0;
// clang-format on
#undef NEXT
#undef INSTRUCTION
}

void TPROGRAM::Emit(std::uint8_t op, Val p, Val q, std::uint8_t pos)
{
    // The square, the commonest power, has instructions of its own with the exponent built in.
    auto isTwo = [&](Val v) {
        return v.leaf && v.refKind == REF_CONSTANT && constants_[v.index] == 2.0;
    };
    if (op == OP_POW && isTwo(p)) {
        op = OP_SQR;
        p = {};
    } else if (op == OP_LPOW && isTwo(q)) {
        op = OP_LSQR;
        q = {};
    }
    if (spill_ >= 0 && !Loads(op)) {
        steps_.push_back({OP_PUSH, 0, {}, {}, spill_});
        spill_ = -1;
    }
    steps_.push_back({op, pos, p, q, spill_});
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
            Emit(FunctionOpsOnP[bracket->DATA - 1], out, {}, lastTerm->START);
        else
            Emit(FunctionOps[bracket->DATA - 1], {}, {}, lastTerm->START);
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
    steps_.clear();
    constants_.clear();
    slots_.assign(1, 0.0); // slots count from 1
    code_.clear();
    lanes_.clear();
    lanePointers_.clear();
    spill_ = -1;
    depth_ = 0;
    usedVars_ = 0;
    Val result {};
    if (!root || !root->NODE || root->KIND != KIND_BRACKET || !Bracket(root, 0, result)) {
        steps_.clear();
        return false;
    }
    Load(result);
    Emit(OP_END);
    Exec(nullptr);
    const void *const *labels = Labels;
    // Operands are addressed directly; the vectors keep their size from here on. The end is
    // folded into the instruction before it, and a loading instruction saves the accumulator
    // only where a slot reads it again.
    code_.reserve(steps_.size());
    for (std::size_t k = 0; k < steps_.size(); ++k) {
        const Step &p = steps_[k];
        const bool saves = p.spill > 0;
        double *save = saves ? &slots_[static_cast<std::size_t>(p.spill)] : nullptr;
        std::uint8_t op = p.op;
        if (op != OP_END && steps_[k + 1].op == OP_END) {
            op |= OP_ENDS;
            ++k;
        } else if (saves && Loads(op)) {
            op |= OP_SAVES;
        }
        code_.push_back(
            {labels ? labels[op] : nullptr, Resolve(p.p), Resolve(p.q), save, op, p.pos});
    }
    steps_.shrink_to_fit();
    // The accumulator, the spare result, then slots 1 and on.
    const std::size_t buffers = slots_.size() + 1;
    lanes_.assign(buffers * BLOCKSIZE, 0.0);
    lanePointers_.resize(buffers);
    for (std::size_t k = 0; k < buffers; ++k)
        lanePointers_[k] = lanes_.data() + k * BLOCKSIZE;
    return true;
}

namespace {

// Lambdas of the block loops are inlined whatever their size, so that each width's loops are
// compiled for that width.
#define PLOTAN_INLINE __attribute__((always_inline))

// Operands over a block, in the form the loops read them: one value for every point, a value per
// point, or the exponent 2 of the square instructions.
struct TSame {
    double v;
    double operator()(std::size_t) const { return v; }
};
struct TPerPoint {
    const double *p;
    double operator()(std::size_t i) const { return p[i]; }
};
struct TTwo {
    double operator()(std::size_t) const { return 2.0; }
};

struct TLanes {
    const double *p;
    bool perPoint;
};

// Calls f with the operand (or both operands) in their loop form.
template <class F> [[gnu::always_inline]] inline void With(TLanes a, F f)
{
    if (a.perPoint)
        f(TPerPoint {a.p});
    else
        f(TSame {*a.p});
}
template <class F> [[gnu::always_inline]] inline void With(TLanes a, TLanes b, F f)
{
    With(a, [&](auto pa) PLOTAN_INLINE { With(b, [&](auto pb) PLOTAN_INLINE { f(pa, pb); }); });
}

// The accumulator of a block and the faults of its points. Every instruction runs at every point;
// a point that has failed goes on with a meaningless value but keeps the code and position of its
// first fault, the one at which the scalar run stops. The loops test for faults without branches,
// so that the compiler can vectorise what is not a library call; the rare block with a fault is
// gone through again to find its points.
struct TBlock {
    std::size_t n;
    double *acc;   // the accumulator
    double *spare; // where a result goes while its operands are still read
    std::uint8_t *codes, *positions;
    bool failed = false; // some point has failed

    TPerPoint Acc() const { return {acc}; }

    void Fault(std::size_t i, std::uint8_t code, std::uint8_t pos)
    {
        failed = true;
        if (codes[i] == ERR_NONE) {
            codes[i] = code;
            positions[i] = pos;
        }
    }

    // acc[i] := f(i) at every point; f may read acc[i].
    template <class F> [[gnu::always_inline]] void Each(F f)
    {
        for (std::size_t i = 0; i < n; ++i)
            acc[i] = f(i);
    }

    // The program's results: acc + 0.0 at every point, 0.0 at a failed one.
    [[gnu::always_inline]] void Results(double *results) const
    {
        if (failed)
            for (std::size_t i = 0; i < n; ++i)
                results[i] = codes[i] != ERR_NONE ? 0.0 : acc[i] + 0.0;
        else
            for (std::size_t i = 0; i < n; ++i)
                results[i] = acc[i] + 0.0;
    }

    // acc := a / d; a zero divisor is a fault.
    template <class A, class D> [[gnu::always_inline]] void Divide(A a, D d, std::uint8_t pos)
    {
        // The divisors are tested before the quotients overwrite them (d may be the accumulator).
        double zero = 0.0;
        for (std::size_t i = 0; i < n; ++i)
            zero = d(i) == 0.0 ? 1.0 : zero;
        if (zero != 0.0)
            for (std::size_t i = 0; i < n; ++i)
                if (d(i) == 0.0)
                    Fault(i, ERR_DIVISION_BY_ZERO, pos);
        Each([&](std::size_t i) PLOTAN_INLINE { return a(i) / d(i); });
    }

    // acc := b ^ e by the power rule. A failing point's result stays 0.0, so only points with
    // that result are tried again.
    template <class B, class E> [[gnu::always_inline]] void Power(B b, E e, std::uint8_t pos)
    {
        using namespace parser_rules;
        double bad = 0.0;
        for (std::size_t i = 0; i < n; ++i) {
            double r = 0.0;
            bad = PowerRule(b(i), e(i), r) != POWER_OK ? 1.0 : bad;
            spare[i] = r;
        }
        if (bad != 0.0) {
            for (std::size_t i = 0; i < n; ++i) {
                double r = 0.0;
                const PowerOutcome f = spare[i] == 0.0 ? PowerRule(b(i), e(i), r) : POWER_OK;
                if (f != POWER_OK)
                    Fault(i, f == POWER_ZERO_NEGATIVE ? ERR_DIVISION_BY_ZERO : ERR_NEGATIVE_BASE,
                        pos);
            }
        }
        std::swap(acc, spare);
    }
    // acc := rule(a + 0.0); an argument outside the function's domain is a fault. As with the
    // power, a failing point's result stays 0.0.
    template <class A, class Rule>
    [[gnu::always_inline]] void Function(A a, Rule rule, std::uint8_t pos)
    {
        double bad = 0.0;
        for (std::size_t i = 0; i < n; ++i) {
            double r = 0.0;
            bad = rule(a(i) + 0.0, r) ? bad : 1.0;
            spare[i] = r;
        }
        if (bad != 0.0) {
            for (std::size_t i = 0; i < n; ++i) {
                double r = 0.0;
                if (spare[i] == 0.0 && !rule(a(i) + 0.0, r))
                    Fault(i, ERR_BAD_FUNCTION_CALL, pos);
            }
        }
        std::swap(acc, spare);
    }
};

} // namespace

// RUNBLOCK's body, compiled once for each instruction width.
struct TBlockRunner {
    // The buffers are those of slot (the program's own, or a thread's); the variable with index
    // fixedLetter, if any (-1: none), takes *fixed instead of its current value.
    [[gnu::always_inline]] static inline bool Run(const TPROGRAM &program, double **slot,
        int letter, const double *values, int fixedLetter, const double *fixed, std::size_t count,
        double *results, std::uint8_t *codes, std::uint8_t *positions)
    {
        using namespace parser_rules;
        using Step = TPROGRAM::Step;
        using Val = TPROGRAM::Val;
        // The buffers change roles as results move instead of being copied: a loading instruction
        // that saves the accumulator hands its buffer to the slot and takes the slot's old one.
        TBlock b {count, slot[0], slot[1], codes, positions};
        std::fill_n(codes, count, std::uint8_t {ERR_NONE});
        std::fill_n(positions, count, std::uint8_t {0});
        std::fill_n(b.acc, count, 0.0);
        const double *constants = program.constants_.data();
        auto lanes = [&](Val v) -> TLanes {
            switch (v.refKind) {
            case REF_CONSTANT: return {constants + v.index, false};
            case REF_VAR:
                if (v.index == letter)
                    return {values, true};
                if (v.index == fixedLetter)
                    return {fixed, false};
                return {VarValueAddress(static_cast<char>('A' + v.index)), false};
            default: return {slot[v.index + 1], true};
            }
        };
        for (const Step &s : program.steps_) {
            if (s.spill > 0) {
                if (s.op == OP_PUSH)
                    std::copy_n(b.acc, count, slot[s.spill + 1]);
                else
                    std::swap(b.acc, slot[s.spill + 1]);
            }
            switch (s.op) {
#define PLOTAN_INSTRUCTION(name, reads, scalar, block) PLOTAN_BLOCK_##reads(name, block)
                PLOTAN_INSTRUCTIONS
#undef PLOTAN_INSTRUCTION
            }
        }
        return b.failed; // not reached: the code ends with OP_END
    }

#define PLOTAN_RUN_ARGS                                                                            \
    const TPROGRAM &p, double **slot, int letter, const double *values, int fixedLetter,           \
        const double *fixed, std::size_t count, double *results, std::uint8_t *codes,              \
        std::uint8_t *positions
#define PLOTAN_RUN_CALL                                                                            \
    Run(p, slot, letter, values, fixedLetter, fixed, count, results, codes, positions)
    static bool Plain(PLOTAN_RUN_ARGS) { return PLOTAN_RUN_CALL; }
#ifdef PLOTAN_BLOCK_X86
    [[gnu::target("avx2")]] static bool Avx2(PLOTAN_RUN_ARGS) { return PLOTAN_RUN_CALL; }
#ifdef __clang__
    [[gnu::target("avx512f")]]
#else
    [[gnu::target("avx512f,prefer-vector-width=512"), gnu::optimize("fp-contract=off")]]
#endif
    static bool
    Avx512(PLOTAN_RUN_ARGS)
    {
        return PLOTAN_RUN_CALL;
    }
#endif
#undef PLOTAN_RUN_CALL
#undef PLOTAN_RUN_ARGS

    // Run at the width in use.
    static bool AtWidth(const TPROGRAM &p, double **slot, int letter, const double *values,
        int fixedLetter, const double *fixed, std::size_t count, double *results,
        std::uint8_t *codes, std::uint8_t *positions);
};

namespace {

TPROGRAM::TBLOCKWIDTH Widest()
{
#ifdef PLOTAN_BLOCK_X86
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx512f"))
        return TPROGRAM::BLOCKAVX512;
    if (__builtin_cpu_supports("avx2"))
        return TPROGRAM::BLOCKAVX2;
#endif
    return TPROGRAM::BLOCKPLAIN;
}

TPROGRAM::TBLOCKWIDTH &BlockWidth()
{
    static TPROGRAM::TBLOCKWIDTH width = Widest();
    return width;
}

} // namespace

TPROGRAM::TBLOCKWIDTH TPROGRAM::SETBLOCKWIDTH(TBLOCKWIDTH width)
{
    const TBLOCKWIDTH before = BlockWidth();
    BlockWidth() = std::min(width, Widest());
    return before;
}

bool TBlockRunner::AtWidth(const TPROGRAM &p, double **slot, int letter, const double *values,
    int fixedLetter, const double *fixed, std::size_t count, double *results, std::uint8_t *codes,
    std::uint8_t *positions)
{
    switch (BlockWidth()) {
#ifdef PLOTAN_BLOCK_X86
    case TPROGRAM::BLOCKAVX512:
        return Avx512(
            p, slot, letter, values, fixedLetter, fixed, count, results, codes, positions);
    case TPROGRAM::BLOCKAVX2:
        return Avx2(p, slot, letter, values, fixedLetter, fixed, count, results, codes, positions);
#endif
    default:
        return Plain(p, slot, letter, values, fixedLetter, fixed, count, results, codes, positions);
    }
}

bool TPROGRAM::RUNBLOCK(int letter, const double *values, std::size_t count, double *results,
    std::uint8_t *codes, std::uint8_t *positions)
{
    return TBlockRunner::AtWidth(
        *this, lanePointers_.data(), letter, values, -1, nullptr, count, results, codes, positions);
}

bool TPROGRAM::RUNBLOCKAT(int letter, const double *values, std::size_t count, int fixedLetter,
    double fixed, double *results, std::uint8_t *codes, std::uint8_t *positions) const
{
    // This thread's buffers, as many as the program's.
    thread_local std::vector<double> lanes;
    thread_local std::vector<double *> pointers;
    const std::size_t buffers = lanePointers_.size();
    if (lanes.size() < buffers * BLOCKSIZE)
        lanes.resize(buffers * BLOCKSIZE);
    pointers.resize(buffers);
    for (std::size_t k = 0; k < buffers; ++k)
        pointers[k] = lanes.data() + k * BLOCKSIZE;
    return TBlockRunner::AtWidth(*this, pointers.data(), letter, values, fixedLetter, &fixed, count,
        results, codes, positions);
}
