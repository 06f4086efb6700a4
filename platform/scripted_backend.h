// A desktop for tests: records every message box and answers from a script.
#pragma once

#include <deque>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/backend.h"

namespace pm {

// One message box as the program asked for it. caption and text are CP850 bytes.
struct MessageBoxRecord {
    HWND owner = NULLHANDLE;
    std::string caption;
    std::string text;
    ULONG style = 0;

    bool operator==(const MessageBoxRecord &) const = default;
};

// Prints {owner, "caption", "text", 0xstyle} with the texts as UTF-8, for test failures.
std::ostream &operator<<(std::ostream &out, const MessageBoxRecord &box);

class ScriptedBackend : public Backend {
public:
    // Answers given to the next boxes, in order. When the script runs out, a box is answered with
    // its default button (DefaultButton) and counted in unscriptedBoxes.
    void Answer(std::initializer_list<ULONG> answers) { script_.insert(script_.end(), answers); }

    const std::vector<MessageBoxRecord> &boxes() const { return boxes_; }
    void ClearBoxes() { boxes_.clear(); }
    int unscriptedBoxes() const { return unscripted_; }
    size_t pendingAnswers() const { return script_.size(); }

    void SetScreenSize(SIZEL size) { screen_ = size; }
    // Fixes the clock; without it Now() reads the system clock.
    void SetNow(const DATETIME &now) { now_ = now; }

    ULONG MessageBox(HWND owner, std::string_view caption, std::string_view text, ULONG windowId,
        ULONG style) override;
    SIZEL ScreenSize() override { return screen_; }
    DATETIME Now() override { return now_ ? *now_ : Backend::Now(); }

private:
    std::deque<ULONG> script_;
    std::vector<MessageBoxRecord> boxes_;
    int unscripted_ = 0;
    SIZEL screen_ {1920, 1080};
    std::optional<DATETIME> now_;
};

} // namespace pm
