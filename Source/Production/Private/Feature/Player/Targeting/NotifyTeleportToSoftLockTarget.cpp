/*
 * Teleports the player to a target picked by its soft-lock component and then sets its yaw. Both
 * paths derive a chain key from the running montage instance, so several of these notifies in one
 * montage move from target to target instead of returning to the same one. With
 * bUseTargetWarpPoint the player lands on a warp point offered by the target; otherwise it lands
 * at the target's own horizontal position, at a height found by a floor trace. If no target is
 * found the player is neither moved nor turned.
 */
#include "Feature/Player/Targeting/NotifyTeleportToSoftLockTarget.h"

#include "Animation/AnimInstance.h"
#include "Animation/AnimMontage.h"
#include "Animation/AnimMontageInstance.h"
#include "Components/CapsuleComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/CollisionQueryParams.h"
#include "Engine/HitResult.h"
#include "Engine/World.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Targeting/SoftLockPlayerComponent.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UNotifyTeleportToSoftLockTarget, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, SearchRadius, Edit);
    REFLECT_PROPERTY(Class, bUseTargetWarpPoint, Edit);
    REFLECT_PROPERTY(Class, bOverrideWarpDistance, Edit);
    REFLECT_PROPERTY(Class, bFaceOppositeToTarget, Edit);
    REFLECT_PROPERTY(Class, WarpDistance, Edit);
    REFLECT_PROPERTY(Class, bFaceTravelDirection, Edit);
    REFLECT_PROPERTY(Class, FloorTraceDistance, Edit);
    REFLECT_PROPERTY(Class, FloorTraceChannel, Edit);
}

namespace
{
// Yaw in degrees of the direction between two points; the height difference has no effect on it.
float YawFromTo(const FVector& From, const FVector& To)
{
    return static_cast<float>((To - From).Rotation().Yaw);
}
} // namespace

// Identifies the playing montage rather than the asset, so playing the same montage again gives a
// new teleport chain. The id carried by the event is preferred, since it names the instance that
// fired the notify; the active instance of the montage is the substitute, and INDEX_NONE is
// returned when there is neither.
int32 UNotifyTeleportToSoftLockTarget::MontageInstanceId(const USkeletalMeshComponent* MeshComp,
                                                         const UAnimSequenceBase* Animation,
                                                         const FAnimNotifyEventReference& EventReference)
{
    if (const FAnimNotifyMontageInstanceContext* Context =
            EventReference.GetContextData<FAnimNotifyMontageInstanceContext>())
    {
        return Context->MontageInstanceID;
    }
    const UAnimMontage* Montage = Cast<UAnimMontage>(Animation);
    const UAnimInstance* Anim = MeshComp ? MeshComp->GetAnimInstance() : nullptr;
    const FAnimMontageInstance* Instance =
        Montage && Anim ? Anim->GetActiveInstanceForMontage(Montage) : nullptr;
    return Instance ? Instance->GetInstanceID() : INDEX_NONE;
}

// Keeps the target's X and Y and looks for a height in three steps: the floor under the target,
// then the feet of a target that is an ACharacterBase, and last the player's present height.
FVector UNotifyTeleportToSoftLockTarget::LandingOnTarget(const ACharacterPlayerBase& Player,
                                                         const AActor& Target, double HalfHeight) const
{
    const FVector TargetLocation = Target.GetActorLocation();
    FVector Landing(TargetLocation.X, TargetLocation.Y, Player.GetActorLocation().Z);
    const FVector Start = TargetLocation + FVector(0.0, 0.0, HalfHeight);
    FCollisionQueryParams Params;
    // Both actors are left out of the trace, which starts above the target's location and runs
    // down through it; otherwise it could hit one of them instead of the floor.
    Params.AddIgnoredActor(&Player);
    Params.AddIgnoredActor(&Target);
    FHitResult Floor;
    const UWorld* World = Player.GetWorld();
    if (World && World->LineTraceSingleByChannel(Floor, Start, Start - FVector(0.0, 0.0, FloorTraceDistance),
                                                 FloorTraceChannel, Params))
    {
        // An actor location is the centre of the capsule, so half its height is added to stand on
        // the floor: an impact at Z 100 with a half height of 90 gives Z 190.
        Landing.Z = Floor.ImpactPoint.Z + HalfHeight;
    }
    else if (const ACharacterBase* Character = Cast<ACharacterBase>(&Target))
    {
        Landing.Z = Character->GetCharacterFeetLocation().Z + HalfHeight;
    }
    return Landing;
}

void UNotifyTeleportToSoftLockTarget::Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                             const FAnimNotifyEventReference& EventReference)
{
    Super::Notify(MeshComp, Animation, EventReference);
    ACharacterPlayerBase* Player = MeshComp ? Cast<ACharacterPlayerBase>(MeshComp->GetOwner()) : nullptr;
    USoftLockPlayerComponent* SoftLock = Player ? Player->SoftLockPlayerComp : nullptr;
    const UCapsuleComponent* Capsule = Player ? Player->GetCapsuleComponent() : nullptr;
    if (!SoftLock || !Capsule)
    {
        return;
    }
    const int32 Key = MontageInstanceId(MeshComp, Animation, EventReference);
    const double HalfHeight = Capsule->GetScaledCapsuleHalfHeight();
    if (bUseTargetWarpPoint)
    {
        FVector Point;
        const AActor* Target = SoftLock->FindTeleportTargetWithWarpPoint(
            SearchRadius, Key, Point, bOverrideWarpDistance ? WarpDistance : -1.0f);
        if (!Target)
        {
            return;
        }
        // The warp point is treated as a position at foot level and raised to the capsule's
        // centre.
        const FVector Landing = Point + FVector(0.0, 0.0, HalfHeight);
        // The move is not swept, so nothing between the two places stops the player, and the
        // teleport flag keeps physics from reading the jump as velocity.
        Player->SetActorLocation(Landing, false, nullptr, ETeleportType::TeleportPhysics);
        const FVector TargetLocation = Target->GetActorLocation();
        Player->SetActorAndDesireMovementRotationYawAxis(
            bFaceOppositeToTarget ? YawFromTo(TargetLocation, Landing) : YawFromTo(Landing, TargetLocation));
        return;
    }
    const AActor* Target = SoftLock->FindTeleportTarget(SearchRadius, Key, nullptr);
    if (!Target)
    {
        return;
    }
    // Has to be read before the move, as the travel direction is worked out from it afterwards.
    const FVector From = Player->GetActorLocation();
    const FVector Landing = LandingOnTarget(*Player, *Target, HalfHeight);
    Player->SetActorLocation(Landing, false, nullptr, ETeleportType::TeleportPhysics);
    const FVector Travel(Landing.X - From.X, Landing.Y - From.Y, 0.0);
    // A very short horizontal move gives no dependable direction, so the player then keeps its
    // yaw. The limit is compared with the squared length.
    if (bFaceTravelDirection && Travel.SizeSquared() > MinTravelSquared)
    {
        Player->SetActorAndDesireMovementRotationYawAxis(YawFromTo(From, Landing));
    }
}
