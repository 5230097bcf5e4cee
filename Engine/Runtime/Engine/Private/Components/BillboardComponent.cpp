/*
 * Sets up a billboard component that is hidden in game and takes no part in collision. Both
 * constructors apply the same two defaults, so a change to one belongs in the other too.
 */
#include "Components/BillboardComponent.h"

#include "Engine/CollisionProfile.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UBillboardComponent, "/Script/Engine")
{
    REFLECT_PROPERTY(Class, ScreenSize, CPF_Edit);
    REFLECT_PROPERTY(Class, bIsScreenSizeScaled, CPF_Edit);
    REFLECT_PROPERTY(Class, SpritePath, CPF_Edit);
}

UBillboardComponent::UBillboardComponent()
{
    SetCollisionProfileName(UCollisionProfile::NoCollision_ProfileName);
    bHiddenInGame = true;
}

UBillboardComponent::UBillboardComponent(const FObjectInitializer& ObjectInitializer)
    : UPrimitiveComponent(ObjectInitializer)
{
    SetCollisionProfileName(UCollisionProfile::NoCollision_ProfileName);
    bHiddenInGame = true;
}
