// UWidgetQTE: the prompt of a single-press or repeated-press quick-time event; content draws it.
// The player controller creates it and keeps it by role.
#pragma once

#include "Blueprint/UserWidget.h"
#include "CoreMinimal.h"

class PRODUCTION_API UWidgetQTE : public UUserWidget
{
    DECLARE_CLASS(UWidgetQTE, UUserWidget)
};
