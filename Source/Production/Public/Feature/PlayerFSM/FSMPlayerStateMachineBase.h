// UFSMPlayerStateMachineBase: the player's state machine. It keeps what the player's air states
// share across states (the falling jump, the super-glide start, the floating cooldown) and
// announces the state tags of each state that begins: added tags first, then removed ones.
//
// Rules a caller must know:
// - Start binds OnCancelFallingJump by name to the player's OnAnimNotifyStateAdded (once);
//   stop removes it. A context that is not the player runs none of the player steps.
// - UFSMPlayerStateMachineSmokedStun's stop removes the binding and ends the smoked effect
//   instead of the base stop.
#pragma once

#include "CoreMinimal.h"
#include "Feature/StateMachine/FSMStateMachineBase.h"
#include "Instance/SMStateMachineInstance.h"

class ACharacterPlayerBase;
class UAnimNotifyState;

class PRODUCTION_API UFSMPlayerStateMachineBase : public UFSMStateMachineBase
{
    DECLARE_CLASS(UFSMPlayerStateMachineBase, UFSMStateMachineBase)
public:
    // The movement mode the last jump ended in (the engine's values; falling is 3).
    int32 LastJumpEndMovementMode = 0;
    bool bCanFallingJump = false;
    bool bHasPlayedSuperGlideStart = false;
    bool bIsFloatingCooldownActive = false;
    float FloatingCooldownRemaining = 0.0f;
    // The state tags of the state that began last.
    TArray<FName> ActiveStateTags;

    ACharacterPlayerBase* GetCharacterPlayer() const;
    bool CheckRequireQi(int32 InAmount) const;
    void OnCancelFallingJump(UAnimNotifyState* NotifyState);
    // Content supplies the bodies (the native ones do nothing).
    void OnStateTagAdded(FName Tag);
    void OnStateTagRemoved(FName Tag);
    void StartFloatingCooldown(float Duration);

protected:
    void OnStateMachineStart_Implementation() override;
    void OnStateMachineUpdate_Implementation(float DeltaSeconds) override;
    void OnStateMachineStop_Implementation() override;
    void OnStateMachineStateStarted_Implementation(const FSMStateInfo& State) override;

    virtual void OnStateTagAdded_Implementation(FName Tag) { (void)Tag; }
    virtual void OnStateTagRemoved_Implementation(FName Tag) { (void)Tag; }

    void UnbindCancelFallingJump();
};

class PRODUCTION_API UFSMPlayerStateMachineSmokedStun : public UFSMPlayerStateMachineBase
{
    DECLARE_CLASS(UFSMPlayerStateMachineSmokedStun, UFSMPlayerStateMachineBase)
protected:
    void OnStateMachineStop_Implementation() override;
};

// The nested-machine node class of the player's graph.
class PRODUCTION_API UFSMPlayerInstance : public USMStateMachineInstance
{
    DECLARE_CLASS(UFSMPlayerInstance, USMStateMachineInstance)
};
