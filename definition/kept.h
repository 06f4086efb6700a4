#pragma once
// Kept functions: up to nine function definitions kept beside the current one, each with its
// colour and a visible flag. Plain values without controls; the list dialog edits them, the
// drawing, the trace and the intersections read them.
#include "definition/definition.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The most functions the list keeps.
constexpr std::size_t KEPT_FUNCTIONS_MAX = 9;

// The colours a kept function may have (CLR_* indexes), in the order new kept functions take
// them: white, pink, cyan, brown, dark gray, dark cyan, dark green, pale gray, dark pink. None of
// them is the default background (black), the default curve colour (green) or a default
// derivative colour (red, yellow, blue). On black all but dark pink have a contrast ratio of at
// least 3:1 (dark pink, the best of the indexes left, about 2.2:1).
extern const std::array<std::int32_t, KEPT_FUNCTIONS_MAX> KeptColors;

// Whether color is one of KeptColors.
bool IsKeptColor(std::int32_t color);

// One kept function: a copy of a definition's data (mode, texts, ranges with the t values, family
// flag) with its colour (one of KeptColors) and whether it is drawn, traced and intersected.
struct TKeptFunction {
    TFunctionDefinition Definition;
    std::int32_t Color;
    bool Visible;
};

// The kept functions in the order they were kept. Every change that is refused returns false
// and leaves the list as it was.
class TKeptFunctionList {
public:
    std::size_t Count() const { return items_.size(); }
    bool Empty() const { return items_.empty(); }
    bool Full() const { return items_.size() >= KEPT_FUNCTIONS_MAX; }

    // The kept function at index; index < Count().
    const TKeptFunction &operator[](std::size_t index) const { return items_[index]; }
    std::vector<TKeptFunction>::const_iterator begin() const { return items_.begin(); }
    std::vector<TKeptFunction>::const_iterator end() const { return items_.end(); }

    // Keeps a copy of def's data at the end of the list, visible, in the first of KeptColors no
    // kept function has (the k-th colour for the k-th while none was removed or recoloured).
    // Refused when the list is full.
    bool Add(const TFunctionDefinition &def);

    // Removes the one at index; the later ones move up. Refused for an index past the end.
    bool Remove(std::size_t index);

    void Clear() { items_.clear(); }

    // Copies the data of the one at index into def (the panel of its mode); the list keeps it.
    // Refused for an index past the end and when def has another mode, which it keeps for life.
    bool Take(std::size_t index, TFunctionDefinition &def) const;

    // Refused for an index past the end or a colour that is not one of KeptColors.
    bool SetColor(std::size_t index, std::int32_t color);

    // Refused for an index past the end.
    bool SetVisible(std::size_t index, bool visible);

private:
    std::vector<TKeptFunction> items_;
};

// The name the result lists give the kept function at index: "g1" to "g9" by its place in the
// list; the current function is f.
std::string KeptFunctionName(std::size_t index);

// The program's kept functions; they live for the run and start empty. The shell's commands and
// the list dialog change them, plotan-cli fills them from its options.
extern TKeptFunctionList KeptFunctions;
