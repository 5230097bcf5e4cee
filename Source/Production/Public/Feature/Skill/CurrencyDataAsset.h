// UCurrencyDataAsset: the icon material of each currency, read by the currency display.
#pragma once

#include "CoreMinimal.h"
#include "Data/DataAsset.h"
#include "Feature/GameCore/Types/SkillTypes.h"

class UMaterialInterface;

class PRODUCTION_API UCurrencyDataAsset : public UDataAsset
{
    DECLARE_CLASS(UCurrencyDataAsset, UDataAsset)
public:
    TMap<EPlayerCurrencyType, UMaterialInterface*> CurrencyImages;
};
