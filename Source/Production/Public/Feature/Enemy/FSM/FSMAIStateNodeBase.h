// The enemy's reaction states: UFSMAIStateNodeBase, the base of every enemy state, which decides
// which commands it takes; UFSMAIAnimMontageState, a state that plays a montage; and
// UFSMAIForcePlayAnimMontage, the state that plays a montage forced on its character and reports
// when it is done.
#pragma once

#include "CoreMinimal.h"
#include "Delegates/DelegateMacros.h"
#include "Feature/Character/CharacterMontageTypes.h"
#include "Feature/StateMachine/FSMStateNodeBase.h"
#include "UObject/WeakObjectPtr.h"

class ACharacterBase;
class UCommandBase;

class PRODUCTION_API UFSMAIStateNodeBase : public UFSMStateNodeBase
{
    DECLARE_CLASS(UFSMAIStateNodeBase, UFSMStateNodeBase)
public:
    // Commands of these classes (or their subclasses) are refused while the state is active.
    TArray<UClass*> RefusedCommandClasses;

    // False for a command of a refused class; true otherwise, also for none.
    virtual bool CanAcceptCommand(const UCommandBase* Command) const;
};

class PRODUCTION_API UFSMAIAnimMontageState : public UFSMAIStateNodeBase
{
    DECLARE_CLASS(UFSMAIAnimMontageState, UFSMAIStateNodeBase)
};

DECLARE_MULTICAST_DELEGATE(FOnForcePlayAnimMontageFinished);

class PRODUCTION_API UFSMAIForcePlayAnimMontage : public UFSMAIAnimMontageState
{
    DECLARE_CLASS(UFSMAIForcePlayAnimMontage, UFSMAIAnimMontageState)
public:
    TWeakObjectPtr<ACharacterBase> Character;
    ForcePlayAnimMontageParams Params;
    bool bIsFinished = false;
    FOnForcePlayAnimMontageFinished OnForcePlayAnimMontageFinished;

    // Takes a forced montage request: remembers it and clears the finished flag.
    void OnForcePlayAnimationMontage(ForcePlayAnimMontageParams InParams);
    // The forced montage is done: the state's flag and event, then the character's
    // OnForcePlayAnimMontageCompleted while the character lives.
    void CompleteForcePlayAnimMontage();
};
