/*
 * A command that carries a montage and the name of its end section, set in the editor or through
 * Initialize.
 */
#include "Feature/EnemyAI/Command/CommandFallingState.h"

#include "Animation/AnimMontage.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UCommandFallingState, "/Script/Production")
{
    REFLECT_PROPERTY(Class, AnimMontage, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, EndSection, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, Initialize, {"InAnimMontage", "InEndSection"}, FUNC_BlueprintCallable);
}

void UCommandFallingState::Initialize(UAnimMontage* InAnimMontage, FName InEndSection)
{
    // Both values are replaced without checks, so null and an unset name are stored too.
    AnimMontage = InAnimMontage;
    EndSection = InEndSection;
}
