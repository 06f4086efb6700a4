#pragma once
// The program's main window on Qt's offscreen platform behind a spying window system, with
// scripted message boxes, a scripted derivatives dialog and a scripted pointer.
#include "desk_fixture.h"
#include "platform/cp850.h"
#include "platform/fw/msgbox.h"
#include "platform/pm.h"
#include "platform/qt/windows.h"
#include "platform/scripted_backend.h"
#include "plot/curves.h"
#include "plot/settings.h"
#include "resources/resids.h"
#include "shell/application.h"
#include "shell/graphwindow.h"
#include "shell/mainwindow.h"
#include "shell/panel.h"
#include "spy_windows.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

// What the scripted person does in the derivatives dialog: the boxes f', f'', f''' to check
// (bits 1, 2, 4) and the button that ends it.
struct DerivAnswer {
    std::uint8_t checks;
    bool ok;
};

class DrawTest : public PanelDesk {
protected:
    DrawTest()
    {
        spy_ = std::make_unique<SpyWindows>(*pm::CurrentWindowSystem());
        previous_ = pm::InstallWindowSystem(spy_.get());
        hook_ = pm::SetDialogHook([this](HWND dialog) { RunDialog(dialog); });
        pointer_ = pm::SetPointerSource([this] { return NextPointer(); });
        app_.InitMainWindow();
        main_ = static_cast<TMainWindow *>(app_.MainWindow);
        main_->Attr.HelpEnabled = false;
        EXPECT_TRUE(main_->Create());
        boxes_.ClearBoxes();
        dialogs_.clear();
    }
    ~DrawTest() override
    {
        if (main_->GraphWindow && main_->GraphWindow->Frame())
            WinDestroyWindow(main_->GraphWindow->Frame());
        app_.Done();
        pm::SetPointerSource(std::move(pointer_));
        pm::SetDialogHook(std::move(hook_));
        pm::InstallWindowSystem(previous_);
    }

    // ---- The person ---------------------------------------------------------------------

    void Command(USHORT id)
    {
        WinSendMsg(main_->Frame(), WM_COMMAND, MPFROMSHORT(id), MPFROM2SHORT(CMDSRC_MENU, 0));
    }
    TFunctionPanel &Panel() const { return *CurrentInputPanel(); }

    // Pointer positions the full-screen wait will read, in order; the last one repeats.
    void ScriptPointer(const std::vector<POINTL> &positions)
    {
        pointerScript_.assign(positions.begin(), positions.end());
    }

    // ---- What happened ------------------------------------------------------------------

    // {caption | text | style} of every box so far, in UTF-8.
    std::vector<std::string> Boxes() const
    {
        std::vector<std::string> out;
        for (const auto &box : boxes_.boxes())
            out.push_back(
                BoxLine(pm::Cp850ToUtf8(box.caption), pm::Cp850ToUtf8(box.text), box.style));
        return out;
    }
    static std::string Box(const char *caption, const std::string &text, ULONG style)
    {
        return BoxLine(caption, text, style);
    }
    static std::vector<std::string> Points(const TCurve *curves)
    {
        std::vector<std::string> out;
        for (const TCurve *c = curves; c; c = c->Next)
            out.push_back(std::to_string(Length(c)));
        return out;
    }
    static int Length(const TCurve *c)
    {
        int n = 0;
        for (const TWorldPoint *p = c->First; p; p = p->Next)
            ++n;
        return n;
    }

    std::vector<ULONG> dialogs_;           // ids of the dialogs run, in order (about box left out)
    std::deque<DerivAnswer> derivAnswers_; // answers for the derivatives dialogs
    int pointerReads_ = 0;

    pm::ScriptedBackend boxes_;
    pm::ScopedBackend scope_ {boxes_};
    TPlotApplication app_ {"ny Plotan - Plotan"};
    TMainWindow *main_ = nullptr;
    std::unique_ptr<SpyWindows> spy_;

private:
    void RunDialog(HWND dialog)
    {
        const ULONG id = WinQueryWindowUShort(dialog, QWS_ID);
        if (id == DLG_ABOUT) {
            WinDismissDlg(dialog, IDB_OK);
            return;
        }
        dialogs_.push_back(id);
        if (id != DLG_DERIVATIVES || derivAnswers_.empty())
            return; // left undismissed: cancelled
        const DerivAnswer a = derivAnswers_.front();
        derivAnswers_.pop_front();
        const ULONG boxes[3] = {IDC_DERIV1, IDC_DERIV2, IDC_DERIV3};
        for (int i = 0; i < 3; ++i)
            WinSendDlgItemMsg(
                dialog, boxes[i], BM_SETCHECK, MPFROMSHORT((a.checks >> i) & 1), MPVOID);
        WinSendDlgItemMsg(dialog, a.ok ? IDB_OK : IDB_CANCEL, BM_CLICK, MPVOID, MPVOID);
    }
    POINTL NextPointer()
    {
        ++pointerReads_;
        spy_->log.push_back("QueryPointerPos");
        if (pointerScript_.empty())
            return POINTL {0, 0};
        const POINTL p = pointerScript_.front();
        if (pointerScript_.size() > 1)
            pointerScript_.pop_front();
        return p;
    }

    pm::WindowSystem *previous_ = nullptr;
    pm::DialogHook hook_;
    pm::PointerSource pointer_;
    std::deque<POINTL> pointerScript_ {POINTL {5, 5}, POINTL {6, 5}};
};
