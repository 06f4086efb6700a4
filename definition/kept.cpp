/*
 * Holds the program-wide list of kept functions and its editing rules. Each entry is a full copy
 * of a definition, so later edits in a panel don't reach it until it is added again. Changes check
 * their arguments first and return false before touching anything.
 */
#include "definition/kept.h"

#include "platform/pmgpi.h"

#include <algorithm>

const std::array<std::int32_t, KEPT_FUNCTIONS_MAX> KeptColors = {CLR_WHITE, CLR_PINK, CLR_CYAN,
    CLR_BROWN, CLR_DARKGRAY, CLR_DARKCYAN, CLR_DARKGREEN, CLR_PALEGRAY, CLR_DARKPINK};

TKeptFunctionList KeptFunctions;

bool IsKeptColor(std::int32_t color)
{
    return std::find(KeptColors.begin(), KeptColors.end(), color) != KeptColors.end();
}

bool TKeptFunctionList::Add(const TFunctionDefinition &def)
{
    if (Full())
        return false;
    // With fewer than nine kept, at least one of the nine colours is free.
    std::int32_t color = KeptColors[0];
    // With white, pink and cyan kept and the pink one removed, the next function takes pink again,
    // though it goes to the end of the list.
    for (const std::int32_t c : KeptColors) {
        const bool used = std::any_of(
            items_.begin(), items_.end(), [c](const TKeptFunction &k) { return k.Color == c; });
        if (!used) {
            color = c;
            break;
        }
    }
    // The copy takes the definition's own data only, also from a panel derived from it.
    items_.push_back(TKeptFunction {def, color, true});
    return true;
}

bool TKeptFunctionList::Remove(std::size_t index)
{
    if (index >= items_.size())
        return false;
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
    return true;
}

bool TKeptFunctionList::Take(std::size_t index, TFunctionDefinition &def) const
{
    if (index >= items_.size() || items_[index].Definition.Mode != def.Mode)
        return false;
    // The assignment copies Mode as well, so the mode check above is what keeps def's own mode
    // unchanged.
    static_cast<TFunctionDefinition &>(def) = items_[index].Definition;
    return true;
}

bool TKeptFunctionList::SetColor(std::size_t index, std::int32_t color)
{
    if (index >= items_.size() || !IsKeptColor(color))
        return false;
    // Another function may already have this color; Add still finds a free one, as duplicates only
    // leave more colors unused.
    items_[index].Color = color;
    return true;
}

bool TKeptFunctionList::SetVisible(std::size_t index, bool visible)
{
    if (index >= items_.size())
        return false;
    items_[index].Visible = visible;
    return true;
}

std::string KeptFunctionName(std::size_t index) { return "g" + std::to_string(index + 1); }
