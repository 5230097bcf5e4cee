// The states through which an enemy's behaviour makes it act (beside its reactions): stand (and
// guard), pause, let an external montage play, attack or spawn with a command's montage, play a
// random pick or a list of montages, run in and strike, turn towards its target, react to the
// player jumping over it.
//
// Rules a caller must know:
// - States that serve a command (bShouldReceiveCommands) keep the latest command of their class
//   from root-machine start to stop and use it when entered; the command transition that enters
//   them hears the same broadcast, after them.
// - A state without a montage to play reports its animation ended at once, so its animation-end
//   transition does not wait for nothing; the run attack reports bEndRunAttack instead.
// - The turn state calls the command's finished event when no turn is needed or its turn montage
//   has ended (or was cut short), its failed event without target or turn montage.
#pragma once

#include "CoreMinimal.h"
#include "Feature/Enemy/FSM/FSMAIStateNodeBase.h"
#include "Feature/EnemyAI/Command/CommandTurnToAttackingTarget.h"
#include "GameplayTagContainer.h"
#include "UObject/WeakObjectPtr.h"

class ACharacterAIBase;
class ACharacterBase;
class UAnimMontage;

// One entry of a montage list: the montage, then a pause after its length before the next.
struct PRODUCTION_API AnimationMontage
{
    DECLARE_STRUCT(AnimationMontage)
    UAnimMontage* AnimMontage = nullptr;
    float DelayPlayNextAnimation = 0.0f;
};

// The range a run attack strikes from.
enum class EAIDistanceType : uint8
{
    StaffWalkRange = 0,
    AttackRange = 1,
    Max = 2,
};
DECLARE_ENUM(EAIDistanceType)

// Idle, or GuardUp for an enemy that may block normally.
class PRODUCTION_API UFSMAILocomotionState : public UFSMAIStateNodeBase
{
    DECLARE_CLASS(UFSMAILocomotionState, UFSMAIStateNodeBase)
protected:
    void OnStateInitialized_Implementation() override;
};

// Held while another machine of the enemy runs (entered and left on the pause and resume commands).
class PRODUCTION_API UFSMAIPauseState : public UFSMAIStateNodeBase
{
    DECLARE_CLASS(UFSMAIPauseState, UFSMAIStateNodeBase)
public:
    UFSMAIPauseState();
};

// Held while an external montage plays; the montage is the sender's.
class PRODUCTION_API UFSMAIPlayExternalMontageState : public UFSMAIStateNodeBase
{
    DECLARE_CLASS(UFSMAIPlayExternalMontageState, UFSMAIStateNodeBase)
public:
    UFSMAIPlayExternalMontageState();
};

// Plays the montage of the latest attack command.
class PRODUCTION_API UFSMAICommandAttackState : public UFSMAIAnimMontageState
{
    DECLARE_CLASS(UFSMAICommandAttackState, UFSMAIAnimMontageState)
public:
    UFSMAICommandAttackState();
    void OnReceiveCommand(UCommandBase* Command) override;
};

// Plays the montage of the latest spawn command.
class PRODUCTION_API UFSMAISpawn : public UFSMAIAnimMontageState
{
    DECLARE_CLASS(UFSMAISpawn, UFSMAIAnimMontageState)
public:
    UFSMAISpawn();
    void OnReceiveCommand(UCommandBase* Command) override;
};

// Plays one of AnimMontages, picked at random on every entry (the edited montage when empty).
class PRODUCTION_API UFSMAIRandomMontageState : public UFSMAIAnimMontageState
{
    DECLARE_CLASS(UFSMAIRandomMontageState, UFSMAIAnimMontageState)
public:
    TArray<UAnimMontage*> AnimMontages;

protected:
    void OnStateInitialized_Implementation() override;
};

// Plays the entries of AnimationList one after another, each its length plus its delay, then
// reports its animation ended (at once for an empty list).
class PRODUCTION_API UFSMAIMultipleAnimMontageState : public UFSMAIStateNodeBase, public IPlayAnimationState
{
    DECLARE_CLASS(UFSMAIMultipleAnimMontageState, UFSMAIStateNodeBase)
public:
    TArray<::AnimationMontage> AnimationList;
    bool bStopMontageOnExitState = false;
    TWeakObjectPtr<ACharacterAIBase> AICharacter;

    int32 GetCurrentIndex() const { return CurrentIndex; }

protected:
    void OnStateInitialized_Implementation() override;
    void OnStateBegin_Implementation() override;
    void OnStateUpdate_Implementation(float DeltaSeconds) override;
    void OnStateEnd_Implementation() override;

private:
    void PlayCurrentEntry();

    int32 CurrentIndex = 0;
    float TimeLeft = 0.0f;
};

// Runs in on LoopSection of a random montage of AnimMontages while the target is out of range;
// in range, the loop's next section becomes AttackSection and the attack plays out; then (or
// without target or montage) bEndRunAttack is set. The enemy faces its target every frame.
class PRODUCTION_API UFSMAIRunAttack : public UFSMAIStateNodeBase
{
    DECLARE_CLASS(UFSMAIRunAttack, UFSMAIStateNodeBase)
public:
    TArray<UAnimMontage*> AnimMontages;
    FName LoopSection;
    FName AttackSection;
    bool bEndRunAttack = false;
    EAIDistanceType DistanceType = EAIDistanceType::AttackRange;
    TWeakObjectPtr<ACharacterAIBase> AICharacter;

    bool HasAttackStarted() const { return bAttackStarted; }

protected:
    void OnStateInitialized_Implementation() override;
    void OnStateBegin_Implementation() override;
    void OnStateUpdate_Implementation(float DeltaSeconds) override;
    void OnStateEnd_Implementation() override;

private:
    float StrikeRange(const ACharacterAIBase& Enemy) const;

    TWeakObjectPtr<UAnimMontage> PickedMontage;
    bool bAttackStarted = false;
    float AttackSectionLength = 0.0f;
    float AttackTimeLeft = 0.0f;
};

// Turns the enemy towards its attacking target with the turn montage of the target's direction.
class PRODUCTION_API UFSMAITurnToAttackingTarget : public UFSMAIAnimMontageState
{
    DECLARE_CLASS(UFSMAITurnToAttackingTarget, UFSMAIAnimMontageState)
public:
    UFSMAITurnToAttackingTarget();
    void OnReceiveCommand(UCommandBase* Command) override;

    bool HasTurned() const { return bTurned; }

protected:
    void OnStateInitialized_Implementation() override;
    void OnStateEnd_Implementation() override;

private:
    void Fail();

    FOnTurnToAttackingTargetEvent OnTurnFailed;
    FOnTurnToAttackingTargetEvent OnTurnSucceeded;
    FGameplayTag TurnTag;
    bool bUseCustomAngles = false;
    float AngleFrontLeft = 0.0f;
    float AngleFrontRight = 0.0f;
    float AngleBackLeft = 0.0f;
    float AngleBackRight = 0.0f;
    bool bShowAngleDebug = false;
    bool bTurned = false;
};

// The player jumped over the enemy: the enemy faces that player and plays its react montage.
class PRODUCTION_API UFSMAIJumpReactOverlapPLayer : public UFSMAIAnimMontageState
{
    DECLARE_CLASS(UFSMAIJumpReactOverlapPLayer, UFSMAIAnimMontageState)
public:
    UFSMAIJumpReactOverlapPLayer();
    void OnReceiveCommand(UCommandBase* Command) override;

    TWeakObjectPtr<ACharacterAIBase> AICharacter;
    TWeakObjectPtr<ACharacterBase> Attacker;

protected:
    void OnStateInitialized_Implementation() override;
    void OnStateBegin_Implementation() override;
};
