#pragma once
// A parsed tree compiled into a flat list of three-address instructions over doubles, evaluated
// without recursion, virtual calls or allocation. Its results, error codes and error positions are
// those of the tree walk, detected in the same order: instructions follow the walk's order of
// operations, and each instruction that can fail carries the code position the walk would report.
#include <cstdint>
#include <vector>

struct TITEM;

class TPROGRAM {
public:
    TPROGRAM() = default;
    TPROGRAM(const TPROGRAM &) = delete;
    TPROGRAM &operator=(const TPROGRAM &) = delete;

    // Compiles the tree under root (a completely built tree). Returns false when the tree holds an
    // item the walk would reject (wrong KIND, function number above 13); such trees are left to
    // the walk.
    bool COMPILE(TITEM *root);

    // Letters ('A' = bit 0) the function reads. RUN may be called only when all are defined; the
    // walk decides otherwise, as it reports the first missing variable in order.
    std::uint32_t USEDVARS() const { return usedVars_; }

    // Evaluates. On a fault sets ERRORCODE and ERRORPOS and returns 0.0; ERRORCODE must be 0 on
    // entry.
    double RUN() const;

    struct TINSTR {
        std::uint8_t OP;
        std::uint8_t POS;
        double *D;
        const double *A;
        const double *B;
    };

private:
    struct Ref {
        std::uint8_t kind; // constant, temporary or variable
        std::uint16_t index;
        bool zeroAdd; // the value is that of the slot plus 0.0 (a bracket sum)
    };
    struct Pending {
        std::uint8_t op, pos;
        Ref d, a, b;
    };
    Ref Emit(std::uint8_t op, Ref a, Ref b, std::uint8_t pos = 0);
    Ref Constant(double v);
    bool Bracket(TITEM *item, std::uint8_t powerPos, Ref &out);
    bool Term(TITEM *item, std::uint8_t powerPos, Ref &out);
    bool Factor(TITEM *item, std::uint8_t powerPos, Ref &out);
    bool Part(TITEM *item, std::uint8_t powerPos, Ref &out);
    const double *Resolve(Ref r);

    std::vector<Pending> pending_;
    std::vector<TINSTR> code_;
    std::vector<double> constants_;
    std::vector<double> temps_;
    std::uint32_t usedVars_ = 0;
};
