/*
 * Builds a trigger whose box component serves both as its collision component and as its root
 * component.
 */
#include "Engine/TriggerBox.h"

#include "Components/BoxComponent.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(ATriggerBox, "/Script/Engine") {}

ATriggerBox::ATriggerBox()
{
    UBoxComponent* Box = CreateDefaultSubobject<UBoxComponent>(TEXT("CollisionComp"));
    Box->SetCollisionProfileName(TEXT("Trigger"));
    CollisionComponent = Box;
    SetRootComponent(Box);
}
