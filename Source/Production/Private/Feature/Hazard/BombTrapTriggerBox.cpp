/*
 * Throws one pooled bomb at each listed target around the trap, then destroys the trap. BeginPlay
 * caches the level's pool, and ThrowBomb reads that cache only to decide whether to throw at all;
 * the bombs themselves are drawn through FHazardPoolSpawn. Each bomb is launched and given its
 * fuse between Begin and Finish.
 */
#include "Feature/Hazard/BombTrapTriggerBox.h"

#include "Engine/World.h"
#include "Feature/Encounter/Pool/LoadingSharedObjectPool.h"
#include "Feature/GameCore/GameCoreLibrary.h"
#include "Feature/Hazard/HazardPoolSpawn.h"
#include "Feature/Projectile/Bomb.h"
#include "Math/UnrealMathUtility.h"
#include "SharedObjectPool.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(ABombTrapTriggerBox, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, BombTemplate, Edit);
    REFLECT_PROPERTY(Class, RandomMinSpawnRadius, Edit);
    REFLECT_PROPERTY(Class, RandomMaxSpawnRadius, Edit);
    REFLECT_PROPERTY(Class, TargetLocations, Edit);
    REFLECT_PROPERTY(Class, Offset, Edit);
    REFLECT_PROPERTY(Class, DelayExplodeTime, Edit);
    REFLECT_FUNCTION(Class, ThrowBomb, {}, FUNC_BlueprintCallable);
}

void ABombTrapTriggerBox::BeginPlay()
{
    Super::BeginPlay();
    const UWorld* World = GetWorld();
    auto* PoolActor =
        World ? Cast<ALoadingSharedObjectPool>(FGameCoreLibrary::FindLevelSharedPoolActor(*World)) : nullptr;
    if (PoolActor)
    {
        LoadingSharedObjectPool = PoolActor;
        SharedObjectPool = PoolActor->GetSharedObjectPoolComponent();
    }
}

void ABombTrapTriggerBox::ThrowBomb()
{
    UWorld* World = GetWorld();
    if (World && SharedObjectPool.IsValid())
    {
        const FVector Origin = FGameCoreLibrary::ActorLocation(this);
        // The fuse grows with the list index: with DelayExplodeTime 0.5 the first bomb gains 0 and
        // the fourth 1.5. A failed draw still uses up its index, so later bombs keep their times.
        for (int32 Index = 0; Index < TargetLocations.Num(); ++Index)
        {
            // Only the translation counts, and it is added in world axes: turning the trap does
            // not turn its targets.
            const FVector Target = Origin + TargetLocations[Index].GetTranslation();
            const FVector Direction = FMath::VRand();
            const double Distance = FMath::RandRange(RandomMinSpawnRadius, RandomMaxSpawnRadius);
            const FVector Location = Target + Direction * Distance + Offset;
            auto* Bomb = Cast<ABomb>(FHazardPoolSpawn::Begin(World, BombTemplate.Get(), Location, GetOwner()));
            if (!Bomb)
            {
                continue;
            }
            Bomb->LaunchToLocation(Location, Target);
            // The stagger belongs to this launch: the pooled bomb's own LifeTime stays as authored.
            Bomb->AddFuseTime(float(Index) * DelayExplodeTime);
            FHazardPoolSpawn::Finish(Bomb, Location);
        }
    }
    // Runs even when nothing was thrown, so a trap serves for one call.
    Destroy();
}
