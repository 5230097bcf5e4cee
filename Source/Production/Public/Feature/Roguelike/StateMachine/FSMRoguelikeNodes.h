// The node classes a roguelike run's graph is built of: the act (a nested machine whose rooms are
// its states), the room base, the run's end state and the three transitions (an act starting on
// request, continuing once a room or an act is done, and death).
//
// Rules a caller must know:
// - Every node reaches the subsystem, its managers and the player through its machine's context
//   (the roguelike subsystem); a missing piece skips the step that needs it, silently.
// - An act draws its seed from the run's stream when it begins, unless it overrides it (then the
//   stream does not advance). It resumes its current room when entered again before its end.
// - A room completes once per visit: CompleteRoom, or on its way out when nobody called it; each
//   completion broadcasts the subsystem's OnRoomCompleted.
// - The act-start and death transitions bind the subsystem's and the player's events while the
//   root machine runs, by name; the root's stop removes them (and lifts respawn prevention).
#pragma once

#include "CoreMinimal.h"
#include "Feature/GameCore/Types/RoguelikeTypes.h"
#include "Feature/Roguelike/StateMachine/FSMRoguelikeRun.h"
#include "Instance/SMStateInstance.h"
#include "Instance/SMStateMachineInstance.h"
#include "Instance/SMTransitionInstance.h"
#include "UObject/WeakObjectPtr.h"

class ACharacterBase;
class UFSMRoguelikeRoomBase;

// The owning run and act of a node, for the node bases below.
#define ROGUELIKE_NODE_OWNER_ACCESSORS()                                                                     \
    UFSMRoguelikeRun* GetOwningRun() const                                                                   \
    {                                                                                                        \
        return Cast<UFSMRoguelikeRun>(GetStateMachineInstance(true));                                        \
    }                                                                                                        \
    UFSMRoguelikeActBase* GetOwningAct() const                                                               \
    {                                                                                                        \
        return Cast<UFSMRoguelikeActBase>(GetOwningStateMachineNodeInstance());                              \
    }

class PRODUCTION_API UFSMRoguelikeStateMachineBase : public USMStateMachineInstance
{
    DECLARE_CLASS(UFSMRoguelikeStateMachineBase, USMStateMachineInstance)
public:
    ROGUELIKE_CONTEXT_ACCESSORS()
    UFSMRoguelikeRun* GetOwningRun() const { return Cast<UFSMRoguelikeRun>(GetStateMachineInstance(true)); }
};

class PRODUCTION_API UFSMRoguelikeActBase : public UFSMRoguelikeStateMachineBase
{
    DECLARE_CLASS(UFSMRoguelikeActBase, UFSMRoguelikeStateMachineBase)
public:
    UFSMRoguelikeActBase();

    // 0 until the act begins.
    int32 ActSeed = 0;
    // Null between rooms.
    UFSMRoguelikeRoomBase* CurrentRoom = nullptr;
    bool bOverrideSeed = false;
    int32 SeedOverride = 0;

    int32 GetActSeed() const { return ActSeed; }
    UFSMRoguelikeRoomBase* GetCurrentRoom() const { return CurrentRoom; }
    // The owning run's current act is this one.
    bool IsCurrentAct() const;
    // The act's node name, then " | " and the current room's status when there is one.
    virtual FString FormatActStatusText() const;

protected:
    void OnStateBegin_Implementation() override;
    void OnStateEnd_Implementation() override;
};

class PRODUCTION_API UFSMRoguelikeActStandard : public UFSMRoguelikeActBase
{
    DECLARE_CLASS(UFSMRoguelikeActStandard, UFSMRoguelikeActBase)
public:
    bool bIsFirstAct = false;
    // What the first act's entry room offers next.
    ERoguelikeRoomType FirstActRoomType = ERoguelikeRoomType::Charm;

    bool IsFirstAct() const { return bIsFirstAct; }
    ERoguelikeRoomType GetFirstActRoomType() const { return FirstActRoomType; }
};

class PRODUCTION_API UFSMRoguelikeStateBase : public USMStateInstance
{
    DECLARE_CLASS(UFSMRoguelikeStateBase, USMStateInstance)
public:
    ROGUELIKE_CONTEXT_ACCESSORS()
    ROGUELIKE_NODE_OWNER_ACCESSORS()
};

class PRODUCTION_API UFSMRoguelikeRoomBase : public UFSMRoguelikeStateBase
{
    DECLARE_CLASS(UFSMRoguelikeRoomBase, UFSMRoguelikeStateBase)
public:
    bool bRoomCompleted = false;

    // Once per visit: marks the room completed and broadcasts the subsystem's OnRoomCompleted.
    virtual void CompleteRoom();
    bool IsRoomCompleted() const { return bRoomCompleted; }
    // The room's node name.
    virtual FString FormatRoomStatusText() const;

protected:
    // Not completed; the placed chunks retired; the act's current room.
    void OnStateBegin_Implementation() override;
    // Completes a room left before it was; the act has no current room.
    void OnStateEnd_Implementation() override;
};

class PRODUCTION_API UFSMRoguelikeStateEnd : public UFSMRoguelikeStateBase
{
    DECLARE_CLASS(UFSMRoguelikeStateEnd, UFSMRoguelikeStateBase)
protected:
    // Finishes the run with the owning run's victory flag (a defeat without a run).
    void OnStateBegin_Implementation() override;
};

class PRODUCTION_API UFSMRoguelikeTransitionBase : public USMTransitionInstance
{
    DECLARE_CLASS(UFSMRoguelikeTransitionBase, USMTransitionInstance)
public:
    ROGUELIKE_CONTEXT_ACCESSORS()
    ROGUELIKE_NODE_OWNER_ACCESSORS()
};

// Starts the act ActId once the subsystem asked for it (RequestAct, act doors).
class PRODUCTION_API UFSMRoguelikeTransitionActStart : public UFSMRoguelikeTransitionBase
{
    DECLARE_CLASS(UFSMRoguelikeTransitionActStart, UFSMRoguelikeTransitionBase)
public:
    FName ActId;
    bool bActRequested = false;

    // Bound by name to the subsystem's events while the root machine runs.
    void OnActRequested(FName InActId);
    void OnActStarted(FName InActId);

protected:
    bool CanEnterTransition_Implementation() const override { return bActRequested; }
    void OnRootStateMachineStart_Implementation() override;
    void OnRootStateMachineStop_Implementation() override;
    // The next chunk attaches to the exit named ActId; then OnActStarted(ActId).
    void OnTransitionEntered_Implementation() override;
};

// Out of an act: once its nested machine is in an end state. Out of a room: once the room,
// inside the run's current act, is completed.
class PRODUCTION_API UFSMRoguelikeTransitionContinue : public UFSMRoguelikeTransitionBase
{
    DECLARE_CLASS(UFSMRoguelikeTransitionContinue, UFSMRoguelikeTransitionBase)
protected:
    bool CanEnterTransition_Implementation() const override;
};

// Taken once the player's death was not followed by a respawn: the run is lost.
class PRODUCTION_API UFSMRoguelikeTransitionDeath : public UFSMRoguelikeTransitionBase
{
    DECLARE_CLASS(UFSMRoguelikeTransitionDeath, UFSMRoguelikeTransitionBase)
public:
    TWeakObjectPtr<ACharacterPlayerBase> BoundPlayer;
    bool bRespawnPrevented = false;

    // Bound by name to the player's events while the root machine runs.
    void OnCharacterPlayerDead(ACharacterBase* Character, bool bHit);
    void OnRespawnPlayerPrevented();

protected:
    bool CanEnterTransition_Implementation() const override { return bRespawnPrevented; }
    void OnRootStateMachineStart_Implementation() override;
    void OnRootStateMachineStop_Implementation() override;
    void OnTransitionEntered_Implementation() override;
};
