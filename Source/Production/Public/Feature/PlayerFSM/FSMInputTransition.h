// The input-driven transitions of the player's graph.
//
// UFSMInputTransitionBase decides when a transition out of the current state may be evaluated
// at all: out of a state that plays an animation (IPlayAnimationState) only after the animation
// ended, inside a cancel window the transition allows, or after its named cancel event; out of
// any other state it keeps the runtime's default. It steers this with the runtime's can-evaluate
// switch, saved at initialise and restored at shutdown.
//
// UFSMInputTransition adds the input: one action with a trigger event, an optional hold time, a
// new-press rule and input buffering (a press arriving while the transition may not be evaluated
// is kept once the animation's input-buffer notify has passed). A fired press waits for the next
// evaluation.
//
// UFSMNotifyEventTransition is taken when the last named notify the character fired carries its
// EventName.
//
// Rules a caller must know:
// - Window and input-buffer bindings live from root-machine start to stop for every transition
//   of the graph, active or not; window events act only while the root machine runs.
// - Input subscriptions and the animation-end binding live from initialise to shutdown.
// - A press counts as new within PlayerInputNewPressWindow seconds of its start.
#pragma once

#include "CoreMinimal.h"
#include "Delegates/Delegate.h"
#include "Feature/Player/Input/PlayerInputTypes.h"
#include "Feature/PlayerFSM/FSMPlayerTransitionBase.h"
#include "GameplayTagContainer.h"
#include "InputTrigger.h"
#include "UObject/WeakObjectPtr.h"

class ACharacterPlayerBase;
class IPlayAnimationState;
class UAnimNotify;
class UAnimNotifyState;
class UFSMPlayerStateNodeBase;
struct FInputActionInstance;

// A press that began before the transition became active still counts this long after it began.
inline constexpr float PlayerInputNewPressWindow = 0.1f;

struct PRODUCTION_API PassiveSkillRequireData
{
    DECLARE_STRUCT(PassiveSkillRequireData)
    FGameplayTag SkillTag;
    int32 RequireLevel = 0;
};

class PRODUCTION_API UFSMInputTransitionBase : public UFSMPlayerTransitionBase
{
    DECLARE_CLASS(UFSMInputTransitionBase, UFSMPlayerTransitionBase)
public:
    bool bTakeThisTransitionOnAnimationEnd = false;
    bool bAllowInputBuffer = false;
    bool bAllowAnticipationCancel = false;
    bool bAllowFullyCancel = false;
    bool bAllowNotifyAnimationCancel = true;
    FName CustomCancelAnimationNotifyEventName;
    TArray<PassiveSkillRequireData> RequirePassiveSkill;
    TWeakObjectPtr<ACharacterPlayerBase> Player;

    void OnTriggerNotify(UAnimNotify* Notify);
    void OnTriggerAddNotifyState(UAnimNotifyState* NotifyState);
    void OnTriggerRemoveNotifyState(UAnimNotifyState* NotifyState);

    bool IsAnimationEndedFlag() const { return bAnimationEnded; }
    bool IsInputBufferOpen() const { return bInputBufferOpen; }

protected:
    void OnRootStateMachineStart_Implementation() override;
    void OnRootStateMachineStop_Implementation() override;
    void OnTransitionInitialized_Implementation() override;
    void OnTransitionShutdown_Implementation() override;
    bool CanEnterTransition_Implementation() const override { return true; }

    // The source state's animation part, when it plays one.
    IPlayAnimationState* GetSourceAnimationState() const;
    // The source state as a player state, or null.
    UFSMPlayerStateNodeBase* GetSourcePlayerState() const;
    bool IsInputBlockedBySourceState(EPlayerInputAction Action) const;
    bool IsRequiredPassiveSkillMet() const;

    bool bAnimationEnded = false;
    bool bInputBufferOpen = false;
    bool bSavedCanEvaluate = true;

private:
    void HandleWindow(bool bOpen);
    void HandleInputBuffer() { bInputBufferOpen = true; }
    void HandleSourceAnimationEnded();
    bool WindowEventsApply() const;
    bool IsNamedCancelEvent(FName EventName) const;

    bool bRootMachineRunning = false;
    FDelegateHandle AnimationCancelHandle;
    FDelegateHandle AnticipationCancelHandle;
    FDelegateHandle SourceAnimationEndedHandle;
    FDelegateHandle InputBufferHandle;
    // The source the animation-end binding was made on.
    IPlayAnimationState* BoundSource = nullptr;
    TWeakObjectPtr<UObject> BoundSourceObject;
};

class PRODUCTION_API UFSMInputTransition : public UFSMInputTransitionBase
{
    DECLARE_CLASS(UFSMInputTransition, UFSMInputTransitionBase)
public:
    ETriggerEvent TriggerEvent = ETriggerEvent::Triggered;
    EPlayerInputAction InputAction = EPlayerInputAction::Jump;
    float HoldDuration = 0.0f;
    bool bCheckStartHold = false;
    bool bIsStopPreviousAnimation = false;
    bool bRequireNewPress = false;

    // Subclasses add their own condition; true here.
    virtual bool CheckAdditionalCondition() const { return true; }

    void OnStarted(const FInputActionInstance& Instance);
    void OnTriggered(const FInputActionInstance& Instance);

    bool HasFired() const { return bFired; }

protected:
    void OnTransitionInitialized_Implementation() override;
    void OnTransitionShutdown_Implementation() override;
    bool CanEnterTransition_Implementation() const override;
    void OnTransitionEntered_Implementation() override;

private:
    bool PassesHold(const FInputActionInstance& Instance) const;
    bool IsFullyCancelRefused() const;

    bool bHoldStarted = false;
    bool bFired = false;
    bool bNewPress = false;
    FInputHandlerId StartedHandle;
    FInputHandlerId TriggeredHandle;
};

// Taken only while the player's idle blend animation plays.
class PRODUCTION_API UFSMAnimationBlendTransition : public UFSMInputTransition
{
    DECLARE_CLASS(UFSMAnimationBlendTransition, UFSMInputTransition)
public:
    TWeakObjectPtr<ACharacterPlayerBase> CharacterPlayer;
    bool CheckAdditionalCondition() const override;

protected:
    void OnTransitionInitialized_Implementation() override;
};

class PRODUCTION_API UFSMNotifyEventTransition : public UFSMTransitionBase
{
    DECLARE_CLASS(UFSMNotifyEventTransition, UFSMTransitionBase)
public:
    FName EventName;

    void OnNotifyEvent(UAnimNotify* Notify);

protected:
    void OnTransitionInitialized_Implementation() override;
    void OnTransitionShutdown_Implementation() override;
    bool CanEnterTransition_Implementation() const override { return bEventReceived; }

private:
    bool bEventReceived = false;
};
