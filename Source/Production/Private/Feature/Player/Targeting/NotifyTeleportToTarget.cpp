/*
 * Teleports the player to a warp point of the enemy that last attacked it and turns the player
 * towards or away from that enemy. The enemy supplies the point through FindWarpLocationAwayFrom,
 * its own soft lock is changed, and it becomes the player's temporary lock target before the move.
 * If the attacker is not an ACharacterAIBase or offers no point, nothing changes.
 */
#include "Feature/Player/Targeting/NotifyTeleportToTarget.h"

#include "Components/CapsuleComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UNotifyTeleportToTarget, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, bUseTargetWarpPoint, Edit);
    REFLECT_PROPERTY(Class, bOverrideWarpDistance, Edit);
    REFLECT_PROPERTY(Class, TemporaryLockDuration, Edit);
    REFLECT_PROPERTY(Class, bFaceOppositeToTarget, Edit);
    REFLECT_PROPERTY(Class, WarpDistance, Edit);
}

void UNotifyTeleportToTarget::Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                     const FAnimNotifyEventReference& EventReference)
{
    Super::Notify(MeshComp, Animation, EventReference);
    ACharacterPlayerBase* Player = MeshComp ? Cast<ACharacterPlayerBase>(MeshComp->GetOwner()) : nullptr;
    const UCapsuleComponent* Capsule = Player ? Player->GetCapsuleComponent() : nullptr;
    // Testing Capsule here also covers the later uses of Player and Capsule: a non-null Enemy
    // implies that both exist.
    ACharacterAIBase* Enemy =
        Capsule && Player->SoftLockPlayerComp ? Cast<ACharacterAIBase>(Player->GetLastAttacker()) : nullptr;
    FVector Point;
    if (!Enemy ||
        !Enemy->FindWarpLocationAwayFrom(Player, Point, bOverrideWarpDistance ? WarpDistance : -1.0f))
    {
        return;
    }
    Enemy->EnableSoftLock(false, 0.0f);
    Player->SetTemporaryLockTarget(Enemy, TemporaryLockDuration);
    const FVector Landing = Point + FVector(0.0, 0.0, Capsule->GetScaledCapsuleHalfHeight());
    Player->SetActorLocation(Landing, false, nullptr, ETeleportType::TeleportPhysics);
    // Measured from the landing place, not from where the player stood before, because the yaw has
    // to fit the new position.
    const FVector Facing =
        bFaceOppositeToTarget ? Landing - Enemy->GetActorLocation() : Enemy->GetActorLocation() - Landing;
    Player->SetActorAndDesireMovementRotationYawAxis(static_cast<float>(Facing.Rotation().Yaw));
}
