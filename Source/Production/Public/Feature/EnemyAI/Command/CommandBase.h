// UCommandBase: an order sent to an enemy through its OnExecuteCommand event (by the player, other
// enemies, behaviour trees and scripts); the enemy's active state decides whether it takes it.
#pragma once

#include "Animation/AnimNotifies/AnimNotifyState.h"
#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "UObject/Object.h"
#include "UObject/WeakObjectPtr.h"

class PRODUCTION_API UCommandBase : public UObject
{
    DECLARE_CLASS(UCommandBase, UObject)
};

// Play a montage that a script chose on the enemy (the external-montage action).
class PRODUCTION_API UCommandPlayExternalMontage : public UCommandBase
{
    DECLARE_CLASS(UCommandPlayExternalMontage, UCommandBase)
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
};
