/*
 * Grants a reward once its combat room has ended and a room type has been picked, in whichever
 * order these happen. Both lead through StartDelayedGrant to GrantStep, which retries while the
 * run or the player is absent. A payload without a choice is granted there; otherwise
 * OpenChoiceWindow shows the options and HandleChoicePicked grants the chosen one. RunCloseStep
 * undoes what an open window holds, and results are reported through OnRewardGranted.
 */
#include "Feature/RoguelikeBehavior/World/RoguelikeInjectedRewardComponent.h"

#include "Engine/World.h"
#include "Feature/Encounter/CombatRoom/CombatRoom.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "Feature/Player/Controller/Widget/Skill/ChooseCharmWidget.h"
#include "Feature/GameCore/Types/SkillTypes.h"
#include "Feature/Roguelike/RoguelikeRewardConfig.h"
#include "Feature/Roguelike/RoguelikeSettings.h"
#include "Feature/Roguelike/RoguelikeSubsystem.h"
#include "GameFramework/Actor.h"
#include "Kismet/GameplayStatics.h"
#include "TimerManager.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

DEFINE_LOG_CATEGORY_STATIC(LogRoguelikeInjectedReward, Log, All);

IMPLEMENT_CLASS(URoguelikeInjectedRewardComponent, "/Script/Production")
{
    constexpr EFunctionFlags Callable = FUNC_BlueprintCallable;
    REFLECT_PROPERTY(Class, OnRewardGrantedEvent, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, RewardCombatRoom, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, OverrideChoices, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, GetOverrideChoices, {}, Callable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, SetOverrideRoomTypes, {"RoomTypes"}, Callable);
    REFLECT_FUNCTION(Class, SetPickedChoice, {"ChoiceIndex"}, Callable);
    REFLECT_FUNCTION(Class, SetPickedRoomType, {"RoomType"}, Callable);
    REFLECT_FUNCTION(Class, HandleChoicePicked, {"ChosenOptionId"});
    REFLECT_FUNCTION(Class, OnRewardCombatRoomEnd, {});
    REFLECT_FUNCTION(Class, OnRewardChoiceClosedForSkillLoadout, {});
    REFLECT_FUNCTION(Class, OnRewardGranted, {"bSucceeded"}, FUNC_BlueprintEvent | FUNC_Event);
    REFLECT_FUNCTION(Class, OnCombatRoomEnded, {}, FUNC_BlueprintEvent | FUNC_Event);
}

namespace
{
// Room types are compared with this as integers, so Max itself and anything above it are refused.
constexpr int32 FirstInvalidRoomType = int32(ERoguelikeRoomType::Max);
}

ACombatRoom* URoguelikeInjectedRewardComponent::GetBoundCombatRoom() const
{
    return BoundCombatRoom.Get();
}

UChooseCharmWidget* URoguelikeInjectedRewardComponent::GetRewardChoiceWidget() const
{
    return RewardChoiceWidget.Get();
}

// ---- The room ---------------------------------------------------------------------------------------------

void URoguelikeInjectedRewardComponent::BeginPlay()
{
    Super::BeginPlay();
    BindRewardCombatRoom();
}

// Called by BeginPlay and then by its own looping timer until RewardCombatRoom resolves. The first
// call counts as an attempt: with a MaxBindAttempts of 3, BeginPlay and two timer runs look for
// the room, and the third miss stops the timer and logs.
void URoguelikeInjectedRewardComponent::BindRewardCombatRoom()
{
    UWorld* World = GetWorld();
    if (!World)
    {
        return;
    }
    if (ACombatRoom* Room = RewardCombatRoom.Get())
    {
        World->GetTimerManager().ClearTimer(BindRetryTimer);
        BindRetryCount = 0;
        BoundCombatRoom = Room;
        Room->OnCombatRoomEnd.AddUniqueDynamic(this, &URoguelikeInjectedRewardComponent::OnRewardCombatRoomEnd);
        return;
    }
    ++BindRetryCount;
    if (BindRetryCount < MaxBindAttempts)
    {
        // The timer loops, so it is set on the first miss and left running on later ones.
        if (!World->GetTimerManager().IsTimerActive(BindRetryTimer))
        {
            World->GetTimerManager().SetTimer(BindRetryTimer, this,
                                              &URoguelikeInjectedRewardComponent::BindRewardCombatRoom,
                                              RetrySeconds, true);
        }
        return;
    }
    World->GetTimerManager().ClearTimer(BindRetryTimer);
    UE_LOG(LogRoguelikeInjectedReward, Warning, TEXT("%s: combat room %s not found, gave up after %d attempts"),
           *GetPathName(), *RewardCombatRoom.ToString(), MaxBindAttempts);
}

void URoguelikeInjectedRewardComponent::OnRewardCombatRoomEnd()
{
    // Raised before bCombatRoomEnded is set. If a script handler picks a type here on the first
    // end, Pick does not start a grant itself and the call below starts the only one.
    OnCombatRoomEnded();
    bCombatRoomEnded = true;
    if (!bRewardGranted && !bChoiceOpen)
    {
        StartDelayedGrant();
    }
}

void URoguelikeInjectedRewardComponent::OnCombatRoomEnded()
{
    DispatchScriptEvent(this, TEXT("OnCombatRoomEnded"));
}

// ---- Picking ----------------------------------------------------------------------------------------------

void URoguelikeInjectedRewardComponent::SetOverrideRoomTypes(const TArray<ERoguelikeRoomType>& RoomTypes)
{
    // The choices are frozen while a type is picked, so an index cannot change its meaning under a
    // grant in progress.
    if (bChoiceOpen || bRewardGranted || bRoomTypePicked)
    {
        return;
    }
    OverrideChoices.Reset();
    for (const ERoguelikeRoomType Type : RoomTypes)
    {
        // Skipped types leave no gap: if the second of three types is invalid, the third ends up
        // at index 1. SetPickedChoice counts in OverrideChoices, not in the array passed in here.
        if (int32(Type) < FirstInvalidRoomType)
        {
            RoguelikeDoorChoiceData& Choice = OverrideChoices.AddDefaulted_GetRef();
            Choice.RoomType = Type;
            Choice.Stamp = ERoguelikeStampType::None;
        }
    }
}

// bGranting also refuses a pick made from inside a running grant, for instance by a handler of a
// failure reported in GrantStep. Failures that clear bRoomTypePicked make a new pick possible once
// that grant has returned.
bool URoguelikeInjectedRewardComponent::CanPick() const
{
    return !bChoiceOpen && !bRewardGranted && !bGranting && !bRoomTypePicked;
}

void URoguelikeInjectedRewardComponent::Pick(ERoguelikeRoomType RoomType)
{
    PickedRoomType = RoomType;
    bRoomTypePicked = true;
    // Before the room has ended the pick is only stored; OnRewardCombatRoomEnd starts the grant
    // later.
    if (bCombatRoomEnded)
    {
        StartDelayedGrant();
    }
}

void URoguelikeInjectedRewardComponent::SetPickedChoice(int32 ChoiceIndex)
{
    if (OverrideChoices.IsValidIndex(ChoiceIndex) && CanPick())
    {
        Pick(OverrideChoices[ChoiceIndex].RoomType);
    }
}

void URoguelikeInjectedRewardComponent::SetPickedRoomType(ERoguelikeRoomType RoomType)
{
    if (int32(RoomType) < FirstInvalidRoomType && CanPick())
    {
        Pick(RoomType);
    }
}

// ---- The grant --------------------------------------------------------------------------------------------

void URoguelikeInjectedRewardComponent::StartDelayedGrant()
{
    const float Delay = URoguelikeSettings::Get()->RewardPopupDelay;
    UWorld* World = GetWorld();
    if (World && Delay > 0.0f)
    {
        // One handle serves every delayed start, so a second call during the wait restarts the
        // delay instead of queueing another grant. Without a world or a positive delay the grant
        // runs at once.
        World->GetTimerManager().SetTimer(PopupDelayTimer, this, &URoguelikeInjectedRewardComponent::RunGrantStep,
                                          Delay, false);
        return;
    }
    RunGrantStep();
}

bool URoguelikeInjectedRewardComponent::HasLiveRun() const
{
    const URoguelikeSubsystem* Subsystem = URoguelikeSubsystem::GetRoguelikeSubsystem(this);
    return Subsystem && Subsystem->HasLiveRunState();
}

// Returns true while another try is armed. With a MaxGrantRetries of 3, calls one to three arm the
// timer and the fourth clears it and returns false. Count goes back to 0 on giving up, so a later
// grant gets the full number of tries again.
bool URoguelikeInjectedRewardComponent::ScheduleRetry(FTimerHandle& Timer, int32& Count)
{
    UWorld* World = GetWorld();
    if (!World)
    {
        Count = 0;
        return false;
    }
    ++Count;
    if (Count > MaxGrantRetries)
    {
        World->GetTimerManager().ClearTimer(Timer);
        Count = 0;
        return false;
    }
    World->GetTimerManager().SetTimer(Timer, this, &URoguelikeInjectedRewardComponent::RunGrantStep, RetrySeconds,
                                      true);
    return true;
}

void URoguelikeInjectedRewardComponent::RunGrantStep()
{
    if (bRewardGranted)
    {
        return;
    }
    // The earlier value is put back instead of false, so a nested run does not drop the guard of
    // the outer one.
    const bool bWasGranting = bGranting;
    bGranting = true;
    GrantStep();
    bGranting = bWasGranting;
}

void URoguelikeInjectedRewardComponent::GrantStep()
{
    if (UWorld* World = GetWorld())
    {
        // Both retry timers loop, so each step stops them first and only the condition that still
        // fails arms its own again. Otherwise a retry would go on calling after its condition was
        // met.
        World->GetTimerManager().ClearTimer(NoRunRetryTimer);
        World->GetTimerManager().ClearTimer(NoPlayerRetryTimer);
    }
    if (!HasLiveRun())
    {
        if (!ScheduleRetry(NoRunRetryTimer, NoRunRetryCount))
        {
            UE_LOG(LogRoguelikeInjectedReward, Warning, TEXT("%s: no live roguelike run, the reward fails"),
                   *GetPathName());
            OnRewardGranted(false);
        }
        return;
    }
    NoRunRetryCount = 0;
    // The room can end before anything is picked. That is no failure, so nothing is reported, and
    // the later Pick starts a new grant.
    if (!bRoomTypePicked)
    {
        return;
    }
    const URoguelikeRewardConfig* Config = URoguelikeSettings::Get()->GetRewardConfig();
    const RoguelikeRewardEntry* Entry = Config ? Config->RewardEntries.Find(PickedRoomType) : nullptr;
    if (!Entry || !Entry->Payload)
    {
        UE_LOG(LogRoguelikeInjectedReward, Warning, TEXT("%s: no reward entry or payload for %s"), *GetPathName(),
               *StaticEnum<ERoguelikeRoomType>()->GetNameStringByValue(int64(PickedRoomType)));
        bRoomTypePicked = false;
        OnRewardGranted(false);
        return;
    }
    // At least one option is offered, even if the entry's MaxChoiceOptions is zero or negative.
    ChoiceCount = FMath::Max(1, Entry->MaxChoiceOptions);
    ACharacterPlayerBase* Player = Cast<ACharacterPlayerBase>(UGameplayStatics::GetPlayerCharacter(this, 0));
    if (!Player)
    {
        if (!ScheduleRetry(NoPlayerRetryTimer, NoPlayerRetryCount))
        {
            UE_LOG(LogRoguelikeInjectedReward, Warning, TEXT("%s: no player, the reward fails"), *GetPathName());
            bRoomTypePicked = false;
            OnRewardGranted(false);
        }
        return;
    }
    NoPlayerRetryCount = 0;
    if (!Entry->Payload->RequiresChoice())
    {
        bRewardGranted = Entry->Payload->GrantReward(Player);
        OnRewardGranted(bRewardGranted);
        return;
    }
    // The outcome is now left to the window: bRewardGranted stays false until HandleChoicePicked
    // has granted an option.
    OpenChoiceWindow(*Entry->Payload, *Player);
}

void URoguelikeInjectedRewardComponent::OpenChoiceWindow(URoguelikeRewardPayload& Payload,
                                                         ACharacterPlayerBase& Player)
{
    TArray<FGameplayTag> Options = Payload.GetChoiceOptions(&Player);
    if (Options.IsEmpty())
    {
        UE_LOG(LogRoguelikeInjectedReward, Warning, TEXT("%s: the reward offers no options"), *GetPathName());
        OnRewardGranted(false);
        return;
    }
    // With too many options, a full shuffle followed by a cut leaves a random selection: for 5
    // options and a ChoiceCount of 3, Index runs from 4 down to 1 and the last two entries are
    // then dropped. A list that already fits keeps the payload's order.
    if (Options.Num() > ChoiceCount)
    {
        // The engine's global stream on purpose: these picks are not part of the run's seed.
        for (int32 Index = Options.Num() - 1; Index > 0; --Index)
        {
            Options.Swap(Index, FMath::RandRange(0, Index));
        }
        Options.SetNum(ChoiceCount);
    }
    UClass* WidgetClass = URoguelikeSettings::Get()->GetRewardChoiceWidgetClass();
    AControllerPlayerBase* Controller =
        Cast<AControllerPlayerBase>(UGameplayStatics::GetPlayerController(this, 0));
    UChooseCharmWidget* Widget =
        WidgetClass && Controller ? Cast<UChooseCharmWidget>(Controller->GoToWidget(WidgetClass, false, false, 100))
                                  : nullptr;
    if (!Widget)
    {
        UE_LOG(LogRoguelikeInjectedReward, Warning, TEXT("%s: %s, the choice does not open"), *GetPathName(),
               !WidgetClass ? TEXT("no reward-choice widget class")
               : !Controller ? TEXT("no game player controller")
                             : TEXT("the window did not open"));
        OnRewardGranted(false);
        return;
    }
    RewardChoiceWidget = Widget;
    // Every window is closed by the close step once, also one opened after an earlier window closed.
    bCloseSpent = false;
    Widget->OnExternalOptionPicked.AddUniqueDynamic(this, &URoguelikeInjectedRewardComponent::HandleChoicePicked);
    bChoiceOpen = true;
    URoguelikeSubsystem* Subsystem = URoguelikeSubsystem::GetRoguelikeSubsystem(this);
    if (Subsystem)
    {
        // Stays set while the window is open; RunCloseStep puts it back to Max.
        Subsystem->SetPendingRewardTypeOutsideRun(PickedRoomType);
    }
    if (!Widget->SetupCharmChoices(Options, PickedRoomType))
    {
        UE_LOG(LogRoguelikeInjectedReward, Warning, TEXT("%s: the choice window shows none of its %d options"),
               *GetPathName(), Options.Num());
        // The pick handler, bChoiceOpen and the pending type are already set at this point, so a
        // failed setup has to be undone by the close step before it is reported.
        RunCloseStep();
        OnRewardGranted(false);
        return;
    }
    if (RewardChoiceWidget.IsValid())
    {
        Widget->OnSkillLoadoutRequested.AddUniqueDynamic(
            this, &URoguelikeInjectedRewardComponent::OnRewardChoiceClosedForSkillLoadout);
    }
    // Checked again after the setup, so that input is blocked and polling started only for a
    // window that is still open.
    if (bChoiceOpen && RewardChoiceWidget.IsValid())
    {
        Player.DisableAllInput();
        // Remembered so that RunCloseStep gives input back to this same player, even if another
        // character has become the player's by then.
        InputBlockedPlayer = &Player;
        if (UWorld* World = GetWorld())
        {
            World->GetTimerManager().SetTimer(AbortPollTimer, this, &URoguelikeInjectedRewardComponent::PollAbort,
                                              RetrySeconds, true);
        }
    }
}

// Ends an open choice when the run is no longer live. RunCloseStep clears bChoiceOpen and the poll
// timer, so the failure is reported once.
void URoguelikeInjectedRewardComponent::PollAbort()
{
    if (bChoiceOpen && !HasLiveRun())
    {
        RunCloseStep();
        OnRewardGranted(false);
    }
}

void URoguelikeInjectedRewardComponent::HandleChoicePicked(FGameplayTag ChosenOptionId)
{
    // bGranting turns away a second pick while the first is being granted, and also a pick raised
    // while GrantStep is still setting up the window.
    if (!bChoiceOpen || bGranting)
    {
        return;
    }
    if (!HasLiveRun())
    {
        RunCloseStep();
        OnRewardGranted(false);
        return;
    }
    bGranting = true;
    bool bSuccess = false;
    // Player and reward entry are looked up again instead of being kept from GrantStep, since the
    // window may have been open for a long time.
    ACharacterPlayerBase* Player = Cast<ACharacterPlayerBase>(UGameplayStatics::GetPlayerCharacter(this, 0));
    const URoguelikeRewardConfig* Config = URoguelikeSettings::Get()->GetRewardConfig();
    const RoguelikeRewardEntry* Entry = Config ? Config->RewardEntries.Find(PickedRoomType) : nullptr;
    if (Player && Entry && Entry->Payload)
    {
        bSuccess = Entry->Payload->GrantChoice(Player, ChosenOptionId);
    }
    if (!bSuccess)
    {
        // Releases the type, so that CanPick accepts another one after a failed grant.
        bRoomTypePicked = false;
    }
    bRewardGranted = bSuccess;
    RunCloseStep();
    // Cleared before the report, so a handler told of a failure can pick another type straight
    // away; CanPick would refuse it otherwise.
    bGranting = false;
    OnRewardGranted(bSuccess);
}

void URoguelikeInjectedRewardComponent::OnRewardChoiceClosedForSkillLoadout()
{
    if (UChooseCharmWidget* Widget = RewardChoiceWidget.Get())
    {
        Widget->OnSkillLoadoutRequested.RemoveDynamic(
            this, &URoguelikeInjectedRewardComponent::OnRewardChoiceClosedForSkillLoadout);
    }
    // Dropped before the owner is destroyed, so the RunCloseStep reached through EndPlay does not
    // close this window again. If no close step has been spent yet, that call still returns the
    // input and resets the pending type.
    RewardChoiceWidget.Reset();
    AControllerPlayerBase* Controller =
        Cast<AControllerPlayerBase>(UGameplayStatics::GetPlayerController(this, 0));
    const bool bSkill =
        PickedRoomType == ERoguelikeRoomType::InstantSkill || PickedRoomType == ERoguelikeRoomType::IgniteSkill;
    // IgniteSkill opens the Ignite page and InstantSkill the Instant page. Other types open no
    // menu, yet the owner is destroyed in either case.
    if (bSkill && Controller)
    {
        Controller->OpenSkillSwitcherWidget(PickedRoomType == ERoguelikeRoomType::IgniteSkill
                                                ? ESkillMenuPage::Ignite
                                                : ESkillMenuPage::Instant,
                                            true, true);
    }
    if (AActor* Owner = GetOwner())
    {
        Owner->Destroy();
    }
}

void URoguelikeInjectedRewardComponent::RunCloseStep()
{
    // Several endings lead here, and EndPlay may follow any of them. Once a window has been
    // closed, further calls do nothing until OpenChoiceWindow clears the flag for a new one.
    if (bCloseSpent)
    {
        return;
    }
    if (UWorld* World = GetWorld())
    {
        World->GetTimerManager().ClearTimer(AbortPollTimer);
    }
    if (UChooseCharmWidget* Widget = RewardChoiceWidget.Get())
    {
        // Unbound before CloseWidget, so that closing the window cannot come back as a pick.
        Widget->OnExternalOptionPicked.RemoveDynamic(this, &URoguelikeInjectedRewardComponent::HandleChoicePicked);
        Widget->CloseWidget();
        bCloseSpent = true;
    }
    // Everything from here on runs even when the widget is already gone, so a lost window does not
    // leave the player without input.
    bChoiceOpen = false;
    if (URoguelikeSubsystem* Subsystem = URoguelikeSubsystem::GetRoguelikeSubsystem(this))
    {
        Subsystem->SetPendingRewardTypeOutsideRun(ERoguelikeRoomType::Max);
    }
    if (ACharacterPlayerBase* Player = InputBlockedPlayer.Get())
    {
        Player->EnableAllInput();
    }
    InputBlockedPlayer.Reset();
}

void URoguelikeInjectedRewardComponent::OnRewardGranted(bool bSucceeded)
{
    // The broadcast is only the fallback: when the dispatch returns true, OnRewardGrantedEvent is
    // not fired from here.
    if (!DispatchScriptEvent(this, TEXT("OnRewardGranted"), bSucceeded))
    {
        OnRewardGrantedEvent.Broadcast(bSucceeded);
    }
}

void URoguelikeInjectedRewardComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
    if (UWorld* World = GetWorld())
    {
        // Stops every timer that could call back into the component, including a grant still
        // waiting out its popup delay.
        for (FTimerHandle* Timer : {&BindRetryTimer, &NoRunRetryTimer, &NoPlayerRetryTimer, &AbortPollTimer,
                                    &PopupDelayTimer})
        {
            World->GetTimerManager().ClearTimer(*Timer);
        }
    }
    if (ACombatRoom* Room = BoundCombatRoom.Get())
    {
        Room->OnCombatRoomEnd.RemoveDynamic(this, &URoguelikeInjectedRewardComponent::OnRewardCombatRoomEnd);
    }
    BoundCombatRoom.Reset();
    // Closes a window left open and gives the input back. No result is reported for a choice cut
    // off this way.
    RunCloseStep();
    Super::EndPlay(EndPlayReason);
}
