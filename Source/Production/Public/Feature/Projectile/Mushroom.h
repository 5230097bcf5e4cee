// AMushroom: a placed exploding plant. A character touching its activation sphere starts its
// activation montage; the montage's "Explode" notify blows it up (every damageable actor in its
// explosion sphere is hit, with no team check, and idle mushrooms there go off too); its "Dead"
// notify kills it. It comes back at the player's respawn unless its death is saved in the level's
// progression. The player's soft lock ignores damage from it and the qi drain may aim at a living
// one (FindNearestLivingMushroom). Its behaviour lives with the hazards.
//
// Rules a caller must know:
// - Only an Idle mushroom is set off, by a character's touch or a neighbour's blast.
// - The explosion sphere is on only for the instant of the blast: it hits what it overlaps then,
//   each actor once.
// - Dead only follows AfterExplode; with bIsSaved it records UniqueId once in the level progression.
// - A mushroom without an id from its map gets "<map>_<actor name>" (logged), the same at every
//   load, so a saved death is found again.
// - Missing montages change the state without animation.
// - OnAnyMushroomState tells listeners (the event log) of every state it takes.
#pragma once

#include "CoreMinimal.h"
#include "Delegates/DelegateMacros.h"
#include "Feature/GameCore/Types/DamageCalculation.h"
#include "GameFramework/Actor.h"

class UAnimMontage;
class UPrimitiveComponent;
class USkeletalMeshComponent;
class USphereComponent;
struct FHitResult;

enum class MushRoomState : uint8
{
    Idle = 0,
    // The activation montage plays.
    Explode = 1,
    AfterExplode = 2,
    Dead = 3,
};
DECLARE_ENUM(MushRoomState)

DECLARE_MULTICAST_DELEGATE_TwoParams(FOnAnyMushroomState, const class AMushroom&, MushRoomState);

class PRODUCTION_API AMushroom : public AActor
{
    DECLARE_CLASS(AMushroom, AActor)
public:
    AMushroom();

    static FOnAnyMushroomState& OnAnyMushroomState();

    USkeletalMeshComponent* MeshComponent = nullptr;
    USphereComponent* ActivateCollider = nullptr;
    USphereComponent* ExplodeCollider = nullptr;
    MushRoomState CurrentState = MushRoomState::Idle;
    bool bIsSaved = false;
    FName UniqueId;
    ::DamageCalculation ExplodeDamageCalculation;
    float ExplodeDamage = 0.0f;
    UAnimMontage* IdleMontage = nullptr;
    UAnimMontage* ActivateMontage = nullptr;
    UAnimMontage* DeadMontage = nullptr;

    void SetState(MushRoomState State);
    MushRoomState GetState() const { return CurrentState; }
    // The blast (the activation montage's notify).
    void Explode();
    // The death (the activation montage's later notify); only after the blast.
    void Dead();
    void HitActivatedCollision(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor,
                               UPrimitiveComponent* OtherComp, int32 OtherBodyIndex, bool bFromSweep,
                               const FHitResult& SweepResult);
    void HitDamageCollision(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor,
                            UPrimitiveComponent* OtherComp, int32 OtherBodyIndex, bool bFromSweep,
                            const FHitResult& SweepResult);
    // Dead when its death is saved, else Idle.
    void OnPlayerRespawn();

    // ---- Content events -----------------------------------------------------------------------
    void OnMushroomStartExplodeEvent();
    void OnMushroomExplodeEvent();
    void OnMushroomDeadEvent();
    void OnMushroomRespawnEvent();

    // Among Actors, the mushroom that is not Dead nearest to Origin (the first on a tie); null
    // without an origin or such a mushroom.
    static AMushroom* FindNearestLivingMushroom(const AActor* Origin, const TArray<AActor*>& Actors);

    void BeginPlay() override;
    void Tick(float DeltaSeconds) override;

private:
    void SetOff();
    void PlayMontage(UAnimMontage* Montage) const;

    // The actors the current blast has hit: one blast hits an actor once, however many of its
    // shapes (capsule, hit boxes) lie in the sphere.
    TSet<TWeakObjectPtr<AActor>> BlastHitActors;
};
