#include "Feature/Enemy/CharacterAIBase.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(ACharacterAIBase, "/Script/Production") {}

ACharacterAIBase::ACharacterAIBase() = default;

ACharacterAIBase::ACharacterAIBase(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer) {}
