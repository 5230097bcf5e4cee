// UWidgetPlayerQuicktime: the quick-time prompt over play; content draws it.
// The player controller creates it and keeps it by role.
#pragma once

#include "Blueprint/UserWidget.h"
#include "CoreMinimal.h"

class PRODUCTION_API UWidgetPlayerQuicktime : public UUserWidget
{
    DECLARE_CLASS(UWidgetPlayerQuicktime, UUserWidget)
};
