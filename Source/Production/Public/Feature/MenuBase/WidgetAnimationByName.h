// FindWidgetAnimationByName: the widget animation a menu or HUD widget names in a setting (an
// opening, closing or fade animation), looked up on a widget.
//
// Rules a caller must know:
// - None for a none widget or a none name.
// - A reflected object member of the widget's class (its parents included) with that name wins:
//   the animation it holds, or none when it holds anything else or nothing.
// - Without such a member, the widget's layout animation of that name (layout animations that no
//   member declares are not reflected members in this engine), or none.
#pragma once

#include "CoreMinimal.h"

class UUserWidget;
class UWidgetAnimation;

PRODUCTION_API UWidgetAnimation* FindWidgetAnimationByName(UUserWidget* Widget, FName Name);
