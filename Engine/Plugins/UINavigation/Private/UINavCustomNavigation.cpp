/*
 * Keeps one process-wide list of navigation functions, at most one per widget and direction, and
 * runs them on request. Setting a rule also prunes the list, while looking up and running leave it
 * as it is.
 */
#include "UINavCustomNavigation.h"

#include "Components/Widget.h"
#include "UObject/WeakObjectPtr.h"

namespace
{
struct FRule
{
    // Held weakly, so a rule does not keep its widget alive.
    TWeakObjectPtr<UWidget> Widget;
    EUINavigation Direction = EUINavigation::Invalid;
    FCustomWidgetNavigationDelegate Function;
};

TArray<FRule>& Rules()
{
    static TArray<FRule> All;
    return All;
}

// The result points into the list and holds only until the list changes.
FRule* FindRule(const UWidget* Widget, EUINavigation Direction)
{
    for (FRule& Rule : Rules())
    {
        if (Rule.Widget.Get() == Widget && Rule.Direction == Direction)
        {
            return &Rule;
        }
    }
    return nullptr;
}
} // namespace

void FUINavCustomNavigation::SetNavigationRuleCustom(UWidget* Widget, EUINavigation Direction,
                                                     const FCustomWidgetNavigationDelegate& Rule)
{
    // Rules of freed widgets go first, so that a new widget at a freed one's address starts clean.
    Rules().RemoveAll([](const FRule& Each) { return !Each.Widget.IsValid(); });
    if (!Widget)
    {
        return;
    }
    if (FRule* Existing = FindRule(Widget, Direction))
    {
        Existing->Function = Rule;
    }
    else
    {
        Rules().Add(FRule{Widget, Direction, Rule});
    }
    // This makes an unbound function the way to remove a rule: it replaces the existing one above
    // and is swept out here.
    Rules().RemoveAll([](const FRule& Each) { return !Each.Function.IsBound(); });
}

bool FUINavCustomNavigation::HasNavigationRuleCustom(const UWidget* Widget, EUINavigation Direction)
{
    const FRule* Rule = Widget ? FindRule(Widget, Direction) : nullptr;
    return Rule && Rule->Function.IsBound();
}

bool FUINavCustomNavigation::Run(const UWidget* Widget, EUINavigation Direction)
{
    // Null is refused before the search, because the weak pointer of a freed widget also reads as
    // null and would match.
    const FRule* Rule = Widget ? FindRule(Widget, Direction) : nullptr;
    if (!Rule || !Rule->Function.IsBound())
    {
        return false;
    }
    // Copied first: the function may set rules of its own.
    const FCustomWidgetNavigationDelegate Function = Rule->Function;
    Function.ExecuteIfBound(Direction);
    return true;
}
