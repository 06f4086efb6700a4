#pragma once
// The graph window of a drawing of f(x) = x with the default ranges, sent to it by F2 with window
// output, and a person's hand on its mouse and keys: the messages the platform delivers, what
// is to be seen of the window, its panel fields and the main window's status line.
#include "platform/desktop.h"
#include "platform/numtext.h"
#include "platform/stringtable.h"
#include "resources/strings.h"
#include "shell/graphranges.h"
#include "shell/graphtrace.h"
#include "shell/panelfields.h"
#include "tests/common/run_cli.h"
#include "tests/common/tempdir.h"
#include "tests/shell/panel/draw_fixture.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// Device units of a picture, as many as the window's or more, for ranges far wider than doubles
// resolve.
inline constexpr TViewUnits kUnits {1920, 400};

inline std::string Bytes(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

// The texts of the value box in the calls of a paint: the strings drawn after its white
// background, the last fill of the paint.
inline std::vector<std::string> BoxTexts(const std::vector<std::string> &calls)
{
    std::vector<std::string> out;
    for (const std::string &call : calls) {
        if (call.rfind("FillRect", 0) == 0)
            out.clear();
        const std::size_t quote = call.find('"');
        if (call.rfind("CharStringAt", 0) == 0 && quote != std::string::npos)
            out.push_back(call.substr(quote + 1, call.size() - quote - 2));
    }
    return out;
}

class GraphWindowTest : public DrawTest {
protected:
    GraphWindowTest()
    {
        dir_ = testutil::MakeTempDir("plotan-graph");
        Command(CM_OUTPUTWINDOW);
        derivAnswers_ = {{0, true}};
        Command(CM_DRAW);
        graph_ = main_->GraphWindow;
        dialogs_.clear();
        previousPopup_ =
            pm::SetPopupMenuHook([this](HWND owner, const MenuTemplate &menu, POINTL at) {
                std::string items;
                for (const MenuItem &item : menu.items)
                    items += (item.text ? pm::Cp850ToUtf8(item.text) : std::string()) + "|";
                menus_.push_back(std::to_string(owner == graph_->Frame()) + " " +
                    std::to_string(menu.id) + " " + std::to_string(at.x) + "," +
                    std::to_string(at.y) + " " + items);
                return menuChoice_;
            });
        previousFile_ = pm::SetFileDialogHook([this](HWND, FILEDLG &fd) {
            fileTypes_.clear();
            for (PSZ *type = fd.papszITypeList ? *fd.papszITypeList : nullptr; type && *type;
                 ++type)
                fileTypes_.push_back(pm::Cp850ToUtf8(*type));
            fileTitle_ = fd.pszTitle ? fd.pszTitle : "";
            fd.lReturn = chosenFile_.empty() ? DID_CANCEL : DID_OK;
            fd.path = chosenFile_;
            fd.sEAType = chosenType_;
            return true;
        });
    }
    ~GraphWindowTest() override
    {
        pm::SetFileDialogHook(std::move(previousFile_));
        pm::SetPopupMenuHook(std::move(previousPopup_));
        std::filesystem::remove_all(dir_);
    }

    HWND Client() const { return graph_->Client(); }
    RECTL ClientRect() const
    {
        RECTL r {};
        WinQueryWindowRect(Client(), &r);
        return r;
    }
    // The device point of a world point in the window's picture.
    POINTL At(double x, double y) const
    {
        POINTL origin {};
        TScale scale {};
        PlotEngine->CalcScale(graph_->DrawParams, ClientRect(), origin, scale);
        return {origin.x + static_cast<LONG>(std::lround(x * scale.SX)),
            origin.y + static_cast<LONG>(std::lround(y * scale.SY))};
    }
    // The world point of a device point of the picture, as the window takes it.
    void World(POINTL at, double &x, double &y) const
    {
        POINTL origin {};
        TScale scale {};
        PlotEngine->CalcScale(graph_->DrawParams, ClientRect(), origin, scale);
        x = (at.x - origin.x) / scale.SX;
        y = (at.y - origin.y) / scale.SY;
    }
    TScale Scale() const
    {
        POINTL origin {};
        TScale scale {};
        PlotEngine->CalcScale(graph_->DrawParams, ClientRect(), origin, scale);
        return scale;
    }
    // Where the picture's curves put the world point (x, y), in device units before their
    // rounding, and the world point they put at a device point: by the mapping in doubles, as
    // exact far from the world origin as near it.
    void Drawn(double x, double y, double &dx, double &dy) const
    {
        const TViewMapping m = ViewMapping(graph_->DrawParams, ClientRect());
        dx = m.OriginX + x * m.Scale.SX;
        dy = m.OriginY + y * m.Scale.SY;
    }
    void WorldAt(POINTL at, double &x, double &y) const
    {
        const TViewMapping m = ViewMapping(graph_->DrawParams, ClientRect());
        x = (at.x - m.OriginX) / m.Scale.SX;
        y = (at.y - m.OriginY) / m.Scale.SY;
    }

    // ---- The person's hand on the mouse and the keys ------------------------------------------
    void Wheel(POINTL at, int turn, USHORT keys = 0)
    {
        WinSendMsg(Client(), WM_MOUSEWHEEL, Pos(at),
            MPFROM2SHORT(static_cast<USHORT>(static_cast<SHORT>(turn)), keys));
    }
    void Mouse(ULONG msg, POINTL at) { WinSendMsg(Client(), msg, Pos(at), MPFROM2SHORT(0, 0)); }
    MRESULT Key(USHORT vk, USHORT flags = 0)
    {
        return WinSendMsg(
            Client(), WM_CHAR, MPFROMSH2CH(KC_VIRTUALKEY | flags, 1, 0), MPFROM2SHORT(0, vk));
    }
    // Types the function and the texts of Min x, Max x, Min y, Max y and draws with F2 (no
    // derivatives).
    void DrawTyped(const std::string &f, const std::vector<std::string> &ranges)
    {
        TFunctionPanel &p = Panel();
        Type(p.FunctionEdit, f);
        const TEdit *edits[4] = {p.XMinEdit, p.XMaxEdit, p.YMinEdit, p.YMaxEdit};
        for (int i = 0; i < 4; ++i)
            Type(edits[i], ranges[static_cast<std::size_t>(i)]);
        derivAnswers_ = {{0, true}};
        Command(CM_DRAW);
    }
    void ContextMenu(POINTL at, USHORT choice)
    {
        menuChoice_ = choice;
        WinSendMsg(Client(), WM_CONTEXTMENU, Pos(at), MPFROM2SHORT(0, TRUE));
    }
    static MPARAM Pos(POINTL p)
    {
        return MPFROM2SHORT(static_cast<USHORT>(static_cast<SHORT>(p.x)),
            static_cast<USHORT>(static_cast<SHORT>(p.y)));
    }

    // ---- What is to be seen -------------------------------------------------------------------
    std::vector<std::string> Fields()
    {
        TFunctionPanel &p = Panel();
        return {TextOf(p.XMinEdit), TextOf(p.XMaxEdit), TextOf(p.YMinEdit), TextOf(p.YMaxEdit)};
    }
    static std::vector<std::string> FieldsOf(const TViewRanges &r)
    {
        return {pm::RangeFieldText(r.XMin), pm::RangeFieldText(r.XMax), pm::RangeFieldText(r.YMin),
            pm::RangeFieldText(r.YMax)};
    }
    TViewRanges Stored() { return RangesOf(Panel()); }
    // The text of the main window's status line, in UTF-8.
    std::string Status() const
    {
        return pm::Cp850ToUtf8(main_->StatusLine()->FieldText(STATUS_FIELD));
    }
    TViewRanges Shown() const
    {
        const TDrawParams &p = graph_->DrawParams;
        return {p.XMin, p.XMax, p.YMin, p.YMax};
    }
    std::vector<std::string> PaintCalls() { return Painted().calls; }
    // A paint's calls, and the drawing of the kept picture it copied (0: none was copied).
    struct Paint {
        std::vector<std::string> calls;
        std::uint64_t picture;
    };
    Paint Painted()
    {
        pm::RecordingSurface surface;
        {
            pm::PresentationSpace ps(surface);
            graph_->Paint(ps, ClientRect());
        }
        const std::vector<std::uint64_t> &shown = surface.imagesShown();
        return {surface.calls(), shown.size() == 1 ? shown[0] : 0};
    }

    // plotan-cli render of the window's function and exact ranges at its client size, with the
    // drawing's sample count.
    std::string Rendered(const std::string &name)
    {
        const RECTL r = ClientRect();
        RECTL desktop {};
        WinQueryWindowRect(HWND_DESKTOP, &desktop);
        const TViewRanges v = Shown();
        auto exact = [](double value) { return pm::Format("%.17g", value); };
        const std::string path = dir_ + "/" + name;
        const testutil::CliResult result = testutil::RunCli(PLOTAN_CLI_PATH,
            {"render", "--f", "x", "--samples", std::to_string(desktop.xRight), "--xmin",
                exact(v.XMin), "--xmax", exact(v.XMax), "--ymin", exact(v.YMin), "--ymax",
                exact(v.YMax), "--size", std::to_string(r.xRight) + "x" + std::to_string(r.yTop),
                "-o", path});
        EXPECT_EQ(result.status, 0) << result.err;
        return Bytes(path);
    }

    TGraphWindow *graph_ = nullptr;
    std::string dir_;
    std::vector<std::string> menus_;
    USHORT menuChoice_ = 0;
    std::string chosenFile_;
    SHORT chosenType_ = 0;
    std::vector<std::string> fileTypes_;
    std::string fileTitle_;

private:
    pm::PopupMenuHook previousPopup_;
    pm::FileDialogHook previousFile_;
};
