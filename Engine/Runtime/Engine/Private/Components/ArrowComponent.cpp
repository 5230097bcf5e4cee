/*
 * Sets up an arrow as a visual aid: both constructors turn collision off and hide it in game, and
 * its size and length are open to editing.
 */
#include "Components/ArrowComponent.h"

#include "Engine/CollisionProfile.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UArrowComponent, "/Script/Engine")
{
    REFLECT_PROPERTY(Class, ArrowSize, CPF_Edit);
    REFLECT_PROPERTY(Class, ArrowLength, CPF_Edit);
    REFLECT_PROPERTY(Class, bIsScreenSizeScaled, CPF_Edit);
    REFLECT_PROPERTY(Class, bTreatAsASprite, CPF_Edit);
}

UArrowComponent::UArrowComponent()
{
    SetCollisionProfileName(UCollisionProfile::NoCollision_ProfileName);
    bHiddenInGame = true;
}

UArrowComponent::UArrowComponent(const FObjectInitializer& ObjectInitializer)
    : UPrimitiveComponent(ObjectInitializer)
{
    SetCollisionProfileName(UCollisionProfile::NoCollision_ProfileName);
    bHiddenInGame = true;
}

void UArrowComponent::SetArrowColor(FLinearColor NewColor)
{
    // The argument asks for sRGB encoding, so a linear 0.5 is stored as about 188 of 255.
    ArrowColor = NewColor.ToFColor(true);
}
