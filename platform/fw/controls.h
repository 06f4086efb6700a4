// Control objects: a child window of a given class, style, text, position and size, created on
// a parent window (a frame's client, a dialog) that also owns it, with optional presentation
// parameters. The control's window is attached to the object, so a derived type receives the
// control's own messages (WM_BUTTON1CLICK ...) through its dispatch table and passes them on
// with DefaultProcessing. Deleting the object destroys its window.
#pragma once

#include <string>
#include <vector>

#include "platform/fw/window.h"

class TControl : public TWindowsObject {
public:
    // Position and size in pixels from the lower left corner of parent.
    TControl(HWND parent, ULONG classAtom, ULONG style, const std::string &text, LONG x, LONG y,
        LONG cx, LONG cy, ULONG id = 0);
    ~TControl() override;

    HWND ParentWindow;
    ULONG ClassAtom;
    ULONG Style; // WS_VISIBLE is added by Create
    std::string Text;
    LONG X, Y, CX, CY;
    ULONG Id;

    // Presentation parameters given to the window when it is created.
    void AddPresParam(ULONG id, LONG colorIndex);         // PP_*COLORINDEX
    void AddPresParam(ULONG id, const std::string &text); // PP_FONTNAMESIZE

    // Creates the window (owner = parent, visible). False when it cannot be made.
    virtual bool Create();
    // Destroys the window; the object stays and can be created again.
    void Destroy();

    MRESULT Send(ULONG msg, MPARAM mp1 = nullptr, MPARAM mp2 = nullptr) const;
    void SetText(const std::string &text);
    std::string QueryText(LONG maxLength = 256) const; // at most maxLength - 1 characters
    void Enable(bool enable) const;

protected:
    void WindowDestroyed(HWND hwnd) override;

private:
    struct Pres {
        ULONG id;
        LONG value;
        std::string text;
    };
    std::vector<Pres> PresParams;
};

class TStatic : public TControl {
public:
    TStatic(HWND parent, const std::string &text, LONG x, LONG y, LONG cx, LONG cy,
        ULONG style = SS_TEXT, ULONG id = 0);
};

class TGroupBox : public TControl {
public:
    TGroupBox(HWND parent, const std::string &text, LONG x, LONG y, LONG cx, LONG cy, ULONG id = 0);
};

// A static bitmap: text "#<id>" names the bitmap resource; SS_AUTOSIZE takes its own size.
class TBitmapControl : public TControl {
public:
    TBitmapControl(HWND parent, ULONG bitmapId, LONG x, LONG y, LONG cx, LONG cy,
        ULONG style = SS_BITMAP | SS_AUTOSIZE, ULONG id = 0);
};

class TEdit : public TControl {
public:
    TEdit(HWND parent, const std::string &text, LONG x, LONG y, LONG cx, LONG cy,
        ULONG style = ES_AUTOSCROLL | ES_MARGIN, ULONG id = 0);
    void SetTextLimit(USHORT limit) const; // EM_SETTEXTLIMIT
};

class TButton : public TControl {
public:
    TButton(HWND parent, const std::string &text, LONG x, LONG y, LONG cx, LONG cy,
        ULONG style = BS_PUSHBUTTON, ULONG id = 0);
};

class TCheckBox : public TControl {
public:
    TCheckBox(HWND parent, const std::string &text, LONG x, LONG y, LONG cx, LONG cy,
        ULONG style = BS_AUTOCHECKBOX, ULONG id = 0);
    bool IsChecked() const;
    void SetChecked(bool checked) const;
};

class TRadioButton : public TCheckBox {
public:
    TRadioButton(HWND parent, const std::string &text, LONG x, LONG y, LONG cx, LONG cy,
        ULONG style = BS_AUTORADIOBUTTON, ULONG id = 0);
};

class TListBox : public TControl {
public:
    TListBox(HWND parent, LONG x, LONG y, LONG cx, LONG cy, ULONG style = 0, ULONG id = 0);
    SHORT Add(const std::string &text) const; // at the end; returns the index
    void Select(SHORT index) const;
    SHORT Selection() const; // LIT_NONE when nothing is selected
    SHORT Count() const;
    std::string ItemText(SHORT index) const;
};
