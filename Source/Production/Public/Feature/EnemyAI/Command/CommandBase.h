// UCommandBase: an order sent to an enemy through its OnExecuteCommand event (by the player, other
// enemies, behaviour trees and scripts); the enemy's active state decides whether it takes it.
// A command that nothing bound to the event takes has no effect and is not kept: there is no queue.
#pragma once

#include "Animation/AnimNotifies/AnimNotifyState.h"
#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "UObject/Object.h"
#include "UObject/WeakObjectPtr.h"

class PRODUCTION_API UCommandBase : public UObject
{
    DECLARE_CLASS(UCommandBase, UObject)
public:
    // The sender asks the command to wait for the recovery point of the montage the enemy plays
    // now; read by command transitions that check the recovery.
    uint8 bWaitForRecovery = 0;

    // The text of node descriptions; the class name unless a command has its own.
    virtual FString GetSummary() const;
};

// A state machine of the enemy that holds its main machine while it runs: pause on its start,
// resume on its stop (taken by command transitions of the main machine).
class PRODUCTION_API UCommandPauseMainStateMachine : public UCommandBase
{
    DECLARE_CLASS(UCommandPauseMainStateMachine, UCommandBase)
};

class PRODUCTION_API UCommandResumeMainStateMachine : public UCommandBase
{
    DECLARE_CLASS(UCommandResumeMainStateMachine, UCommandBase)
};

// The main reaction machine pauses for a cutscene (the grab cutscene, the play-cutscene notify).
class PRODUCTION_API UCommandPauseMainStateByCutscene : public UCommandBase
{
    DECLARE_CLASS(UCommandPauseMainStateByCutscene, UCommandBase)
};

// Content's guard-up reaction.
class PRODUCTION_API UCommandGuardUp : public UCommandBase
{
    DECLARE_CLASS(UCommandGuardUp, UCommandBase)
};

// A call for help: the can-help decorator of every living enemy it reaches opens its branch.
class PRODUCTION_API UCommandHelpMe : public UCommandBase
{
    DECLARE_CLASS(UCommandHelpMe, UCommandBase)
};

// Play a montage that a script chose on the enemy (the external-montage action).
class PRODUCTION_API UCommandPlayExternalMontage : public UCommandBase
{
    DECLARE_CLASS(UCommandPlayExternalMontage, UCommandBase)
};

// Stop the external montage.
class PRODUCTION_API UCommandStopExternalMontage : public UCommandBase
{
    DECLARE_CLASS(UCommandStopExternalMontage, UCommandBase)
};

// Leave the reaction state now, as if its animation had ended.
class PRODUCTION_API UCommandAnimationCancel : public UCommandBase
{
    DECLARE_CLASS(UCommandAnimationCancel, UCommandBase)
};

// Wait for the execution that the player's qi drain plays on the enemy.
class PRODUCTION_API UCommandWaitForExecution : public UCommandBase
{
    DECLARE_CLASS(UCommandWaitForExecution, UCommandBase)
public:
    // The pair-animation variant the qi drain chose.
    uint8 PairAnimationVariant = 1;

    // How the enemy waits (its wait-for-execution state copies these when it begins).
    struct WaitSettings
    {
        bool bIsPairing = false;
        bool bFinishOnExecutorHit = false;
        bool bResultOnPairingEnd = true;
        float AnimationPlayRate = 1.0f;
        // 0: no time-out.
        float TimeOutSeconds = 0.0f;
        // The executor's notify state whose end ends the wait.
        TWeakObjectPtr<UAnimNotifyState> WatchedNotifyState;
    };
    TWeakObjectPtr<AActor> Executor;
    WaitSettings Settings;

    // Stores the executor and how the enemy waits for it.
    void Initialize(AActor* InExecutor, const WaitSettings& InSettings)
    {
        Executor = InExecutor;
        Settings = InSettings;
    }
};
