// UStageAreaNameDataAsset: the display names of levels and areas, read by the pause menu through
// UStageRunSettings::GetAreaNameData.
#pragma once

#include "CoreMinimal.h"
#include "Data/DataAsset.h"
#include "Internationalization/Text.h"
#include "UObject/SoftObjectPtr.h"

class UWorld;

class PRODUCTION_API UStageAreaNameDataAsset : public UDataAsset
{
    DECLARE_CLASS(UStageAreaNameDataAsset, UDataAsset)
public:
    TMap<TSoftObjectPtr<UWorld>, FText> AreaNames;
};
