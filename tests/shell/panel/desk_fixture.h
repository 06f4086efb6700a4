#pragma once
// What the panel and drawing fixtures share: one Qt desktop for the whole run, installed before
// anything else of a fixture, the calls a person's hand makes on a field, and the one-line form
// in which the tests compare message boxes.
#include "platform/fw/controls.h"
#include "platform/pm.h"
#include "platform/qt/windows.h"

#include <gtest/gtest.h>

#include <string>

class PanelDesk : public ::testing::Test {
protected:
    // What a person does: replaces the text of a field.
    static void Type(const TEdit *edit, const std::string &text)
    {
        ASSERT_NE(edit, nullptr);
        WinSetWindowText(edit->HWindow, text.c_str());
    }
    static std::string TextOf(const TControl *control)
    {
        char buffer[512] = {};
        WinQueryWindowText(control->HWindow, sizeof buffer, buffer);
        return buffer;
    }

    // "caption | text | style", the form of a box in the tests' expectations.
    static std::string BoxLine(const std::string &caption, const std::string &text, ULONG style)
    {
        return caption + " | " + text + " | " + std::to_string(style);
    }

private:
    // The framework registers its window classes once, so the desktop is never replaced.
    static bool InstallDesktop()
    {
        static pmqt::QtDesktop *desktop = new pmqt::QtDesktop;
        return desktop != nullptr;
    }
    bool desktop_ = InstallDesktop();
};
