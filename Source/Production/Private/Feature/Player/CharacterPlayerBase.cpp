#include "Feature/Player/CharacterPlayerBase.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(ACharacterPlayerBase, "/Script/Production") {}

ACharacterPlayerBase::ACharacterPlayerBase() = default;

ACharacterPlayerBase::ACharacterPlayerBase(const FObjectInitializer& ObjectInitializer)
    : Super(ObjectInitializer)
{
}
