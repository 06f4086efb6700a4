/*
 * Implements the pages of the settings notebook, which copy PlotSettings into their controls on
 * WM_INITDLG and write it back in Apply. List boxes are filled in table order, so a row number is
 * also the index into the table behind it. Text fields go through the Read functions, and a
 * refused one brings a message box without stopping the rest of Apply. The colour pages share one
 * class: a single colour list serves several radio buttons, and WorkColors holds the choices until
 * Apply stores them.
 */
#include "dialogs/settingspages.h"

#include <algorithm>
#include <string>
#include <utility>

#include "files/settingrules.h"
#include "platform/fw/msgbox.h"
#include "platform/numtext.h"
#include "platform/pmwinconst.h"
#include "plot/settings.h"
#include "resources/strings.h"

namespace {

constexpr ULONG BoxStyle = MB_OK | MB_ERROR; // the message-box routine adds MB_MOVEABLE

void Reject(ULONG textId, ULONG captionId) { ProgramMessageBoxIds(textId, captionId, BoxStyle); }

// Appends in table order, without sorting. SelectValue and StoreRow depend on this, because they
// use the list's row number as the table index.
void FillList(const TDialog &page, ULONG list, const TStyleEntry *table, int rows)
{
    for (int i = 0; i < rows; ++i)
        page.SendItemMsg(
            list, LM_INSERTITEM, MPFROMSHORT(static_cast<USHORT>(LIT_END)), MPFROMP(table[i].Name));
}

// Selects the first row holding value; clears the selection when no row does.
void SelectValue(
    const TDialog &page, ULONG list, const TStyleEntry *table, int rows, std::int32_t value)
{
    // A value without a row leaves the list unselected. StoreRow then keeps the setting, so a
    // value the table does not know survives OK unless the user picks a row.
    const int row = FindStyleRow(table, rows, value);
    if (row >= 0)
        page.SendItemMsg(
            list, LM_SELECTITEM, MPFROMSHORT(static_cast<USHORT>(row)), MPFROMSHORT(TRUE));
    else
        page.SendItemMsg(
            list, LM_SELECTITEM, MPFROMSHORT(static_cast<USHORT>(LIT_NONE)), MPFROMSHORT(FALSE));
}

// The selected row of a list, or -1 when none is selected (or the answer is no row).
int SelectedRow(const TDialog &page, ULONG list, int rows)
{
    // The reply carries the row as an unsigned 16-bit number; the cast turns 0xFFFF, the answer
    // for no selection, into -1.
    const auto row = static_cast<SHORT>(SHORT1FROMMR(
        page.SendItemMsg(list, LM_QUERYSELECTION, MPFROMSHORT(static_cast<USHORT>(LIT_FIRST)))));
    // The upper bound keeps the callers from indexing past the end of their table.
    return row >= 0 && row < rows ? row : -1;
}

// A list's selection into setting; an empty selection keeps the setting.
void StoreRow(
    const TDialog &page, ULONG list, const TStyleEntry *table, int rows, std::int32_t &setting)
{
    const int row = SelectedRow(page, list, rows);
    if (row >= 0)
        setting = table[row].Value;
}

// A field shows its text in full: the limit is raised for a value wider than the usual one, so
// that OK without changes reads back what was shown.
void ShowField(const TDialog &page, ULONG field, const std::string &text, USHORT limit)
{
    // The limit is set first so that it already covers the text when the text arrives. With a
    // limit of 5, a text of 7 characters raises it to 7, while one of 3 leaves it at 5.
    page.SetItemTextLimit(field, std::max<USHORT>(limit, static_cast<USHORT>(text.size())));
    page.SetItemText(field, text);
}

constexpr USHORT StepLimit = STEP_FIELD_LIMIT;
constexpr USHORT CountLimit = COUNT_FIELD_LIMIT;
constexpr USHORT DecimalsLimit = DECIMALS_FIELD_LIMIT;

// Reads a step field into step (ReadStepSetting).
void ApplyStep(const TDialog &page, ULONG field, double &step, ULONG formatCaption,
    ULONG formatText, ULONG rangeText)
{
    // step is passed by reference, so an accepted value is stored by the call itself and what
    // remains here is choosing the message. The caption can be chosen for the format message
    // alone.
    const TSettingRead read = ReadStepSetting(page.ItemText(field), step);
    if (read == TSettingRead::NotANumber)
        Reject(formatText, formatCaption);
    else if (read == TSettingRead::OutOfRange)
        Reject(rangeText, IDS_ERROR);
}

// Reads a count field into count (ReadCountSetting).
void ApplyCount(
    const TDialog &page, ULONG field, std::int16_t &count, ULONG formatText, ULONG rangeText)
{
    // Works like ApplyStep for whole numbers, with both messages under the same caption.
    const TSettingRead read = ReadCountSetting(page.ItemText(field), count);
    if (read == TSettingRead::NotANumber)
        Reject(formatText, IDS_ERROR);
    else if (read == TSettingRead::OutOfRange)
        Reject(rangeText, IDS_ERROR);
}

const TDispatchEntry<TGridPage> GridPageTable[] = {
    OnMessage<TGridPage>(WM_INITDLG, &TGridPage::WmInitDlg),
};

const TDispatchEntry<TLabelsPage> LabelsPageTable[] = {
    OnMessage<TLabelsPage>(WM_INITDLG, &TLabelsPage::WmInitDlg),
};

const TDispatchEntry<TScalePage> ScalePageTable[] = {
    OnMessage<TScalePage>(WM_INITDLG, &TScalePage::WmInitDlg),
};

// One table serves all colour pages; they differ in the Elements their constructors pass, not in
// message handling.
const TDispatchEntry<TColorsPage> ColorsPageTable[] = {
    OnMessage<TColorsPage>(WM_INITDLG, &TColorsPage::WmInitDlg),
    OnMessage<TColorsPage>(WM_CONTROL, &TColorsPage::WmControl),
};

} // namespace

// Raster ------------------------------------------------------------------------------------

TGridPage::TGridPage(HWND owner, HWND parent, ULONG resourceId) : TDialog(owner, resourceId, parent)
{
}

bool TGridPage::Dispatch(TMessage &m)
{
    return DispatchTable(this, GridPageTable, m) || TDialog::Dispatch(m);
}

void TGridPage::WmInitDlg(TMessage &m)
{
    DefaultProcessing(m);
    // Both lists offer the same line types; list 101 belongs to GridTypeX and list 102 to
    // GridTypeY.
    FillList(*this, 101, LineTypeTable, LINETYPE_ROWS);
    SelectValue(*this, 101, LineTypeTable, LINETYPE_ROWS, PlotSettings.GridTypeX);
    FillList(*this, 102, LineTypeTable, LINETYPE_ROWS);
    SelectValue(*this, 102, LineTypeTable, LINETYPE_ROWS, PlotSettings.GridTypeY);
    // FALSE tells Presentation Manager that the handler has not moved the focus, so the default
    // control receives it.
    m.Result = MRFROMLONG(FALSE);
}

void TGridPage::Apply()
{
    StoreRow(*this, 101, LineTypeTable, LINETYPE_ROWS, PlotSettings.GridTypeX);
    StoreRow(*this, 102, LineTypeTable, LINETYPE_ROWS, PlotSettings.GridTypeY);
}

// Beschriftung --------------------------------------------------------------------------------

TLabelsPage::TLabelsPage(HWND owner, HWND parent, ULONG resourceId)
    : TDialog(owner, resourceId, parent)
{
}

bool TLabelsPage::Dispatch(TMessage &m)
{
    return DispatchTable(this, LabelsPageTable, m) || TDialog::Dispatch(m);
}

void TLabelsPage::WmInitDlg(TMessage &m)
{
    DefaultProcessing(m);
    SetItemChecked(101, PlotSettings.ShowLabels);
    ShowField(*this, 103, std::to_string(PlotSettings.Decimals), DecimalsLimit);
    m.Result = MRFROMLONG(FALSE);
}

void TLabelsPage::Apply()
{
    // Stored before the number is read, so the check box takes effect even when the decimals are
    // refused.
    PlotSettings.ShowLabels = IsItemChecked(101);
    // One message covers every result other than Taken, whether the text is no number or out of
    // range.
    if (ReadDecimalsSetting(ItemText(103), PlotSettings.Decimals) != TSettingRead::Taken)
        Reject(IDS_BAD_DECIMALS, IDS_INPUT_ERROR_CAPTION);
}

// Skalierung ----------------------------------------------------------------------------------

TScalePage::TScalePage(HWND owner, HWND parent, ULONG resourceId)
    : TDialog(owner, resourceId, parent)
{
}

bool TScalePage::Dispatch(TMessage &m)
{
    return DispatchTable(this, ScalePageTable, m) || TDialog::Dispatch(m);
}

void TScalePage::WmInitDlg(TMessage &m)
{
    DefaultProcessing(m);
    // Any mode other than step or count shows as button 104. Apply turns that button into
    // SCALE_MODE_AUTO, so the two mappings have to be changed together.
    const ULONG mode = PlotSettings.ScaleMode == SCALE_MODE_STEP ? 102
        : PlotSettings.ScaleMode == SCALE_MODE_COUNT             ? 103
                                                                 : 104;
    SetItemChecked(mode, true);
    // All four fields are filled whatever the mode, so switching the mode in the dialog finds the
    // stored values in place.
    ShowField(*this, 108, pm::FormatStepField(PlotSettings.StepX), StepLimit);
    ShowField(*this, 109, pm::FormatStepField(PlotSettings.StepY), StepLimit);
    ShowField(*this, 113, std::to_string(PlotSettings.CountX), CountLimit);
    ShowField(*this, 114, std::to_string(PlotSettings.CountY), CountLimit);
    m.Result = MRFROMLONG(FALSE);
}

void TScalePage::Apply()
{
    // The mode does not decide which fields are read below: a bad step is reported even when the
    // count button is checked. Several bad fields bring several boxes, one after the other.
    PlotSettings.ScaleMode = IsItemChecked(102) ? SCALE_MODE_STEP
        : IsItemChecked(103)                    ? SCALE_MODE_COUNT
                                                : SCALE_MODE_AUTO;
    // Only the format message of step X is captioned "Eingabefehler"; the others "Fehler".
    ApplyStep(*this, 108, PlotSettings.StepX, IDS_INPUT_ERROR_CAPTION, IDS_BAD_STEPX,
        IDS_STEPX_NOT_POSITIVE);
    ApplyStep(*this, 109, PlotSettings.StepY, IDS_ERROR, IDS_BAD_STEPY, IDS_STEPY_NOT_POSITIVE);
    ApplyCount(*this, 113, PlotSettings.CountX, IDS_BAD_COUNTX, IDS_COUNTX_NOT_POSITIVE);
    ApplyCount(*this, 114, PlotSettings.CountY, IDS_BAD_COUNTY, IDS_COUNTY_NOT_POSITIVE);
}

// Colour pages --------------------------------------------------------------------------------

TColorsPage::TColorsPage(HWND owner, HWND parent, ULONG resourceId, TColorElements elements)
    : TDialog(owner, resourceId, parent), WorkColors(elements.Settings.size(), 0),
      Elements(std::move(elements))
{
}

bool TColorsPage::Dispatch(TMessage &m)
{
    return DispatchTable(this, ColorsPageTable, m) || TDialog::Dispatch(m);
}

// Tells the page's radio buttons from its other controls. With a first button of 101 and four
// elements, 101 to 104 pass and 105 does not. Callers need this test before they subtract
// FirstButton to get an index.
bool TColorsPage::IsElement(ULONG button) const
{
    return button >= Elements.FirstButton && button < Elements.FirstButton + WorkColors.size();
}

void TColorsPage::StoreSelection(ULONG button)
{
    if (!IsElement(button))
        return;
    // The choice goes into WorkColors, not into PlotSettings, so cancelling discards it. Without a
    // selected row the element keeps the colour it had.
    const int row = SelectedRow(*this, Elements.ListId, COLOR_ROWS);
    if (row >= 0)
        WorkColors[button - Elements.FirstButton] = ColorTable[row].Value;
}

void TColorsPage::WmInitDlg(TMessage &m)
{
    DefaultProcessing(m);
    // Settings holds pointers to members of TPlotSettings, and entry i belongs to the button
    // FirstButton + i.
    for (std::size_t i = 0; i < WorkColors.size(); ++i)
        WorkColors[i] = PlotSettings.*Elements.Settings[i];
    FillList(*this, Elements.ListId, ColorTable, COLOR_ROWS);
    // The page opens on its first element, so it needs at least one. List, checked button and
    // CurrentElement must agree from here on.
    SelectValue(*this, Elements.ListId, ColorTable, COLOR_ROWS, WorkColors[0]);
    SetItemChecked(Elements.FirstButton, true);
    CurrentElement = Elements.FirstButton;
    m.Result = MRFROMLONG(FALSE);
}

void TColorsPage::SelectColorFor(ULONG button)
{
    if (!IsElement(button))
        return;
    // Set before the list changes: if selecting a row raises another LN_SELECT, StoreSelection
    // then writes the new element's own colour back to it and not to the previous element.
    CurrentElement = button;
    SelectValue(
        *this, Elements.ListId, ColorTable, COLOR_ROWS, WorkColors[button - Elements.FirstButton]);
}

void TColorsPage::WmControl(TMessage &m)
{
    // LN_SELECT from the list and BN_CLICKED from a radio button share the code 1.
    if (m.NotifyCode() == LN_SELECT) {
        // Saves the list's row for the old element before the list is changed for a new one; in
        // the reverse order the new element's colour would overwrite the old one's. Suppose button
        // 101 is the first and current: picking row 3 stores ColorTable[3].Value in WorkColors[0],
        // and clicking 102 stores it there once more, then shows WorkColors[1]. For a message from
        // the list itself, the id is no element and storing is all that happens.
        StoreSelection(CurrentElement);
        if (IsElement(m.CommandId()))
            SelectColorFor(m.CommandId());
    }
    DefaultProcessing(m);
}

// Needs WM_INITDLG to have run, since WorkColors holds zeros until then and all of its entries are
// written to PlotSettings.
void TColorsPage::Apply()
{
    // The checked button, testing in id order; the last one when none of the others is checked.
    const ULONG last = Elements.FirstButton + static_cast<ULONG>(WorkColors.size()) - 1;
    ULONG checked = last;
    for (ULONG button = Elements.FirstButton; button < last; ++button) {
        if (IsItemChecked(button)) {
            checked = button;
            break;
        }
    }
    // Takes over the row now selected in the list before the colours are written back.
    StoreSelection(checked);
    // Elements the user never visited get back the colour loaded when the page opened.
    for (std::size_t i = 0; i < WorkColors.size(); ++i)
        PlotSettings.*Elements.Settings[i] = WorkColors[i];
}

// The order of the members is the order of the radio buttons: the first button edits BackColor,
// the fourth LabelColor. Reordering one side without the other would assign colours to the wrong
// elements.
TAxesColorsPage::TAxesColorsPage(HWND owner, HWND parent, ULONG resourceId)
    : TColorsPage(owner, parent, resourceId,
          {101, 107,
              {&TPlotSettings::BackColor, &TPlotSettings::AxesColor, &TPlotSettings::ScaleColor,
                  &TPlotSettings::LabelColor}})
{
}

// Five elements; the fifth button edits FamilyColorRest.
TFamilyColorsPage::TFamilyColorsPage(HWND owner, HWND parent, ULONG resourceId)
    : TColorsPage(owner, parent, resourceId,
          {101, 107,
              {&TPlotSettings::FamilyColor1, &TPlotSettings::FamilyColor2,
                  &TPlotSettings::FamilyColor3, &TPlotSettings::FamilyColor4,
                  &TPlotSettings::FamilyColorRest}})
{
}

// Three elements, and 106 as the second id where the other two colour pages pass 107.
TDerivColorsPage::TDerivColorsPage(HWND owner, HWND parent, ULONG resourceId)
    : TColorsPage(owner, parent, resourceId,
          {101, 106,
              {&TPlotSettings::DerivColor1, &TPlotSettings::DerivColor2,
                  &TPlotSettings::DerivColor3}})
{
}
