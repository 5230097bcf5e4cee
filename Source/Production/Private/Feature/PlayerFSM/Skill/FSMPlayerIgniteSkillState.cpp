/*
 * Drives the ignite skill: checks whether it may start, then plays the montages of the player's
 * current skill level. A shared base state holds the hit flag, the falling notify and the hit
 * handlers. One derived state plays a single montage per entry and is entered again through the
 * combo transition for the next link, while the auto-combo state walks the list inside one
 * activation. In both, BeginSkill has to succeed before ReleaseSkill, and NotifyAnimationEnded
 * reports that nothing is left to play. OnStateEnd takes back the handlers and the notify.
 */
#include "Feature/PlayerFSM/Skill/FSMPlayerIgniteSkillState.h"
#include "Feature/PlayerFSM/Skill/PlayerSkillAnalytics.h"

#include "Animation/AnimMontage.h"
#include "Feature/Analytics/GameAnalyticsSubsystem.h"
#include "Feature/Character/NotifyIgnoreFalling.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Notify/NotifySkillAttackWindow.h"
#include "Feature/Skill/IgniteSkillInfo.h"
#include "InputAction.h"
#include "Instance/SMTransitionInstance.h"
#include "Logging/LogMacros.h"
#include "UObject/Reflection.h"

DEFINE_LOG_CATEGORY_STATIC(LogPlayerIgniteSkill, Log, All);

IMPLEMENT_CLASS(UFSMIgniteAttackTransition, "/Script/Production")
{
    REFLECT_PROPERTY(Class, SkillTagQuery, CPF_Edit | CPF_BlueprintVisible);
}

IMPLEMENT_CLASS(UFSMPlayerIgniteSkillStateBase, "/Script/Production", CLASS_Abstract)
{
    REFLECT_PROPERTY(Class, CharacterPlayer, CPF_Transient);
    REFLECT_PROPERTY(Class, IgnoreFallingNotify, CPF_Transient | CPF_InstancedReference);
    REFLECT_FUNCTION(Class, OnDamageResult, {"Result"});
    REFLECT_FUNCTION(Class, OnAnimationRecovery, {});
}

IMPLEMENT_CLASS(UFSMPlayerIgniteSkillState, "/Script/Production")
{
    REFLECT_PROPERTY(Class, ChainMontages, CPF_Transient);
}

IMPLEMENT_CLASS(UFSMPlayerIgniteSkillComboTransition, "/Script/Production")
{
    REFLECT_PROPERTY(Class, InputAction, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, OnTriggerred, {"Instance"});
    REFLECT_FUNCTION(Class, OnNotifySkillAttackWindowAdded, {"NotifyState"});
    REFLECT_FUNCTION(Class, OnNotifySkillAttackWindowRemoved, {"NotifyState"});
}

IMPLEMENT_CLASS(UFSMPlayerAutoComboIgniteSkillState, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, bEndIfNoHit, Edit);
    REFLECT_PROPERTY(Class, PlayMontageAtLeast, Edit);
    REFLECT_PROPERTY(Class, bAlwaysPlayLastMontage, Edit);
    REFLECT_PROPERTY(Class, Montages, CPF_Transient);
    REFLECT_FUNCTION(Class, OnAnimationEnded, {"Montage", "bInterrupted"});
}

namespace
{
// The montage list of the player's current ignite skill; null (logged) without a skill.
UIgniteSkillInfo* CurrentSkillMontages(ACharacterPlayerBase& Player, TArray<UAnimMontage*>& OutMontages)
{
    IgniteSkillLevelInfo Level;
    UIgniteSkillInfo* Skill = Player.GetCurrentIgniteSkill(Level);
    OutMontages.Reset();
    if (!Skill)
    {
        UE_LOG(LogPlayerIgniteSkill, Warning,
               TEXT("Ignite skill state: the player has no usable ignite skill"));
        return nullptr;
    }
    OutMontages = Level.ChooseMontages(&Player);
    // Null entries are removed so that indices count playable montages only: {A, null, B} becomes
    // {A, B}, and B has index 1.
    OutMontages.RemoveAll([](const UAnimMontage* Montage) { return Montage == nullptr; });
    // An empty list is logged but the skill is still returned, so callers check the montages as
    // well as the pointer.
    if (OutMontages.IsEmpty())
    {
        UE_LOG(LogPlayerIgniteSkill, Warning, TEXT("Ignite skill %s: its level has no montage"),
               *Skill->GetSkillTag().ToString());
    }
    return Skill;
}

// Every resolve other than Miss and DodgePerfect counts as landed, regardless of the damage dealt.
bool IsLandedHit(const DamageResult& Result)
{
    return Result.Resolve != EDamageResolve::Miss && Result.Resolve != EDamageResolve::DodgePerfect;
}
} // namespace

// ---- UFSMIgniteAttackTransition ---------------------------------------------------------------------

bool UFSMIgniteAttackTransition::CheckAdditionalCondition() const
{
    const ACharacterPlayerBase* Owner = Player.Get();
    if (!Owner || !Owner->HasEnoughIgniteStack() || !Owner->HasTakeableIgniteStack())
    {
        return false;
    }
    // An empty query accepts whichever skill is current; a filled one also rejects a player
    // without a valid skill tag.
    if (!SkillTagQuery.IsEmpty())
    {
        FGameplayTag Tag;
        Owner->GetCurrentIgniteSkillTag(Tag);
        if (!Tag.IsValid() || !FGameplayTagContainer(Tag).MatchesQuery(SkillTagQuery))
        {
            return false;
        }
    }
    // On the ground the checks above are enough; in the air the current skill level must also
    // allow it.
    if (!Owner->IsFalling())
    {
        return true;
    }
    IgniteSkillLevelInfo Level;
    return Owner->GetCurrentIgniteSkill(Level) && Level.bCanPerformInAir;
}

bool UFSMIgniteAttackTransition::CanEnterTransition_Implementation() const
{
    return Super::CanEnterTransition_Implementation() && CheckAdditionalCondition();
}

// ---- UFSMPlayerIgniteSkillStateBase -----------------------------------------------------------------

UFSMPlayerIgniteSkillStateBase::UFSMPlayerIgniteSkillStateBase()
{
    StateType = EFSMPlayerStateType::IgniteSkill;
}

void UFSMPlayerIgniteSkillStateBase::OnStateInitialized_Implementation()
{
    Super::OnStateInitialized_Implementation();
    // The derived states choose a montage during begin and start it themselves through
    // PlayAnimMontage, so the automatic start is turned off.
    bStartAnimationOnStart = false;
    bRetainHeavyCharging = true;
    CharacterPlayer = GetPlayerCharacter();
    // Shutdown puts this value back, so a section name changed while the state runs does not carry
    // over into the next activation.
    SavedSectionName = SectionName;
    // One notify object is created and then reused, so OnStateEnd can remove the very object that
    // BeginSkill added.
    if (!IgnoreFallingNotify)
    {
        IgnoreFallingNotify = NewObject<UNotifyIgnoreFalling>(this);
    }
}

// On false the animation has already been reported as ended, so the caller only has to return. The
// falling notify added here stays on the player until OnStateEnd.
bool UFSMPlayerIgniteSkillStateBase::BeginSkill()
{
    ACharacterPlayerBase* Player = CharacterPlayer.Get();
    if (!Player)
    {
        NotifyAnimationEnded();
        return false;
    }
    Player->AddNotifyState(IgnoreFallingNotify);
    return true;
}

void UFSMPlayerIgniteSkillStateBase::BindHitHandlers()
{
    if (ACharacterPlayerBase* Player = CharacterPlayer.Get())
    {
        Player->OnEventDamageResult.AddUniqueDynamic(this, &UFSMPlayerIgniteSkillStateBase::OnDamageResult);
        Player->OnEventAnimationRecovery.AddUniqueDynamic(
            this, &UFSMPlayerIgniteSkillStateBase::OnAnimationRecovery);
    }
}

void UFSMPlayerIgniteSkillStateBase::UnbindHitHandlers()
{
    if (ACharacterPlayerBase* Player = CharacterPlayer.Get())
    {
        Player->OnEventDamageResult.RemoveDynamic(this, &UFSMPlayerIgniteSkillStateBase::OnDamageResult);
        Player->OnEventAnimationRecovery.RemoveDynamic(this,
                                                       &UFSMPlayerIgniteSkillStateBase::OnAnimationRecovery);
    }
}

// Uses the player without a check: call it only after BeginSkill returned true in the same begin.
void UFSMPlayerIgniteSkillStateBase::ReleaseSkill(UIgniteSkillInfo* Skill)
{
    ACharacterPlayerBase* Player = CharacterPlayer.Get();
    Player->ActivateCombatMode();
    Player->OnIgniteSkillReleased.Broadcast(Skill);
}

void UFSMPlayerIgniteSkillStateBase::OnDamageResult(const DamageResult& Result)
{
    if (IsLandedHit(Result))
    {
        // Stays set once a hit lands; a later miss does not clear it, only the begin methods of
        // the derived states do.
        bHasHit = true;
    }
}

void UFSMPlayerIgniteSkillStateBase::OnStateEnd_Implementation()
{
    UnbindHitHandlers();
    if (ACharacterPlayerBase* Player = CharacterPlayer.Get())
    {
        Player->RemoveNotifyState(IgnoreFallingNotify);
    }
    Super::OnStateEnd_Implementation();
}

void UFSMPlayerIgniteSkillStateBase::OnStateShutdown_Implementation()
{
    UnbindHitHandlers();
    if (ACharacterPlayerBase* Player = CharacterPlayer.Get())
    {
        Player->ResetHeavyCharge();
    }
    SectionName = SavedSectionName;
    Super::OnStateShutdown_Implementation();
}

// ---- UFSMPlayerIgniteSkillState ---------------------------------------------------------------------

void UFSMPlayerIgniteSkillState::OnStateBegin_Implementation()
{
    Super::OnStateBegin_Implementation();
    if (!BeginSkill())
    {
        return;
    }
    ACharacterPlayerBase* Player = CharacterPlayer.Get();
    TArray<UAnimMontage*> Fresh;
    UIgniteSkillInfo* Skill = CurrentSkillMontages(*Player, Fresh);
    // Coming from an ignite skill state continues the chain at the next index; any other source
    // starts it over. The list of the first link is kept, so the indices stay consistent if the
    // skill changes during the chain, and Fresh is then dropped. With three montages, successive
    // entries play 0, 1 and 2.
    if (Cast<UFSMPlayerIgniteSkillState>(GetPreviousActiveState()) && MontageIndex >= 0)
    {
        ++MontageIndex;
    }
    else
    {
        MontageIndex = 0;
        ChainMontages = MoveTemp(Fresh);
    }
    UAnimMontage* Montage = nullptr;
    if (ChainMontages.IsValidIndex(MontageIndex))
    {
        // The combo transition asks for this through HasNextMontage. With three montages it is
        // true at 0 and 1 and false at 2, so a press during the last one is ignored.
        bHasNextMontage = MontageIndex < ChainMontages.Num() - 1;
        Montage = ChainMontages[MontageIndex];
    }
    if (!Skill || !Montage)
    {
        NotifyAnimationEnded();
        return;
    }
    bHasHit = false;
    // Without this setting no handlers are bound, so the recovery event does not cut the montage
    // short and hits are not tracked.
    if (Skill->bEndOnRecoveryIfNoHit)
    {
        BindHitHandlers();
    }
    ReleaseSkill(Skill);
    UGameAnalyticsSubsystem::SendIgniteSkillUsage(Skill, MontageIndex);
    PlayAnimMontage(Montage);
}

void UFSMPlayerIgniteSkillState::OnAnimationRecovery()
{
    // A landed hit lets the montage play out; otherwise the state stops it at recovery and ends
    // early.
    if (bHasHit)
    {
        return;
    }
    if (ACharacterPlayerBase* Player = CharacterPlayer.Get())
    {
        Player->StopAnimMontage(nullptr);
    }
    NotifyAnimationEnded();
}

void UFSMPlayerIgniteSkillState::OnStateEnd_Implementation()
{
    const USMTransitionInstance* Next = GetTransitionToTake();
    // If an ignite skill state follows, the index has to survive so that the next begin can raise
    // it. Otherwise the chain is over: index 2 is reported as 3 links, and -1 makes the next entry
    // start at 0 again.
    if (!Next || !Cast<UFSMPlayerIgniteSkillState>(Next->GetNextStateInstance()))
    {
        SendPlayerSkillAction(GameAnalyticsNames::IgniteSkill, MontageIndex + 1);
        bHasNextMontage = false;
        MontageIndex = -1;
    }
    Super::OnStateEnd_Implementation();
}

// ---- UFSMPlayerIgniteSkillComboTransition -----------------------------------------------------------

UFSMPlayerIgniteSkillComboTransition::UFSMPlayerIgniteSkillComboTransition()
{
    SetCanEvaluate(false);
}

void UFSMPlayerIgniteSkillComboTransition::OnRootStateMachineStart_Implementation()
{
    ACharacterPlayerBase* Player = GetCharacterPlayer();
    BoundPlayer = Player;
    if (Player)
    {
        // The window is followed for the whole run of the root state machine, not only while the
        // transition is initialized, so a window that opened earlier is still known when a press
        // arrives.
        Player->OnAnimNotifyStateAdded.AddUniqueDynamic(
            this, &UFSMPlayerIgniteSkillComboTransition::OnNotifySkillAttackWindowAdded);
        Player->OnAnimNotifyStateRemoved.AddUniqueDynamic(
            this, &UFSMPlayerIgniteSkillComboTransition::OnNotifySkillAttackWindowRemoved);
    }
}

void UFSMPlayerIgniteSkillComboTransition::OnRootStateMachineStop_Implementation()
{
    if (ACharacterPlayerBase* Player = BoundPlayer.Get())
    {
        Player->OnAnimNotifyStateAdded.RemoveDynamic(
            this, &UFSMPlayerIgniteSkillComboTransition::OnNotifySkillAttackWindowAdded);
        Player->OnAnimNotifyStateRemoved.RemoveDynamic(
            this, &UFSMPlayerIgniteSkillComboTransition::OnNotifySkillAttackWindowRemoved);
    }
    BoundPlayer.Reset();
    bInWindow = false;
}

void UFSMPlayerIgniteSkillComboTransition::OnNotifySkillAttackWindowAdded(UAnimNotifyState* NotifyState)
{
    if (Cast<UNotifySkillAttackWindow>(NotifyState))
    {
        bInWindow = true;
    }
}

void UFSMPlayerIgniteSkillComboTransition::OnNotifySkillAttackWindowRemoved(UAnimNotifyState* NotifyState)
{
    if (Cast<UNotifySkillAttackWindow>(NotifyState))
    {
        bInWindow = false;
    }
}

void UFSMPlayerIgniteSkillComboTransition::OnTransitionInitialized_Implementation()
{
    if (ACharacterPlayerBase* Player = GetCharacterPlayer())
    {
        InputActionDelegate Started;
        Started.BindUFunction(this, FName(TEXT("OnTriggerred")));
        InputHandle = Player->SubscribeToAction(InputAction, ETriggerEvent::Started, Started);
    }
    SetCanEvaluate(false);
    bTriggered = false;
}

void UFSMPlayerIgniteSkillComboTransition::OnTransitionShutdown_Implementation()
{
    if (ACharacterPlayerBase* Player = GetCharacterPlayer())
    {
        Player->UnsubscribeFromAction(InputHandle);
    }
    InputHandle = FInputHandlerId();
    bTriggered = false;
    SetCanEvaluate(false);
}

void UFSMPlayerIgniteSkillComboTransition::OnTriggerred(const FInputActionInstance& Instance)
{
    (void)Instance;
    const UFSMPlayerIgniteSkillState* Source = Cast<UFSMPlayerIgniteSkillState>(GetPreviousStateInstance());
    // Only the first accepted press per initialization counts. Inside the window it enables
    // evaluation; outside it sets bTriggered alone, so a mistimed press uses up the chance and a
    // second one in the window is ignored.
    if (bTriggered || !Source || !Source->HasNextMontage())
    {
        return;
    }
    if (bInWindow)
    {
        SetCanEvaluate(true);
    }
    bTriggered = true;
}

// ---- UFSMPlayerAutoComboIgniteSkillState ------------------------------------------------------------

void UFSMPlayerAutoComboIgniteSkillState::OnStateBegin_Implementation()
{
    Super::OnStateBegin_Implementation();
    // Means that nothing has played yet, so an early exit reports a count of 0 in OnStateEnd.
    MontageIndex = -1;
    bHasHit = false;
    ClearAnimationEnded();
    if (!BeginSkill())
    {
        return;
    }
    ACharacterPlayerBase* Player = CharacterPlayer.Get();
    UIgniteSkillInfo* Skill = CurrentSkillMontages(*Player, Montages);
    if (!Skill || Montages.IsEmpty())
    {
        NotifyAnimationEnded();
        return;
    }
    // The value itself is not rewritten; the later comparisons raise it to 1 with FMath::Max.
    if (PlayMontageAtLeast < 1)
    {
        UE_LOG(LogPlayerIgniteSkill, Warning, TEXT("%s: PlayMontageAtLeast %d is below 1; 1 is used"),
               *GetNodeName(), PlayMontageAtLeast);
    }
    if (bEndIfNoHit)
    {
        BindHitHandlers();
    }
    ReleaseSkill(Skill);
    UGameAnalyticsSubsystem::SendIgniteSkillUsage(Skill, 0);
    PlayAt(0);
}

void UFSMPlayerAutoComboIgniteSkillState::PlayAt(int32 Index)
{
    MontageIndex = Index;
    PlayAnimMontage(Montages[Index]);
}

// Jumps straight to the final montage and returns true only if it started one. At the last index
// it returns false, which keeps that montage from being started again and again.
bool UFSMPlayerAutoComboIgniteSkillState::PlayLastMontage()
{
    const int32 Last = Montages.Num() - 1;
    if (!bAlwaysPlayLastMontage || MontageIndex >= Last)
    {
        return false;
    }
    PlayAt(Last);
    return true;
}

void UFSMPlayerAutoComboIgniteSkillState::OnAnimationEnded(UAnimMontage* Montage, bool bInterrupted)
{
    (void)Montage;
    if (!bInterrupted)
    {
        // Goes on if misses do not matter, if a hit landed in any montage so far, or if the
        // minimum is not reached. With PlayMontageAtLeast 2, four montages and no hit: after index
        // 0, 1 < 2 plays index 1; after index 1, 2 < 2 fails, so the combo ends, or jumps to index
        // 3 if bAlwaysPlayLastMontage is set.
        const bool bKeepGoing =
            !bEndIfNoHit || bHasHit || MontageIndex + 1 < FMath::Max(PlayMontageAtLeast, 1);
        if (bKeepGoing && Montages.IsValidIndex(MontageIndex + 1))
        {
            PlayAt(MontageIndex + 1);
            return;
        }
        if (!bKeepGoing && PlayLastMontage())
        {
            return;
        }
    }
    NotifyAnimationEnded();
}

void UFSMPlayerAutoComboIgniteSkillState::OnAnimationRecovery()
{
    // PlayLastMontage has to stand last because it starts a montage, which must not happen while
    // one of the earlier conditions holds.
    if (bHasHit || MontageIndex + 1 < FMath::Max(PlayMontageAtLeast, 1) || PlayLastMontage())
    {
        return;
    }
    if (ACharacterPlayerBase* Player = CharacterPlayer.Get())
    {
        Player->StopAnimMontage(nullptr);
    }
    NotifyAnimationEnded();
}

void UFSMPlayerAutoComboIgniteSkillState::OnStateEnd_Implementation()
{
    SendPlayerSkillAction(GameAnalyticsNames::IgniteSkill, MontageIndex + 1);
    Super::OnStateEnd_Implementation();
}
