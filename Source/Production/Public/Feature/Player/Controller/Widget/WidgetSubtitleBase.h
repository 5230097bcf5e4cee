// UWidgetSubtitleBase: the subtitle line over play; content draws the lines.
// The player controller creates it and keeps it by role.
#pragma once

#include "Blueprint/UserWidget.h"
#include "CoreMinimal.h"

class PRODUCTION_API UWidgetSubtitleBase : public UUserWidget
{
    DECLARE_CLASS(UWidgetSubtitleBase, UUserWidget)
};
