/*
 * Puts a function definition on the screen as entry fields and reads it back, for the f(x) panel
 * and the parametric one. CreateControls fills the fields from the stored values, ReadFields
 * collects the texts for ApplyTexts to check and store, and DestroyControls removes the controls
 * but leaves the stored values. KeptValues pairs a displayed text with its exact number, so that
 * an untouched field loses no digits on the way back. MinMaxCurrentPanel samples the curves and
 * rebuilds the controls around the new y range, because CreateControls does nothing while controls
 * exist.
 */
#include "shell/panel.h"

#include "platform/fw/msgbox.h"
#include "platform/numtext.h"
#include "platform/pm.h"
#include "platform/pmcontrols.h"
#include "platform/stringtable.h"
#include "plot/curves.h"
#include "resources/strings.h"
#include "shell/panelfields.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Creates the control with green text and frames on the black client background.
template <class T> std::unique_ptr<T> CreateColoured(std::unique_ptr<T> control)
{
    control->AddPresParam(PP_FOREGROUNDCOLORINDEX, CLR_GREEN);
    control->AddPresParam(PP_BACKGROUNDCOLORINDEX, CLR_BLACK);
    control->Create();
    return control;
}

std::unique_ptr<TStatic> Label(HWND parent, const char *text, LONG x, LONG y)
{
    return CreateColoured(std::make_unique<TStatic>(parent, text, x, y, 60, 20));
}

std::unique_ptr<TEdit> Field(
    HWND parent, const std::string &text, LONG x, LONG y, LONG cx, USHORT limit)
{
    std::unique_ptr<TEdit> edit =
        CreateColoured(std::make_unique<TEdit>(parent, text, x, y, cx, 20));
    edit->SetTextLimit(limit);
    return edit;
}

std::unique_ptr<TEdit> NumberField(HWND parent, double value, LONG x, LONG y)
{
    return Field(parent, pm::FormatFieldValue(value), x, y, 120, NUMBER_FIELD_LIMIT);
}

std::string Text(const TEdit *edit, std::size_t length)
{
    // The extra one is room for the terminating zero, so up to length characters come back. A
    // control that does not exist reads as an empty text.
    return edit ? edit->QueryText(static_cast<LONG>(length) + 1) : std::string();
}

// The smallest and the largest valid, finite ordinate of all curves; false when there is none.
// An infinity or a value that is not a number (code 0 after an overflow) can be no bound of the
// y range: the field could not show it nor read it back.
bool OrdinateRange(const TCurve *curves, double &minimum, double &maximum)
{
    bool any = false;
    for (const TCurve *c = curves; c; c = c->Next) {
        for (const TWorldPoint *p = c->First; p; p = p->Next) {
            if (p->Err != 0 || !std::isfinite(p->Y))
                continue;
            // The first accepted ordinate seeds both bounds, so the caller's initial zeros never
            // enter the range: 3 and 5 give 3 to 5, not 0 to 5.
            if (!any) {
                minimum = maximum = p->Y;
                any = true;
            } else {
                minimum = std::min(minimum, p->Y);
                maximum = std::max(maximum, p->Y);
            }
        }
    }
    return any;
}

const TDispatchEntry<TMinMaxButton> MinMaxButtonTable[] = {
    OnMessage<TMinMaxButton>(WM_BUTTON1CLICK, &TMinMaxButton::WmButton1Click),
};

} // namespace

TMinMaxButton::TMinMaxButton(
    HWND parent, HWND mainFrame, const std::string &text, LONG x, LONG y, LONG cx, LONG cy)
    : TButton(parent, text, x, y, cx, cy, BS_PUSHBUTTON), MainFrame(mainFrame)
{
}

bool TMinMaxButton::Dispatch(TMessage &m)
{
    // When the table takes the click, the short circuit also keeps TButton::Dispatch from running
    // on a button that the click has deleted.
    return DispatchTable(this, MinMaxButtonTable, m) || TButton::Dispatch(m);
}

void TMinMaxButton::WmButton1Click(TMessage &m)
{
    DefaultProcessing(m);
    // The handler deletes this object: copy what is needed first and touch nothing after.
    const HWND frame = MainFrame;
    // WinSendMsg returns after the handler has run, so the button may already be gone at that
    // point.
    WinSendMsg(frame, UM_MINMAX, MPVOID, MPVOID);
}

TFunctionPanel::TFunctionPanel(TFrameWindow *window) : TFunctionPanel(window, MODE_STANDARD) { }

TFunctionPanel::TFunctionPanel(TFrameWindow *window, TFunctionMode mode)
    : TFunctionDefinition(mode), Window(window)
{
}

// The qualified name states which version runs, as virtual dispatch stops at this class in its
// destructor. For a parametric panel the derived destructor has already removed the controls, and
// this call finds none. Passing false avoids input error boxes during destruction.
TFunctionPanel::~TFunctionPanel() { TFunctionPanel::DestroyControls(false); }

void TFunctionPanel::CreateControls()
{
    if (HasControls())
        return;
    Window->SetMenuItemChecked(CM_MODEFUNCTION, true);
    const HWND client = Window->Client();

    // Presentation Manager counts y upwards from the bottom edge, so the function field at 340 is
    // the top row and Min x at 220 stands above Max x at 180.
    FunctionLabel = Label(client, "f(x) =", 40, 340);
    FunctionEdit = Field(client, FunctionText, 120, 340, 430, FUNCTION_FIELD_LIMIT);
    TGroup = CreateColoured(
        std::make_unique<TGroupBox>(client, pm::LoadString(IDS_GROUP_T), 330, 130, 220, 135));
    TMinLabel = Label(client, "Min t", 340, 220);
    TMinEdit = NumberField(client, TMin, 420, 220);
    TMaxLabel = Label(client, "Max t", 340, 180);
    TMaxEdit = NumberField(client, TMax, 420, 180);
    TStepLabel = Label(client, "Delta t", 340, 140);
    TStepEdit = NumberField(client, TStep, 420, 140);
    XGroup = CreateColoured(
        std::make_unique<TGroupBox>(client, pm::LoadString(IDS_GROUP_X), 30, 170, 220, 95));
    XMinEdit = NumberField(client, XMin, 120, 220);
    XMaxEdit = NumberField(client, XMax, 120, 180);
    YGroup = CreateColoured(
        std::make_unique<TGroupBox>(client, pm::LoadString(IDS_GROUP_Y), 30, 15, 220, 150));
    YMinEdit = NumberField(client, YMin, 120, 120);
    YMaxEdit = NumberField(client, YMax, 120, 80);
    XMinLabel = Label(client, "Min x", 40, 220);
    XMaxLabel = Label(client, "Max x", 40, 180);
    YMinLabel = Label(client, "Min y", 40, 120);
    YMaxLabel = Label(client, "Max y", 40, 80);
    // A kept value stays only while it is still the stored one, whose text the field shows again.
    for (int i = 0; i < FIELD_COUNT; ++i)
        if (KeptValues[i].Kept && KeptValues[i].Value != StoredValue(TNumberField(i)))
            KeptValues[i] = TKeptValue {};
    MinMaxButton =
        std::make_unique<TMinMaxButton>(client, Window->Frame(), "MinMax", 70, 25, 150, 35);
    MinMaxButton->Create();
    LogoBitmap = std::make_unique<TBitmapControl>(client, BMP_LOGO, 420, 40, 100, 50);
    LogoBitmap->Create();
}

TFieldTexts TFunctionPanel::FieldTexts() const
{
    // YFunctionText stays empty here; TParamPanel::ReadFields adds it.
    TFieldTexts texts;
    texts.FunctionText = Text(FunctionEdit, FUNCTION_READ_LENGTH);
    texts.TMin = NumberText(TMinEdit, FIELD_TMIN);
    texts.TMax = NumberText(TMaxEdit, FIELD_TMAX);
    texts.TStep = NumberText(TStepEdit, FIELD_TSTEP);
    texts.XMin = NumberText(XMinEdit, FIELD_XMIN);
    texts.XMax = NumberText(XMaxEdit, FIELD_XMAX);
    texts.YMin = NumberText(YMinEdit, FIELD_YMIN);
    texts.YMax = NumberText(YMaxEdit, FIELD_YMAX);
    return texts;
}

std::string TFunctionPanel::NumberText(const TEdit *edit, TNumberField field) const
{
    // The comparison is of whole strings, so typing the kept text again counts as unchanged. With
    // 1/3 kept, an untouched field yields 0.33333333333333331 instead of the rounded text it
    // shows; after an edit the typed text is taken.
    const std::string text = Text(edit, NUMBER_READ_LENGTH);
    const TKeptValue &k = KeptValues[field];
    // Seventeen significant digits read back as the very same double.
    return k.Kept && text == k.Text ? pm::Format("%.17g", k.Value) : text;
}

double TFunctionPanel::StoredValue(TNumberField field) const
{
    // The order here must follow TNumberField, whose values index this array; FIELD_COUNT itself
    // is not a valid argument.
    const double stored[FIELD_COUNT] = {TMin, TMax, TStep, XMin, XMax, YMin, YMax};
    return stored[field];
}

std::string TFunctionPanel::FieldValueText(TNumberField field, double value) const
{
    // The result must equal what CreateControls puts into the field, padding included, or
    // NumberText would never recognise the kept text. A three-character numeral in a parametric t
    // field gets seven leading blanks.
    const bool tField = field == FIELD_TMIN || field == FIELD_TMAX || field == FIELD_TSTEP;
    return pm::FormatFieldValue(value, Mode == MODE_PARAMETRIC && tField ? 10 : 0);
}

void TFunctionPanel::KeepStoredValues()
{
    for (int i = 0; i < FIELD_COUNT; ++i) {
        const auto field = TNumberField(i);
        const double value = StoredValue(field);
        // No control is touched, so this also works for a hidden panel. CreateControls later
        // retains these entries as long as the stored values have not changed.
        KeptValues[i] = {true, FieldValueText(field, value), value};
    }
}

void TFunctionPanel::ShowViewAxis(bool xAxis, double min, double max)
{
    if (!HasControls())
        return;
    TEdit *edits[2] = {xAxis ? XMinEdit : YMinEdit, xAxis ? XMaxEdit : YMaxEdit};
    const double values[2] = {min, max};
    for (int i = 0; i < 2; ++i) {
        // Relies on each Max following its Min in TNumberField: for the x axis, i = 1 gives 3 + 1
        // = 4, which is FIELD_XMAX.
        const auto field = TNumberField((xAxis ? FIELD_XMIN : FIELD_YMIN) + i);
        TKeptValue &k = KeptValues[field];
        // The stored range stays as it was until the next ReadFields. If the controls are rebuilt
        // before that, CreateControls finds a kept value that differs from the stored one and
        // drops it.
        k = {true, FieldValueText(field, values[i]), values[i]};
        WinSetWindowText(edits[i]->HWindow, k.Text.c_str());
    }
}

bool TFunctionPanel::ApplyTexts(const TFieldTexts &texts)
{
    return ApplyFieldTexts(*this, texts, [](std::uint32_t message) {
        ProgramMessageBoxIds(message, IDS_INPUT_ERROR_CAPTION, MB_OK | MB_ERROR);
    });
}

bool TFunctionPanel::ReadFields()
{
    // Without this guard the missing controls would read as empty texts and be checked as if the
    // user had cleared the fields.
    if (!HasControls())
        return true;
    return ApplyTexts(FieldTexts());
}

void TFunctionPanel::DestroyControls(bool readFirst)
{
    if (!HasControls())
        return;
    // The call is virtual, so a parametric panel has its y(t) field read too, while that control
    // still exists.
    if (readFirst)
        ReadFields();
    // Going through the base reference clears the control members alone; the definition and the
    // kept values in the same object survive. HasControls is false afterwards.
    TPanelControls &controls = *this;
    controls = {};
    Window->SetMenuItemChecked(CM_MODEFUNCTION, false);
}

TParamPanel::TParamPanel(TFrameWindow *window) : TFunctionPanel(window, MODE_PARAMETRIC) { }

TParamPanel::~TParamPanel() { TParamPanel::DestroyControls(false); }

void TParamPanel::CreateControls()
{
    if (HasControls())
        return;
    TFunctionPanel::CreateControls();
    Window->SetMenuItemChecked(CM_MODEPARAM, true);
    // The base class has just checked the function mode, so its mark is taken back after the call.
    Window->SetMenuItemChecked(CM_MODEFUNCTION, false);
    Window->SetMenuItemEnabled(CM_ZEROS, false);
    Window->SetMenuItemEnabled(CM_EXTREMA, false);
    Window->SetMenuItemEnabled(CM_INFLECTION, false);
    const HWND client = Window->Client();
    YFunctionEdit = Field(client, YFunctionText, 120, 310, 430, FUNCTION_FIELD_LIMIT);
    YFunctionLabel = Label(client, "y(t) =", 40, 310);
    FunctionLabel->SetText("x(t) =");
    FunctionEdit->SetText(FunctionText);
    // The base class filled the t fields without padding. They are rewritten in the form
    // KeepStoredValues records, so that the kept texts match.
    TMinEdit->SetText(FieldValueText(FIELD_TMIN, TMin));
    TMaxEdit->SetText(FieldValueText(FIELD_TMAX, TMax));
    TStepEdit->SetText(FieldValueText(FIELD_TSTEP, TStep));
    XMinEdit->SetText(pm::FormatFieldValue(XMin));
    XMaxEdit->SetText(pm::FormatFieldValue(XMax));
    YMinEdit->SetText(pm::FormatFieldValue(YMin));
    YMaxEdit->SetText(pm::FormatFieldValue(YMax));
}

bool TParamPanel::ReadFields()
{
    if (!HasControls())
        return true;
    TFieldTexts texts = FieldTexts();
    texts.YFunctionText = Text(YFunctionEdit, FUNCTION_READ_LENGTH);
    return ApplyTexts(texts);
}

void TParamPanel::DestroyControls(bool readFirst)
{
    if (!HasControls())
        return;
    // This also deletes the y(t) field and its label, which are members of TPanelControls.
    TFunctionPanel::DestroyControls(readFirst);
    Window->SetMenuItemChecked(CM_MODEPARAM, false);
    Window->SetMenuItemEnabled(CM_ZEROS, true);
    Window->SetMenuItemEnabled(CM_EXTREMA, true);
    Window->SetMenuItemEnabled(CM_INFLECTION, true);
}

TFunctionPanel *CurrentInputPanel() { return dynamic_cast<TFunctionPanel *>(CurrentPanel); }

void MinMaxCurrentPanel()
{
    TFunctionPanel *panel = CurrentInputPanel();
    if (!panel || !PlotEngine)
        return;
    // A failed check does not stop the operation: the curves are then computed from what is
    // stored.
    panel->ReadFields();
    TCurveList curves;
    if (!PlotEngine->ComputeCurves(*panel, panel->Mode, MINMAX_SAMPLES, curves))
        return;
    double minimum = 0.0;
    double maximum = 0.0;
    // A constant function, say 2 everywhere, gives 2 to 2, a range without height, and leaves the
    // panel as it is.
    if (OrdinateRange(curves.get(), minimum, maximum) && maximum > minimum) {
        // The fields were read above, and reading them again would repeat the boxes for failed
        // checks. The controls must go first, or CreateControls would return at once and the new
        // range would not appear.
        panel->DestroyControls(false);
        // A kept y value that differs from the new bound is dropped by CreateControls; otherwise,
        // where both round to the same text, the next reading would bring the old one back.
        panel->YMin = minimum;
        panel->YMax = maximum;
        panel->CreateControls();
    }
}
