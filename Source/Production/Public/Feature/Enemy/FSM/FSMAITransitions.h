// The enemy's transitions on events: UFSMAIReceiveCommand opens when a command of its class
// reaches the enemy; UFSMAIAnimationEndTransition, the default way out of a montage-driven state,
// opens when the source state's animation ended and is taken at once on a UCommandAnimationCancel;
// UFSMAIEnemyEventTransition is taken at once when the enemy broadcasts the event it names.
//
// Rules a caller must know:
// - Each switches its evaluation off when its source state becomes active; the event switches it
//   on (the runtime takes it at its next evaluation) or takes it at once.
// - A command transition ignores commands its source state refuses; with bCheckNotifyRecovery it
//   waits for the next animation recovery, and only for commands whose bWaitForRecovery is set.
//   Any command that does not open it clears that wait.
// - The animation-end transition also opens when the source state reported its end before the
//   transition was initialised (a state that has nothing to play ends in its own initialise).
#pragma once

#include "CoreMinimal.h"
#include "Feature/Enemy/FSM/FSMAIStateNodeBase.h"
#include "UObject/WeakObjectPtr.h"

class IPlayAnimationState;

class PRODUCTION_API UFSMAIReceiveCommand : public UFSMAITransitionBase
{
    DECLARE_CLASS(UFSMAIReceiveCommand, UFSMAITransitionBase)
public:
    // A UCommandBase subclass; none opens on nothing.
    UClass* CommandClass = nullptr;
    bool bCheckNotifyRecovery = false;

    void OnExecuteCommand(UCommandBase* InCommand);
    void OnAnimationRecovery();
    virtual bool CanReceiveCommand() const { return true; }
    bool IsWaitingForRecovery() const { return bWaitingForRecovery; }

protected:
    bool CanEnterTransition_Implementation() const override { return true; }
    void OnTransitionInitialized_Implementation() override;
    void OnTransitionShutdown_Implementation() override;

private:
    bool bWaitingForRecovery = false;
    TWeakObjectPtr<ACharacterAIBase> CommandEnemy;
};

class PRODUCTION_API UFSMAIAnimationEndTransition : public UFSMAITransitionBase
{
    DECLARE_CLASS(UFSMAIAnimationEndTransition, UFSMAITransitionBase)
public:
    virtual void OnSourceAnimationEnded();
    void OnExecuteCommand(UCommandBase* Command);

protected:
    bool CanEnterTransition_Implementation() const override { return true; }
    void OnTransitionInitialized_Implementation() override;
    void OnTransitionShutdown_Implementation() override;

    FDelegateHandle AnimationEndedHandle;

private:
    IPlayAnimationState* BoundSource = nullptr;
    TWeakObjectPtr<UObject> BoundSourceObject;
    TWeakObjectPtr<ACharacterAIBase> CommandEnemy;
};

class PRODUCTION_API UFSMAIEnemyEventTransition : public UFSMAITransitionBase
{
    DECLARE_CLASS(UFSMAIEnemyEventTransition, UFSMAITransitionBase)
public:
    // A reflected event of the enemy without parameters ("OnGetParryEvent", "OnGetDeflectEvent", ...).
    FName EventName;

    void OnEnemyEvent();

protected:
    bool CanEnterTransition_Implementation() const override { return true; }
    void OnTransitionInitialized_Implementation() override;
    void OnTransitionShutdown_Implementation() override;

private:
    TWeakObjectPtr<ACharacterAIBase> EventEnemy;
    FName BoundEventName;
};
