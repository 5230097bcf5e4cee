/*
 * Puts bombs from the level pool into the world at an animation notify, in two ways. One notify
 * throws from a socket on the character toward its attacking target, with an offset and accuracy
 * limits; the other makes the bomb appear at the target's own position plus an offset. Both ask
 * FindThrower for a valid character first, and both set the bomb up between the pool's Begin and
 * Finish calls.
 */
#include "Feature/Hazard/Notify/NotifyThrowBomb.h"

#include "Animation/AnimSequenceBase.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/World.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/GameCore/GameCoreLibrary.h"
#include "Feature/Hazard/HazardPoolSpawn.h"
#include "Feature/Projectile/Bomb.h"
#include "Feature/Projectile/NotifyMontage.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UNotifyThrowBomb, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, BombTemplate, Edit);
    REFLECT_PROPERTY(Class, SpawnTransform, Edit);
    REFLECT_PROPERTY(Class, BoneSocketName, Edit);
    REFLECT_PROPERTY(Class, TargetOffset, Edit);
    REFLECT_PROPERTY(Class, MaxAccuracyPercentages, Edit);
    REFLECT_PROPERTY(Class, MinAccuracyPercentages, Edit);
}

IMPLEMENT_CLASS(UNotifySpawnBombAroundTarget, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, BombTemplate, Edit);
    REFLECT_PROPERTY(Class, TargetOffset, Edit);
}

namespace
{
// The thrower of a notify: the character owning the mesh, in a world with a level pool.
ACharacterBase* FindThrower(const UObject& Notify, USkeletalMeshComponent* MeshComp, UClass* BombClass)
{
    auto* Character = MeshComp ? Cast<ACharacterBase>(MeshComp->GetOwner()) : nullptr;
    // The callers use MeshComp without a further check, because a non-null result proves that the
    // mesh exists. A null mesh is reported as a missing character.
    if (!BombClass || !Character || !FHazardPoolSpawn::HasLevelPool(Character->GetWorld()))
    {
        UE_LOG(LogHazard, Verbose, TEXT("%s throws nothing: %s"), *Notify.GetName(),
               !BombClass ? TEXT("no bomb class") : !Character ? TEXT("no character") : TEXT("no level pool"));
        return nullptr;
    }
    return Character;
}
} // namespace

void UNotifyThrowBomb::Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                              const FAnimNotifyEventReference& EventReference)
{
    Super::Notify(MeshComp, Animation, EventReference);
    ACharacterBase* Thrower = FindThrower(*this, MeshComp, BombTemplate.Get());
    if (!Thrower)
    {
        return;
    }
    // SpawnTransform is applied in the socket's space: an offset of (10, 0, 0) on an unrotated,
    // unscaled socket at (100, 0, 50) gives (110, 0, 50). Only the location is kept, so the
    // rotation and scale of SpawnTransform do not reach the bomb.
    const FVector Location = (SpawnTransform * MeshComp->GetSocketTransform(BoneSocketName)).GetLocation();
    auto* Bomb = Cast<ABomb>(FHazardPoolSpawn::Begin(Thrower->GetWorld(), BombTemplate.Get(), Location, Thrower));
    if (!Bomb)
    {
        return;
    }
    // Unlike the notify below, this one does not stop when the character has no attacking target.
    Bomb->InitialBomb(Thrower, Thrower->GetAttackingTarget(), TargetOffset, MaxAccuracyPercentages,
                      MinAccuracyPercentages);
    // Records the montage on this bomb's own damage data, before the spawn is finished.
    Bomb->DamageCalculation.SourceAnimation = GetNotifyMontage(MeshComp, Animation, EventReference);
    FHazardPoolSpawn::Finish(Bomb, Location);
}

void UNotifySpawnBombAroundTarget::Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                          const FAnimNotifyEventReference& EventReference)
{
    Super::Notify(MeshComp, Animation, EventReference);
    ACharacterBase* Thrower = FindThrower(*this, MeshComp, BombTemplate.Get());
    AActor* Target = Thrower ? Thrower->GetAttackingTarget() : nullptr;
    // Covers a missing thrower as well, since Target is null in that case, so Thrower can be used
    // freely below.
    if (!Target)
    {
        return;
    }
    const FVector Location = FGameCoreLibrary::ActorLocation(Target) + TargetOffset;
    auto* Bomb = Cast<ABomb>(FHazardPoolSpawn::Begin(Thrower->GetWorld(), BombTemplate.Get(), Location, Thrower));
    if (!Bomb)
    {
        return;
    }
    // The same point is passed for both arguments, so the bomb gets no distance to travel.
    Bomb->LaunchToLocation(Location, Location);
    FHazardPoolSpawn::Finish(Bomb, Location);
}
