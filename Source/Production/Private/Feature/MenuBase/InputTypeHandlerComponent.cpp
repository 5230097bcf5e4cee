/*
 * Sets its owner widget's visibility from a configured map keyed by the player's input type. It
 * applies the current type on construct and then follows the change event until destruct.
 */
#include "Feature/MenuBase/InputTypeHandlerComponent.h"

#include "Components/Widget.h"
#include "Engine/GameInstance.h"
#include "Feature/GameCore/ProductionGameInstanceInterface.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UInputTypeHandlerComponent, "/Script/Production")
{
    REFLECT_PROPERTY(Class, InputTypeToVisibility, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, OnInputTypeUpdated, {"PlayerInputType"});
}

void UInputTypeHandlerComponent::OnConstruct()
{
    Super::OnConstruct();
    IProductionGameInstance* Game = IProductionGameInstance::Get();
    if (!Game)
    {
        return;
    }
    Game->GetOnInputTypeUpdated().AddUniqueDynamic(this, &UInputTypeHandlerComponent::OnInputTypeUpdated);
    BoundGameInstance = Game->AsGameInstance();
    // Binding alone would leave the owner's visibility as designed until the next event, so the
    // current type is applied at once.
    OnInputTypeUpdated(Game->GetPlayerInputType());
}

void UInputTypeHandlerComponent::OnDestruct()
{
    if (IProductionGameInstance* Game = IProductionGameInstance::Of(BoundGameInstance.Get()))
    {
        Game->GetOnInputTypeUpdated().RemoveDynamic(this, &UInputTypeHandlerComponent::OnInputTypeUpdated);
    }
    BoundGameInstance.Reset();
    Super::OnDestruct();
}

void UInputTypeHandlerComponent::OnInputTypeUpdated(EPlayerInputType PlayerInputType)
{
    // A type without an entry changes nothing: if only Gamepad is mapped, to Collapsed, switching
    // to the keyboard leaves the owner collapsed.
    const ESlateVisibility* Visibility = InputTypeToVisibility.Find(PlayerInputType);
    if (UWidget* Owner = GetOwner(); Owner && Visibility)
    {
        Owner->SetVisibility(*Visibility);
    }
}
