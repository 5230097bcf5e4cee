// The enemy's reaction machine and states: UFSMAIStateMachineBase, the machine class of enemy
// sub-machines, which may hold the enemy's main machine while it runs; UFSMAIStateNodeBase, the
// base of every enemy state: the type it reports, the commands it takes, the guard-down it holds
// on entry, and the hit handler that decides what a hit does; UFSMAIAnimMontageState, a state that
// plays a montage and announces its end; UFSMAIForcePlayAnimMontage, the state that plays a
// montage forced on its character; UFSMAITransitionBase, the base of enemy transitions.
//
// Rules a caller must know:
// - A state's hit handler lives from its initialise to its shutdown. When several states are
//   active (nested machines), only the innermost one (bound last, so asked first) resolves a hit;
//   the others leave it alone, so a hit is applied and broadcast once.
// - A state without a valid enemy does nothing on begin, end, shutdown, hit or command.
// - A montage state whose enemy has no anim instance logs it and reports its animation ended at
//   once, so transitions waiting for the end are not stuck.
#pragma once

#include "Components/SkeletalMeshComponent.h"
#include "CoreMinimal.h"
#include "Delegates/DelegateMacros.h"
#include "Feature/Character/CharacterMontageTypes.h"
#include "Feature/GameCore/Types/EnemyTypes.h"
#include "Feature/GameCore/Types/HitModelTypes.h"
#include "Feature/StateMachine/FSMStateMachineBase.h"
#include "Feature/StateMachine/FSMStateNodeBase.h"
#include "Feature/StateMachine/FSMTransitionBase.h"
#include "Feature/StateMachine/PlayAnimationState.h"
#include "Misc/Guid.h"
#include "UObject/WeakObjectPtr.h"

class ACharacterAIBase;
class ACharacterBase;
class UAnimMontage;
class UCommandBase;
struct FHitResult;

class PRODUCTION_API UFSMAIStateMachineBase : public UFSMStateMachineBase
{
    DECLARE_CLASS(UFSMAIStateMachineBase, UFSMStateMachineBase)
public:
    // Pause the enemy's main machine while this one runs.
    bool bShouldPauseMainStateMachine = false;
    TWeakObjectPtr<ACharacterAIBase> AICharacter;

    ACharacterAIBase* GetAICharacter() const { return AICharacter.Get(); }

protected:
    void OnStateMachineStart_Implementation() override;
    void OnStateMachineStop_Implementation() override;
};

class PRODUCTION_API UFSMAIStateNodeBase : public UFSMStateNodeBase
{
    DECLARE_CLASS(UFSMAIStateNodeBase, UFSMStateNodeBase)
public:
    EFSMAIStateType AIStateType = EFSMAIStateType::Idle;
    // Listen to the enemy's commands from the root machine's start to its stop.
    bool bShouldReceiveCommands = false;
    // Commands of these classes (or their subclasses) are refused while the state is active.
    TArray<UClass*> RefusedCommandClasses;
    // Seconds the guard is held down on entry, unless the enemy's row sets a time for the type.
    float TemporaryGuardDownTime = 0.0f;
    // Hits landing while the state is active never start a stun.
    bool bStunImmutable = false;
    TWeakObjectPtr<ACharacterAIBase> OwnerCharacter;

    virtual EFSMAIStateType GetAIStateType() const { return AIStateType; }
    // The state's resolution of a hit; the base resolves it by the default rules.
    virtual void ProcessGetHit(const FHitResult& HitResult, const DamageProperty& Prop, DamageResult& Result);
    // Lets the state adjust the hit before resolution; nothing in the base.
    virtual void PreProcessGetHit(DamageProperty& Prop) { (void)Prop; }
    // The state's reaction to a command of the enemy; nothing in the base.
    virtual void OnReceiveCommand(UCommandBase* Command) { (void)Command; }

    // False for a command of a refused class; true otherwise, also for none.
    virtual bool CanAcceptCommand(const UCommandBase* Command) const;
    // The hit handler bound to the enemy's get-hit event while the state lives.
    void OnAIGetHit(const FHitResult& HitResult, const DamageProperty& Prop, DamageResult& Result);
    void ResolveHitDefault(const FHitResult& HitResult, const DamageProperty& Prop, DamageResult& Result);

    // Leaving a state of these types clears the enemy's knockback level.
    static bool IsKnockbackReactionType(EFSMAIStateType Type);

protected:
    void OnRootStateMachineStart_Implementation() override;
    void OnRootStateMachineStop_Implementation() override;
    void OnStateInitialized_Implementation() override;
    void OnStateBegin_Implementation() override;
    void OnStateEnd_Implementation() override;
    void OnStateShutdown_Implementation() override;

    // The machine's context when it is an enemy.
    ACharacterAIBase* ContextEnemy() const;

private:
    FDelegateHandle GetHitHandle;
    TWeakObjectPtr<ACharacterAIBase> CommandEnemy;
};

class PRODUCTION_API UFSMAIAnimMontageState : public UFSMAIStateNodeBase, public IPlayAnimationState
{
    DECLARE_CLASS(UFSMAIAnimMontageState, UFSMAIStateNodeBase)
public:
    UAnimMontage* AnimMontage = nullptr;
    FName SectionName;
    float PlayRate = 1.0f;
    bool bStartAnimationOnStart = true;
    TWeakObjectPtr<ACharacterAIBase> AICharacterBase;

    // Plays Montage (from Section when set) on the enemy, stopping its other montages; only the
    // end of this play counts as the state's animation end.
    virtual void PlayAnimMontage(UAnimMontage* Montage, FName Section);
    const FGuid& GetPlayID() const { return PlayID; }
    // The end of the montage of play InPlayID; an older play's end does nothing.
    void HandleMontageEnded(const FGuid& InPlayID);

protected:
    void OnStateInitialized_Implementation() override;
    void OnStateBegin_Implementation() override;
    void OnStateEnd_Implementation() override;

    FGuid PlayID;
    bool bStopMontageOnExit = true;
};

DECLARE_MULTICAST_DELEGATE(FOnForcePlayAnimMontageFinished);

class PRODUCTION_API UFSMAIForcePlayAnimMontage : public UFSMAIAnimMontageState
{
    DECLARE_CLASS(UFSMAIForcePlayAnimMontage, UFSMAIAnimMontageState)
public:
    UFSMAIForcePlayAnimMontage();

    TWeakObjectPtr<ACharacterBase> Character;
    ForcePlayAnimMontageParams Params;
    bool bIsFinished = false;
    FOnForcePlayAnimMontageFinished OnForcePlayAnimMontageFinished;

    // Takes a forced montage request (bound by name to the enemy's OnForcePlayAnimMontageEvent from
    // root-machine start to stop): the next begin plays its montage from its section and applies
    // its transform. A begin without a new request resumes where the last end cut the montage.
    void OnForcePlayAnimationMontage(const ForcePlayAnimMontageParams& InParams);
    // The forced montage is done: the state's flag and event, then the character's
    // OnForcePlayAnimMontageCompleted while the character lives.
    void CompleteForcePlayAnimMontage();
    // Below 0: none.
    float GetResumePosition() const { return ResumePosition; }

protected:
    void OnRootStateMachineStart_Implementation() override;
    void OnRootStateMachineStop_Implementation() override;
    void OnStateBegin_Implementation() override;
    void OnStateEnd_Implementation() override;

private:
    TWeakObjectPtr<ACharacterAIBase> ForceEnemy;
    bool bRequestReceived = false;
    float ResumePosition = -1.0f;
    EVisibilityBasedAnimTickOption SavedTickOption =
        EVisibilityBasedAnimTickOption::AlwaysTickPoseAndRefreshBones;
    bool bTickOptionSaved = false;
};

class PRODUCTION_API UFSMAITransitionBase : public UFSMTransitionBase
{
    DECLARE_CLASS(UFSMAITransitionBase, UFSMTransitionBase)
public:
    ACharacterAIBase* GetAICharacter() const { return AICharacter.Get(); }

protected:
    void OnTransitionInitialized_Implementation() override;

    TWeakObjectPtr<ACharacterAIBase> AICharacter;
};
