#pragma once
// A main window with the program's menu on Qt's offscreen platform, both input panels, the
// plot object and a scripted desktop that records the message boxes.
#include "desk_fixture.h"
#include "platform/cp850.h"
#include "platform/fw/application.h"
#include "platform/fw/frame.h"
#include "platform/pm.h"
#include "platform/qt/windows.h"
#include "platform/scripted_backend.h"
#include "plot/curves.h"
#include "plot/errorbox.h"
#include "plot/settings.h"
#include "shell/panel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A box as the test expects it: the caption and text in UTF-8.
struct ExpectedBox {
    const char *caption;
    const char *text;
    ULONG style;
};

class PanelTest : public PanelDesk {
protected:
    PanelTest()
    {
        SetDefaultPlotSettings();
        PlotEngine = &engine_;
        window_ = new TFrameWindow(nullptr, "ny Plotan - Plotan");
        window_->Attr.FrameFlags =
            FCF_TITLEBAR | FCF_SYSMENU | FCF_MENU | FCF_MINBUTTON | FCF_DLGBORDER | FCF_TASKLIST;
        window_->Attr.ResourceId = 1;
        window_->Attr.X = 100;
        window_->Attr.Y = 100;
        window_->Attr.W = 600;
        window_->Attr.H = 500;
        window_->Attr.ClientBackColor = CLR_BLACK;
        app_.MainWindow = window_;
        EXPECT_TRUE(window_->Create());
        PlotMessageOwner = window_->Client();
        standard_ = new TFunctionPanel(window_);
        param_ = new TParamPanel(window_);
        InstallDefinitions(standard_, param_);
        standard_->CreateControls();
    }
    ~PanelTest() override
    {
        delete standard_;
        delete param_;
        InstallDefinitions(nullptr, nullptr);
        app_.MainWindow = nullptr;
        delete window_;
        PlotMessageOwner = HWND_DESKTOP;
        PlotEngine = nullptr;
    }

    // The boxes shown so far, each as {caption, text, style} in UTF-8; owner checked on the way.
    std::vector<std::string> Boxes() const
    {
        std::vector<std::string> out;
        for (const auto &box : boxes_.boxes()) {
            EXPECT_EQ(box.owner, window_->Client()) << box;
            out.push_back(
                BoxLine(pm::Cp850ToUtf8(box.caption), pm::Cp850ToUtf8(box.text), box.style));
        }
        return out;
    }
    static std::vector<std::string> Expect(const std::vector<ExpectedBox> &boxes)
    {
        std::vector<std::string> out;
        for (const auto &b : boxes)
            out.push_back(BoxLine(b.caption, b.text, b.style));
        return out;
    }

    pm::ScriptedBackend boxes_;
    pm::ScopedBackend scope_ {boxes_};
    TPlotEngine engine_;
    TApplication app_ {"ny Plotan - Plotan"};
    TFrameWindow *window_ = nullptr;
    TFunctionPanel *standard_ = nullptr;
    TParamPanel *param_ = nullptr;
};

inline constexpr ULONG kErrorBox = MB_OK | MB_ERROR | MB_MOVEABLE;
