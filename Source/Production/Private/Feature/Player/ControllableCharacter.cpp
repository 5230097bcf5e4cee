#include "Feature/Player/ControllableCharacter.h"

#include "GameFramework/PlayerController.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(AControllableCharacter, "/Script/Production")
{
    REFLECT_FUNCTION(Class, DisableAllInput, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, EnableAllInput, {}, FUNC_BlueprintCallable);
}

AControllableCharacter::AControllableCharacter() = default;

AControllableCharacter::AControllableCharacter(const FObjectInitializer& ObjectInitializer)
    : Super(ObjectInitializer)
{
}

void AControllableCharacter::DisableAllInput()
{
    ++DisableAllInputCount;
    if (DisableAllInputCount == 1)
    {
        DisableInput(Cast<APlayerController>(GetController()));
    }
}

void AControllableCharacter::EnableAllInput()
{
    if (DisableAllInputCount == 0)
    {
        return;
    }
    --DisableAllInputCount;
    if (DisableAllInputCount == 0)
    {
        EnableInput(Cast<APlayerController>(GetController()));
    }
}
