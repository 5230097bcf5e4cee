// The foliage-interaction plug-in's reflected structures: bone chains and profiles read by the
// character deformer, and two structures for content.
#pragma once

#include "CoreMinimal.h"
#include "Math/Vector4.h"

// The bones of one chain from root to tip, with the radius (cm) at each.
struct PRISMATISCAPE_API FPrismatiscapeBoneChainData
{
    DECLARE_STRUCT(FPrismatiscapeBoneChainData)

    TArray<FName> BoneNamesRootToTip;
    TArray<float> RadiiRootToTip;
};

// A profile: the chains it emits, in order, and the strength of its capsules.
struct PRISMATISCAPE_API FPrismatiscapeBoneChainNameArray
{
    DECLARE_STRUCT(FPrismatiscapeBoneChainNameArray)

    TArray<FName> BoneChainNames;
    float StrengthMultiplier = 1.0f;
};

// A list of chains, for content.
struct PRISMATISCAPE_API FPrismatiscapeBoneProfileData
{
    DECLARE_STRUCT(FPrismatiscapeBoneProfileData)

    TArray<FPrismatiscapeBoneChainData> BoneChains;
};

// One capsule in the manager's layout, for content.
struct PRISMATISCAPE_API FPrismatiscapeDrawShape
{
    DECLARE_STRUCT(FPrismatiscapeDrawShape)

    FVector4 StartLocationAndRadius;
    FVector4 EndLocationAndRadius;
    FVector4 StartVelocityAndStrength;
    FVector4 EndVelocityAndStrength;
};
