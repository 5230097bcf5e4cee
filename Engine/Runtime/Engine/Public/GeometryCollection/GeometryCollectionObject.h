// UGeometryCollection: a breakable body as content: how many pieces it breaks into and the
// settings a component takes from it when the asset's defaults are applied (its object state and
// its damage propagation). Nothing is simulated: components keep whether they are broken.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

// How the pieces of a geometry collection start out.
enum class EObjectStateTypeEnum : uint8
{
    Chaos_NONE,
    Chaos_Object_Sleeping,
    Chaos_Object_Kinematic,
    Chaos_Object_Static,
    Chaos_Object_Dynamic,
    Chaos_Object_UserDefined,
};
DECLARE_ENUM(EObjectStateTypeEnum)

// How damage and breaking spread from a broken piece to its neighbours.
struct ENGINE_API FGeometryCollectionDamagePropagationData
{
    DECLARE_STRUCT(FGeometryCollectionDamagePropagationData)

    bool bEnabled = true;
    float BreakDamagePropagationFactor = 1.0f;
    float ShockDamagePropagationFactor = 0.0f;

    bool operator==(const FGeometryCollectionDamagePropagationData& Other) const = default;
};

class ENGINE_API UGeometryCollection : public UObject
{
    DECLARE_CLASS(UGeometryCollection, UObject)
public:
    // Pieces the body breaks into (at least one).
    int32 NumPieces = 1;
    // What a component takes when the asset's defaults are applied.
    EObjectStateTypeEnum ObjectStateType = EObjectStateTypeEnum::Chaos_Object_Dynamic;
    FGeometryCollectionDamagePropagationData DamagePropagationData;
};
