#include "Feature/Character/Component/CharacterCollisionBypassComponent.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UCharacterCollisionBypassComponent, "/Script/Production")
{
    REFLECT_PROPERTY(Class, FallProofChannel, CPF_Edit | CPF_BlueprintVisible);
}

void UCharacterCollisionBypassComponent::BeginBypass(ECollisionChannel Channel)
{
    BypassedChannels.AddUnique(Channel);
}

void UCharacterCollisionBypassComponent::EndBypass(ECollisionChannel Channel)
{
    BypassedChannels.Remove(Channel);
}

void UCharacterCollisionBypassComponent::ResetBypasses()
{
    BypassedChannels.Reset();
    StoredProfileName = NAME_None;
    SetComponentTickEnabled(false);
}
