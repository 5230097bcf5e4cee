#include "Feature/Character/CharacterBase.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(ACharacterBase, "/Script/Production") {}

ACharacterBase::ACharacterBase() = default;

ACharacterBase::ACharacterBase(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer) {}
