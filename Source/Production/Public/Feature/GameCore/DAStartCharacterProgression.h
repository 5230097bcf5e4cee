// UDAStartCharacterProgression: content naming the skills a new character progression starts with
// (UConfigGame::StartSkillDataAsset).
#pragma once

#include "CoreMinimal.h"
#include "Data/DataAsset.h"
#include "Feature/GameCore/Types/SkillTypes.h"

class PRODUCTION_API UDAStartCharacterProgression : public UDataAsset
{
    DECLARE_CLASS(UDAStartCharacterProgression, UDataAsset)
public:
    ::SkillCharacterData SkillCharacterData;
};
