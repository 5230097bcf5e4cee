#include "Feature/Enemy/CharacterAIBase.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(ACharacterAIBase, "/Script/Production")
{
    REFLECT_PROPERTY(Class, EnemyRank, CPF_Edit | CPF_BlueprintVisible);
}

ACharacterAIBase::ACharacterAIBase() = default;

ACharacterAIBase::ACharacterAIBase(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer) {}
