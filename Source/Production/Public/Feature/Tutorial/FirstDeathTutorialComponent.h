// UFirstDeathTutorialComponent: the get-up line and codex entry of the player's first death. The player
// creates it by class path (tutorials sit above the player).
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"

class PRODUCTION_API UFirstDeathTutorialComponent : public UActorComponent
{
    DECLARE_CLASS(UFirstDeathTutorialComponent, UActorComponent)
public:
};
