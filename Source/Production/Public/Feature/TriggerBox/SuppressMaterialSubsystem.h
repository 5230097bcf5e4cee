// USuppressMaterialSubsystem: what the world's suppress-material boxes changed, per primitive
// component: the materials and camera response it had, the fade instances put in its slots, and
// how many boxes suppress it. A component is changed once however many boxes hold it; nothing is
// ever restored while the world lives.
#pragma once

#include "Containers/Map.h"
#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"
#include "Subsystems/WorldSubsystem.h"
#include "UObject/WeakObjectPtr.h"

class UMaterialInstanceDynamic;
class UMaterialInterface;
class UPrimitiveComponent;

// How a box fades what it suppresses: materials with the FadeLengthParam scalar get a dynamic
// instance with both parameters set.
struct PRODUCTION_API SuppressMaterialSettings
{
    DECLARE_STRUCT(SuppressMaterialSettings)
    FName FadeLengthParam = FName(TEXT("Fade Length (S)"));
    FName FadeOffsetParam = FName(TEXT("Fade Offset (S)"));
    float FadeLength = 1024.0f;
    float FadeOffset = 48.0f;
};

struct PRODUCTION_API SuppressedPrimitive
{
    DECLARE_STRUCT(SuppressedPrimitive)
    // The component's materials by slot, as they were.
    TArray<UMaterialInterface*> SavedMaterials;
    // The instance put into each slot, or null where the slot was left as it was.
    TArray<UMaterialInstanceDynamic*> InstalledMIDs;
    ECollisionResponse SavedCameraResponse = ECR_Block;
    int32 ReferenceCount = 0;
};

class PRODUCTION_API USuppressMaterialSubsystem : public UWorldSubsystem
{
    DECLARE_CLASS(USuppressMaterialSubsystem, UWorldSubsystem)
public:
    // Raises each set component's count; the first suppression saves its camera response, makes
    // it (and every instance body of an instanced mesh) ignore the camera channel and installs
    // the fade materials.
    void SuppressPrimitives(const TArray<UPrimitiveComponent*>& Components, const SuppressMaterialSettings& Settings);
    // Mesh components only: per slot, the saved material and, when it has the fade-length
    // parameter, a dynamic instance owned by the component in its place.
    void ApplyFadeMaterials(UPrimitiveComponent* Component, SuppressedPrimitive& Entry,
                            const SuppressMaterialSettings& Settings);

    const SuppressedPrimitive* FindSuppressed(const UPrimitiveComponent* Component) const;

    TMap<TWeakObjectPtr<UPrimitiveComponent>, SuppressedPrimitive> Suppressed;
};
