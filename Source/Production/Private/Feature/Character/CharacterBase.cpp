#include "Feature/Character/CharacterBase.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(ACharacterBase, "/Script/Production")
{
    REFLECT_PROPERTY(Class, CharacterConfigID, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, SetCharacterConfigID, {"NewCharacterConfigID"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, GetCharacterConfigID, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
}

ACharacterBase::ACharacterBase() = default;

ACharacterBase::ACharacterBase(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer) {}
