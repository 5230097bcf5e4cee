// What the tutorial's pop-up and tip widgets reach while they are on screen: the game instance of
// their world and the world's first player controller, each when it is the game's own.
#pragma once

#include "Engine/World.h"
#include "Feature/GameCore/ProductionGameInstanceInterface.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "Kismet/GameplayStatics.h"

inline IProductionGameInstance* TutorialWidgetGameInstance(const UObject& Widget)
{
    const UWorld* World = Widget.GetWorld();
    return World ? IProductionGameInstance::Of(World->GetGameInstance()) : nullptr;
}

inline AControllerPlayerBase* TutorialWidgetFirstController(const UObject& Widget)
{
    return Cast<AControllerPlayerBase>(UGameplayStatics::GetPlayerController(&Widget, 0));
}
