// AAttackableActorBase: a prop the player can hit (a barrel, a totem, a breakable switch). It is a
// pooled actor with hit points from a configuration row, takes hits through the damageable
// interface like a character, answers every hit with the AttackableHit outcome and broadcasts it.
// It can be saved as used up under its UniqueID, tells content which distance ring around it the
// player stands in, and can be launched by its projectile movement. While alive and allowed
// (bCanSoftLock) the player's soft lock may pick it.
//
// Rules a caller must know:
// - Death is only the hit points reaching their minimum; what a dead prop does is up to its
//   subclass or content.
// - Configuration: the row ActorConfigID of the ConfigType table sets the hit points; without a
//   row the prop has 1 hit point. It runs before the components initialise and on
//   SetActorConfigID.
// - UniqueID: a prop placed by its map without one gets "<map>_<object>_<32 hex digits>", the
//   digits derived from the map and object names, so the same placed prop has the same key on
//   every load. A spawned (or pooled) prop gets none: it is saved only under an ID its spawner
//   gives it; SaveUniqueID without one logs and saves nothing.
// - Begin play resets the hit points (bResetActorOnBeginPlay) and, when the save holds its ID,
//   fires OnLoadUniqueIDEvent.
// - Each tick the ring (Inner within InnerRingThresh, Outer within OuterRingThresh, else None;
//   None when dead or without a player) is compared with the stored one; a change fires
//   OnDistanceRingChanged once.
// - The static mesh "StaticMeshComp" is the root.
#pragma once

#include "CoreMinimal.h"
#include "Delegates/DelegateMacros.h"
#include "Feature/GameCore/Types/CharacterDataTypes.h"
#include "Feature/GameCore/Types/FloatVariable.h"
#include "Feature/GameCore/Types/HitModelTypes.h"
#include "Feature/HitModel/DamageableInterface.h"
#include "Feature/Targeting/SoftLockInterface.h"
#include "GenericTeamAgentInterface.h"
#include "PooledActor.h"

class UPooledProjectile;
class UStaticMeshComponent;

// Where the player stands from a prop.
enum class EPlayerDistanceRing : uint8
{
    None = 0,
    Inner = 1,
    Outer = 2,
};
DECLARE_ENUM(EPlayerDistanceRing)

class PRODUCTION_API AAttackableActorBase : public APooledActor,
                                            public IDamageableInterface,
                                            public IGenericTeamAgentInterface,
                                            public ISoftLockInterface
{
    DECLARE_CLASS(AAttackableActorBase, APooledActor)
public:
    AAttackableActorBase();

    // ---- Save ---------------------------------------------------------------------------------
    bool bIsSave = false;
    bool bUseLevelProgressionSave = false;
    bool bSaveImmediately = true;
    FName UniqueID;

    // ---- Configuration ------------------------------------------------------------------------
    FName ActorConfigID;
    EDataTableConfigType ConfigType = EDataTableConfigType::None;
    bool bResetActorOnBeginPlay = true;
    bool bAlwaysTakeDamageFromQuickShot = false;

    // ---- Hits ---------------------------------------------------------------------------------
    FloatVariable HitPoint;
    DamageProperty LastTakenDamage;
    bool bCanBeQiDrainAimTarget = true;
    bool bCanSoftLock = false;
    FOnEventCharacterTakeDamage OnTakeDamageDelegate;
    // Cleared by every hit.
    bool bBlockedHit = false;
    // Whether the coming hit is a blocking contact rather than an overlap (bullets set it before
    // they deal their damage).
    void SetBlockedHit(bool bInBlockedHit) { bBlockedHit = bInBlockedHit; }

    // ---- Components, team, rings ----------------------------------------------------------------
    UPooledProjectile* PooledProjectile = nullptr;
    UStaticMeshComponent* StaticMeshComponent = nullptr;
    EFaction Faction = EFaction::None;
    float InnerRingThresh = 500.0f;
    float OuterRingThresh = 1000.0f;

    // ---- Hit points ---------------------------------------------------------------------------
    // Clamped to the hit points' bounds; a change fires the hit points' update event.
    virtual void SetHitPoint(float Value);
    void AddHitPoint(float Value) { SetHitPoint(HitPoint.Value + Value); }
    void RemoveHitPoint(float Value) { SetHitPoint(HitPoint.Value - Value); }
    // A new maximum; a value above it comes down to it (not below the minimum).
    void SetMaxHitPoint(float Value) { HitPoint.SetMaxValue(Value); }
    void ResetHitPoint() { HitPoint.ResetValue(true); }
    // Back to the prop's starting state: full hit points.
    virtual void ResetActor() { ResetHitPoint(); }
    float GetHitPoint() const { return HitPoint.Value; }
    float GetMaxHitPoint() const { return HitPoint.MaxValue; }
    // Value over maximum; 0 while the maximum is 0 or below (before configuration).
    float GetHitPointPercentage() const;
    bool IsDead() const { return HitPoint.Value <= HitPoint.MinValue; }
    DamageProperty GetLastTakenDamage() const { return LastTakenDamage; }
    FName GetActorConfigID() const { return ActorConfigID; }
    bool IsAlwaysTakeDamageFromQuickShot() const { return bAlwaysTakeDamageFromQuickShot; }
    bool CanBeQiDrainAimTarget() const { return bCanBeQiDrainAimTarget; }
    void SetCanSoftLock(bool bInCanSoftLock) { bCanSoftLock = bInCanSoftLock; }
    EPlayerDistanceRing GetDistanceRing() const { return DistanceRing; }

    // ---- Configuration ------------------------------------------------------------------------
    void SetActorConfigID(FName ID);
    // Content may replace it; the native body applies the row (see the rules above).
    void OnInitialConfig();
    virtual void OnInitialConfig_Implementation();

    // ---- Hits and save ------------------------------------------------------------------------
    // The incoming result with Resolve AttackableHit; stores the hit and clears bBlockedHit.
    void CalculateDamageResult(const FHitResult& HitResult, const DamageProperty& Damage,
                               const DamageResult& InDamageResult, DamageResult& OutDamageResult);
    // Stores UniqueID as used up (see the rules above); nothing unless bIsSave.
    void SaveUniqueID();
    // Sends the prop off: velocity InVelocity turned by the prop's rotation, at InSpeed, capped at
    // InMaxSpeed.
    void LaunchActor(float InSpeed, float InMaxSpeed, const FVector& InVelocity);

    // ---- Content events -------------------------------------------------------------------------
    void OnLoadUniqueIDEvent();
    virtual void OnLoadUniqueIDEvent_Implementation();
    void OnDistanceRingChanged(EPlayerDistanceRing OldDistanceRing, EPlayerDistanceRing NewDistanceRing);
    virtual void OnDistanceRingChanged_Implementation(EPlayerDistanceRing OldDistanceRing,
                                                      EPlayerDistanceRing NewDistanceRing);

    // ---- Interfaces and actor hooks -------------------------------------------------------------
    bool IsDeadInterface() const override { return IsDead(); }
    // The outcome is the incoming result with Resolve AttackableHit; the damage comes off the hit
    // points, then OnTakeDamageDelegate broadcasts.
    void OnReceiveDamage(const FHitResult& HitResult, DamageProperty& Damage,
                         const DamageResult& InDamageResult, DamageResult& OutDamageResult) override;
    FOnEventCharacterTakeDamage* GetOnEventCharacterTakeDamage() override { return &OnTakeDamageDelegate; }
    bool CanSoftLock() const override { return bCanSoftLock && !IsDead(); }
    FGenericTeamId GetGenericTeamId() const override { return FGenericTeamId(static_cast<uint8>(Faction)); }

    void OnConstruction(const FTransform& Transform) override;
    void PreInitializeComponents() override;
    void BeginPlay() override;
    void Tick(float DeltaSeconds) override;
    void EVENT_OnPoolBeginPlay_Implementation() override;

private:
    EPlayerDistanceRing ComputeDistanceRing() const;

    EPlayerDistanceRing DistanceRing = EPlayerDistanceRing::None;
};
