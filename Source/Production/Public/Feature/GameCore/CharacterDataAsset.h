// UCharacterDataAsset: the data asset that holds every character, combat and AI table of the
// game. The project configuration names it (UConfigGame::CharacterDataAsset) and
// UConfigGame::GetCharacterDataAsset loads it.
#pragma once

#include "CoreMinimal.h"
#include "Data/DataAsset.h"

class UCharacterDataAsset : public UPrimaryDataAsset
{
    DECLARE_CLASS(UCharacterDataAsset, UPrimaryDataAsset)
};
