// USuppressMaterialSubsystem: the per-world record of the primitives whose materials are
// suppressed (faded) by suppression trigger boxes. An entry exists only while at least one
// suppression covers its primitive; it keeps the primitive's own materials, the dynamic instances
// installed in their place, how many suppressions cover it and the camera-channel response the
// first suppression replaced with ignore.
#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"
#include "Subsystems/WorldSubsystem.h"
#include "UObject/WeakObjectPtr.h"

class UMaterialInstanceDynamic;
class UMaterialInterface;
class UPrimitiveComponent;

struct PRODUCTION_API SuppressedPrimitive
{
    DECLARE_STRUCT(SuppressedPrimitive)
    TArray<UMaterialInterface*> SavedMaterials;
    TArray<UMaterialInstanceDynamic*> InstalledMIDs;
    // Native companions, not reflected.
    int32 SuppressorCount = 0;
    ECollisionResponse SavedCameraResponse = ECR_Block;
};

// The material parameters a suppression trigger box drives on the installed instances.
struct PRODUCTION_API SuppressMaterialSettings
{
    DECLARE_STRUCT(SuppressMaterialSettings)
    FName FadeLengthParam;
    FName FadeOffsetParam;
    float FadeLength = 0.f;
    float FadeOffset = 0.f;
};

class PRODUCTION_API USuppressMaterialSubsystem : public UWorldSubsystem
{
    DECLARE_CLASS(USuppressMaterialSubsystem, UWorldSubsystem)
public:
    TMap<TWeakObjectPtr<UPrimitiveComponent>, SuppressedPrimitive> Suppressed;
};
