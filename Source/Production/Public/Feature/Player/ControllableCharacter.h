// AControllableCharacter: a character the player's input drives: the player character and the
// characters the player takes control of.
#pragma once

#include "CoreMinimal.h"
#include "Feature/Character/CharacterBase.h"

class AControllableCharacter : public ACharacterBase
{
    DECLARE_CLASS(AControllableCharacter, ACharacterBase)
public:
    AControllableCharacter();
    explicit AControllableCharacter(const FObjectInitializer& ObjectInitializer);
};
