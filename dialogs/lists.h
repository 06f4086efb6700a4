#pragma once
// The result lists of the curve discussion: the error list, the zeros, the extreme points and
// the inflection points, each a modal dialog over a curve list, and the commands that open them.
#include "platform/fw/dialog.h"
#include "plot/curves.h"
#include "plot/intersect.h"

#include <functional>
#include <string>

// Controls of the list templates 206 to 209 and 220.
constexpr USHORT IDL_LIST = 100;
constexpr USHORT IDL_LABEL = 101;  // " f(x)=", " f(x) =" or "x(t) ="
constexpr USHORT IDL_TEXT = 102;   // the function text (x(t) in template 220)
constexpr USHORT IDL_YLABEL = 103; // "y(t) = " (template 220)
constexpr USHORT IDL_YTEXT = 104;  // y(t) (template 220)

// The common part of the lists: on WM_INITDLG (after the default handling) Fill writes the
// lines and the title; "~OK" closes with 0x3024; "~Hilfe" shows help panel 14 (PANEL_ANALYSIS),
// 28 (PANEL_INTERSECTIONS) for the intersections, and the dialog stays open. Curves is the list
// shown (borrowed or owned, as the type says).
class TResultListDialog : public TDialog {
public:
    TResultListDialog(HWND owner, ULONG resourceId, const TCurve *curves);

    const TCurve *Curves;

    void WmInitDlg(TMessage &m);
    void CmHelp();

protected:
    bool Dispatch(TMessage &m) override;
    virtual void Fill() = 0;
    void AddLine(const std::string &text) const;

    USHORT HelpPanel; // what "~Hilfe" shows: PANEL_ANALYSIS unless a list says otherwise
};

// Every failed sample of the command's list (borrowed); template 206 in standard mode, 220 in
// parametric mode (CurrentPanel->Mode).
class TErrorListDialog : public TResultListDialog {
public:
    TErrorListDialog(HWND owner, const TCurve *curves);

protected:
    void Fill() override;
};

// The zero scan over a list, with the title string of the kind of finding.
class TZeroListDialog : public TResultListDialog {
public:
    // The zeros of the command's list (borrowed), template 207.
    TZeroListDialog(HWND owner, const TCurve *curves);

protected:
    TZeroListDialog(HWND owner, ULONG resourceId, const TCurve *curves, ULONG titleId);
    // Over a list the dialog holds.
    TZeroListDialog(HWND owner, ULONG resourceId, TCurveList owned, ULONG titleId);
    void Fill() override;

private:
    ULONG TitleId;
    TCurveList Owned; // the list shown, when the dialog holds it
};

// The zeros of f' of the command's list, template 208; owns the derivative list.
class TExtremaListDialog : public TZeroListDialog {
public:
    TExtremaListDialog(HWND owner, const TCurve *curves);
};

// The zeros of f'' of the command's list, template 209; owns the derivative list (the
// intermediate f' list is released at once).
class TInflectionListDialog : public TZeroListDialog {
public:
    TInflectionListDialog(HWND owner, const TCurve *curves);
};

// The intersections of the current function with the visible kept functions, template 223:
// title "n Schnittpunkte", for each finding its line (IntersectionLine) and its refined line
// (RefinedLine).
class TIntersectionListDialog : public TResultListDialog {
public:
    TIntersectionListDialog(HWND owner, const TIntersections &found);

protected:
    void Fill() override;

private:
    const TIntersections &Found;
};

// Create the dialog over curves (not taken over), run it modally owned by owner, destroy it and
// return the dismiss code.
ULONG ShowErrorList(const TCurve *curves, HWND owner);
ULONG ShowZeroList(const TCurve *curves, HWND owner);
ULONG ShowExtremaList(const TCurve *curves, HWND owner);
ULONG ShowInflectionList(const TCurve *curves, HWND owner);

// The four commands of the main window. Each calls readFields (its result is not examined),
// computes a fresh list of CurrentPanel with as many samples as the screen is wide and no
// derivatives (the error list in the panel's mode, the others in MODE_STANDARD), opens its dialog
// owned by owner when the computation succeeded and releases the list afterwards. DerivFlags
// has its previous value again on return, whatever happened.
void CmErrorList(HWND owner, const std::function<bool()> &readFields);
void CmZeros(HWND owner, const std::function<bool()> &readFields);
void CmExtrema(HWND owner, const std::function<bool()> &readFields);
void CmInflection(HWND owner, const std::function<bool()> &readFields);

// The intersections command: calls readFields (its result is not examined) and scans the
// intersections of CurrentPanel with the visible kept functions of KeptFunctions with as many
// samples as the screen is wide (ScanIntersections). Their list opens owned by owner; when there
// is nothing to intersect, a box (caption "Schnittpunkte") with IntersectionOutcomeText says so
// instead, and when a computation failed its box has been shown. DerivFlags is unchanged.
void CmIntersections(HWND owner, const std::function<bool()> &readFields);
