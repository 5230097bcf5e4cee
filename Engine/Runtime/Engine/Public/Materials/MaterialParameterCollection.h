// UMaterialParameterCollection: named scalar and vector parameters shared by every material of a
// world (wind strength, a global tint). Content declares them with defaults; the world's instance
// (UMaterialParameterCollectionInstance) holds the current values.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

class ENGINE_API UMaterialParameterCollection : public UObject
{
    DECLARE_CLASS(UMaterialParameterCollection, UObject)
public:
    TMap<FName, float> ScalarParameters;
    TMap<FName, FLinearColor> VectorParameters;
};
