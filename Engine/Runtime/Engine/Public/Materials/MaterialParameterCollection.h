// UMaterialParameterCollection: named scalar and vector parameters shared by every material of a
// world (wind strength, a global tint). Content declares them with defaults; the world's instance
// (UMaterialParameterCollectionInstance, one per collection per world) holds the current values.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

class UWorld;

class UMaterialParameterCollection : public UObject
{
    DECLARE_CLASS(UMaterialParameterCollection, UObject)
public:
    TMap<FName, float> ScalarParameters;
    TMap<FName, FLinearColor> VectorParameters;
};

class UMaterialParameterCollectionInstance : public UObject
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
