// UFirstQiBulletTutorialComponent: holds back the tutorial guide of the first qi bullet the player can fire
// until the player is back in game input.
#pragma once

#include "CoreMinimal.h"
#include "Feature/Player/Controller/PendingTutorialGuideComponent.h"

class PRODUCTION_API UFirstQiBulletTutorialComponent : public UPendingTutorialGuideComponent
{
    DECLARE_CLASS(UFirstQiBulletTutorialComponent, UPendingTutorialGuideComponent)
};
