// UCommandFallingState: the enemy falls (pushed off a ledge, launched by a task). Its falling
// reaction plays AnimMontage until the enemy lands, then EndSection (leaving at once without one),
// and runs OnFallingStateEnd when it leaves.
#pragma once

#include "CoreMinimal.h"
#include "Delegates/Delegate.h"
#include "Feature/EnemyAI/Command/CommandBase.h"

class UAnimMontage;

class PRODUCTION_API UCommandFallingState : public UCommandBase
{
    DECLARE_CLASS(UCommandFallingState, UCommandBase)
public:
    UAnimMontage* AnimMontage = nullptr;
    FName EndSection;
    // Run by the falling state when it ends.
    FSimpleDelegate OnFallingStateEnd;

    void Initialize(UAnimMontage* InAnimMontage, FName InEndSection);
};
