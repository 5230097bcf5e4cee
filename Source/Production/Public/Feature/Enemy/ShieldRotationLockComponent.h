// UShieldRotationLockComponent: keeps a held shield at a fixed angle to the forearm. After the
// mesh has its pose each frame, a shield whose socket turned far from the hold rotation (relative
// to the forearm bone) is pulled toward it: not at all below ShieldSkipBelowDegrees, fully from
// ShieldFullAboveDegrees on, smoothly in between.
//
// Rules a caller must know:
// - Only the owner's static-mesh components named in ShieldRotationLockComponentNames that are
//   attached to the character's mesh at one of its sockets are locked; the lock remembers their
//   relative transforms and gives them back when the shield needs no correction and at Stop.
// - The enemy starts the lock at begin play and when drawn from its pool; end play stops it.
// - No tick of its own: the work runs in the mesh's bone-transforms-finalized callback.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"
#include "Delegates/Delegate.h"
#include "Math/Quat.h"
#include "Math/Rotator.h"
#include "UObject/WeakObjectPtr.h"

class USkeletalMeshComponent;
class UStaticMeshComponent;

class PRODUCTION_API UShieldRotationLockComponent : public UActorComponent
{
    DECLARE_CLASS(UShieldRotationLockComponent, UActorComponent)
public:
    UShieldRotationLockComponent();
    explicit UShieldRotationLockComponent(const FObjectInitializer& ObjectInitializer);

    bool bLockShieldRotationToBone = true;
    TArray<FName> ShieldRotationLockComponentNames;
    FName ShieldRotationSourceBoneName = FName(TEXT("LwrArm_L_Jnt"));
    FRotator ShieldHoldRotation = FRotator(-18.0, 71.76, -177.04);
    float ShieldSkipBelowDegrees = 90.0f;
    float ShieldFullAboveDegrees = 120.0f;

    void StartShieldRotationLock();
    void StopShieldRotationLock();

    bool IsLocking() const { return UpdateHandle.IsValid(); }
    int32 GetNumLockedShields() const { return LockedShields.Num(); }
    // The pull toward the hold rotation for a shield Degrees away from it: 0 below the skip
    // angle, 1 from the full angle on, the smoothstep in between.
    float GetCorrectionWeight(float Degrees) const;

    void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

private:
    struct LockedShield
    {
        TWeakObjectPtr<UStaticMeshComponent> Component;
        FVector RelativeLocation = FVector::ZeroVector;
        FQuat RelativeRotation = FQuat::Identity;
        FName SocketName;
        bool bRestored = true;
    };

    void UpdateShieldRotations();
    // The entry's component when it is still registered and attached to the mesh at its socket.
    UStaticMeshComponent* GetAttachedComponent(const LockedShield& Entry,
                                               const USkeletalMeshComponent* Mesh) const;
    static void RestoreShield(LockedShield& Entry, UStaticMeshComponent* Component);

    TArray<LockedShield> LockedShields;
    FQuat HoldQuat = FQuat::Identity;
    TWeakObjectPtr<USkeletalMeshComponent> SourceMesh;
    FDelegateHandle UpdateHandle;
};
