// UPlayerReviveComponent: the player's revive after a lethal hit. This first version claims revive
// charges and catches the hits that would kill the player: at begin play it registers an attack
// interceptor with its player, which takes a lethal hit when a burning-buff rescue or a revive
// charge saves the player (the player is left with at most 1 hit point), and takes every hit while
// a revive it cannot be interrupted in runs.
//
// Rules a caller must know:
// - Claiming a charge (TryClaimRevive) needs a player owner, the Idle phase, a charge left and a
//   maximum above 0; it switches the player's hit-point damage off, moves to Claimed and
//   broadcasts the player's revive event (ACharacterPlayerBase::GetReviveEvent).
// - The maximum is MaxChargesOverride when it is set (not -1), else 0 in this version.
// - Game thread only.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"

class ACharacterPlayerBase;
struct DamageProperty;
struct DamageResult;
struct FHitResult;

// The revive's phase (its values are stable: the player's checks compare them).
enum class EPlayerRevivePhase : uint8
{
    Idle = 0,
    Claimed = 1,
    WaitingForHolds = 2,
    Confirming = 3,
    Restoring = 4,
};

class PRODUCTION_API UPlayerReviveComponent : public UActorComponent
{
    DECLARE_CLASS(UPlayerReviveComponent, UActorComponent)
public:
    // The reason the component itself holds the get-up with (a cutscene or a pair animation runs).
    static constexpr const TCHAR* CutsceneHoldReason = TEXT("Cutscene");

    EPlayerRevivePhase RevivePhase = EPlayerRevivePhase::Idle;
    // Reasons that keep the player down.
    TSet<FName> GetUpHolds;
    int32 ChargesRemaining = 0;
    // -1: no override.
    int32 MaxChargesOverride = -1;
    bool bConfirmed = false;
    bool bDeclined = false;
    bool bSavedCanTakeHitPointDamage = true;

    void AddGetUpHold(FName Reason) { GetUpHolds.Add(Reason); }
    void RemoveGetUpHold(FName Reason) { GetUpHolds.Remove(Reason); }
    int32 GetChargesRemaining() const { return ChargesRemaining; }
    int32 GetMaxCharges() const;
    // Below 1 becomes 0.
    void SetChargesRemaining(int32 Count);
    void SetMaxChargesOverride(int32 Count);
    void ClearMaxChargesOverride() { MaxChargesOverride = -1; }
    bool TryClaimRevive();

    // The attack interceptor: true takes the hit (the player loses no hit points for it).
    bool InterceptAttack(const FHitResult& HitResult, const DamageProperty& Damage, DamageResult& Result);

    void BeginPlay() override;
    void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

private:
    ACharacterPlayerBase* GetPlayerOwner() const;

    FDelegateHandle ReceiveAttackHandle;
};
