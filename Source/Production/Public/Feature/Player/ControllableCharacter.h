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

    // A counted switch of all player input: the first disable switches input off, the enable
    // that brings the count back to 0 switches it on again; an enable at 0 does nothing.
    void DisableAllInput();
    void EnableAllInput();
    bool IsAllInputDisabled() const { return DisableAllInputCount > 0; }

private:
    int32 DisableAllInputCount = 0;
};
