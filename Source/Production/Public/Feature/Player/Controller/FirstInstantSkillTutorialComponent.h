// UFirstInstantSkillTutorialComponent: holds back the tutorial guide of the first instant skill the player
// gains until the player is back in game input.
#pragma once

#include "CoreMinimal.h"
#include "Feature/Player/Controller/PendingTutorialGuideComponent.h"

class PRODUCTION_API UFirstInstantSkillTutorialComponent : public UPendingTutorialGuideComponent
{
    DECLARE_CLASS(UFirstInstantSkillTutorialComponent, UPendingTutorialGuideComponent)
};
