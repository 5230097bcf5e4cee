// UPlayerReviveComponent: the player's revive after a lethal hit. A lethal hit claims a revive
// charge and makes the player immune to hit-point damage; the player's revive state then starts the
// revive (BeginRevive), which waits while a cutscene or a pair animation runs, asks the player to
// confirm in a dialog when the stage run enabled that, and restores hit points over the get-up
// montage and qi at once. Declining in the dialog gives the charge back and the player dies.
//
// Rules a caller must know:
// - Phases: Idle -> (TryClaimRevive) Claimed -> (BeginRevive) WaitingForHolds -> (no hold left)
//   Confirming (dialog) or Restoring -> (FinishRevive) Idle; a cancelled dialog goes back to Idle.
//   Hit-point damage stays off from the claim until FinishRevive or the cancel.
// - Claiming needs a player owner, the Idle phase, a charge left and a maximum above 0.
// - The maximum is MaxChargesOverride when it is set (not -1), else the integer value of the
//   "Passive_Respawn" passive while it is active, else 0.
// - At begin play the component registers an attack interceptor with its player: during a revive
//   it takes every hit it must not be interrupted by, and it takes a lethal hit that a charge saves.
// - Without a controller or a dialog class the revive confirms itself; without a get-up montage (or
//   one shorter than MinimumHealthRestoreSeconds) the hit points come back at once.
// - Game thread only.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"
#include "Delegates/DelegateMacros.h"
#include "UObject/ScriptDelegates.h"
#include "UObject/WeakObjectPtr.h"

class ACharacterBase;
class ACharacterPlayerBase;
class UAnimMontage;
class UCutSceneManager;
class UPlayerReviveComponent;
class UWidgetReviveConfirm;
struct DamageProperty;
struct DamageResult;
struct FHitResult;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FOnReviveChargesChanged, int32, Current, int32, Max);
// The player answered the revive dialog (true: revive, false: give up); the analytics listen.
DECLARE_MULTICAST_DELEGATE_TwoParams(FOnAnyReviveChoice, const ACharacterPlayerBase*, bool);
// A revive component stored a new charge count; the roguelike run keeps it in its live run.
DECLARE_MULTICAST_DELEGATE_TwoParams(FOnAnyReviveChargesStored, const UPlayerReviveComponent*, int32);

// The revive's phase (its values are stable: the player's checks compare them).
enum class EPlayerRevivePhase : uint8
{
    Idle = 0,
    Claimed = 1,
    WaitingForHolds = 2,
    Confirming = 3,
    Restoring = 4,
};
// The phase's name, as the log and the console print it.
PRODUCTION_API const TCHAR* GetRevivePhaseName(EPlayerRevivePhase Phase);

class PRODUCTION_API UPlayerReviveComponent : public UActorComponent
{
    DECLARE_CLASS(UPlayerReviveComponent, UActorComponent)
public:
    UPlayerReviveComponent();
    explicit UPlayerReviveComponent(const FObjectInitializer& ObjectInitializer);

    // The reason the component itself holds the get-up with (a cutscene or a pair animation runs).
    static constexpr const TCHAR* CutsceneHoldReason = TEXT("Cutscene");
    // The passive whose integer value is the number of charges a run may hold.
    static constexpr const TCHAR* RespawnPassive = TEXT("Passive_Respawn");
    // The z-order of the confirm dialog.
    static constexpr int32 ConfirmDialogZOrder = 5;

    // Told of every dialog answer of any player (analytics).
    static FOnAnyReviveChoice& OnAnyReviveChoice();
    // Told of every stored charge count of any revive component (the roguelike run).
    static FOnAnyReviveChargesStored& OnAnyReviveChargesStored();

    // ---- Content ----------------------------------------------------------------------------
    // Charges remaining and maximum, on every change.
    FOnReviveChargesChanged OnReviveChargesChanged;
    // Restores shorter than this are done at once (s).
    float MinimumHealthRestoreSeconds = 0.1f;
    // The hit points the player is set to when the restore starts (when it has fewer).
    float HealthRestoreStartHitPoint = 1.0f;
    // The target hit points as a fraction of the maximum.
    float HealthRestoreFraction = 0.5f;
    // The qi given back as a fraction of the maximum.
    float QiRestoreFraction = 0.5f;

    // ---- State --------------------------------------------------------------------------------
    // A charge was claimed / the restore starts / the revive ended.
    FSimpleMulticastDelegate ReviveClaimedEvent;
    FSimpleMulticastDelegate ReviveGetUpEvent;
    FSimpleMulticastDelegate ReviveFinishedEvent;
    EPlayerRevivePhase RevivePhase = EPlayerRevivePhase::Idle;
    // Set by the stage run: each revive is then confirmed in a dialog.
    bool bReviveEnabled = false;
    bool bConfirmed = false;
    bool bConfirmDialogShown = false;
    bool bDeclined = false;
    TWeakObjectPtr<UWidgetReviveConfirm> ConfirmWidget;
    int32 ChargesRemaining = 0;
    // -1: no override.
    int32 MaxChargesOverride = -1;
    // Reasons that keep the player down.
    TSet<FName> GetUpHolds;
    TWeakObjectPtr<UCutSceneManager> CutsceneManager;
    float HitPointRestoreRate = 0.0f;
    float HitPointToRestore = 0.0f;
    float TargetHitPoint = 0.0f;
    bool bSavedCanTakeHitPointDamage = true;

    // ---- Holds and charges ----------------------------------------------------------------------
    void AddGetUpHold(FName Reason);
    // A reason that was held is removed and the get-up is tried again.
    void RemoveGetUpHold(FName Reason);
    void BroadcastChargesChanged();
    int32 GetChargesRemaining() const { return ChargesRemaining; }
    int32 GetMaxCharges() const;
    // Below 1 becomes 0; an unchanged count changes and tells nothing.
    void SetChargesRemaining(int32 Count);
    // Below 1 becomes 0; a change is told.
    void SetMaxChargesOverride(int32 Count);
    void ClearMaxChargesOverride();
    bool IsReviving() const { return RevivePhase == EPlayerRevivePhase::Restoring; }

    // ---- The revive -----------------------------------------------------------------------------
    bool TryClaimRevive();
    // The revive state started: only from Claimed.
    void BeginRevive();
    void TryStartGetUp();
    void ShowConfirmDialog();
    void CloseConfirmDialog();
    // The revive state ended: the player keeps at least the target hit points.
    void FinishRevive();
    void HandleConfirmDialogConfirmed();
    void HandleConfirmDialogCancelled();
    void HandleCutsceneFinished();
    void HandlePairAnimationFinished(ACharacterBase* PairTarget);

    // The attack interceptor: true takes the hit (the player loses no hit points for it).
    bool InterceptAttack(const FHitResult& HitResult, const DamageProperty& Damage, DamageResult& Result);

    void BeginPlay() override;
    void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
    void TickComponent(float DeltaTime, ELevelTick TickType,
                       FActorComponentTickFunction* ThisTickFunction) override;

private:
    void Construct();
    ACharacterPlayerBase* GetPlayerOwner() const;
    void StopRestoring();
    void UnbindHoldSources();
    void SetPhase(EPlayerRevivePhase NewPhase);

    FDelegateHandle ReceiveAttackHandle;
    TWeakObjectPtr<ACharacterPlayerBase> PairAnimationOwner;
};
