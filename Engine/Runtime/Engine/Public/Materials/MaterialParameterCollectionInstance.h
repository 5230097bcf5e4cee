// UMaterialParameterCollectionInstance: the current values of one parameter collection in one
// world (one instance per collection per world, owned by the world).
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

class UMaterialParameterCollection;
class UWorld;

class ENGINE_API UMaterialParameterCollectionInstance : public UObject
{
    DECLARE_CLASS(UMaterialParameterCollectionInstance, UObject)
public:
    UMaterialParameterCollection* Collection = nullptr;

    // False for a parameter the collection does not declare (nothing changes then).
    bool SetScalarParameterValue(FName ParameterName, float Value);
    bool SetVectorParameterValue(FName ParameterName, const FLinearColor& Value);
    bool GetScalarParameterValue(FName ParameterName, float& OutValue) const;
    bool GetVectorParameterValue(FName ParameterName, FLinearColor& OutValue) const;

    // The world's instance of Collection, made on first use (owned by the world).
    static UMaterialParameterCollectionInstance* GetForWorld(UWorld* World,
                                                             UMaterialParameterCollection* Collection);

private:
    TMap<FName, float> ScalarValues;
    TMap<FName, FLinearColor> VectorValues;
};
