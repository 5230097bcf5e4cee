/*
 * Changes the root motion scale of the character that owns the mesh while a stretch of an
 * animation plays. NotifyBegin applies the start values and NotifyEnd applies either the end
 * values or a plain 1.0. On each side an override flag picks the per-axis value in place of the
 * uniform one, so one of the two setters runs, not both. Nothing is stored on the notify during
 * play: both calls look the character up again from the mesh.
 */
#include "Feature/Character/RootMotionScale.h"

#include "Components/SkeletalMeshComponent.h"
#include "Feature/Character/CharacterBase.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(URootMotionScale, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, bSetNotifyEnd, Edit);
    REFLECT_PROPERTY(Class, bOverrideAxisRootMotionScaleStart, Edit);
    REFLECT_PROPERTY(Class, RootMotionScaleStart, Edit);
    REFLECT_PROPERTY(Class, AxisBaseRootMotionScaleStart, Edit);
    REFLECT_PROPERTY(Class, bOverrideAxisRootMotionScaleEnd, Edit);
    REFLECT_PROPERTY(Class, RootMotionScaleEnd, Edit);
    REFLECT_PROPERTY(Class, AxisBaseRootMotionScaleEnd, Edit);
}

namespace
{
// Gives null for a missing mesh and for an owner that is not an ACharacterBase; both notify
// methods then leave after their Super call.
ACharacterBase* OwnerCharacter(const USkeletalMeshComponent* MeshComp)
{
    return MeshComp ? Cast<ACharacterBase>(MeshComp->GetOwner()) : nullptr;
}
} // namespace

FString URootMotionScale::GetNotifyName() const
{
    return TEXT("RootMotionScale");
}

void URootMotionScale::NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                   float TotalDuration, const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyBegin(MeshComp, Animation, TotalDuration, EventReference);
    ACharacterBase* Character = OwnerCharacter(MeshComp);
    if (!Character)
    {
        return;
    }
    if (bOverrideAxisRootMotionScaleStart)
    {
        Character->SetAxisRootMotionScale(AxisBaseRootMotionScaleStart);
        return;
    }
    Character->SetRootMotionScale(RootMotionScaleStart);
}

void URootMotionScale::NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                 const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyEnd(MeshComp, Animation, EventReference);
    ACharacterBase* Character = OwnerCharacter(MeshComp);
    if (!Character)
    {
        return;
    }
    // With bSetNotifyEnd off, the end properties are not read, whatever
    // bOverrideAxisRootMotionScaleEnd says.
    if (!bSetNotifyEnd)
    {
        Character->SetRootMotionScale(1.0f);
        return;
    }
    if (bOverrideAxisRootMotionScaleEnd)
    {
        Character->SetAxisRootMotionScale(AxisBaseRootMotionScaleEnd);
        return;
    }
    Character->SetRootMotionScale(RootMotionScaleEnd);
}
