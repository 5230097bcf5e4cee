// UDataAsset: an object that only holds data (content subclasses it and fills the properties);
// UPrimaryDataAsset: a data asset the game finds by its primary asset id.
//
// Rules a caller must know:
// - Content makes data assets from Content/<Path>.json ({"Class": ..., "Properties": {...}})
//   through the asset registry; tests make them with NewObject.
// - GetPrimaryAssetId: type = the name of the nearest native class (so content subclasses share
//   their native parent's type), name = the asset's short name (the object's name). Class default
//   objects have no id. A subclass may override both.
#pragma once

#include "CoreMinimal.h"
#include "Data/PrimaryAssetId.h"
#include "UObject/Object.h"

class ENGINE_API UDataAsset : public UObject
{
    DECLARE_CLASS(UDataAsset, UObject)
};

class ENGINE_API UPrimaryDataAsset : public UDataAsset
{
    DECLARE_CLASS(UPrimaryDataAsset, UDataAsset)
public:
    virtual FPrimaryAssetId GetPrimaryAssetId() const;
};
