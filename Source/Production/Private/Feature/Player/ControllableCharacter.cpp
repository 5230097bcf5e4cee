#include "Feature/Player/ControllableCharacter.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(AControllableCharacter, "/Script/Production") {}

AControllableCharacter::AControllableCharacter() = default;

AControllableCharacter::AControllableCharacter(const FObjectInitializer& ObjectInitializer)
    : Super(ObjectInitializer)
{
}
