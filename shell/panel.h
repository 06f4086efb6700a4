#pragma once
// The function input panel: the controls on the main window's client area where the user types
// the function and the drawing ranges, and the definition fields taken from them.
//
// Two panel objects live for the whole run, one per function mode; only CurrentPanel has its
// controls on the screen. The fields (TFunctionDefinition) outlive the controls, so each mode
// remembers what was last read from it.
#include "definition/definition.h"
#include "platform/fw/controls.h"
#include "platform/fw/frame.h"
#include "resources/resids.h"

#include <cstdint>
#include <memory>
#include <string>

// Private messages of the main window, sent by the MinMax button and by the graph window.
inline constexpr ULONG UM_MINMAX = 0x4068;
inline constexpr ULONG UM_GRAPHCLOSED = 0x40C8;

// The MinMax push button: after the button's own click processing it sends UM_MINMAX (both
// parameters 0) to the main frame. The handler re-creates the panel's controls and with them
// this button, so nothing of the button is touched after the message has been sent.
class TMinMaxButton : public TButton {
public:
    TMinMaxButton(
        HWND parent, HWND mainFrame, const std::string &text, LONG x, LONG y, LONG cx, LONG cy);

    // WM_BUTTON1CLICK: the button's own processing, then UM_MINMAX.
    void WmButton1Click(TMessage &m);

protected:
    bool Dispatch(TMessage &m) override;

private:
    HWND MainFrame;
};

// One control object owned by whoever holds it, or none. Assigning it another object, or nullptr,
// deletes the one it held, and so does its own end; deleting a control object destroys its window
// (a window that went first, with its parent, leaves the object without one), and no one else
// deletes it. It reads as a plain pointer to the control, nullptr when there is none, so that code
// that only uses the control takes a T *.
template <class T> class TOwnedControl {
public:
    TOwnedControl() = default;
    TOwnedControl &operator=(std::unique_ptr<T> control)
    {
        Control = std::move(control);
        return *this;
    }
    operator T *() const { return Control.get(); }
    T *operator->() const { return Control.get(); }

private:
    std::unique_ptr<T> Control;
};

// The control objects of an input panel; they exist only while the controls do (HasControls).
// Assigning {} deletes them in the order of these members, and with them their windows.
struct TPanelControls {
    TOwnedControl<TEdit> FunctionEdit;
    TOwnedControl<TEdit> XMinEdit;
    TOwnedControl<TEdit> XMaxEdit;
    TOwnedControl<TEdit> YMinEdit;
    TOwnedControl<TEdit> YMaxEdit;
    TOwnedControl<TEdit> TMinEdit;
    TOwnedControl<TEdit> TMaxEdit;
    TOwnedControl<TEdit> TStepEdit;
    TOwnedControl<TGroupBox> XGroup;
    TOwnedControl<TGroupBox> YGroup;
    TOwnedControl<TGroupBox> TGroup;
    TOwnedControl<TStatic> FunctionLabel;
    TOwnedControl<TStatic> TMinLabel;
    TOwnedControl<TStatic> TMaxLabel;
    TOwnedControl<TStatic> XMinLabel;
    TOwnedControl<TStatic> XMaxLabel;
    TOwnedControl<TStatic> YMinLabel;
    TOwnedControl<TStatic> YMaxLabel;
    TOwnedControl<TStatic> TStepLabel;
    TOwnedControl<TMinMaxButton> MinMaxButton;
    TOwnedControl<TBitmapControl> LogoBitmap;
    TOwnedControl<TEdit> YFunctionEdit;    // parametric panel only
    TOwnedControl<TStatic> YFunctionLabel; // parametric panel only
};

// The standard panel: f(x), which may use the family parameter t.
class TFunctionPanel : public TFunctionDefinition, public TPanelControls {
public:
    // window: the main window, whose client area holds the controls and whose menu carries
    // the mode's check marks. It must outlive the panel's controls.
    explicit TFunctionPanel(TFrameWindow *window);
    ~TFunctionPanel() override;

    // Creates the controls, filled from the stored fields, and sets the menu state of the mode.
    virtual void CreateControls();
    // Takes the texts of all fields, checks them in their fixed order (one "Eingabefehler" box
    // per failed check), stores what is valid and returns true only when every check passed.
    // No field gets the focus and the texts in the controls are not corrected. Without
    // controls the stored fields stay as they are and the result is true.
    virtual bool ReadFields();
    // ReadFields first when readFirst (its result ignored); then removes the controls and
    // resets the menu state of the mode. The stored fields are untouched.
    virtual void DestroyControls(bool readFirst);

    bool HasControls() const { return FunctionEdit != nullptr; }

    // Writes one axis of a view the graph window shows into its two fields (xAxis: Min x and
    // Max x, else Min y and Max y), each value in the form CreateControls shows it, and keeps the
    // values: while a field still holds the text written here, the reading takes the kept value,
    // so that drawing again draws that very view and not the rounding of its texts. Nothing
    // without controls.
    void ShowViewAxis(bool xAxis, double min, double max);

    // Keeps the stored values of all seven numeric fields behind the texts the fields show for
    // them (CreateControls, whether or not the controls exist now), so that while a field still
    // shows that text its reading takes the stored value itself, not the rounding of its text: a
    // definition put into the panel from elsewhere (an opened plot file) draws exactly as stored.
    void KeepStoredValues();

protected:
    TFunctionPanel(TFrameWindow *window, TFunctionMode mode);

    // The texts of the fields as the reading takes them: a numeric field's first
    // NUMBER_READ_LENGTH characters, a function field's first FUNCTION_READ_LENGTH.
    TFieldTexts FieldTexts() const;
    // Checks and stores texts, one box per failed check.
    bool ApplyTexts(const TFieldTexts &texts);

    // The fields whose texts may stand for a kept value, in the order of TFieldTexts' numbers.
    enum TNumberField {
        FIELD_TMIN,
        FIELD_TMAX,
        FIELD_TSTEP,
        FIELD_XMIN,
        FIELD_XMAX,
        FIELD_YMIN,
        FIELD_YMAX,
        FIELD_COUNT
    };
    // The text a numeric field shows for value: the t fields of the parametric panel
    // right-aligned to ten characters, every other as pm::FormatFieldValue gives it.
    std::string FieldValueText(TNumberField field, double value) const;

    TFrameWindow *Window;

private:
    // A numeric field's text written by ShowViewAxis or KeepStoredValues and the value behind it.
    struct TKeptValue {
        bool Kept = false;
        std::string Text;
        double Value = 0;
    };
    // The stored value of a numeric field.
    double StoredValue(TNumberField field) const;
    // The text the reading takes from a numeric field: its own, or the kept value's exact numeral
    // while it still shows the kept text.
    std::string NumberText(const TEdit *edit, TNumberField field) const;
    TKeptValue KeptValues[FIELD_COUNT];
};

// The parametric panel: x(t) in FunctionEdit and y(t) in YFunctionEdit, the control it adds with
// YFunctionLabel; the t fields show their values right-aligned to ten characters. The analysis
// commands are disabled while it is shown.
class TParamPanel : public TFunctionPanel {
public:
    explicit TParamPanel(TFrameWindow *window);
    ~TParamPanel() override;

    void CreateControls() override;
    bool ReadFields() override;
    void DestroyControls(bool readFirst) override;
};

// The panel whose controls are on the screen, as a panel; nullptr before start-up has set it.
TFunctionPanel *CurrentInputPanel();

// The MinMax operation (UM_MINMAX): reads the fields of the current panel (result not
// examined), samples its curves with 1000 points each and the derivatives DerivFlags asks for,
// and fits YMin and YMax to the valid, finite ordinates of all of them, re-creating the controls so
// that the fields show the new range. Nothing changes when the curves cannot be computed or
// when all valid ordinates are equal (or there are none). The x and t values are never changed.
void MinMaxCurrentPanel();
