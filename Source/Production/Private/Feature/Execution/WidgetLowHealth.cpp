#include "Feature/Execution/WidgetLowHealthComponent.h"

#include "Engine/World.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/Execution/PlayerExecutionFocusComponent.h"
#include "GameFramework/Pawn.h"
#include "Kismet/GameplayStatics.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UWidgetLowHealthComponent, "/Script/Production") {}

UWidgetLowHealthComponent::UWidgetLowHealthComponent()
{
    SetVisibility(false);
}

void UWidgetLowHealthComponent::SetFocusState(uint8 NewState)
{
    if (FocusState == NewState)
    {
        return;
    }
    FocusState = NewState;
    OnFocusStateChanged.Broadcast(FocusState);
}

void UWidgetLowHealthComponent::OnVisibilityChanged()
{
    Super::OnVisibilityChanged();
    TellExecutionFocus(IsVisible());
}

void UWidgetLowHealthComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
    TellExecutionFocus(false);
    Super::EndPlay(EndPlayReason);
}

void UWidgetLowHealthComponent::TellExecutionFocus(bool bExecutable)
{
    UWorld* World = GetWorld();
    ACharacterBase* Enemy = Cast<ACharacterBase>(GetOwner());
    APawn* Player = World ? UGameplayStatics::GetPlayerPawn(World, 0) : nullptr;
    UPlayerExecutionFocusComponent* Focus =
        Player ? Player->FindComponentByClass<UPlayerExecutionFocusComponent>() : nullptr;
    if (Enemy && Focus)
    {
        Focus->SetExecutable(Enemy, bExecutable);
    }
}
