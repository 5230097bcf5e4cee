// UOptionWidget: the hub of the text-keyed option pages (gameplay, display, sound, controls and
// exit). It opens the exit dialog (UExitWithoutConfirmWidget) and passes itself to it, so that the
// dialog's layout can reach it on exit.
#pragma once

#include "Blueprint/UserWidget.h"
#include "CoreMinimal.h"

class PRODUCTION_API UOptionWidget : public UUserWidget
{
    DECLARE_CLASS(UOptionWidget, UUserWidget)
};
