// Dialog templates 200 (about box) and 221 (derivatives), and the bitmap and icon resources.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "platform/pmcontrols.h"
#include "platform/pmgpi.h"
#include "platform/restypes.h"

namespace {

// The parts of a control that the tests compare as a whole. Of the style only the primary type is
// kept; flags such as BS_DEFAULT and DT_CENTER are checked separately where they matter.
struct ControlRow {
    std::uint32_t windowClass;
    std::uint32_t primaryStyle; // SS_* / BS_* primary style
    unsigned id;
    std::string text;
    int x, y, cx, cy;
    bool operator==(const ControlRow &) const = default;
};

// Used by GoogleTest for rows that differ and by the layout checks that print a row with << r.
// Class and style appear in hexadecimal, and std::dec switches back before the id and the
// coordinates.
std::ostream &operator<<(std::ostream &out, const ControlRow &r)
{
    return out << "{0x" << std::hex << r.windowClass << ", 0x" << r.primaryStyle << std::dec << ", "
               << r.id << ", \"" << r.text << "\", " << r.x << ", " << r.y << ", " << r.cx << ", "
               << r.cy << "}";
}

// The class decides which style bits name the kind of control, so the mask is chosen by class.
// Other classes, such as list boxes and entry fields, give 0, which is what the expected tables
// hold for them.
std::uint32_t PrimaryStyle(const ControlTemplate &c)
{
    if (c.windowClass == WC_STATIC)
        return c.style & SS_PRIMARYSTYLES;
    if (c.windowClass == WC_BUTTON)
        return c.style & BS_PRIMARYSTYLES;
    return 0;
}

// Keeps the order of the template, so comparing the result also checks the order of the controls.
std::vector<ControlRow> Rows(const DialogTemplate &dialog)
{
    std::vector<ControlRow> rows;
    for (const ControlTemplate &c : dialog.controls)
        rows.push_back({c.windowClass, PrimaryStyle(c), c.id, c.text, c.x, c.y, c.cx, c.cy});
    return rows;
}

// Searches by id and text together because an id alone can be ambiguous: template 200 uses 105
// both for the bitmap "#701" and for the text "Plotan". Returns nullptr if no control has both.
const ControlTemplate *Control(const DialogTemplate &dialog, unsigned id, const char *text)
{
    for (const ControlTemplate &c : dialog.controls)
        if (c.id == id && std::string(c.text) == text)
            return &c;
    return nullptr;
}

// A presentation parameter in comparable form. In the tables below a font has its text and the
// value 0, while a colour index has its value and an empty text.
struct Pres {
    std::uint32_t id;
    std::int32_t value;
    std::string text;
    bool operator==(const Pres &) const = default;
};

std::vector<Pres> PresOf(std::span<const PresParam> params)
{
    std::vector<Pres> out;
    // A null text becomes an empty one, as a std::string cannot be built from null; the comparison
    // therefore does not tell the two apart.
    for (const PresParam &p : params)
        out.push_back({p.id, p.value, p.text != nullptr ? p.text : ""});
    return out;
}

TEST(AboutTemplate, FrameAndControls)
{
    const DialogTemplate *dialog = FindDialogTemplate(200);
    ASSERT_NE(dialog, nullptr);
    EXPECT_STREQ(dialog->title, "Plotan v1.0 Info");
    EXPECT_EQ(dialog->cx, 300);
    EXPECT_EQ(dialog->cy, 220);
    EXPECT_EQ(dialog->frameFlags, FCF_TITLEBAR | FCF_SYSMENU);
    // Only these two style bits are checked and others may be set, whereas the frame flags above
    // must match exactly.
    EXPECT_EQ(dialog->style & (FS_DLGBORDER | FS_SCREENALIGN), FS_DLGBORDER | FS_SCREENALIGN);
    EXPECT_EQ(
        PresOf(dialog->presParams), (std::vector<Pres> {{PP_BACKGROUNDCOLORINDEX, CLR_BLACK, ""}}));

    // "#700" and "#701" carry the ids of the two bitmaps whose sizes the Images test checks.
    const std::vector<ControlRow> expected {
        {WC_STATIC, SS_GROUPBOX, 120, "", 20, 50, 260, 160},
        {WC_STATIC, SS_BITMAP, 100, "#700", 39, 60, 240, 144},
        {WC_STATIC, SS_BITMAP, 105, "#701", 43, 61, 50, 20},
        {WC_STATIC, SS_TEXT, 105, "Plotan", 40, 177, 93, 26},
        {WC_STATIC, SS_TEXT, 14298, "for OS/2 Warp", 46, 165, 81, 12},
        {WC_STATIC, SS_TEXT, 103, "v1.0 Gamma", 55, 146, 63, 19},
        {WC_BUTTON, BS_PUSHBUTTON, 0x3024, "~OK", 109, 9, 83, 16},
        {WC_STATIC, SS_TEXT, 2011, "by Plotan-Team", 103, 31, 95, 12},
    };
    EXPECT_EQ(Rows(*dialog), expected);
}

TEST(AboutTemplate, PresentationParameters)
{
    const DialogTemplate &dialog = *FindDialogTemplate(200);
    struct Case {
        const char *name;
        unsigned id;
        const char *text;
        std::vector<Pres> pres;
    };
    // The credit line sets no background colour of its own, and the two bitmaps have no parameters
    // at all; an added parameter fails the test just as a missing one does.
    const Case cases[] = {
        {"title", 105, "Plotan",
            {{PP_FONTNAMESIZE, 0, "27.Tms Rmn"}, {PP_FOREGROUNDCOLORINDEX, CLR_CYAN, ""},
                {PP_BACKGROUNDCOLORINDEX, CLR_BLACK, ""}}},
        {"platform", 14298, "for OS/2 Warp",
            {{PP_FONTNAMESIZE, 0, "15.Tms Rmn Italic"}, {PP_FOREGROUNDCOLORINDEX, CLR_RED, ""},
                {PP_BACKGROUNDCOLORINDEX, CLR_BLACK, ""}}},
        {"version", 103, "v1.0 Gamma",
            {{PP_FONTNAMESIZE, 0, "15.Tms Rmn Italic"}, {PP_FOREGROUNDCOLORINDEX, CLR_BLUE, ""},
                {PP_BACKGROUNDCOLORINDEX, CLR_BLACK, ""}}},
        {"ok button", 0x3024, "~OK",
            {{PP_FONTNAMESIZE, 0, "15.Tms Rmn Italic"}, {PP_FOREGROUNDCOLORINDEX, CLR_YELLOW, ""},
                {PP_BACKGROUNDCOLORINDEX, CLR_BLACK, ""}}},
        {"credit", 2011, "by Plotan-Team",
            {{PP_FONTNAMESIZE, 0, "15.Tms Rmn Italic"}, {PP_FOREGROUNDCOLORINDEX, CLR_BLUE, ""}}},
        {"picture", 100, "#700", {}},
        {"logo", 105, "#701", {}},
    };
    for (const Case &c : cases) {
        const ControlTemplate *control = Control(dialog, c.id, c.text);
        ASSERT_NE(control, nullptr) << c.name;
        EXPECT_EQ(PresOf(control->presParams), c.pres) << c.name;
        // Centring is checked for text controls only. The push button and the bitmaps are passed
        // over, as DT_ flags describe how text is drawn.
        if (control->windowClass == WC_STATIC && (control->style & SS_PRIMARYSTYLES) == SS_TEXT) {
            EXPECT_EQ(control->style & DT_CENTER, DT_CENTER) << c.name << " is centred";
        }
    }
    EXPECT_EQ(Control(dialog, 0x3024, "~OK")->style & BS_DEFAULT, BS_DEFAULT);
}

TEST(DerivativesTemplate, FrameAndControls)
{
    const DialogTemplate *dialog = FindDialogTemplate(221);
    ASSERT_NE(dialog, nullptr);
    EXPECT_STREQ(dialog->title, "Ableitungen");
    EXPECT_EQ(dialog->cx, 153);
    EXPECT_EQ(dialog->cy, 58);
    EXPECT_EQ(dialog->frameFlags, FCF_TITLEBAR | FCF_SYSMENU);
    EXPECT_EQ(dialog->style & FS_DLGBORDER, FS_DLGBORDER);

    std::vector<ControlRow> rows = Rows(*dialog);
    // Leaves out the coordinates: for this dialog the test checks how the controls lie relative to
    // each other further down, so they can be moved within those limits.
    struct Expected {
        std::uint32_t windowClass, primaryStyle;
        unsigned id;
        std::string text;
    };
    const std::vector<Expected> expected {
        {WC_STATIC, SS_GROUPBOX, 105, "Ableitungen"},
        {WC_BUTTON, BS_AUTOCHECKBOX, 100, "f'"},
        {WC_BUTTON, BS_AUTOCHECKBOX, 101, "f''"},
        {WC_BUTTON, BS_AUTOCHECKBOX, 102, "f'''"},
        {WC_BUTTON, BS_PUSHBUTTON, 0x3024, "~OK"},
        {WC_BUTTON, BS_PUSHBUTTON, 0x3025, "~Abbruch"},
        {WC_BUTTON, BS_PUSHBUTTON, 0x3010, "~Hilfe"},
    };
    // Must stop the test on a mismatch, because the code below uses fixed indices: 0 for the group
    // box, 1 to 3 for the check boxes and 4 to 6 for the buttons.
    ASSERT_EQ(rows.size(), expected.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].windowClass, expected[i].windowClass) << i;
        EXPECT_EQ(rows[i].primaryStyle, expected[i].primaryStyle) << i;
        EXPECT_EQ(rows[i].id, expected[i].id) << i;
        EXPECT_EQ(rows[i].text, expected[i].text) << i;
    }
    // Index 4 is the OK button in the order just checked.
    EXPECT_EQ(dialog->controls[4].style & BS_DEFAULT, BS_DEFAULT);

    // Layout: every control inside the dialog; the group box on the left holds the check boxes;
    // the buttons are stacked on the right with OK at the top.
    // Nothing reaches under the title bar (its top 10 units).
    const ControlRow &group = rows[0];
    for (const ControlRow &r : rows) {
        EXPECT_GE(r.x, 0) << r;
        EXPECT_GE(r.y, 0) << r;
        EXPECT_LE(r.x + r.cx, dialog->cx) << r;
        // Coordinates start at the bottom left and y grows upwards, so the title bar takes the
        // highest units. With a height of 58, no control may reach above 48.
        EXPECT_LE(r.y + r.cy, dialog->cy - 10) << r;
    }
    // The comparisons are strict, so a check box may not even touch the border of the group box.
    for (std::size_t i = 1; i <= 3; ++i) {
        EXPECT_GT(rows[i].x, group.x) << rows[i];
        EXPECT_LT(rows[i].x + rows[i].cx, group.x + group.cx) << rows[i];
        EXPECT_GT(rows[i].y, group.y) << rows[i];
        EXPECT_LT(rows[i].y + rows[i].cy, group.y + group.cy) << rows[i];
    }
    // A button may start exactly at the right edge of the group box but not to the left of it.
    for (std::size_t i = 4; i <= 6; ++i)
        EXPECT_GE(rows[i].x, group.x + group.cx) << rows[i];
    // A larger y lies higher in the dialog, so this order puts OK at the top, Abbruch below it and
    // Hilfe at the bottom.
    EXPECT_GT(rows[4].y, rows[5].y);
    EXPECT_GT(rows[5].y, rows[6].y);
}

// The kept functions' list (222) and the integral (224): frame, controls in their order with
// their texts in CP850 and their places, each inside the dialog below its title bar.
TEST(FunctionTemplates, FrameAndControls)
{
    // What one dialog has to look like, including the id of its only default button.
    struct TemplateCase {
        const char *name;
        ResId id;
        const char *title;
        int cx, cy;
        std::vector<ControlRow> controls;
        unsigned defaultButton;
    };
    // In "\x9A~bernehmen" the byte is a capital U umlaut in code page 850. The escape ends at the
    // tilde, which is not a hex digit, so the literal needs no split. The default button is OK in
    // the list but 103, Berechnen, in the integral dialog.
    const TemplateCase cases[] = {
        {"kept functions", 222, "Funktionsliste", 300, 164,
            {
                {WC_STATIC, SS_TEXT, 106, "Behaltene Funktionen:", 6, 144, 200, 8},
                {WC_LISTBOX, 0, 100, "", 6, 58, 204, 84},
                {WC_STATIC, SS_TEXT, 107, "Farbe:", 216, 144, 78, 8},
                {WC_LISTBOX, 0, 101, "", 216, 58, 78, 84},
                {WC_BUTTON, BS_AUTOCHECKBOX, 102, "~sichtbar", 6, 42, 80, 10},
                {WC_BUTTON, BS_PUSHBUTTON, 103, "\x9A~bernehmen", 6, 22, 64, 14},
                {WC_BUTTON, BS_PUSHBUTTON, 104, "~Entfernen", 76, 22, 64, 14},
                {WC_BUTTON, BS_PUSHBUTTON, 105, "~Alle entfernen", 146, 22, 64, 14},
                {WC_BUTTON, BS_PUSHBUTTON, 0x3024, "~OK", 6, 4, 50, 14},
                {WC_BUTTON, BS_PUSHBUTTON, 0x3010, "~Hilfe", 244, 4, 50, 14},
            },
            0x3024},
        {"integral", 224, "Integral", 220, 158,
            {
                {WC_STATIC, SS_TEXT, 105, " f(x) =", 6, 128, 40, 14},
                {WC_STATIC, SS_TEXT, 104, "", 46, 128, 168, 14},
                {WC_STATIC, SS_TEXT, 106, "a =", 6, 112, 16, 10},
                {WC_ENTRYFIELD, 0, 100, "", 24, 112, 80, 10},
                {WC_STATIC, SS_TEXT, 107, "b =", 116, 112, 16, 10},
                {WC_ENTRYFIELD, 0, 101, "", 134, 112, 80, 10},
                {WC_LISTBOX, 0, 102, "", 6, 24, 208, 82},
                {WC_BUTTON, BS_PUSHBUTTON, 103, "~Berechnen", 6, 4, 50, 14},
                {WC_BUTTON, BS_PUSHBUTTON, 0x3024, "~OK", 62, 4, 50, 14},
                {WC_BUTTON, BS_PUSHBUTTON, 0x3010, "~Hilfe", 164, 4, 50, 14},
            },
            103},
    };
    for (const TemplateCase &c : cases) {
        SCOPED_TRACE(c.name);
        const DialogTemplate *dialog = FindDialogTemplate(c.id);
        ASSERT_NE(dialog, nullptr);
        EXPECT_STREQ(dialog->title, c.title);
        EXPECT_EQ(dialog->cx, c.cx);
        EXPECT_EQ(dialog->cy, c.cy);
        EXPECT_EQ(dialog->frameFlags, FCF_TITLEBAR | FCF_SYSMENU);
        const std::vector<ControlRow> rows = Rows(*dialog);
        // Unlike in the derivatives dialog, the coordinates are compared exactly here, so moving a
        // control means changing the table as well.
        EXPECT_EQ(rows, c.controls);
        for (const ControlTemplate &control : dialog->controls) {
            EXPECT_GE(control.x, 0) << control.id;
            EXPECT_GE(control.y, 0) << control.id;
            EXPECT_LE(control.x + control.cx, dialog->cx) << control.id;
            // The highest control of template 222 ends at 144 + 8 = 152, within the limit of 164 -
            // 10 = 154; in template 224 it is 128 + 14 = 142 against 148.
            EXPECT_LE(control.y + control.cy, dialog->cy - 10) << control.id;
            // Class and button type are tested first, because the same style bit can mean
            // something else for another kind of control.
            const bool isDefault = control.windowClass == WC_BUTTON &&
                (control.style & BS_PRIMARYSTYLES) == BS_PUSHBUTTON &&
                (control.style & BS_DEFAULT) != 0;
            // Works in both directions: the named button must be the default, and every other
            // control, such as check box 102, must not be.
            EXPECT_EQ(isDefault, control.id == c.defaultButton) << control.id;
        }
    }
}

TEST(Images, EveryBitmapAndTheIconWithItsSize)
{
    struct Case {
        const char *name;
        ResId id;
        bool icon;
        int width, height;
    };
    const Case cases[] = {
        {"about picture", 700, false, 480, 360},
        {"logo", 701, false, 100, 50},
        {"exit", 704, false, 20, 20},
        {"draw", 705, false, 20, 20},
        {"settings", 706, false, 20, 20},
        {"parametric mode", 707, false, 20, 20},
        {"standard mode", 708, false, 20, 20},
        {"export", 709, false, 20, 20},
        {"graph window", 710, false, 20, 20},
        {"full screen", 711, false, 20, 20},
        {"help contents", 712, false, 20, 20},
        {"program icon", 1, true, 32, 32},
    };
    // Expects width directly before height in the opening svg tag. The raw string needs its own
    // delimiter because the pattern contains )" and would otherwise end there.
    const std::regex size(R"svg(<svg[^>]*\swidth="(\d+)"\s+height="(\d+)")svg");
    for (const Case &c : cases) {
        // Icons and bitmaps are looked up separately, so the flag in the table selects the
        // function.
        const BitmapResource *image = c.icon ? FindIcon(c.id) : FindBitmap(c.id);
        ASSERT_NE(image, nullptr) << c.name;
        EXPECT_EQ(image->kind, c.icon ? ImageKind::Icon : ImageKind::Bitmap) << c.name;
        EXPECT_EQ(image->width, c.width) << c.name;
        EXPECT_EQ(image->height, c.height) << c.name;
        // The match results point into the searched string, so it has to be a named copy that
        // lives until the last use of m.
        std::string svg(image->svg);
        std::smatch m;
        ASSERT_TRUE(std::regex_search(svg, m, size)) << c.name;
        // The size stated in the resource and the size inside the picture are separate values;
        // after a picture is replaced, both have to agree with the table.
        EXPECT_EQ(std::stoi(m[1]), c.width) << c.name << ": the picture's own size";
        EXPECT_EQ(std::stoi(m[2]), c.height) << c.name;
    }
    EXPECT_EQ(FindBitmap(1), nullptr) << "the icon is not a bitmap";
    // 702 falls into the gap between the logo, 701, and the first of the small pictures, 704, so
    // an unknown id must give nullptr.
    EXPECT_EQ(FindBitmap(702), nullptr);
}

} // namespace
