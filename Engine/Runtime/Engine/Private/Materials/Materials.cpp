/*
 * Defines the reflection data and the behaviour of the material classes together: interface, base
 * material, instances, and parameter collections with their per-world instances. Queries run
 * through FindIn on a map of the right type; a material instance passes a miss on to its parent,
 * and a collection instance passes it on to the collection's defaults. Lookups report success by
 * their return value and write the output only on a hit, which the K2 getters rely on for their
 * defaults.
 */
#include "Engine/Texture2D.h"
#include "Engine/World.h"
#include "Materials/Material.h"
#include "Materials/MaterialInstanceDynamic.h"
#include "Materials/MaterialParameterCollection.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectIterator.h"

IMPLEMENT_CLASS(UTexture2D, "/Script/Engine")
{
    REFLECT_PROPERTY(Class, SizeX);
    REFLECT_PROPERTY(Class, SizeY);
}

IMPLEMENT_CLASS(UMaterialInterface, "/Script/Engine", CLASS_Abstract) {}

IMPLEMENT_CLASS(UMaterial, "/Script/Engine")
{
    REFLECT_PROPERTY(Class, ScalarParameters);
    REFLECT_PROPERTY(Class, VectorParameters);
    REFLECT_PROPERTY(Class, TextureParameters);
}

IMPLEMENT_CLASS(UMaterialInstance, "/Script/Engine")
{
    REFLECT_PROPERTY(Class, Parent);
    REFLECT_PROPERTY(Class, ScalarParameterValues);
    REFLECT_PROPERTY(Class, VectorParameterValues);
    REFLECT_PROPERTY(Class, TextureParameterValues);
}

IMPLEMENT_CLASS(UMaterialInstanceDynamic, "/Script/Engine") {}

IMPLEMENT_CLASS(UMaterialParameterCollection, "/Script/Engine")
{
    REFLECT_PROPERTY(Class, ScalarParameters);
    REFLECT_PROPERTY(Class, VectorParameters);
}

IMPLEMENT_CLASS(UMaterialParameterCollectionInstance, "/Script/Engine")
{
    REFLECT_PROPERTY(Class, Collection);
}

namespace
{
// Copies the value out on a hit. On a miss Out keeps what the caller put there, so a chain of
// lookups can share one output argument.
template <class T> bool FindIn(const TMap<FName, T>& Map, FName Name, T& Out)
{
    if (const T* Found = Map.Find(Name))
    {
        Out = *Found;
        return true;
    }
    return false;
}
} // namespace

// Not found by default; an instance whose parent does not override this gets false from it.
bool UMaterialInterface::GetScalarParameterValue(FName, float&) const
{
    return false;
}

bool UMaterialInterface::GetVectorParameterValue(FName, FLinearColor&) const
{
    return false;
}

bool UMaterialInterface::GetTextureParameterValue(FName, UTexture2D*&) const
{
    return false;
}

bool UMaterial::GetScalarParameterValue(FName ParameterName, float& OutValue) const
{
    // A base material is the end of the chain: no further level is asked after its own map.
    return FindIn(ScalarParameters, ParameterName, OutValue);
}

bool UMaterial::GetVectorParameterValue(FName ParameterName, FLinearColor& OutValue) const
{
    return FindIn(VectorParameters, ParameterName, OutValue);
}

bool UMaterial::GetTextureParameterValue(FName ParameterName, UTexture2D*& OutValue) const
{
    return FindIn(TextureParameters, ParameterName, OutValue);
}

bool UMaterialInstance::GetScalarParameterValue(FName ParameterName, float& OutValue) const
{
    // Own value first, then the parent, which repeats the same test at its level. With 0.2 here
    // and 0.8 in the parent the result is 0.2; with no entry here it is 0.8.
    return FindIn(ScalarParameterValues, ParameterName, OutValue) ||
           (Parent && Parent->GetScalarParameterValue(ParameterName, OutValue));
}

bool UMaterialInstance::GetVectorParameterValue(FName ParameterName, FLinearColor& OutValue) const
{
    return FindIn(VectorParameterValues, ParameterName, OutValue) ||
           (Parent && Parent->GetVectorParameterValue(ParameterName, OutValue));
}

bool UMaterialInstance::GetTextureParameterValue(FName ParameterName, UTexture2D*& OutValue) const
{
    // A texture entry that holds null still counts as found, so the call returns true with null
    // and the parent is not asked.
    return FindIn(TextureParameterValues, ParameterName, OutValue) ||
           (Parent && Parent->GetTextureParameterValue(ParameterName, OutValue));
}

// Parent is set straight after construction, so that lookups on the returned instance reach
// ParentMaterial. Null comes back if there is no parent or the object cannot be made.
UMaterialInstanceDynamic* UMaterialInstanceDynamic::Create(UMaterialInterface* ParentMaterial,
                                                           UObject* InOuter, FName Name)
{
    if (!ParentMaterial)
    {
        return nullptr;
    }
    UMaterialInstanceDynamic* Instance = NewObject<UMaterialInstanceDynamic>(InOuter, Name);
    if (Instance)
    {
        Instance->Parent = ParentMaterial;
    }
    return Instance;
}

float UMaterialInstanceDynamic::K2_GetScalarParameterValue(FName ParameterName) const
{
    float Value = 0.0f;
    GetScalarParameterValue(ParameterName, Value);
    return Value;
}

FLinearColor UMaterialInstanceDynamic::K2_GetVectorParameterValue(FName ParameterName) const
{
    FLinearColor Value = FLinearColor::Black;
    GetVectorParameterValue(ParameterName, Value);
    return Value;
}

UTexture2D* UMaterialInstanceDynamic::K2_GetTextureParameterValue(FName ParameterName) const
{
    // Null in the result means either no such parameter or one stored as null.
    UTexture2D* Value = nullptr;
    GetTextureParameterValue(ParameterName, Value);
    return Value;
}

void UMaterialInstanceDynamic::ClearParameterValues()
{
    // Parent is kept, so the next query gets the inherited values.
    ScalarParameterValues.Reset();
    VectorParameterValues.Reset();
    TextureParameterValues.Reset();
}

bool UMaterialParameterCollectionInstance::SetScalarParameterValue(FName ParameterName, float Value)
{
    // Only names defined by the collection can be overridden, and without a collection nothing
    // can.
    if (!Collection || !Collection->ScalarParameters.Contains(ParameterName))
    {
        return false;
    }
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
    // An override wins over the collection's default, which stays unchanged for other worlds.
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
    for (TObjectIterator<UMaterialParameterCollectionInstance> It; It; ++It)
    {
        // Both must match: the same collection has separate instances in separate worlds.
        if (It->GetOuter() == World && It->Collection == Collection)
        {
            return *It;
        }
    }
    UMaterialParameterCollectionInstance* Instance = NewObject<UMaterialParameterCollectionInstance>(World);
    if (Instance)
    {
        // Until Collection is set the setters refuse every name, and the search above would not
        // match this object.
        Instance->Collection = Collection;
    }
    return Instance;
}
