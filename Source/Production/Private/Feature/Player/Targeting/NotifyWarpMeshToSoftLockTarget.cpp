/*
 * Warps the player's mesh to a warp point of a soft-lock target, facing that target, through
 * WarpMeshTo. It shares the target search and the teleport chain with the teleport notify, so a
 * target chosen here counts as visited there and also becomes the soft-lock target.
 */
#include "Feature/Player/Targeting/NotifyWarpMeshToSoftLockTarget.h"

#include "Components/SkeletalMeshComponent.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Targeting/NotifyTeleportToSoftLockTarget.h"
#include "Feature/Player/Targeting/SoftLockPlayerComponent.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UNotifyWarpMeshToSoftLockTarget, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, SearchRadius, Edit);
    REFLECT_PROPERTY(Class, bStartNewChain, Edit);
    REFLECT_PROPERTY(Class, bOverrideWarpDistance, Edit);
    REFLECT_PROPERTY(Class, WarpDistance, Edit);
}

void UNotifyWarpMeshToSoftLockTarget::Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                             const FAnimNotifyEventReference& EventReference)
{
    Super::Notify(MeshComp, Animation, EventReference);
    ACharacterPlayerBase* Player = MeshComp ? Cast<ACharacterPlayerBase>(MeshComp->GetOwner()) : nullptr;
    USoftLockPlayerComponent* SoftLock = Player ? Player->SoftLockPlayerComp : nullptr;
    if (!SoftLock)
    {
        return;
    }
    // Reusing the component's present key continues whatever chain is running. The montage key
    // starts a new chain only if it differs from the stored one, so a second notify in the same
    // montage instance still continues it.
    const int32 Key = bStartNewChain ? UNotifyTeleportToSoftLockTarget::MontageInstanceId(MeshComp, Animation,
                                                                                          EventReference)
                                     : SoftLock->GetTeleportChainKey();
    FVector Point;
    const AActor* Target = SoftLock->FindTeleportTargetWithWarpPoint(
        SearchRadius, Key, Point, bOverrideWarpDistance ? WarpDistance : -1.0f);
    if (Target)
    {
        // The yaw is taken from the warp point to the target, since the mesh will stand there and
        // not at the player's location.
        Player->WarpMeshTo(Point, FRotator(0.0, (Target->GetActorLocation() - Point).Rotation().Yaw, 0.0));
    }
}
