#pragma once
// A parsed tree compiled into a flat list of accumulator instructions over doubles, evaluated
// without recursion, virtual calls or allocation, one point at a time (RUN) or over a block of
// points (RUNBLOCK). Its results, error codes and error positions are those of the tree walk,
// detected in the same order: see program.cpp.
#include <cstddef>
#include <cstdint>
#include <vector>

struct TITEM;

class TPROGRAM {
public:
    TPROGRAM() = default;
    TPROGRAM(const TPROGRAM &) = delete;
    TPROGRAM &operator=(const TPROGRAM &) = delete;

    // Compiles the tree under root (a completely built tree). Returns false when the tree holds an
    // item the walk would reject (wrong KIND, function number beyond the table); such trees are
    // left to the walk.
    bool COMPILE(TITEM *root);

    // Letters ('A' = bit 0) the function reads. RUN and RUNBLOCK may be called only when all are
    // defined; the walk decides otherwise, as it reports the first missing variable in its order.
    std::uint32_t USEDVARS() const { return usedVars_; }

    // Evaluates. On a fault sets ERRORCODE and ERRORPOS and returns 0.0; ERRORCODE must be 0 on
    // entry.
    double RUN() const { return Exec(code_.data()); }

    // Evaluates at count points (1 to BLOCKSIZE, parser/parser.h) in one pass over the code: the
    // variable with index letter ('A' = 0) takes values[i] at point i, every other variable its
    // current value. Point i gets what RUN would give there: results[i], codes[i] (its ERRORCODE,
    // 0 = none) and positions[i] (its ERRORPOS, 0 for a point without fault). The engine's error
    // state is not touched. Returns whether some point failed.
    bool RUNBLOCK(int letter, const double *values, std::size_t count, double *results,
        std::uint8_t *codes, std::uint8_t *positions);
    // RUNBLOCK with the variable with index fixedLetter taking fixed instead of its current value,
    // in buffers of the calling thread: threads may run a program at once (while nothing changes
    // it or the variables).
    bool RUNBLOCKAT(int letter, const double *values, std::size_t count, int fixedLetter,
        double fixed, double *results, std::uint8_t *codes, std::uint8_t *positions) const;

    // Instruction widths RUNBLOCK can use, each giving the same results bit for bit. It uses the
    // widest the processor offers; SETBLOCKWIDTH (for tests) chooses another, clamped to what the
    // processor offers, and returns the one before.
    enum TBLOCKWIDTH : std::uint8_t { BLOCKPLAIN, BLOCKAVX2, BLOCKAVX512 };
    static TBLOCKWIDTH SETBLOCKWIDTH(TBLOCKWIDTH width);

    struct TINSTR {
        const void *LABEL; // where the interpreter continues for this instruction
        const double *P;
        const double *Q;
        double *D;        // where a loading instruction first saves the accumulator, or null
        std::uint8_t OP;  // the instruction, for the dispatch without label addresses
        std::uint8_t POS; // the error position of a failing instruction
    };

private:
    friend struct TBlockRunner;

    // Runs code; called without code, hands out the label table.
    static double Exec(const TINSTR *code);

    // A value during compilation: a leaf (constant or variable, nothing emitted yet) or the
    // accumulator after the code emitted so far.
    struct Val {
        bool leaf;
        std::uint8_t refKind; // leaf: constant, variable or saved accumulator
        std::uint16_t index;
        bool zeroAdd; // accumulator: the value is the accumulator plus 0.0 (a bracket sum)
    };
    // One instruction with its operands as references: the form RUNBLOCK runs.
    struct Step {
        std::uint8_t op, pos;
        Val p, q;
        int spill; // slot saved by a loading instruction, or -1
    };
    struct Ops {
        std::uint8_t both, acc, reversed; // leaf op leaf, acc op leaf, leaf-or-slot op acc
    };
    void Emit(std::uint8_t op, Val p = {}, Val q = {}, std::uint8_t pos = 0);
    template <class CompileRight>
    bool Binary(
        Val &left, const Ops &ops, std::uint8_t pos, bool zeroRight, CompileRight compileRight);
    int Push();
    void Pop() { --depth_; }
    Val Slot(int slot) const { return {true, 2, static_cast<std::uint16_t>(slot), false}; }
    Val Acc(bool zeroAdd = false) const { return {false, 0, 0, zeroAdd}; }
    void Load(Val v);
    void Zero(Val &v);
    bool Bracket(TITEM *item, std::uint8_t powerPos, Val &out);
    bool Term(TITEM *item, std::uint8_t powerPos, Val &out);
    bool Factor(TITEM *item, std::uint8_t powerPos, Val &out);
    bool Part(TITEM *item, std::uint8_t powerPos, Val &out);
    const double *Resolve(Val v);

    std::vector<Step> steps_;
    std::vector<TINSTR> code_;
    std::vector<double> constants_;
    std::vector<double> slots_;
    // RUNBLOCK's buffers of BLOCKSIZE values each (the accumulator, a spare one and the saved
    // accumulators of slots 1 and on) and their current roles, in that order.
    std::vector<double> lanes_;
    std::vector<double *> lanePointers_;
    int spill_ = -1;
    int depth_ = 0;
    std::uint32_t usedVars_ = 0;
};
