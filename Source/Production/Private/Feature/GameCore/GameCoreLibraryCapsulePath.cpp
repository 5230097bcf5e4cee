// The capsule path queries of FGameCoreLibrary: will the character's capsule get through, and is
// there floor for it to stand on.
#include "Components/CapsuleComponent.h"
#include "Engine/CollisionQueryParams.h"
#include "Engine/CollisionShape.h"
#include "Engine/HitResult.h"
#include "Engine/World.h"
#include "Feature/GameCore/GameCoreLibrary.h"
#include "GameFramework/Actor.h"
#include "GameFramework/Character.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/Pawn.h"

namespace
{
// The tags of the capsule path sweeps and floor traces.
const FName CapsulePathQueryTag(TEXT("CapsulePathQuery"));
const FName CapsulePathFloorTag(TEXT("CapsulePathFloor"));

// The hit's component and the capsule block each other.
bool BlocksEachOther(const UPrimitiveComponent& Component, const UCapsuleComponent& Capsule)
{
    return Component.GetCollisionResponseToChannel(Capsule.GetCollisionObjectType()) == ECR_Block &&
           Capsule.GetCollisionResponseToChannel(Component.GetCollisionObjectType()) == ECR_Block;
}

// Whether the movement may stand on the hit. Hits of an object-type query are not flagged as
// blocking; the caller has checked that they block.
bool IsWalkableHit(const FHitResult& Hit, const UCharacterMovementComponent& Movement)
{
    FHitResult AsBlocking = Hit;
    AsBlocking.bBlockingHit = true;
    return Hit.Normal.Z >= Movement.GetWalkableFloorZ() && Movement.IsWalkable(AsBlocking);
}

// Whether a hit of the capsule path sweep stops the character.
bool BlocksCapsulePath(const FHitResult& Hit, const UCapsuleComponent& Capsule,
                       const UCharacterMovementComponent& Movement, const FVector& Direction)
{
    const UPrimitiveComponent* Component = Hit.GetComponent();
    if (!Component)
    {
        return false;
    }
    const AActor* HitActor = Hit.GetActor();
    if (HitActor && HitActor->IsA<APawn>())
    {
        return false;
    }
    if (!BlocksEachOther(*Component, Capsule) || IsWalkableHit(Hit, Movement))
    {
        return false;
    }
    // A sweep that starts inside a wall is stopped only when it moves further in.
    return !Hit.bStartPenetrating || (Hit.Normal | Direction) < -UE_KINDA_SMALL_NUMBER;
}
} // namespace

bool FGameCoreLibrary::FindCapsulePathHit(const ACharacter* Character, const FVector* Start,
                                          const FVector* End, float RadiusTolerance, bool bUseStepHeight,
                                          const TArray<ECollisionChannel>& ObjectTypes,
                                          const TArray<AActor*>& IgnoredActors, FHitResult& OutHit)
{
    const UWorld* World = Character ? Character->GetWorld() : nullptr;
    const UCapsuleComponent* Capsule = Character ? Character->GetCapsuleComponent() : nullptr;
    const UCharacterMovementComponent* Movement = Character ? Character->GetCharacterMovement() : nullptr;
    if (!World || !Capsule || !Movement || !Start || !End || ObjectTypes.IsEmpty())
    {
        return false;
    }
    const FVector Scale = Capsule->GetComponentTransform().GetScale3D();
    const float Radius = Capsule->GetUnscaledCapsuleRadius() * float(FMath::Min(Scale.X, Scale.Y));
    const float HalfHeight = Capsule->GetUnscaledCapsuleHalfHeight() * float(Scale.Z);
    const float QueryRadius = FMath::Max(Radius - RadiusTolerance, 1.f);
    const float StepAllowance = bUseStepHeight ? Movement->MaxStepHeight : 0.f;
    const float QueryHalfHeight = FMath::Max(HalfHeight - StepAllowance / 2.f, QueryRadius);
    // The query capsule keeps the character's top; its bottom sits the step allowance higher.
    const FVector Lift(0.0, 0.0, HalfHeight - QueryHalfHeight);

    FCollisionQueryParams Params(CapsulePathQueryTag, false, Character);
    Params.AddIgnoredActors(IgnoredActors);
    TArray<FHitResult> Hits;
    World->SweepMultiByObjectType(Hits, *Start + Lift, *End + Lift, FQuat::Identity,
                                  FCollisionObjectQueryParams(ObjectTypes),
                                  FCollisionShape::MakeCapsule(QueryRadius, QueryHalfHeight), Params);
    const FVector Direction = (*End - *Start).GetSafeNormal();
    for (const FHitResult& Hit : Hits)
    {
        if (BlocksCapsulePath(Hit, *Capsule, *Movement, Direction))
        {
            OutHit = Hit;
            return true;
        }
    }
    return false;
}

bool FGameCoreLibrary::FindCapsulePathFloor(const ACharacter* Character, const FVector& Point, double TopZ,
                                            double BottomZ, const TArray<ECollisionChannel>& ObjectTypes,
                                            const TArray<AActor*>& IgnoredActors, FHitResult& OutHit)
{
    const UWorld* World = Character ? Character->GetWorld() : nullptr;
    const UCapsuleComponent* Capsule = Character ? Character->GetCapsuleComponent() : nullptr;
    const UCharacterMovementComponent* Movement = Character ? Character->GetCharacterMovement() : nullptr;
    if (!World || !Capsule || !Movement || ObjectTypes.IsEmpty())
    {
        return false;
    }
    FCollisionQueryParams Params(CapsulePathFloorTag, false, Character);
    Params.AddIgnoredActors(IgnoredActors);
    TArray<FHitResult> Hits;
    World->LineTraceMultiByObjectType(Hits, FVector(Point.X, Point.Y, TopZ),
                                      FVector(Point.X, Point.Y, BottomZ),
                                      FCollisionObjectQueryParams(ObjectTypes), Params);
    for (const FHitResult& Hit : Hits)
    {
        const UPrimitiveComponent* Component = Hit.GetComponent();
        const AActor* HitActor = Hit.GetActor();
        if (Hit.bStartPenetrating || !Component || !IsValid(HitActor) || HitActor->IsA<APawn>() ||
            !BlocksEachOther(*Component, *Capsule))
        {
            continue;
        }
        if (!IsWalkableHit(Hit, *Movement))
        {
            return false;
        }
        OutHit = Hit;
        return true;
    }
    return false;
}
