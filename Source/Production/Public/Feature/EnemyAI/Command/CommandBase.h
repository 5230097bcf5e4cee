// UCommandBase: an order sent to an enemy through its OnExecuteCommand event (by the player, other
// enemies, behaviour trees and scripts); the enemy's active state decides whether it takes it.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

class PRODUCTION_API UCommandBase : public UObject
{
    DECLARE_CLASS(UCommandBase, UObject)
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
};
