// UDisplayLocationWidget: the location banner that a display-location trigger box shows; content draws it.
// The player controller creates it and keeps it by role.
#pragma once

#include "Blueprint/UserWidget.h"
#include "CoreMinimal.h"

class PRODUCTION_API UDisplayLocationWidget : public UUserWidget
{
    DECLARE_CLASS(UDisplayLocationWidget, UUserWidget)
};
