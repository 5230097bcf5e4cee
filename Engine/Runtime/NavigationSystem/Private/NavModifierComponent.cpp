/*
 * Registers a component that names a navigation area class, the null area unless changed, and
 * reports the world-aligned box it covers, centred on its owner or the world origin.
 */
#include "NavModifierComponent.h"

#include "GameFramework/Actor.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UNavModifierComponent, "/Script/NavigationSystem")
{
    REFLECT_PROPERTY(Class, AreaClass);
    REFLECT_PROPERTY(Class, FailsafeExtent);
}

UNavModifierComponent::UNavModifierComponent() : AreaClass(UNavArea_Null::StaticClass()) {}

FBox UNavModifierComponent::GetBounds() const
{
    const AActor* Owner = GetOwner();
    const FVector Center = Owner ? Owner->GetActorLocation() : FVector::ZeroVector;
    return FBox(Center - FailsafeExtent, Center + FailsafeExtent);
}
