// UDATemporaryCharacterProgression: content that hands the player a prepared skill set and
// character configuration for a while (UProductionGameInstance::SetTemporaryCharacterProgression).
#pragma once

#include "CoreMinimal.h"
#include "Data/DataAsset.h"
#include "Feature/GameCore/Types/SkillTypes.h"

struct PRODUCTION_API TemporaryCharacterProgressionData
{
    DECLARE_STRUCT(TemporaryCharacterProgressionData)
    ::SkillCharacterData SkillCharacterData;
    // The character configuration to use while the set is active.
    FName CharacterID;
    // The player's state-machine data asset (not used by the progression operations).
    UDataAsset* DAPlayerFSM = nullptr;
};

class PRODUCTION_API UDATemporaryCharacterProgression : public UDataAsset
{
    DECLARE_CLASS(UDATemporaryCharacterProgression, UDataAsset)
public:
    TemporaryCharacterProgressionData Data;
};
