#include "Feature/EnemyAI/Crowd/CharacterAgentComponent.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UCharacterAgentComponent, "/Script/Production") {}

UCharacterAgentComponent::UCharacterAgentComponent() : UCharacterAgentComponent(FObjectInitializer::Get()) {}

UCharacterAgentComponent::UCharacterAgentComponent(const FObjectInitializer& ObjectInitializer)
    : Super(ObjectInitializer)
{
    bAutoActivate = true;
}

void UCharacterAgentComponent::Reset()
{
    bTriggered = false;
    bValid = true;
    ValidAgentLocation = FVector::ZeroVector;
}

void UCharacterAgentComponent::SetAgentState(bool bInTriggered, bool bInValid,
                                             const FVector& InValidAgentLocation)
{
    bTriggered = bInTriggered;
    bValid = bInValid;
    ValidAgentLocation = InValidAgentLocation;
}
