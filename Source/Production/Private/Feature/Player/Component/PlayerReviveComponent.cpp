/*
 * Spends a stored charge to bring the player back up instead of dying. The phases run Idle,
 * Claimed, WaitingForHolds, Confirming if the player is to be asked, and Restoring, then Idle
 * again. TryClaimRevive takes the charge and must succeed before BeginRevive, which gathers the
 * reasons to wait. TryStartGetUp is the one gate into the later phases and is tried again when a
 * hold goes or the dialog is confirmed. Health is refilled by the tick or at once, and
 * FinishRevive or a refusal at the dialog ends the run. Hit point damage stays switched off from
 * the claim until then.
 */
#include "Feature/Player/Component/PlayerReviveComponent.h"

#include "Animation/AnimMontage.h"
#include "Feature/Character/Component/PairAnimationComponent.h"
#include "Feature/GameCore/ConfigGame.h"
#include "Feature/GameCore/Types/HitModelTypes.h"
#include "Feature/Narrative/Cutscene/CutSceneManager.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "Feature/Player/Controller/Widget/WidgetReviveConfirm.h"
#include "Feature/Skill/SkillManagerSubsystem.h"
#include "Logging/LogMacros.h"
#include "UObject/Reflection.h"

DEFINE_LOG_CATEGORY_STATIC(LogPlayerRevive, Log, All);

IMPLEMENT_CLASS(UPlayerReviveComponent, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    constexpr EFunctionFlags Callable = FUNC_BlueprintCallable;
    constexpr EFunctionFlags Pure = FUNC_BlueprintCallable | FUNC_BlueprintPure;
    REFLECT_PROPERTY(Class, OnReviveChargesChanged, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, MinimumHealthRestoreSeconds, Edit);
    REFLECT_PROPERTY(Class, HealthRestoreStartHitPoint, Edit);
    REFLECT_PROPERTY(Class, HealthRestoreFraction, Edit);
    REFLECT_PROPERTY(Class, QiRestoreFraction, Edit);
    REFLECT_FUNCTION(Class, AddGetUpHold, {"Reason"}, Callable);
    REFLECT_FUNCTION(Class, RemoveGetUpHold, {"Reason"}, Callable);
    REFLECT_FUNCTION(Class, BroadcastChargesChanged, {}, Callable);
    REFLECT_FUNCTION(Class, GetChargesRemaining, {}, Pure);
    REFLECT_FUNCTION(Class, GetMaxCharges, {}, Pure);
    REFLECT_FUNCTION(Class, IsReviving, {}, Pure);
    // The Handle functions are bound to dynamic delegates, which find their target by its
    // reflected name, so they must stay registered here even if no Blueprint calls them.
    REFLECT_FUNCTION(Class, HandleConfirmDialogConfirmed, {}, Callable);
    REFLECT_FUNCTION(Class, HandleConfirmDialogCancelled, {}, Callable);
    REFLECT_FUNCTION(Class, HandleCutsceneFinished, {}, Callable);
    REFLECT_FUNCTION(Class, HandlePairAnimationFinished, {"PairTarget"}, Callable);
}

const TCHAR* GetRevivePhaseName(EPlayerRevivePhase Phase)
{
    switch (Phase)
    {
    case EPlayerRevivePhase::Idle:
        return TEXT("Idle");
    case EPlayerRevivePhase::Claimed:
        return TEXT("Claimed");
    case EPlayerRevivePhase::WaitingForHolds:
        return TEXT("WaitingForHolds");
    case EPlayerRevivePhase::Confirming:
        return TEXT("Confirming");
    case EPlayerRevivePhase::Restoring:
        return TEXT("Restoring");
    }
    // Reached only for a value outside the listed phases. With no default label, a compiler can
    // warn when a new phase lacks a name.
    return TEXT("?");
}

UPlayerReviveComponent::UPlayerReviveComponent()
{
    Construct();
}

UPlayerReviveComponent::UPlayerReviveComponent(const FObjectInitializer& ObjectInitializer)
    : Super(ObjectInitializer)
{
    Construct();
}

// Both constructors come through here. Ticking is allowed but starts switched off, since the tick
// has work only while health is being refilled; TryStartGetUp turns it on and StopRestoring turns
// it off.
void UPlayerReviveComponent::Construct()
{
    PrimaryComponentTick.bCanEverTick = true;
    PrimaryComponentTick.bStartWithTickEnabled = false;
}

// One event shared by all components of this class, created on the first call. A listener needs no
// component instance to subscribe, so it has to tell players apart by the character that is passed
// along.
FOnAnyReviveChoice& UPlayerReviveComponent::OnAnyReviveChoice()
{
    static FOnAnyReviveChoice Event;
    return Event;
}

// Shared across all instances as well; the component is sent as the first argument so that a
// listener knows whose count changed.
FOnAnyReviveChargesStored& UPlayerReviveComponent::OnAnyReviveChargesStored()
{
    static FOnAnyReviveChargesStored Event;
    return Event;
}

// Null when the owner is missing or is another kind of actor, so callers test the result before
// using it.
ACharacterPlayerBase* UPlayerReviveComponent::GetPlayerOwner() const
{
    return Cast<ACharacterPlayerBase>(GetOwner());
}

// Phase changes during a revive go through here so that they reach the log. Setting the current
// phase again does nothing.
void UPlayerReviveComponent::SetPhase(EPlayerRevivePhase NewPhase)
{
    if (RevivePhase == NewPhase)
    {
        return;
    }
    UE_LOG(LogPlayerRevive, Log, TEXT("Revive phase %s -> %s"), GetRevivePhaseName(RevivePhase),
           GetRevivePhaseName(NewPhase));
    RevivePhase = NewPhase;
}

// ---- Holds and charges -------------------------------------------------------------------------------

void UPlayerReviveComponent::AddGetUpHold(FName Reason)
{
    // A hold delays only the step out of WaitingForHolds. One added during Confirming still
    // counts, because confirming goes back through that phase, but one added during Restoring no
    // longer stops anything.
    GetUpHolds.Add(Reason);
}

void UPlayerReviveComponent::RemoveGetUpHold(FName Reason)
{
    // Removing a reason that was not held does not try the get-up. When other holds remain,
    // TryStartGetUp returns without effect, so callers need not check for the last one.
    if (GetUpHolds.Remove(Reason) > 0)
    {
        TryStartGetUp();
    }
}

int32 UPlayerReviveComponent::GetMaxCharges() const
{
    // The value -1 means that no override is set, so an override of 0 is a real limit and blocks
    // reviving.
    if (MaxChargesOverride != -1)
    {
        return MaxChargesOverride;
    }
    const USkillManagerSubsystem* Skills = USkillManagerSubsystem::Get(this);
    const FName Passive(RespawnPassive);
    // Stays 0 when the skill subsystem is absent or the passive is inactive. TryClaimRevive then
    // refuses, even if charges are still stored.
    int32 Value = 0;
    if (Skills && Skills->IsPassiveSkillTagNameActive(Passive))
    {
        Skills->GetPassiveSkillConfigInteger(Passive, Value);
    }
    return Value;
}

void UPlayerReviveComponent::BroadcastChargesChanged()
{
    OnReviveChargesChanged.Broadcast(ChargesRemaining, GetMaxCharges());
}

void UPlayerReviveComponent::SetChargesRemaining(int32 Count)
{
    // Negative counts become 0, and there is no upper limit here: the maximum is only reported
    // beside the count. An unchanged count sends no events.
    const int32 NewCount = FMath::Max(Count, 0);
    if (NewCount == ChargesRemaining)
    {
        return;
    }
    ChargesRemaining = NewCount;
    // The new count is stored before either event goes out, so listeners that read it back get the
    // current number.
    OnAnyReviveChargesStored().Broadcast(this, ChargesRemaining);
    BroadcastChargesChanged();
}

void UPlayerReviveComponent::SetMaxChargesOverride(int32 Count)
{
    // Clamping at 0 keeps a caller from writing the -1 marker by accident: passing -1 gives an
    // override of 0. Only ClearMaxChargesOverride goes back to the passive's value.
    const int32 NewOverride = FMath::Max(Count, 0);
    if (NewOverride == MaxChargesOverride)
    {
        return;
    }
    MaxChargesOverride = NewOverride;
    BroadcastChargesChanged();
}

void UPlayerReviveComponent::ClearMaxChargesOverride()
{
    if (MaxChargesOverride == -1)
    {
        return;
    }
    MaxChargesOverride = -1;
    BroadcastChargesChanged();
}

// ---- The revive ----------------------------------------------------------------------------------------

bool UPlayerReviveComponent::TryClaimRevive()
{
    ACharacterPlayerBase* Player = GetPlayerOwner();
    // Both the stored charges and the current maximum must be above zero. The Idle test keeps a
    // second lethal hit from spending another charge during a revive.
    if (!Player || RevivePhase != EPlayerRevivePhase::Idle || ChargesRemaining <= 0 || GetMaxCharges() <= 0)
    {
        return false;
    }
    SetChargesRemaining(ChargesRemaining - 1);
    // Answers from an earlier revive are cleared, otherwise an old confirmation would skip the
    // dialog this time.
    bConfirmed = false;
    bDeclined = false;
    // The old setting is read before it is switched off, so the end of the revive can put back
    // whatever was in force, including a setting that was already off.
    bSavedCanTakeHitPointDamage = Player->CanTakeHitPointDamage();
    Player->SetCanTakeHitPointDamage(false);
    UE_LOG(LogPlayerRevive, Log, TEXT("Revive charge claimed for %s (%d of %d left)"), *Player->GetName(),
           ChargesRemaining, GetMaxCharges());
    SetPhase(EPlayerRevivePhase::Claimed);
    ReviveClaimedEvent.Broadcast();
    return true;
}

void UPlayerReviveComponent::BeginRevive()
{
    ACharacterPlayerBase* Player = GetPlayerOwner();
    // Only a claimed revive can begin, so a second call, or one without a claim, does nothing.
    if (RevivePhase != EPlayerRevivePhase::Claimed || !Player)
    {
        return;
    }
    // The phase changes before the holds are collected because RemoveGetUpHold and TryStartGetUp
    // act only in WaitingForHolds.
    SetPhase(EPlayerRevivePhase::WaitingForHolds);
    const FName Cutscene(CutsceneHoldReason);
    if (UCutSceneManager* Manager = UCutSceneManager::Get(this); Manager && Manager->IsCutscenePlaying())
    {
        AddGetUpHold(Cutscene);
        // The manager is remembered so that the binding can be removed from the same object later.
        CutsceneManager = Manager;
        Manager->OnCutsceneFinished.AddUniqueDynamic(this, &UPlayerReviveComponent::HandleCutsceneFinished);
        UE_LOG(LogPlayerRevive, Log, TEXT("Revive waits for the cutscene to end"));
    }
    if (Player->IsPlayingPairAnimation())
    {
        AddGetUpHold(Cutscene);
        if (FOnFinishPairAnimation* Finished = Player->GetPairAnimationFinishDelegate())
        {
            PairAnimationOwner = Player;
            Finished->AddUniqueDynamic(this, &UPlayerReviveComponent::HandlePairAnimationFinished);
        }
        UE_LOG(LogPlayerRevive, Log, TEXT("Revive waits for the pair animation to end"));
    }
    // With no holds the get-up starts within this call. Otherwise this returns without effect and
    // the removal of the last hold starts it.
    TryStartGetUp();
}

void UPlayerReviveComponent::HandleCutsceneFinished()
{
    if (UCutSceneManager* Manager = CutsceneManager.Get())
    {
        // Unbinding comes before the hold is removed, since removing it can run straight on into
        // the dialog or the restore.
        Manager->OnCutsceneFinished.RemoveDynamic(this, &UPlayerReviveComponent::HandleCutsceneFinished);
    }
    CutsceneManager.Reset();
    RemoveGetUpHold(FName(CutsceneHoldReason));
}

void UPlayerReviveComponent::HandlePairAnimationFinished(ACharacterBase* PairTarget)
{
    (void)PairTarget;
    if (ACharacterPlayerBase* Player = PairAnimationOwner.Get())
    {
        if (FOnFinishPairAnimation* Finished = Player->GetPairAnimationFinishDelegate())
        {
            Finished->RemoveDynamic(this, &UPlayerReviveComponent::HandlePairAnimationFinished);
        }
    }
    PairAnimationOwner.Reset();
    RemoveGetUpHold(FName(CutsceneHoldReason));
}

// Drops both finish bindings without touching the holds, so no get-up is started. The ways out of
// a revive use it and clear the holds themselves; calling it with nothing bound has no effect.
void UPlayerReviveComponent::UnbindHoldSources()
{
    if (UCutSceneManager* Manager = CutsceneManager.Get())
    {
        Manager->OnCutsceneFinished.RemoveDynamic(this, &UPlayerReviveComponent::HandleCutsceneFinished);
    }
    CutsceneManager.Reset();
    if (ACharacterPlayerBase* Player = PairAnimationOwner.Get())
    {
        if (FOnFinishPairAnimation* Finished = Player->GetPairAnimationFinishDelegate())
        {
            Finished->RemoveDynamic(this, &UPlayerReviveComponent::HandlePairAnimationFinished);
        }
    }
    PairAnimationOwner.Reset();
}

void UPlayerReviveComponent::TryStartGetUp()
{
    ACharacterPlayerBase* Player = GetPlayerOwner();
    // Calls in another phase or with a hold left are ignored, which lets callers try at any time.
    if (RevivePhase != EPlayerRevivePhase::WaitingForHolds || GetUpHolds.Num() > 0 || !Player)
    {
        return;
    }
    // When bReviveEnabled is set, the first pass stops here to ask. The answer sets bConfirmed and
    // comes back through this method, which then goes on. When it is not set, no dialog is shown.
    if (bReviveEnabled && !bConfirmed)
    {
        // The phase must be Confirming before the dialog is opened, because ShowConfirmDialog may
        // confirm at once and the handler ignores other phases.
        SetPhase(EPlayerRevivePhase::Confirming);
        ShowConfirmDialog();
        return;
    }
    SetPhase(EPlayerRevivePhase::Restoring);
    // Rounded up and never negative: a fraction of 0.25 with a maximum of 250 qi gives 62.5, so 63
    // is restored.
    const int32 QiToRestore =
        FMath::Max(FMath::CeilToInt(QiRestoreFraction * static_cast<float>(Player->GetMaxQiValue())), 0);
    // At least 1, so that a zero fraction still leaves the player with a hit point.
    TargetHitPoint = FMath::Max(FMath::CeilToFloat(HealthRestoreFraction * Player->GetMaxHitPoint()), 1.0f);
    const UAnimMontage* GetUp = Player->GetReviveCurrentGetUpMontage();
    // The refill lasts as long as the montage really plays: 3 seconds at a rate of 1.5 gives 2
    // seconds. A missing montage or a rate of zero or less gives 0, which leads to the refill at
    // once.
    const float RestoreSeconds =
        GetUp && GetUp->RateScale > 0.0f ? GetUp->GetPlayLength() / GetUp->RateScale : 0.0f;
    // The start value never lowers the health the player has. With a start of 1, a current value
    // of 0 and a target of 500, 499 points remain to be restored, which over 2 seconds makes a
    // rate of 249.5 per second.
    const float StartHitPoint = FMath::Max(HealthRestoreStartHitPoint, Player->GetHitPoint());
    Player->SetHitPoint(StartHitPoint);
    HitPointToRestore = TargetHitPoint - StartHitPoint;
    // Over time only for a positive time: a zero minimum with a zero-length montage would divide
    // by zero.
    if (RestoreSeconds > 0.0f && RestoreSeconds >= MinimumHealthRestoreSeconds && HitPointToRestore > 0.0f)
    {
        HitPointRestoreRate = HitPointToRestore / RestoreSeconds;
        SetComponentTickEnabled(true);
        UE_LOG(LogPlayerRevive, Log, TEXT("Revive restores %.0f hit points over %.2f s and %d qi"),
               HitPointToRestore, RestoreSeconds, QiToRestore);
    }
    else
    {
        // Taken for a short or missing montage, and also when the player already has the target or
        // more. The larger value is kept, so health does not drop.
        Player->SetHitPoint(FMath::Max(StartHitPoint, TargetHitPoint));
        StopRestoring();
        UE_LOG(LogPlayerRevive, Log, TEXT("Revive restores %.0f hit points at once and %d qi"),
               Player->GetHitPoint(), QiToRestore);
    }
    // Qi is set in one go in both cases; only health is spread over time.
    Player->SetQiValue(QiToRestore);
    // Sent last, so listeners find the phase, the health and the qi already set.
    ReviveGetUpEvent.Broadcast();
}

// Ends only the refill. The phase stays Restoring until FinishRevive is called.
void UPlayerReviveComponent::StopRestoring()
{
    HitPointToRestore = 0.0f;
    SetComponentTickEnabled(false);
}

void UPlayerReviveComponent::TickComponent(float DeltaTime, ELevelTick TickType,
                                           FActorComponentTickFunction* ThisTickFunction)
{
    Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
    ACharacterPlayerBase* Player = GetPlayerOwner();
    // The refill also stops early once health from another source reaches the target, and whatever
    // was left to restore is dropped.
    if (Player && HitPointToRestore > 0.0f && Player->GetHitPoint() < TargetHitPoint)
    {
        // The step is cut to what remains, so a long frame cannot overshoot: with 10 points left
        // at 249.5 per second, a frame of 0.1 seconds adds 10 and not 24.95.
        const float Step = FMath::Min(DeltaTime * HitPointRestoreRate, HitPointToRestore);
        HitPointToRestore -= Step;
        Player->SetHitPoint(FMath::Min(Player->GetHitPoint() + Step, Player->GetMaxHitPoint()));
        if (HitPointToRestore > 0.0f)
        {
            return;
        }
    }
    StopRestoring();
}

// ---- Confirm dialog ---------------------------------------------------------------------------------

void UPlayerReviveComponent::ShowConfirmDialog()
{
    ACharacterPlayerBase* Player = GetPlayerOwner();
    AControllerPlayerBase* Controller = Player ? Player->GetPlayerController() : nullptr;
    const UConfigGame* Config = UConfigGame::Get();
    UClass* DialogClass = nullptr;
    // The class is a soft reference. It is used as it is if already in memory; otherwise
    // LoadSynchronous blocks until it is loaded.
    if (Config && !Config->ReviveConfirmWidgetClass.IsNull())
    {
        DialogClass = Config->ReviveConfirmWidgetClass.Get();
        if (!DialogClass)
        {
            DialogClass = Config->ReviveConfirmWidgetClass.LoadSynchronous();
        }
    }
    UWidgetReviveConfirm* Widget = nullptr;
    // The class comes from configuration, so its type is checked before it is opened.
    if (Controller && DialogClass && DialogClass->IsChildOf(UWidgetReviveConfirm::StaticClass()))
    {
        Widget = Cast<UWidgetReviveConfirm>(
            Controller->GoToWidget(DialogClass, false, false, ConfirmDialogZOrder));
    }
    if (!Widget)
    {
        UE_LOG(LogPlayerRevive, Log, TEXT("Revive dialog could not be shown (%s): the revive goes on"),
               !Controller ? TEXT("no player controller")
                           : (DialogClass ? TEXT("the dialog did not open") : TEXT("no dialog class")));
        // Without a dialog the player could not answer and the revive would hang in Confirming, so
        // it is treated as confirmed. ConfirmWidget is empty here, which keeps the handler from
        // announcing a choice the player did not make.
        HandleConfirmDialogConfirmed();
        return;
    }
    ConfirmWidget = Widget;
    Widget->OnConfirmed.AddUniqueDynamic(this, &UPlayerReviveComponent::HandleConfirmDialogConfirmed);
    Widget->OnCancelled.AddUniqueDynamic(this, &UPlayerReviveComponent::HandleConfirmDialogCancelled);
    Controller->SetPlayerInputMode(EGameInputMode::GameAndUIMode, false, true);
    Player->DisableAllInput();
    // Records that the input mode was changed. CloseConfirmDialog uses this flag to know whether
    // there is something to undo.
    bConfirmDialogShown = true;
    UE_LOG(LogPlayerRevive, Log, TEXT("Revive dialog %s shown; the game is paused"), *Widget->GetName());
}

void UPlayerReviveComponent::CloseConfirmDialog()
{
    if (UWidgetReviveConfirm* Widget = ConfirmWidget.Get())
    {
        // The bindings go before the widget is closed, so closing it cannot come back as an
        // answer.
        Widget->OnConfirmed.RemoveDynamic(this, &UPlayerReviveComponent::HandleConfirmDialogConfirmed);
        Widget->OnCancelled.RemoveDynamic(this, &UPlayerReviveComponent::HandleConfirmDialogCancelled);
        if (Widget->IsInViewport())
        {
            Widget->ReturnToParent(false, 0);
        }
    }
    ConfirmWidget.Reset();
    // Kept apart from the widget test: the widget may already be gone while the input is still
    // switched off, and then the input must be given back all the same. A second call ends here.
    if (!bConfirmDialogShown)
    {
        return;
    }
    bConfirmDialogShown = false;
    if (ACharacterPlayerBase* Player = GetPlayerOwner())
    {
        Player->EnableAllInput();
        if (AControllerPlayerBase* Controller = Player->GetPlayerController())
        {
            Controller->SetPlayerInputMode(EGameInputMode::GameMode, false, false);
        }
    }
}

void UPlayerReviveComponent::HandleConfirmDialogConfirmed()
{
    if (RevivePhase != EPlayerRevivePhase::Confirming)
    {
        return;
    }
    // Only an answer given through an open dialog is announced as the player's choice. The check
    // has to come before CloseConfirmDialog, which empties ConfirmWidget.
    if (ConfirmWidget.IsValid())
    {
        OnAnyReviveChoice().Broadcast(GetPlayerOwner(), true);
    }
    CloseConfirmDialog();
    bConfirmed = true;
    // Going back to WaitingForHolds makes TryStartGetUp test the holds again, so a hold added
    // while the dialog was open still delays the get-up.
    SetPhase(EPlayerRevivePhase::WaitingForHolds);
    TryStartGetUp();
}

void UPlayerReviveComponent::HandleConfirmDialogCancelled()
{
    if (RevivePhase != EPlayerRevivePhase::Confirming)
    {
        return;
    }
    ACharacterPlayerBase* Player = GetPlayerOwner();
    OnAnyReviveChoice().Broadcast(Player, false);
    CloseConfirmDialog();
    // Gives back the charge taken by TryClaimRevive, so declining costs nothing: with 2 charges,
    // the claim leaves 1 and this restores 2.
    SetChargesRemaining(ChargesRemaining + 1);
    if (Player)
    {
        // The saved damage setting has to be back before the player is sent to die.
        Player->SetCanTakeHitPointDamage(bSavedCanTakeHitPointDamage);
    }
    StopRestoring();
    UnbindHoldSources();
    GetUpHolds.Reset();
    // The revive is fully taken down before DieAfterDeclinedRevive runs, so code called from there
    // sees an Idle component.
    SetPhase(EPlayerRevivePhase::Idle);
    UE_LOG(LogPlayerRevive, Log, TEXT("Revive declined: the charge is given back (%d left)"),
           ChargesRemaining);
    if (Player)
    {
        // Set before the death call so that it can be read during it; the next successful claim
        // clears it.
        bDeclined = true;
        Player->DieAfterDeclinedRevive();
    }
}

void UPlayerReviveComponent::FinishRevive()
{
    // Nothing to finish in Idle, and a revive that is claimed but not begun is left alone.
    if (RevivePhase == EPlayerRevivePhase::Idle || RevivePhase == EPlayerRevivePhase::Claimed)
    {
        return;
    }
    CloseConfirmDialog();
    if (ACharacterPlayerBase* Player = GetPlayerOwner())
    {
        // Ending before Restoring means TryStartGetUp has not worked out the target for this
        // revive, so the same formula is applied here.
        if (RevivePhase != EPlayerRevivePhase::Restoring)
        {
            TargetHitPoint =
                FMath::Max(FMath::CeilToFloat(Player->GetMaxHitPoint() * HealthRestoreFraction), 1.0f);
        }
        // Completes a refill that was cut short but never lowers health. The maximum limits the
        // result in case the fraction is above 1.
        if (Player->GetHitPoint() < TargetHitPoint)
        {
            Player->SetHitPoint(FMath::Min(TargetHitPoint, Player->GetMaxHitPoint()));
        }
        Player->SetCanTakeHitPointDamage(bSavedCanTakeHitPointDamage);
    }
    StopRestoring();
    UnbindHoldSources();
    GetUpHolds.Reset();
    // Idle comes before the event, so a listener may claim a new revive from inside it.
    SetPhase(EPlayerRevivePhase::Idle);
    UE_LOG(LogPlayerRevive, Log, TEXT("Revive finished"));
    ReviveFinishedEvent.Broadcast();
}

// ---- Attack interceptor and lifecycle -----------------------------------------------------------------

bool UPlayerReviveComponent::InterceptAttack(const FHitResult& HitResult, const DamageProperty& Damage,
                                             DamageResult& Result)
{
    (void)HitResult;
    (void)Result;
    // While the dialog is open or health is refilling, hits are taken over without being announced
    // or recorded.
    if (RevivePhase == EPlayerRevivePhase::Confirming || RevivePhase == EPlayerRevivePhase::Restoring)
    {
        return true;
    }
    if (RevivePhase != EPlayerRevivePhase::Idle)
    {
        const FName Cutscene(CutsceneHoldReason);
        for (const FName& Reason : GetUpHolds)
        {
            // A hold other than the cutscene reason takes over hits during the wait as well. With
            // only the cutscene reason, or no hold, the hit goes on to the lethal test below.
            if (Reason != Cutscene)
            {
                return true;
            }
        }
    }
    // The lethal test leaves out hits the burning buff's rescue saves, so this claims revives only.
    ACharacterPlayerBase* Player = GetPlayerOwner();
    if (!Player || !Player->PredictLethalDamage(Damage) ||
        !Player->TryRescueLethalHit(Player->CalculateIncomingDamage(Damage)))
    {
        return false;
    }
    // The rescued hit is still announced and stored as the last damage taken, even though it does
    // not go further.
    ACharacterPlayerBase::OnAnyPlayerDamaged().Broadcast(Player, Damage, true);
    Player->SetLastTakenDamage(Damage);
    return true;
}

void UPlayerReviveComponent::BeginPlay()
{
    Super::BeginPlay();
    // Clears the run state so that play starts without a half-finished revive. The stored charges
    // are left as they are.
    RevivePhase = EPlayerRevivePhase::Idle;
    GetUpHolds.Reset();
    HitPointToRestore = 0.0f;
    SetComponentTickEnabled(false);
    if (ACharacterPlayerBase* Player = GetPlayerOwner())
    {
        // The handle is kept because EndPlay needs it to remove this same delegate.
        ReceiveAttackHandle = Player->AddReceiveAttackDelegate(
            FReceiveAttackDelegate::CreateUObject(this, &UPlayerReviveComponent::InterceptAttack));
    }
}

void UPlayerReviveComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
    // Gives the player their input back if play ends with the dialog open, and the calls after it
    // take this component off the delegates of objects that may outlive it.
    CloseConfirmDialog();
    UnbindHoldSources();
    if (ACharacterPlayerBase* Player = GetPlayerOwner(); Player && ReceiveAttackHandle.IsValid())
    {
        Player->RemoveReceiveAttackDelegate(ReceiveAttackHandle);
    }
    ReceiveAttackHandle.Reset();
    Super::EndPlay(EndPlayReason);
}
