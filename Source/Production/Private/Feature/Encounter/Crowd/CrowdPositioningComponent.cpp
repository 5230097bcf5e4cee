#include "Feature/Encounter/Crowd/CrowdPositioningComponent.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UCrowdPositioningComponent, "/Script/Production") {}

UCrowdPositioningComponent::UCrowdPositioningComponent()
    : UCrowdPositioningComponent(FObjectInitializer::Get())
{
}

UCrowdPositioningComponent::UCrowdPositioningComponent(const FObjectInitializer& ObjectInitializer)
    : Super(ObjectInitializer)
{
}
