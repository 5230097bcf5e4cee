// UCharacterWarpComponent: moves its character's visible mesh away from the capsule (onto a
// soft-lock target during an attack, say) and holds it there while the montage that played at the
// warp goes on; then the mesh returns under the capsule, at once or blended. It also searches free,
// floored points around the character. Characters create it in their constructor and answer the
// character-warp interface through it.
//
// Rules a caller must know:
// - The point search tries MaxAttempts yaws around the asked one (0, +AngleStep, -AngleStep,
//   +2 AngleStep, ...): the first candidate whose clearance sweep is free and whose floor lies
//   within MaxFloorHeightDifference of the owner's feet wins. Only the out point is written, and
//   only on success.
// - A warp ends when the play of the montage recorded at the warp blends out (not another play of
//   the same montage), on RestoreWarpedMesh or at end play. A warp made while no montage plays
//   lasts until RestoreWarpedMesh or end play.
// - It ticks in the post-physics group, only while the mesh is held or blends back.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"
#include "Math/Quat.h"
#include "Math/Rotator.h"
#include "Math/Vector.h"
#include "UObject/WeakObjectPtr.h"

class AActor;
class ACharacter;
class UAnimInstance;
class UAnimMontage;

class PRODUCTION_API UCharacterWarpComponent : public UActorComponent
{
    DECLARE_CLASS(UCharacterWarpComponent, UActorComponent)
public:
    UCharacterWarpComponent();
    explicit UCharacterWarpComponent(const FObjectInitializer& ObjectInitializer);

    // The trace tag of the point search's sweeps and floor traces.
    static constexpr const TCHAR* QueryTag = TEXT("CharacterWarpQuery");
    // The clearance sweep's radius for a target without a character capsule.
    static constexpr float DefaultSweepRadius = 34.0f;
    // (engine random integer & 0x7FFF) times this is a yaw from 0 to 360 degrees.
    static constexpr float RandomYawScale = 0.010986663f;

    // The distance used when a caller gives none.
    float WarpDistance = 150.0f;
    // Yaws tried by the point search, AngleStep degrees apart.
    int32 MaxAttempts = 8;
    float AngleStep = 45.0f;
    ECollisionChannel BlockTraceChannel = ECC_Pawn;
    ECollisionChannel FloorTraceChannel = ECC_WorldStatic;
    // How far a candidate's floor may lie above or below the owner's feet.
    float MaxFloorHeightDifference = 100.0f;
    bool bDebug = false;

    TWeakObjectPtr<ACharacter> OwnerCharacter;
    // The montage that was active when the warp began, and the engine's instance of its play.
    TWeakObjectPtr<UAnimMontage> WarpMontage;
    int32 WarpMontageInstanceId = INDEX_NONE;

    // A free, floored point Distance (WarpDistance when not above 0) from the owner, searched
    // around Yaw degrees. False without owner or world or when every attempt fails.
    bool FindWarpLocation(AActor* TargetActor, FVector& OutLocation, float Yaw, float Distance);
    // The search around a random yaw.
    virtual bool FindRandomWarpLocation(AActor* TargetActor, FVector& OutLocation, float Distance);
    // The search around the direction from TargetActor to the owner.
    virtual bool FindWarpLocationAwayFrom(AActor* TargetActor, FVector& OutLocation, float Distance);
    // Holds the mesh as if the capsule stood at Location with Rotation.
    virtual void WarpMeshTo(const FVector& Location, const FRotator& Rotation);
    // Ends a warp: the mesh returns under the capsule over BlendTime seconds (at once when not above 0).
    virtual void RestoreWarpedMesh(float BlendTime);
    // Puts the mesh at its usual place under the capsule at once.
    void RestoreMeshTransform();

    // Bound to the anim instance while warped: the recorded play blending out ends the warp.
    void OnMontageBlendingOut(UAnimMontage* Montage, bool bInterrupted);

    bool IsWarping() const { return bIsWarping; }
    bool IsRestoring() const { return bIsRestoring; }

    void BeginPlay() override;
    void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
    void TickComponent(float DeltaTime, ELevelTick TickType,
                       FActorComponentTickFunction* ThisTickFunction) override;

private:
    UAnimInstance* OwnerAnimInstance() const;
    void UnbindBlendingOut();

    bool bIsWarping = false;
    // The warp place minus the owner's location at warp time, and the mesh's world rotation.
    FVector MeshOffset = FVector::ZeroVector;
    FQuat MeshRotation = FQuat::Identity;
    bool bIsRestoring = false;
    float RestoreDuration = 0.0f;
    float RestoreTime = 0.0f;
    FVector RestoreStartLocation = FVector::ZeroVector;
    FQuat RestoreStartRotation = FQuat::Identity;
};
