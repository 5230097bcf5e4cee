/*
 * Implements the practice states, which watch the player, count correct actions and show the count
 * on the HUD's goal line. In the hit-based states a damage result sets a flag, the next update
 * asks CheckPracticeCondition whether it counts, and OnPracticeHitEvaluated then lets a subclass
 * prepare for the next hit. Subclasses extend these steps around calls to their parent, so the
 * place of the parent call matters. UFSMTutorialCheckPlayerState counts entries into a state
 * instead of hits, while UFSMTutorialFreeAttackDefense keeps no count and times the run.
 */
#include "Feature/TutorialFSM/FSMTutorialPracticeStates.h"

#include "Engine/World.h"
#include "Feature/Analytics/GameAnalyticsSubsystem.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Tutorial/Widget/WidgetTutorialMain.h"
#include "TimerManager.h"
#include "UObject/Reflection.h"

namespace
{
constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
constexpr EPropertyFlags ReadOnly = CPF_BlueprintVisible | CPF_BlueprintReadOnly;
constexpr EFunctionFlags Pure = FUNC_BlueprintCallable | FUNC_BlueprintPure;

// The callers fill this by position, so the field order is part of the contract. Moving a field
// would silently switch which resets the three brace lists ask for.
struct FPlayerResets
{
    bool bHealth = false;
    bool bQi = false;
    // Read only together with bQi; on its own it resets nothing.
    bool bQiToMax = false;
    bool bBurningBuff = false;
    bool bIgnite = false;
};

// The resets a practice applies as it begins, in this order.
void ResetPlayer(ACharacterPlayerBase* Player, const FPlayerResets& Resets)
{
    if (!Player)
    {
        return;
    }
    if (Resets.bHealth)
    {
        Player->ResetHitPoint();
    }
    if (Resets.bQi)
    {
        Player->ResetQi(Resets.bQiToMax);
    }
    if (Resets.bBurningBuff)
    {
        Player->DeactivateBurningBuff();
    }
    if (Resets.bIgnite)
    {
        Player->ResetIgniteGauge(false);
    }
}

// Shows the topic's goal line with Count of MaxCount; the panel, or null without one.
UWidgetGoalTutorial* ShowGoal(const ATutorialLevelManager* Manager, int32 Count, int32 MaxCount)
{
    UWidgetGoalTutorial* Goal =
        Manager && Manager->TutorialWidget ? Manager->TutorialWidget->TutorialGoal : nullptr;
    if (Goal)
    {
        // Score and text are written before the panel becomes visible, so it does not appear with
        // the previous topic's values.
        Goal->SetScoreHit(Count, MaxCount);
        Goal->SetGoalText(Manager->CurrentTutorialData.GoalText);
        Goal->SetVisibility(ESlateVisibility::Visible);
    }
    return Goal;
}

void HideGoal(const TWeakObjectPtr<UWidgetGoalTutorial>& Goal)
{
    // The pointer is weak, so a panel that went away with its HUD is skipped.
    if (UWidgetGoalTutorial* Panel = Goal.Get())
    {
        Panel->SetVisibility(ESlateVisibility::Collapsed);
    }
}

// One point of qi per Duration below the maximum, the first a full period after qi drops.
void RegenerateQi(ACharacterPlayerBase* Player, float& Countdown, float Duration, float DeltaSeconds)
{
    if (!Player)
    {
        return;
    }
    if (Player->GetQiValue() < Player->GetMaxQiValue())
    {
        // With a Duration of 2, a full countdown and updates of 0.5 seconds, the fourth update
        // reaches 0, adds a point and starts again from 2. Time past zero is dropped, not carried
        // over, so long frames slow the rate a little.
        Countdown -= DeltaSeconds;
        if (Countdown <= 0.0f)
        {
            Player->AddQi(1);
            Countdown = Duration;
        }
    }
    else if (Countdown < Duration)
    {
        // Refilled while qi is at its maximum, so a partly used countdown cannot shorten the wait
        // after the next drop.
        Countdown = Duration;
    }
}

// Seconds of a run, truncated to whole ones.
float WholeSeconds(float From, float To)
{
    // The cast cuts the fraction off: from 5.0 to 17.9 gives 12.
    return float(int32(To - From));
}
} // namespace

IMPLEMENT_CLASS(UFSMTutorialPractice, "/Script/Production")
{
    REFLECT_PROPERTY(Class, bResetPlayerHealth, Edit);
    REFLECT_PROPERTY(Class, bResetPlayerQi, Edit);
    REFLECT_PROPERTY(Class, bResetPlayerCindervaneBuff, Edit);
    REFLECT_PROPERTY(Class, bResetPlayerIgnite, Edit);
    REFLECT_PROPERTY(Class, RequireCount, Edit);
    REFLECT_PROPERTY(Class, bIsSuccess, ReadOnly);
    REFLECT_PROPERTY(Class, bIsHit, ReadOnly);
    REFLECT_FUNCTION(Class, IsSuccess, {}, Pure);
    // Needed because the player's damage event is a dynamic delegate and finds its handler by
    // name.
    REFLECT_FUNCTION(Class, OnDamageResult, {"DamageResult"});
}

IMPLEMENT_CLASS(UFSMTutorialActivateBurningState, "/Script/Production") {}

IMPLEMENT_CLASS(UFSMTutorialSkillAttackCombo, "/Script/Production")
{
    REFLECT_PROPERTY(Class, RequireStateType, Edit);
    REFLECT_PROPERTY(Class, LightAttackComboIndex, Edit);
    REFLECT_PROPERTY(Class, DelayUpdateWidgetIfFail, Edit);
}

IMPLEMENT_CLASS(UFSMTutorialStateCount, "/Script/Production")
{
    REFLECT_PROPERTY(Class, IsAnyState, Edit);
    REFLECT_PROPERTY(Class, RequireStateType, Edit);
    REFLECT_PROPERTY(Class, bCheckRelevantAction, Edit);
    REFLECT_PROPERTY(Class, RequireRelevantAction, Edit);
    REFLECT_PROPERTY(Class, bIsOnlyOneTime, Edit);
    REFLECT_FUNCTION(Class, OnRelevantAction, {"Action"});
}

IMPLEMENT_CLASS(UFSMTutorialIgniteGauge, "/Script/Production") {}

IMPLEMENT_CLASS(UFSMTutorialGuardSkill, "/Script/Production")
{
    REFLECT_PROPERTY(Class, RegenerateQiDuration, Edit);
}

IMPLEMENT_CLASS(UFSMTutorialCindervaneBuff, "/Script/Production")
{
    REFLECT_PROPERTY(Class, MinIgniteValueRatio, Edit);
    REFLECT_PROPERTY(Class, GoalIgniteValueRatio, Edit);
    REFLECT_PROPERTY(Class, PlayerConfigID, Edit);
}

IMPLEMENT_CLASS(UFSMTutorialCheckPlayerState, "/Script/Production")
{
    REFLECT_PROPERTY(Class, State, Edit);
    REFLECT_PROPERTY(Class, ExpectCount, Edit);
    REFLECT_PROPERTY(Class, bResetPlayerHealth, Edit);
    REFLECT_PROPERTY(Class, bResetPlayerQi, Edit);
    REFLECT_PROPERTY(Class, bResetPlayerCindervaneBuff, Edit);
    REFLECT_PROPERTY(Class, bResetPlayerIgnite, Edit);
    REFLECT_FUNCTION(Class, IsSuccess, {}, Pure);
}

IMPLEMENT_CLASS(UFSMTutorialFreeAttackDefense, "/Script/Production")
{
    REFLECT_PROPERTY(Class, bResetPlayerHealth, Edit);
    REFLECT_PROPERTY(Class, bResetPlayerQitoMax, Edit);
    REFLECT_PROPERTY(Class, bResetPlayerCindervaneBuff, Edit);
    REFLECT_PROPERTY(Class, RegenerateQiDuration, Edit);
    REFLECT_PROPERTY(Class, RegenerateBurningGuadgeSpeed, Edit);
    REFLECT_PROPERTY(Class, RegenerationBurningGauge, Edit);
}

// ---- Practice ----------------------------------------------------------------------------------

void UFSMTutorialPractice::OnStateInitialized_Implementation()
{
    // A player found earlier is kept while it still exists; only a lost one is looked up again.
    if (!Player.IsValid())
    {
        Player = GetPlayerCharacter();
    }
    // The state object can be used for more than one run, so results of an earlier one are cleared
    // before the count is shown.
    bIsSuccess = false;
    bIsHit = false;
    CurrentCount = 0;
    // The fixed false is bQiToMax: qi is reset here without asking for the maximum.
    ResetPlayer(Player.Get(),
                {bResetPlayerHealth, bResetPlayerQi, false, bResetPlayerCindervaneBuff, bResetPlayerIgnite});
}

void UFSMTutorialPractice::OnStateBegin_Implementation()
{
    Super::OnStateBegin_Implementation();
    if (ACharacterPlayerBase* Held = Player.Get())
    {
        // Added as unique, so beginning again without an end in between still leaves a single
        // binding.
        Held->OnEventDamageResult.AddUniqueDynamic(this, &UFSMTutorialPractice::OnDamageResult);
    }
    if (const ATutorialLevelManager* Manager = GetTutorialManager())
    {
        GoalWidget = ShowGoal(Manager, CurrentCount, RequireCount);
    }
}

void UFSMTutorialPractice::OnDamageResult(const DamageResult& Result)
{
    // Only notes the hit; counting waits for the next update. The last result wins, so two hits
    // between updates count as one, and a hit followed by a miss counts as none.
    bIsHit = Result.Resolve != EDamageResolve::Miss;
}

void UFSMTutorialPractice::OnStateUpdate_Implementation(float DeltaSeconds)
{
    (void)DeltaSeconds;
    // Everything below needs a hit, so this method does not report success by time alone, even
    // with a RequireCount of 0.
    if (!bIsHit)
    {
        return;
    }
    // With RequireCount at 3 and CurrentCount at 2, a hit that meets the condition shows 3/3 and
    // sets bIsSuccess in this same update. A hit that does not meet it leaves the count alone but
    // still reaches the hook below.
    if (CheckPracticeCondition())
    {
        ++CurrentCount;
        UpdateGoalWidget();
    }
    if (CurrentCount >= RequireCount)
    {
        bIsSuccess = true;
    }
    // Cleared here so that one damage result is judged only once.
    bIsHit = false;
    // Called after the condition was asked. Subclasses rely on this order to change their flags
    // for the next hit without touching the verdict on this one.
    OnPracticeHitEvaluated();
}

void UFSMTutorialPractice::UpdateGoalWidget()
{
    if (UWidgetGoalTutorial* Goal = GoalWidget.Get())
    {
        Goal->SetScoreHit(CurrentCount, RequireCount);
    }
}

void UFSMTutorialPractice::OnStateEnd_Implementation()
{
    if (ACharacterPlayerBase* Held = Player.Get())
    {
        // The handler is removed by its name as text, so renaming OnDamageResult means changing
        // this string too, or the state would stay bound after it ends.
        Held->OnEventDamageResult.Remove(this, FName(TEXT("OnDamageResult")));
    }
    HideGoal(GoalWidget);
}

// ---- Burning buff frames -----------------------------------------------------------------------

void UFSMTutorialActivateBurningState::OnStateBegin_Implementation()
{
    Super::OnStateBegin_Implementation();
    Player = GetPlayerCharacter();
}

void UFSMTutorialActivateBurningState::OnStateUpdate_Implementation(float DeltaSeconds)
{
    Super::OnStateUpdate_Implementation(DeltaSeconds);
    const ACharacterPlayerBase* Held = Player.Get();
    // Counting stops once the goal is met, which includes a success the parent update has just
    // set.
    if (!Held || bIsSuccess || CurrentCount >= RequireCount)
    {
        return;
    }
    bLastBuffActive = Held->IsBurningBuffActive();
    if (bLastBuffActive)
    {
        // Adds one per update while the buff is active, so RequireCount is measured in updates
        // here, not in seconds or activations. At 60 updates a second, a count of 120 takes about
        // two seconds.
        ++CurrentCount;
        UpdateGoalWidget();
        bIsSuccess = CurrentCount >= RequireCount;
    }
}

// ---- Skill combo -------------------------------------------------------------------------------

bool UFSMTutorialSkillAttackCombo::CheckPracticeCondition() const
{
    const ACharacterPlayerBase* Held = Player.Get();
    // The state is read in the update that judges the hit, not at the moment of impact, so the
    // player must still be in it by then.
    return Held && Held->GetCurrentStateType() == RequireStateType;
}

void UFSMTutorialSkillAttackCombo::OnPracticeHitEvaluated()
{
    UWidgetGoalTutorial* Goal = GoalWidget.Get();
    if (Goal && !CheckPracticeCondition())
    {
        Goal->SetScoreHit(0, RequireCount);
    }
    ClearComboTimer();
}

void UFSMTutorialSkillAttackCombo::ClearComboTimer()
{
    UWorld* World = GetWorld();
    if (World && ComboTimerHandle.IsValid())
    {
        World->GetTimerManager().ClearTimer(ComboTimerHandle);
    }
    // Dropped whether or not a timer was cleared, so calling this twice does no harm. Both a
    // judged hit and the end of the state come here.
    ComboTimerHandle.Invalidate();
}

void UFSMTutorialSkillAttackCombo::OnStateEnd_Implementation()
{
    Super::OnStateEnd_Implementation();
    // A timer left running could still fire after the state has ended.
    ClearComboTimer();
}

// ---- State count -------------------------------------------------------------------------------

void UFSMTutorialStateCount::OnStateBegin_Implementation()
{
    Super::OnStateBegin_Implementation();
    ACharacterPlayerBase* Held = Player.Get();
    if (FOnRelevantActionPerformed* Event = Held ? Held->GetRelevantActionPerformedEvent() : nullptr)
    {
        // The handle is the only way to take this binding out again, so it is kept until the state
        // ends.
        RelevantActionHandle = Event->AddUObject(this, &UFSMTutorialStateCount::OnRelevantAction);
    }
}

void UFSMTutorialStateCount::OnRelevantAction(EPlayerRelevantAction Action)
{
    // Other actions are ignored and not recorded, so they do not undo a required one that was
    // already seen.
    if (bCheckRelevantAction && Action == RequireRelevantAction)
    {
        LastRelevantAction = Action;
        bRelevantActionSeen = true;
    }
}

bool UFSMTutorialStateCount::CheckPracticeCondition() const
{
    const ACharacterPlayerBase* Held = Player.Get();
    const bool bInState = IsAnyState || (Held && Held->GetCurrentStateType() == RequireStateType);
    const bool bActionSeen =
        !bCheckRelevantAction || (bRelevantActionSeen && LastRelevantAction == RequireRelevantAction);
    // With bIsOnlyOneTime the player must also have left the required state since the last judged
    // hit. A skill that lands three hits judged during one stay in the state therefore counts
    // once.
    return bInState && bActionSeen && (!bIsOnlyOneTime || bLeftRequiredState);
}

void UFSMTutorialStateCount::OnStateUpdate_Implementation(float DeltaSeconds)
{
    // The parent judges the waiting hit first, and that clears bLeftRequiredState. If the player
    // is out of the state, the check below sets it again at once; doing the check before this call
    // would lose that.
    Super::OnStateUpdate_Implementation(DeltaSeconds);
    const ACharacterPlayerBase* Held = Player.Get();
    const bool bOutOfState = Held && Held->GetCurrentStateType() != RequireStateType;
    if (bCheckRelevantAction && bRelevantActionSeen && bOutOfState)
    {
        // The action holds only until the player is found outside the required state. After that
        // it must be seen again before a hit can count.
        bRelevantActionSeen = false;
    }
    if (!bLeftRequiredState && bOutOfState)
    {
        bLeftRequiredState = true;
    }
}

void UFSMTutorialStateCount::OnPracticeHitEvaluated()
{
    // Every judged hit uses up the flag, including one that did not count.
    bLeftRequiredState = false;
}

void UFSMTutorialStateCount::OnStateEnd_Implementation()
{
    ACharacterPlayerBase* Held = Player.Get();
    if (FOnRelevantActionPerformed* Event = Held ? Held->GetRelevantActionPerformedEvent() : nullptr)
    {
        Event->Remove(RelevantActionHandle);
    }
    // With the player gone there is no event to unbind from, and only the handle is dropped.
    RelevantActionHandle.Reset();
    Super::OnStateEnd_Implementation();
}

bool UFSMTutorialIgniteGauge::CheckPracticeCondition() const
{
    const ACharacterPlayerBase* Held = Player.Get();
    return Held && Super::CheckPracticeCondition() &&
           Held->GetIgniteGaugeRawValue() >= Held->GetIgniteGaugeMaxValue();
}

// ---- Guard skill -------------------------------------------------------------------------------

void UFSMTutorialGuardSkill::OnStateInitialized_Implementation()
{
    Super::OnStateInitialized_Implementation();
    // Starts with a full period, so the first point does not arrive as soon as qi drops.
    QiRegenerateCountdown = RegenerateQiDuration;
}

void UFSMTutorialGuardSkill::OnStateBegin_Implementation()
{
    Super::OnStateBegin_Implementation();
    if (ACharacterPlayerBase* Held = Player.Get())
    {
        // The reset during initialization is optional and does not ask for the maximum, so qi is
        // reset again here with that request.
        Held->ResetQi(true);
    }
}

void UFSMTutorialGuardSkill::OnStateUpdate_Implementation(float DeltaSeconds)
{
    Super::OnStateUpdate_Implementation(DeltaSeconds);
    RegenerateQi(Player.Get(), QiRegenerateCountdown, RegenerateQiDuration, DeltaSeconds);
}

// ---- Cindervane buff ---------------------------------------------------------------------------

void UFSMTutorialCindervaneBuff::OnStateBegin_Implementation()
{
    Super::OnStateBegin_Implementation();
    bBuffWasActive = false;
    if (ACharacterPlayerBase* Held = Player.Get())
    {
        // Held apart from Player, so the end step restores the same character whose config ID is
        // saved here.
        BuffPlayer = Held;
        SavedConfigID = Held->GetCharacterConfigID();
        // Switched before the gauge maximum is read, so the floor below is based on what the
        // character reports under the practice config.
        Held->SetCharacterConfigID(PlayerConfigID);
        // With a maximum of 100 and a ratio of 0.3, the gauge is held at 30 or above.
        MinIgniteValue = Held->GetIgniteGaugeMaxValue() * MinIgniteValueRatio;
        Held->SetIgniteValue(MinIgniteValue, EIgniteEvent::System);
    }
    KeepBuffActive();
}

void UFSMTutorialCindervaneBuff::KeepBuffActive()
{
    ACharacterPlayerBase* Held = BuffPlayer.Get();
    if (!Held)
    {
        return;
    }
    // Only a gauge below the floor is lifted. Anything the player has built up above it is left
    // alone, since that is the progress toward the goal.
    if (Held->GetIgniteGaugeRawValue() < MinIgniteValue)
    {
        Held->SetIgniteValue(MinIgniteValue, EIgniteEvent::System);
    }
    if (!Held->IsBurningBuffActive())
    {
        Held->ActivateBurningBuff(1.0f);
    }
}

void UFSMTutorialCindervaneBuff::OnStateUpdate_Implementation(float DeltaSeconds)
{
    // The parent judges the hit before KeepBuffActive runs, so the condition sees the gauge and
    // buff as play left them, not as they are restored afterwards.
    Super::OnStateUpdate_Implementation(DeltaSeconds);
    KeepBuffActive();
}

void UFSMTutorialCindervaneBuff::OnPracticeHitEvaluated()
{
    Super::OnPracticeHitEvaluated();
    const ACharacterPlayerBase* Held = BuffPlayer.Get();
    if (!bBuffWasActive && Held)
    {
        // The condition needs this flag but is asked before it is set, so the first judged hit
        // after the state begins can only arm the count. Reaching a count of 1 takes at least two
        // hits.
        bBuffWasActive = Held->IsBurningBuffActive();
    }
}

bool UFSMTutorialCindervaneBuff::CheckPracticeCondition() const
{
    const ACharacterPlayerBase* Held = BuffPlayer.Get();
    // With a maximum of 100 and a goal ratio of 0.8, a hit counts only at 80 or more.
    return Held && Super::CheckPracticeCondition() && bBuffWasActive && Held->IsBurningBuffActive() &&
           Held->GetIgniteGaugeRawValue() >= Held->GetIgniteGaugeMaxValue() * GoalIgniteValueRatio;
}

void UFSMTutorialCindervaneBuff::OnStateEnd_Implementation()
{
    Super::OnStateEnd_Implementation();
    if (ACharacterPlayerBase* Held = BuffPlayer.Get())
    {
        // The gauge is emptied while the practice config is still in place, then the saved ID goes
        // back. Without this the character would carry the practice setup into whatever follows.
        Held->SetIgniteValue(0.0f, EIgniteEvent::System);
        Held->SetCharacterConfigID(SavedConfigID);
    }
}

// ---- Check player state ------------------------------------------------------------------------

void UFSMTutorialCheckPlayerState::OnStateInitialized_Implementation()
{
    // Starting from Idle means a player already in the wanted state at the first update is counted
    // once. If the wanted state is Idle itself, the player has to leave it and come back.
    LastStateType = EFSMPlayerStateType::Idle;
    if (!Player.IsValid())
    {
        Player = GetPlayerCharacter();
    }
    CurrentCount = 0;
    bSuccess = false;
    ResetPlayer(Player.Get(),
                {bResetPlayerHealth, bResetPlayerQi, false, bResetPlayerCindervaneBuff, bResetPlayerIgnite});
}

void UFSMTutorialCheckPlayerState::OnStateBegin_Implementation()
{
    Super::OnStateBegin_Implementation();
    GoalWidget = ShowGoal(GetTutorialManager(), CurrentCount, ExpectCount);
}

void UFSMTutorialCheckPlayerState::OnStateUpdate_Implementation(float DeltaSeconds)
{
    (void)DeltaSeconds;
    const ACharacterPlayerBase* Held = Player.Get();
    if (!Held)
    {
        return;
    }
    const EFSMPlayerStateType Current = Held->GetCurrentStateType();
    // Counts entries, not time spent: with State as the target, the sequence Idle, State, State,
    // Idle, State gives 2. A visit that begins and ends between two updates is not seen.
    if (Current == State && Current != LastStateType)
    {
        ++CurrentCount;
        if (UWidgetGoalTutorial* Goal = GoalWidget.Get())
        {
            Goal->SetScoreHit(CurrentCount, ExpectCount);
        }
        if (CurrentCount >= ExpectCount)
        {
            // Stays set until the state is initialized again, even if the player leaves the wanted
            // state.
            bSuccess = true;
        }
    }
    // Stored for unwanted states too, because that is how leaving is noticed and the next entry
    // becomes a new one.
    LastStateType = Current;
}

void UFSMTutorialCheckPlayerState::OnStateEnd_Implementation()
{
    HideGoal(GoalWidget);
}

// ---- Free practice -----------------------------------------------------------------------------

void UFSMTutorialFreeAttackDefense::OnStateInitialized_Implementation()
{
    // Looked up anew each time, unlike the counted practices, which keep a player that is still
    // valid.
    Player = GetPlayerCharacter();
    // The fixed true sends the qi reset to the maximum if that reset is switched on; the fixed
    // false leaves the ignite gauge alone.
    ResetPlayer(Player.Get(),
                {bResetPlayerHealth, bResetPlayerQitoMax, true, bResetPlayerCindervaneBuff, false});
}

void UFSMTutorialFreeAttackDefense::OnStateBegin_Implementation()
{
    Super::OnStateBegin_Implementation();
    if (ATutorialLevelManager* Manager = GetTutorialManager())
    {
        // Sets the start time anew, so time spent on loading or on the description before this
        // state is not part of the run.
        Manager->StartTutorialTimer();
        UGameAnalyticsSubsystem::SendTutorialStart(Manager->CurrentTutorialData.AnalyticsID);
    }
}

void UFSMTutorialFreeAttackDefense::OnStateUpdate_Implementation(float DeltaSeconds)
{
    RegenerateQi(Player.Get(), QiRegenerateCountdown, RegenerateQiDuration, DeltaSeconds);
}

void UFSMTutorialFreeAttackDefense::OnStateEnd_Implementation()
{
    if (ATutorialLevelManager* Manager = GetTutorialManager())
    {
        // Writes the end time that is read below, so it must come before the report; otherwise the
        // length would be worked out with the end of an earlier run.
        Manager->StopTutorialTimer();
        UGameAnalyticsSubsystem::SendTutorialComplete(
            Manager->CurrentTutorialData.AnalyticsID,
            WholeSeconds(Manager->GetTutorialStartTime(), Manager->GetTutorialEndTime()));
    }
}
