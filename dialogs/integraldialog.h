#pragma once
// The integral dialog (template 224): the bounds a and b of the current function's definite
// integral, and its result lines after "Berechnen".
#include "platform/fw/dialog.h"
#include "plot/integral.h"

#include <functional>
#include <vector>

struct TFunctionDefinition;

// Told of every computation that gave results: the definition, the bounds and the results (one
// per member, IntegrateMembers).
using TIntegralComputed = std::function<void(
    const TFunctionDefinition &def, double a, double b, const std::vector<TIntegral> &results)>;

class TIntegralDialog : public TDialog {
public:
    // def is the definition integrated (borrowed for the dialog's life); a and b start at its x
    // range.
    TIntegralDialog(HWND owner, const TFunctionDefinition &def, TIntegralComputed computed);

    // The bounds the last reading stored.
    double A, B;

    // WM_INITDLG: the function text and the bounds.
    void WmInitDlg(TMessage &m);
    // "Berechnen": reads both fields by ParseFieldNumber; a field that is not a number gets the
    // box "Eingabefehler" with the message of its field and keeps its bound, and nothing is
    // computed. Otherwise IntegrateMembers from A to B: the result list shows the lines of every
    // member (IntegralLines, with "t = T" first for a family); a single result that failed is
    // shown as a box (caption "Integral") with IntegralFailureText, and the list stays empty.
    // computed hears of the results in both cases.
    void CmCompute();
    // "Hilfe": help panel 30; the dialog stays open.
    void CmHelp();

protected:
    bool Dispatch(TMessage &m) override;

private:
    const TFunctionDefinition &Def;
    TIntegralComputed Computed;
};

// Runs the dialog over def modally owned by owner; returns its dismiss code (0x3024 after OK).
ULONG ShowIntegral(HWND owner, const TFunctionDefinition &def, TIntegralComputed computed);

// The integral command: calls readFields (its result is not examined) and, for a function of x,
// opens the dialog over CurrentPanel; for a parametric one it shows the box IntegralFailureText
// gives for it.
void CmIntegral(HWND owner, const std::function<bool()> &readFields, TIntegralComputed computed);
