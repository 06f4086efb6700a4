#pragma once
// What the dialog tests share: the Qt desktop with scripted message boxes, the two function
// definitions and the plot object, and the calls a person's hand makes on a dialog.
#include "definition/definition.h"
#include "platform/cp850.h"
#include "platform/fw/application.h"
#include "platform/fw/frame.h"
#include "platform/help.h"
#include "platform/pm.h"
#include "platform/pmwindow.h"
#include "platform/qt/windows.h"
#include "platform/scripted_backend.h"
#include "platform/winsys.h"
#include "plot/curves.h"
#include "plot/settings.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// The Qt window system with scripted message boxes (boxes_), installed for each test and put
// back afterwards.
class BoxDesk : public ::testing::Test {
protected:
    void SetUp() override
    {
        // One window system for the whole run: the framework registers its window classes once.
        static std::unique_ptr<pm::WindowSystem> windows = pmqt::CreateQtWindowSystem();
        previousWindows_ = pm::InstallWindowSystem(windows.get());
        previousBackend_ = pm::InstallBackend(&boxes_);
    }
    void TearDown() override
    {
        pm::InstallBackend(previousBackend_);
        pm::InstallWindowSystem(previousWindows_);
    }

    // Makes a frame window with help (library Plotan.HLP) the main window of app, creates it and
    // clears the help record. Returns false when the frame cannot be created.
    static bool CreateHelpMainWindow(TApplication &app)
    {
        auto *frame = new TFrameWindow(nullptr, "Plotan");
        frame->Attr.HelpEnabled = true;
        frame->Attr.HelpLibrary = "Plotan.HLP";
        app.MainWindow = frame;
        if (!frame->Create())
            return false;
        pm::ResetHelpRecord();
        return true;
    }

    pm::ScriptedBackend boxes_;

private:
    pm::WindowSystem *previousWindows_ = nullptr;
    pm::Backend *previousBackend_ = nullptr;
};

// BoxDesk with default plot settings, a plot object and both function definitions installed.
class DialogDesk : public BoxDesk {
protected:
    void SetUp() override
    {
        BoxDesk::SetUp();
        SetDefaultPlotSettings();
        engine_ = std::make_unique<TPlotEngine>();
        PlotEngine = engine_.get();
        standard_ = std::make_unique<TFunctionDefinition>(MODE_STANDARD);
        param_ = std::make_unique<TFunctionDefinition>(MODE_PARAMETRIC);
        InstallDefinitions(standard_.get(), param_.get());
    }
    void TearDown() override
    {
        pm::SetDialogHook(nullptr);
        pm::SetFileDialogHook(nullptr);
        PlotEngine = nullptr;
        BoxDesk::TearDown();
    }

    // The standard function (mode 1) or the parametric pair (mode 2) as the panel holds it.
    TFunctionDefinition &Standard(const char *text, double xmin, double xmax)
    {
        standard_->FunctionText = text;
        standard_->XMin = xmin;
        standard_->XMax = xmax;
        standard_->HasFamilyParameter = FamilyParameterTest(text);
        CurrentPanel = standard_.get();
        return *standard_;
    }
    TFunctionDefinition &Parametric(
        const char *x, const char *y, double tmin, double tmax, double tstep)
    {
        param_->FunctionText = x;
        param_->YFunctionText = y;
        param_->TMin = tmin;
        param_->TMax = tmax;
        param_->TStep = tstep;
        CurrentPanel = param_.get();
        return *param_;
    }

    // Acts on each modal dialog in turn; a dialog left open is dismissed by the seam.
    void OnDialogs(std::vector<std::function<void(HWND)>> steps)
    {
        auto queue = std::make_shared<std::vector<std::function<void(HWND)>>>(std::move(steps));
        auto next = std::make_shared<std::size_t>(0);
        dialogsSeen_ = 0;
        pm::SetDialogHook([this, queue, next](HWND dialog) {
            ++dialogsSeen_;
            if (*next < queue->size())
                (*queue)[(*next)++](dialog);
        });
    }

    static std::string Title(HWND window)
    {
        char buf[256];
        WinQueryWindowText(window, sizeof buf, buf);
        return buf;
    }
    static std::string ItemText(HWND dialog, USHORT id)
    {
        char buf[256];
        WinQueryDlgItemText(dialog, id, sizeof buf, buf);
        return buf;
    }
    static std::vector<std::string> ListLines(HWND dialog, USHORT id)
    {
        std::vector<std::string> lines;
        const ULONG n = LONGFROMMR(WinSendDlgItemMsg(dialog, id, LM_QUERYITEMCOUNT, 0, 0));
        for (ULONG i = 0; i < n; ++i) {
            char buf[256];
            WinSendDlgItemMsg(dialog, id, LM_QUERYITEMTEXT,
                MPFROM2SHORT(static_cast<USHORT>(i), sizeof buf), MPFROMP(buf));
            lines.push_back(buf);
        }
        return lines;
    }
    static void Type(HWND dialog, USHORT id, const std::string &text)
    {
        WinSetDlgItemText(dialog, id, text.c_str());
    }
    static void Press(HWND dialog, USHORT id)
    {
        WinSendMsg(WinWindowFromID(dialog, id), BM_CLICK, MPFROMLONG(FALSE), 0);
    }
    static bool IsOpen(HWND dialog)
    {
        return pm::CurrentWindowSystem()->DismissResult(dialog) == DID_ERROR;
    }

    int dialogsSeen_ = 0;

private:
    std::unique_ptr<TPlotEngine> engine_;
    std::unique_ptr<TFunctionDefinition> standard_, param_;
};

// CP850 text of a UTF-8 literal, for comparing with what the program shows.
inline std::string Cp(const char *utf8) { return pm::Utf8ToCp850(utf8); }
