#pragma once
// The views the graph window has shown since its last drawing, oldest first, and the one shown:
// a new view drops those after the shown one and becomes the last; Back and Forward step along
// them. The first view is the drawing's own.
#include "shell/graphranges.h"

#include <cstddef>
#include <optional>
#include <vector>

class TViewHistory {
public:
    // Forgets every view but this one.
    void Start(const TViewRanges &r)
    {
        Views.assign(1, r);
        At = 0;
    }
    // The view r is shown now, after the shown one; nothing changes when it is the shown one.
    void Push(const TViewRanges &r)
    {
        if (Views.empty()) {
            Start(r);
            return;
        }
        if (Views[At] == r)
            return;
        Views.resize(At + 1);
        Views.push_back(r);
        At = Views.size() - 1;
    }
    // The view before (after) the shown one, or none at the start (end).
    std::optional<TViewRanges> Back() const
    {
        if (Views.empty() || At == 0)
            return std::nullopt;
        return Views[At - 1];
    }
    std::optional<TViewRanges> Forward() const
    {
        if (At + 1 >= Views.size())
            return std::nullopt;
        return Views[At + 1];
    }
    // The shown view steps back (forward) by one; Back (Forward) must have a view.
    void StepBack() { --At; }
    void StepForward() { ++At; }

private:
    std::vector<TViewRanges> Views;
    std::size_t At = 0;
};
