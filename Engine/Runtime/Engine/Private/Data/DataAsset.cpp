/*
 * Builds a primary asset's id from its native parent class's name and its own name; the class
 * default object gets a default-constructed id.
 */
#include "Data/DataAsset.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UDataAsset, "/Script/Engine") {}

IMPLEMENT_CLASS(UPrimaryDataAsset, "/Script/Engine") {}

FPrimaryAssetId UPrimaryDataAsset::GetPrimaryAssetId() const
{
    if (HasAnyFlags(RF_ClassDefaultObject))
    {
        return FPrimaryAssetId();
    }
    const UClass* NativeClass = GetClass()->GetNativeParent();
    return FPrimaryAssetId(FPrimaryAssetType(NativeClass->GetFName()), GetFName());
}
