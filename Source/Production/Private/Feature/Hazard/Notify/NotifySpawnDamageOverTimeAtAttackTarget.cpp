/*
 * Places a damage area at the position of the character's attacking target when the animation
 * reaches the notify. The area comes from the character's own object pool if it has one, otherwise
 * from the level pool. Either way the spawn is deferred: the area is drawn, initialised with its
 * instigator, target and source montage, and only then finished.
 */
#include "Feature/Hazard/Notify/NotifySpawnDamageOverTimeAtAttackTarget.h"

#include "Animation/AnimSequenceBase.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/World.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/GameCore/GameCoreLibrary.h"
#include "Feature/Hazard/HazardPoolSpawn.h"
#include "Feature/Hazard/PooledDamageOverTimeBase.h"
#include "Feature/Projectile/NotifyMontage.h"
#include "PoolFunctionLibrary.h"
#include "SharedObjectPool.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UNotifySpawnDamageOverTimeAtAttackTarget, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, DamageClass, Edit);
    REFLECT_PROPERTY(Class, SpawnRotation, Edit);
    REFLECT_PROPERTY(Class, SpawnOffset, Edit);
}

namespace
{
// The options of a draw from a character's own pool: the pool's own defaults would simulate physics.
FPoolSpawnOptions OwnPoolOptions()
{
    FPoolSpawnOptions Options;
    Options.CollisionType = EPoolCollisionType::QueryAndPhysics;
    Options.EnableCollision = true;
    Options.SimulatePhysics = false;
    Options.ActorTickEnabled = true;
    return Options;
}
} // namespace

void UNotifySpawnDamageOverTimeAtAttackTarget::Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                                      const FAnimNotifyEventReference& EventReference)
{
    Super::Notify(MeshComp, Animation, EventReference);
    UWorld* World = MeshComp ? MeshComp->GetWorld() : nullptr;
    auto* Owner = MeshComp ? Cast<ACharacterBase>(MeshComp->GetOwner()) : nullptr;
    AActor* Target = Owner ? Owner->GetAttackingTarget() : nullptr;
    USharedObjectPool* OwnPool = Owner ? Owner->FindComponentByClass<USharedObjectPool>() : nullptr;
    // A level pool is required only when the character has no pool of its own. The log below tests
    // the conditions in the same order, so it names the first one that is missing.
    if (!World || !Owner || !Target || !DamageClass.Get() || (!OwnPool && !FHazardPoolSpawn::HasLevelPool(World)))
    {
        UE_LOG(LogHazard, Verbose, TEXT("%s places no damage area: %s"), *GetName(),
               !World                ? TEXT("no world")
               : !Owner              ? TEXT("no character")
               : !Target             ? TEXT("no attacking target")
               : !DamageClass.Get() ? TEXT("no damage class")
                                     : TEXT("no pool"));
        return;
    }
    FQuat Rotation = SpawnRotation;
    // A quaternion of length zero describes no rotation, so it is replaced before normalising. Any
    // other length is accepted: (0, 0, 0, 2) has a squared size of 4, passes the test and becomes
    // (0, 0, 0, 1).
    if (Rotation.SizeSquared() <= UE_DOUBLE_SMALL_NUMBER)
    {
        UE_LOG(LogHazard, Verbose, TEXT("%s has a zero spawn rotation: the identity is used"), *GetName());
        Rotation = FQuat::Identity;
    }
    Rotation.Normalize();
    // SpawnOffset is added along world axes; neither the target's facing nor SpawnRotation turns
    // it.
    const FTransform Transform(Rotation, FGameCoreLibrary::ActorLocation(Target) + SpawnOffset, FVector(1.0, 1.0, 1.0));

    AActor* Actor = nullptr;
    if (OwnPool)
    {
        bool bSuccess = false;
        Actor = UPoolFunctionLibrary::BeginDeferredSpawnFromPool(World, OwnPool, DamageClass.Get(), OwnPoolOptions(),
                                                                  Transform,
                                                                  ESpawnActorCollisionHandlingMethod::AlwaysSpawn,
                                                                  Owner, false, bSuccess);
        // The success flag decides, not the pointer, so a failed draw ends at the null check
        // below.
        Actor = bSuccess ? Actor : nullptr;
    }
    else
    {
        Actor = FHazardPoolSpawn::Begin(World, DamageClass.Get(), Transform, Owner);
    }
    if (!Actor)
    {
        return;
    }
    if (auto* Area = Cast<APooledDamageOverTimeBase>(Actor))
    {
        // Has to run before Finish: it clears the armed flag left from an earlier use, which the
        // area's begin-play hook reads to decide whether to switch collision off again.
        Area->InitDamageOverTime(Owner, Owner->GetAttackingTarget(),
                                 GetNotifyMontage(MeshComp, Animation, EventReference));
    }
    FHazardPoolSpawn::Finish(Actor, Transform);
}
