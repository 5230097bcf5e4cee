// UAttackTooltipUI: the tooltip that names an attack; content draws it.
// The player controller creates it and keeps it by role.
#pragma once

#include "Blueprint/UserWidget.h"
#include "CoreMinimal.h"

class PRODUCTION_API UAttackTooltipUI : public UUserWidget
{
    DECLARE_CLASS(UAttackTooltipUI, UUserWidget)
};
