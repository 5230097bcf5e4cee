// FNotifyCameraDecoratorCasters: the camera entries a decorator-carrying notify pushed, kept per
// caster. A notify object is shared by every mesh that plays its montage, so the handles of one
// caster's begin must not be overwritten by another's: each end takes back its own caster's only.
#pragma once

#include "CoreMinimal.h"
#include "Feature/Camera/PlayerCameraDecoratorTypes.h"
#include "UObject/WeakObjectPtr.h"

class USkeletalMeshComponent;

struct PRODUCTION_API FNotifyCameraDecoratorCasters
{
    struct FCaster
    {
        TWeakObjectPtr<USkeletalMeshComponent> Mesh;
        TArray<PlayerCameraDecoratorHandle> Handles;
    };

    // Keeps Handles for Mesh (replacing what it had) and forgets casters that are gone.
    void Store(USkeletalMeshComponent* Mesh, TArray<PlayerCameraDecoratorHandle> Handles);
    // The handles kept for Mesh, which are forgotten; none when it has none.
    TArray<PlayerCameraDecoratorHandle> Take(const USkeletalMeshComponent* Mesh);
    int32 Num() const { return Casters.Num(); }

    TArray<FCaster> Casters;
};
