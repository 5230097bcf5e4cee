// UCheckPointWidget: the notice shown when the player reaches a checkpoint; content plays it.
// The player controller creates it and keeps it by role.
#pragma once

#include "Blueprint/UserWidget.h"
#include "CoreMinimal.h"

class PRODUCTION_API UCheckPointWidget : public UUserWidget
{
    DECLARE_CLASS(UCheckPointWidget, UUserWidget)
};
