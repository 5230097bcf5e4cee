// AControllableCharacter: a character the player's input drives: the player character and the
// characters the player takes control of.
#pragma once

#include "CoreMinimal.h"
#include "Feature/Character/CharacterBase.h"
#include "Math/Vector2D.h"

class PRODUCTION_API AControllableCharacter : public ACharacterBase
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

    // The movement input of this frame (X forward, Y right, as the stick gives it).
    static bool HasInputMovement(const AControllableCharacter* Character)
    {
        return Character && Character->InputMovement.SizeSquared() > 0.0;
    }
    static FVector2D GetInputMovement(const AControllableCharacter* Character)
    {
        return Character ? Character->InputMovement : FVector2D(0.0, 0.0);
    }
    void SetInputMovement(const FVector2D& NewInputMovement) { InputMovement = NewInputMovement; }

private:
    int32 DisableAllInputCount = 0;
    FVector2D InputMovement = FVector2D(0.0, 0.0);
};
