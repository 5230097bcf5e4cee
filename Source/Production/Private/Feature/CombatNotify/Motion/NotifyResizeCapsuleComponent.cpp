/*
 * Swaps a character's capsule size and mesh position for the length of an animation window. Begin
 * saves the current shape per mesh and applies the start values; end either restores the saved
 * shape or applies the separate end values, depending on bIsSetToDefaultAfterEnd. Capsule and mesh
 * offset are changed together, because the mesh hangs from the capsule and would otherwise appear
 * to shift against the floor.
 */
#include "Feature/CombatNotify/Motion/NotifyResizeCapsuleComponent.h"

#include "Components/CapsuleComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/CombatNotify/NotifyOwner.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UNotifyResizeCapsuleComponent, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, bDebug, Edit);
    REFLECT_PROPERTY(Class, DebugColor, Edit);
    REFLECT_PROPERTY(Class, DebugDuration, Edit);
    REFLECT_PROPERTY(Class, DebugLineThickness, Edit);
    REFLECT_PROPERTY(Class, StartCapsuleHalfHeight, Edit);
    REFLECT_PROPERTY(Class, StartCapsuleRadius, Edit);
    REFLECT_PROPERTY(Class, StartMeshLocation, Edit);
    REFLECT_PROPERTY(Class, bIsSetToDefaultAfterEnd, Edit);
    REFLECT_PROPERTY(Class, EndCapsuleHalfHeight, Edit);
    REFLECT_PROPERTY(Class, EndCapsuleRadius, Edit);
    REFLECT_PROPERTY(Class, EndMeshLocation, Edit);
}

void UNotifyResizeCapsuleComponent::NotifyBegin(USkeletalMeshComponent* MeshComp,
                                                UAnimSequenceBase* Animation, float TotalDuration,
                                                const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyBegin(MeshComp, Animation, TotalDuration, EventReference);
    const ACharacterBase* Character = FNotifyOwner::Character(MeshComp);
    UCapsuleComponent* Capsule = Character ? Character->GetCapsuleComponent() : nullptr;
    if (!Capsule)
    {
        return;
    }
    // Must come before the resize below, or the start shape would be saved as the original.
    // Unscaled sizes are stored because SetCapsuleSize takes unscaled values.
    Saved.Add(TWeakObjectPtr<const USkeletalMeshComponent>(MeshComp),
              SavedShape{Capsule->GetUnscaledCapsuleHalfHeight(), Capsule->GetUnscaledCapsuleRadius(),
                         MeshComp->GetRelativeLocation()});
    // Radius comes first and half height second, the reverse of the order in SavedShape; the last
    // argument refreshes overlaps at the new size.
    Capsule->SetCapsuleSize(StartCapsuleRadius, StartCapsuleHalfHeight, true);
    MeshComp->SetRelativeLocation(StartMeshLocation);
}

void UNotifyResizeCapsuleComponent::NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                              const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyEnd(MeshComp, Animation, EventReference);
    SavedShape Shape;
    // Takes the record out in either mode and before the capsule check, so no stale entry outlives
    // the window.
    const bool bSaved =
        Saved.RemoveAndCopyValue(TWeakObjectPtr<const USkeletalMeshComponent>(MeshComp), Shape);
    const ACharacterBase* Character = FNotifyOwner::Character(MeshComp);
    UCapsuleComponent* Capsule = Character ? Character->GetCapsuleComponent() : nullptr;
    if (!Capsule)
    {
        return;
    }
    if (bIsSetToDefaultAfterEnd)
    {
        // If Begin saved nothing, Shape holds no measured values, so the capsule is left as it is.
        if (bSaved)
        {
            Capsule->SetCapsuleSize(Shape.Radius, Shape.HalfHeight, true);
            MeshComp->SetRelativeLocation(Shape.MeshLocation);
        }
        return;
    }
    Capsule->SetCapsuleSize(EndCapsuleRadius, EndCapsuleHalfHeight, true);
    MeshComp->SetRelativeLocation(EndMeshLocation);
}
