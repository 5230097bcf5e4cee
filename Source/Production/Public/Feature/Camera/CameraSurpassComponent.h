// UCameraSurpassComponent: put on a prop that may stand between the player and the camera. While a
// camera surpass volume holds it, the camera's collision probe passes through the prop, and while a
// volume holds its fade the prop's meshes wear a fade material (or the prop is hidden when there is
// none). It does not tick.
//
// Rules a caller must know:
// - The pass-through and the fade are two reference counts: the first reference saves and changes,
//   the last release restores; a release at 0 does nothing. Components or meshes gone by then are
//   skipped.
// - IsBlockingView traces the segment from the player to the camera against each primitive that
//   answers queries (tag "CameraSurpass"), and tests the bounds box of the others.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"
#include "UObject/WeakObjectPtr.h"

class UMaterialInterface;
class UMeshComponent;
class UPrimitiveComponent;

// The material slots of one faded mesh before the fade, in slot order.
struct PRODUCTION_API CameraSurpassSavedMaterials
{
    DECLARE_STRUCT(CameraSurpassSavedMaterials)
    TWeakObjectPtr<UMeshComponent> Mesh;
    TArray<UMaterialInterface*> Materials;
};

// A primitive's camera-channel response before the surpass.
struct PRODUCTION_API CameraSurpassSavedResponse
{
    DECLARE_STRUCT(CameraSurpassSavedResponse)
    TWeakObjectPtr<UPrimitiveComponent> Component;
    ECollisionResponse Response = ECR_Block;
};

class PRODUCTION_API UCameraSurpassComponent : public UActorComponent
{
    DECLARE_CLASS(UCameraSurpassComponent, UActorComponent)
public:
    UCameraSurpassComponent();

    UMaterialInterface* FadeMaterialOverride = nullptr;
    TArray<CameraSurpassSavedMaterials> SavedMaterials;
    TArray<CameraSurpassSavedResponse> SavedCameraResponses;
    int32 SurpassCount = 0;
    int32 FadeCount = 0;
    bool bHiddenByFade = false;
    bool bSavedHidden = false;

    void BeginSurpass();
    void EndSurpass();
    // VolumeFadeMaterial counts only when the prop has no override.
    void ApplyFade(UMaterialInterface* VolumeFadeMaterial);
    void EndFade();
    bool IsBlockingView(const FVector& CameraLocation, const FVector& PlayerLocation) const;

    static constexpr const TCHAR* TraceTag = TEXT("CameraSurpass");
};
