#pragma once
// The list of the kept functions (template 222): one line per kept function, the check box
// "sichtbar" and the colour list for the selected one, and the buttons that take it into the
// panel, remove it or remove all. It edits KeptFunctions directly; what the picture shows
// changes with the next drawing.
#include "definition/kept.h"
#include "platform/fw/dialog.h"

#include <cstddef>
#include <string>

// The line of the kept function k at index of its list:
//   "g1: f(x) = TEXT" for a function of x,
//   "g2: x(t) = X; y(t) = Y" for a parametric curve,
// then, with the family parameter or for a parametric curve, "; t = MIN bis MAX, Delta t =
// STEP" (two decimals, up to six where two would not show the value), and " [COLOUR]" with the
// colour's name, ", verborgen" inside the brackets when it is not visible. CP850, like the texts.
std::string KeptFunctionLine(const TKeptFunction &k, std::size_t index);

class TKeptListDialog : public TDialog {
public:
    explicit TKeptListDialog(HWND owner);

    // After the dialog ended with IDK_TAKE: the index of the kept function to take.
    std::size_t Taken = 0;

    // WM_INITDLG: the colours, the lines, the first one selected.
    void WmInitDlg(TMessage &m);
    // LN_SELECT of either list and BN_CLICKED of "sichtbar".
    void WmControl(TMessage &m);
    // "Übernehmen": ends the dialog with IDK_TAKE for the selected one.
    void CmTake();
    // "Entfernen": the selected one goes, the one after it (or else before it) is selected.
    void CmRemove();
    // "Alle entfernen".
    void CmRemoveAll();
    // "Hilfe": help panel 27; the dialog stays open.
    void CmHelp();

protected:
    bool Dispatch(TMessage &m) override;

private:
    // The selected line, or -1 when none is selected.
    int Selected() const;
    // Writes every line anew and selects index (none when the list is empty).
    void Fill(std::size_t index);
    // Shows the selected one's "sichtbar" and colour, and enables what acts on a selection.
    void ShowSelected();
    void RefreshLine(std::size_t index) const;

    bool Updating = false; // the dialog itself changes a list or the check box
};

// Runs the list modally owned by owner. Returns IDK_TAKE with *taken the index of the kept
// function to take into the panel, or the code that closed it otherwise (0x3024 after OK).
ULONG ShowKeptList(HWND owner, std::size_t *taken);
