// URoguelikeInjectedRewardComponent: ties a reward to one combat room of a level. Content (or a
// choice door showing this component's OverrideChoices) picks the reward kind; once the room has
// ended and a kind is picked, the reward is granted after the run's popup delay, through a choice
// window when the kind offers options.
//
// Rules a caller must know:
// - Works only while the roguelike has a live run state (a run or its tutorial context).
// - The room is looked for at begin play and then every 0.5 s, 20 attempts in all. A missing run
//   or player is retried 19 times, 0.5 s apart, then the grant fails.
// - Every outcome reaches OnRewardGranted (and OnRewardGrantedEvent) once, with its result. A
//   failure inside the grant (no entry or payload, no player, a refused pick) clears the pick so a
//   new pick can start another attempt; a success is final.
// - Every choice window this component opens is closed by it once, and the input it took is given
//   back once, also after a failed attempt was followed by another pick.
// - Timers are world timers, cleared at end play. Game thread only.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"
#include "Engine/TimerHandle.h"
#include "Feature/GameCore/Types/RoguelikeTypes.h"
#include "GameplayTagContainer.h"
#include "UObject/ScriptDelegates.h"
#include "UObject/SoftObjectPtr.h"
#include "UObject/WeakObjectPtr.h"

class ACharacterPlayerBase;
class ACombatRoom;
class UChooseCharmWidget;
class URoguelikeRewardPayload;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnInjectedRewardGranted, bool, bIsSuccess);

class PRODUCTION_API URoguelikeInjectedRewardComponent : public UActorComponent
{
    DECLARE_CLASS(URoguelikeInjectedRewardComponent, UActorComponent)
public:
    static constexpr int32 MaxBindAttempts = 20;
    static constexpr int32 MaxGrantRetries = 19;
    static constexpr float RetrySeconds = 0.5f;

    FOnInjectedRewardGranted OnRewardGrantedEvent;
    TSoftObjectPtr<ACombatRoom> RewardCombatRoom;
    TArray<RoguelikeDoorChoiceData> OverrideChoices;

    const TArray<RoguelikeDoorChoiceData>& GetOverrideChoices() const { return OverrideChoices; }
    // One choice per type below Max, stamp None; ignored once a choice is open, granted or picked.
    void SetOverrideRoomTypes(const TArray<ERoguelikeRoomType>& RoomTypes);
    void SetPickedChoice(int32 ChoiceIndex);
    void SetPickedRoomType(ERoguelikeRoomType RoomType);
    // The window's pick.
    void HandleChoicePicked(FGameplayTag ChosenOptionId);
    // Bound by name to the room's OnCombatRoomEnd.
    void OnRewardCombatRoomEnd();
    // Bound by name to the window's skill-loadout delegate.
    void OnRewardChoiceClosedForSkillLoadout();
    // Broadcasts OnRewardGrantedEvent (content may add to it).
    void OnRewardGranted(bool bSucceeded);
    // Content's event at the room's end.
    void OnCombatRoomEnded();

    bool IsChoiceOpen() const { return bChoiceOpen; }
    bool IsRewardGranted() const { return bRewardGranted; }
    bool IsRoomTypePicked() const { return bRoomTypePicked; }
    ERoguelikeRoomType GetPickedRoomType() const { return PickedRoomType; }
    int32 GetBindRetryCount() const { return BindRetryCount; }
    int32 GetChoiceCount() const { return ChoiceCount; }
    ACombatRoom* GetBoundCombatRoom() const;
    UChooseCharmWidget* GetRewardChoiceWidget() const;

    void BeginPlay() override;
    void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

protected:
    void BindRewardCombatRoom();
    void StartDelayedGrant();
    // The grant step with bGranting set for its duration.
    void RunGrantStep();
    void GrantStep();
    // Arms a looping retry of the grant step; false when none is left.
    bool ScheduleRetry(FTimerHandle& Timer, int32& Count);
    void OpenChoiceWindow(URoguelikeRewardPayload& Payload, ACharacterPlayerBase& Player);
    void PollAbort();
    // Whether the live run state still holds (the window is closed with failure otherwise).
    bool HasLiveRun() const;
    void RunCloseStep();
    bool CanPick() const;
    void Pick(ERoguelikeRoomType RoomType);

    TWeakObjectPtr<ACombatRoom> BoundCombatRoom;
    TWeakObjectPtr<UChooseCharmWidget> RewardChoiceWidget;
    FTimerHandle BindRetryTimer;
    int32 BindRetryCount = 0;
    FTimerHandle NoRunRetryTimer;
    int32 NoRunRetryCount = 0;
    FTimerHandle NoPlayerRetryTimer;
    int32 NoPlayerRetryCount = 0;
    FTimerHandle AbortPollTimer;
    ERoguelikeRoomType PickedRoomType = ERoguelikeRoomType::Charm;
    bool bChoiceOpen = false;
    bool bCloseSpent = false;
    bool bRewardGranted = false;
    bool bCombatRoomEnded = false;
    TWeakObjectPtr<ACharacterPlayerBase> InputBlockedPlayer;
    bool bRoomTypePicked = false;
    bool bGranting = false;
    int32 ChoiceCount = 0;
    FTimerHandle PopupDelayTimer;
};
