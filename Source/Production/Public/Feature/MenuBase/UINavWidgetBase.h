// UUINavWidgetBase: the game's base of navigable menus (dialogs and menus moved through with the
// keyboard or a game pad). The navigation itself is the kit's UUINavWidget.
#pragma once

#include "CoreMinimal.h"
#include "UINavWidget.h"

class PRODUCTION_API UUINavWidgetBase : public UUINavWidget
{
    DECLARE_CLASS(UUINavWidgetBase, UUINavWidget)
};
