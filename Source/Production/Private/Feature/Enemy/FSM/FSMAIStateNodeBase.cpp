#include "Feature/Enemy/FSM/FSMAIStateNodeBase.h"

#include "Feature/Character/CharacterBase.h"
#include "Feature/EnemyAI/Command/CommandBase.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UFSMAIStateNodeBase, "/Script/Production")
{
    REFLECT_PROPERTY(Class, RefusedCommandClasses, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, CanAcceptCommand, {"Command"}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
}

IMPLEMENT_CLASS(UFSMAIAnimMontageState, "/Script/Production") {}

IMPLEMENT_CLASS(UFSMAIForcePlayAnimMontage, "/Script/Production")
{
    REFLECT_PROPERTY(Class, Params, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, bIsFinished, CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, OnForcePlayAnimationMontage, {"InParams"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, CompleteForcePlayAnimMontage, {}, FUNC_BlueprintCallable);
}

bool UFSMAIStateNodeBase::CanAcceptCommand(const UCommandBase* Command) const
{
    if (!Command)
    {
        return true;
    }
    for (const UClass* Refused : RefusedCommandClasses)
    {
        if (Refused && Command->IsA(Refused))
        {
            return false;
        }
    }
    return true;
}

void UFSMAIForcePlayAnimMontage::OnForcePlayAnimationMontage(ForcePlayAnimMontageParams InParams)
{
    Params = InParams;
    bIsFinished = false;
}

void UFSMAIForcePlayAnimMontage::CompleteForcePlayAnimMontage()
{
    bIsFinished = true;
    OnForcePlayAnimMontageFinished.Broadcast();
    if (ACharacterBase* Owner = Character.Get())
    {
        Owner->OnForcePlayAnimMontageCompleted.Broadcast();
    }
}
