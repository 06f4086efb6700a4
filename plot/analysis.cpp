#include "plot/analysis.h"

#include <cmath>

std::vector<TZeroFinding> ScanZeros(const TCurve *curves, double yRange)
{
    std::vector<TZeroFinding> out;
    int n = 0;
    for (const TCurve *c = curves; c; c = c->Next) {
        double dx = 0.0;
        if (c->First && c->First->Next)
            dx = c->First->Next->X - c->First->X;
        bool havePrevious = false;
        bool negative = false; // the remembered sign
        for (const TWorldPoint *p = c->First; p; p = p->Next) {
            if (p->Err != 0 || std::isnan(p->Y)) {
                // A value that is not a number (LN(0), inf - inf) has no sign: like a failed
                // sample it breaks the comparison, so no sign change is reported across it.
                havePrevious = false;
            } else if (p->Y == 0.0) {
                out.push_back({++n, p->X, p->T, true});
                havePrevious = false;
                negative = false;
            } else {
                const bool neg = p->Y < 0.0;
                if (havePrevious && neg != negative && (p->Y <= yRange && p->Y >= -yRange))
                    out.push_back({++n, p->X - dx / 2, p->T, false});
                havePrevious = true;
                negative = neg;
            }
        }
    }
    return out;
}

std::vector<TErrorFinding> CollectErrors(const TCurve *curves)
{
    std::vector<TErrorFinding> out;
    int n = 0;
    for (const TCurve *c = curves; c; c = c->Next)
        for (const TWorldPoint *p = c->First; p; p = p->Next)
            if (p->Err != 0)
                out.push_back({++n, p->X, p->T, p->Err, p->Pos});
    return out;
}
