// UNavButtonBase: a navigable button of the game's menus that carries its own sounds: the one its
// menu plays when it is selected (ClickSound) and whether navigating onto it plays Navigate. The
// menu base (UUINavWidgetBase) reads both; the button itself does nothing more than the kit's
// component.
#pragma once

#include "CoreMinimal.h"
#include "Feature/MenuBase/UISoundSettings.h"
#include "UINavComponent.h"

class PRODUCTION_API UNavButtonBase : public UUINavComponent
{
    DECLARE_CLASS(UNavButtonBase, UUINavComponent)
public:
    EUISound ClickSound = EUISound::Confirm;
    bool bPlayNavigateSound = true;
};
