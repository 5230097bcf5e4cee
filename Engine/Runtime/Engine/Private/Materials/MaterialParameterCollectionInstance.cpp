/*
 * Holds one world's overrides of a shared parameter collection. The collection defines which names
 * exist and their defaults; the setters store into the instance's own maps, and the getters read
 * those maps before the defaults. GetForWorld finds or makes the instance for a pair of world and
 * collection.
 */
#include "Materials/MaterialParameterCollectionInstance.h"

#include "Engine/World.h"
#include "Materials/MaterialParameterCollection.h"
#include "Materials/MaterialParameterLookup.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectIterator.h"

IMPLEMENT_CLASS(UMaterialParameterCollectionInstance, "/Script/Engine")
{
    REFLECT_PROPERTY(Class, Collection);
}

bool UMaterialParameterCollectionInstance::SetScalarParameterValue(FName ParameterName, float Value)
{
    // A name the collection does not define is refused; setting cannot create a parameter.
    if (!Collection || !Collection->ScalarParameters.Contains(ParameterName))
    {
        return false;
    }
    // Add replaces an earlier override of the same name.
    ScalarValues.Add(ParameterName, Value);
    return true;
}

bool UMaterialParameterCollectionInstance::SetVectorParameterValue(FName ParameterName,
                                                                   const FLinearColor& Value)
{
    if (!Collection || !Collection->VectorParameters.Contains(ParameterName))
    {
        return false;
    }
    VectorValues.Add(ParameterName, Value);
    return true;
}

bool UMaterialParameterCollectionInstance::GetScalarParameterValue(FName ParameterName, float& OutValue) const
{
    return FindIn(ScalarValues, ParameterName, OutValue) ||
           (Collection && FindIn(Collection->ScalarParameters, ParameterName, OutValue));
}

bool UMaterialParameterCollectionInstance::GetVectorParameterValue(FName ParameterName,
                                                                   FLinearColor& OutValue) const
{
    return FindIn(VectorValues, ParameterName, OutValue) ||
           (Collection && FindIn(Collection->VectorParameters, ParameterName, OutValue));
}

UMaterialParameterCollectionInstance*
UMaterialParameterCollectionInstance::GetForWorld(UWorld* World, UMaterialParameterCollection* Collection)
{
    if (!World || !Collection)
    {
        return nullptr;
    }
    // The search walks the live instances of the class, so its cost grows with their number.
    for (TObjectIterator<UMaterialParameterCollectionInstance> It; It; ++It)
    {
        if (It->GetOuter() == World && It->Collection == Collection)
        {
            return *It;
        }
    }
    // The world becomes the outer, which is what the search above compares, so the next call with
    // the same pair finds this instance.
    UMaterialParameterCollectionInstance* Instance = NewObject<UMaterialParameterCollectionInstance>(World);
    if (Instance)
    {
        Instance->Collection = Collection;
    }
    return Instance;
}
