// UPauseMenuWidget: the pause menu over play (the normal one and the endless arena's). The menu
// closes itself and asks the controller's ClosePauseMenu to resume.
#pragma once

#include "CoreMinimal.h"
#include "UINavWidget.h"

class PRODUCTION_API UPauseMenuWidget : public UUINavWidget
{
    DECLARE_CLASS(UPauseMenuWidget, UUINavWidget)
};
