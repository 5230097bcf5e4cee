// URoguelikeChunkData: one level chunk of a biome (its levels streamed in together, an optional
// sub-chunk chooser and the anchor transforms its bake step writes), and URoguelikeSubChunkData: a
// piece added to a chunk. Data only.
#pragma once

#include "CoreMinimal.h"
#include "Data/DataAsset.h"
#include "Math/Transform.h"
#include "UObject/SoftObjectPtr.h"

class UChooserTable;
class UWorld;

class PRODUCTION_API URoguelikeChunkData : public UDataAsset
{
    DECLARE_CLASS(URoguelikeChunkData, UDataAsset)
public:
    FName ChunkId;
    // Only positive weights can be chosen.
    float Weight = 1.0f;
    TArray<TSoftObjectPtr<UWorld>> Sublevels;
    UChooserTable* SubChunkChooserTable = nullptr;
    bool bOverrideSubChunkHistoryDepth = false;
    int32 SubChunkHistoryDepthOverride = 0;
    // Written by the chunk level's bake step, never by hand.
    FTransform BakedEntryTransform = FTransform::Identity;
    TMap<FName, FTransform> BakedExitTransforms;
};

class PRODUCTION_API URoguelikeSubChunkData : public UDataAsset
{
    DECLARE_CLASS(URoguelikeSubChunkData, UDataAsset)
public:
    FName SubChunkId;
    float Weight = 1.0f;
    TArray<TSoftObjectPtr<UWorld>> Sublevels;
};
