#include "Feature/Enemy/AIAnimationChooserComponent.h"

#include "Feature/Enemy/CharacterAIBase.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UAIAnimationChooserComponent, "/Script/Production") {}

void UAIAnimationChooserComponent::BeginPlay()
{
    Super::BeginPlay();
    CharacterAI = Cast<ACharacterAIBase>(GetOwner());
}
