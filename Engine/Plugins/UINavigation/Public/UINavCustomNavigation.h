// FUINavCustomNavigation: a widget's custom navigation rules. A rule for a direction makes a
// navigation in that direction, while the widget has the user's focus, call the rule's function
// instead of moving to another component: the focus stays on the widget.
//
// Rules a caller must know:
// - One rule per widget and direction; setting one again replaces it, an unbound function
//   removes it. A widget that is freed loses its rules.
// - UUINavWidget::NavigateInDirection asks Run first, for the focused widget of the menu's player.
// - Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "Delegates/DelegateMacros.h"
#include "UINavTypes.h"

class UWidget;

DECLARE_DELEGATE_OneParam(FCustomWidgetNavigationDelegate, EUINavigation /*Direction*/);

struct UINAVIGATION_API FUINavCustomNavigation
{
    static void SetNavigationRuleCustom(UWidget* Widget, EUINavigation Direction,
                                        const FCustomWidgetNavigationDelegate& Rule);
    static bool HasNavigationRuleCustom(const UWidget* Widget, EUINavigation Direction);
    // Calls the widget's rule for the direction; false (nothing called) without one.
    static bool Run(const UWidget* Widget, EUINavigation Direction);
};
