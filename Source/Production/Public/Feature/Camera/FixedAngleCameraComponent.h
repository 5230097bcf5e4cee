// UFixedAngleCameraComponent: holds the camera at a fixed yaw while a target (a fixed-angle area)
// is set; the player's yaw control rotation follows that yaw meanwhile.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"
#include "UObject/WeakObjectPtr.h"

class PRODUCTION_API UFixedAngleCameraComponent : public UActorComponent
{
    DECLARE_CLASS(UFixedAngleCameraComponent, UActorComponent)
public:
    TWeakObjectPtr<AActor> TargetReference;
    float FixedYaw = 0.0f;

    void SetFixedAngleTarget(AActor* Target, float Yaw)
    {
        TargetReference = Target;
        FixedYaw = Yaw;
    }
    bool HasActiveTarget() const { return TargetReference.IsValid(); }
    float GetFixedYaw() const { return FixedYaw; }
};
