// The player the tutorial check actions read: the first player character of the check's world (of
// the running game's world when the check lies outside one, inside a data asset), when it is the
// game's player character.
#pragma once

#include "Engine/GameInstance.h"
#include "Engine/World.h"
#include "Feature/GameCore/ProductionGameInstanceInterface.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Kismet/GameplayStatics.h"

inline ACharacterPlayerBase* FindTutorialCheckPlayer(const UObject& Check)
{
    const UObject* WorldContext = Check.GetWorld() ? &Check : nullptr;
    if (!WorldContext)
    {
        IProductionGameInstance* GameInstance = IProductionGameInstance::Get();
        WorldContext = GameInstance ? GameInstance->AsGameInstance()->GetWorld() : nullptr;
    }
    return WorldContext ? Cast<ACharacterPlayerBase>(UGameplayStatics::GetPlayerCharacter(WorldContext, 0))
                        : nullptr;
}
