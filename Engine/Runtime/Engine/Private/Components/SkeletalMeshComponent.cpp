#include "Components/SkeletalMeshComponent.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(USkeletalMeshComponent, "/Script/Engine")
{
    REFLECT_PROPERTY(Class, AnimClass);
    REFLECT_PROPERTY(Class, GlobalAnimRateScale);
    REFLECT_PROPERTY(Class, bPauseAnims);
}

USkeletalMeshComponent::USkeletalMeshComponent() {}

USkeletalMeshComponent::USkeletalMeshComponent(const FObjectInitializer& ObjectInitializer)
    : USkinnedMeshComponent(ObjectInitializer)
{
}
