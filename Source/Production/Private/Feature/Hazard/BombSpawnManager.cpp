/*
 * Drops bombs around the first player, either in volleys on its own random cooldown or when a
 * caller asks for them. BeginPlay finds the level's shared pool and the player and then switches
 * ticking off, so the timed volleys run only while ticking is enabled from elsewhere. SpawnBomb
 * picks a random spawn point and aim, takes a bomb from the pool, launches it and finishes the
 * spawn. The box serves as a plain region test, by which callers choose their manager.
 */
#include "Feature/Hazard/BombSpawnManager.h"

#include "Animation/AnimSequenceBase.h"
#include "Components/BoxComponent.h"
#include "Engine/World.h"
#include "Feature/Encounter/Pool/LoadingSharedObjectPool.h"
#include "Feature/GameCore/GameCoreLibrary.h"
#include "Feature/Hazard/HazardPoolSpawn.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Projectile/Bomb.h"
#include "Kismet/GameplayStatics.h"
#include "Math/UnrealMathUtility.h"
#include "SharedObjectPool.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(ABombSpawnManager, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, BombTemplate, Edit);
    REFLECT_PROPERTY(Class, RandomMinSpawnRadius, Edit);
    REFLECT_PROPERTY(Class, RandomMaxSpawnRadius, Edit);
    REFLECT_PROPERTY(Class, RandomMinDestinationRadius, Edit);
    REFLECT_PROPERTY(Class, RandomMaxDestinationRadius, Edit);
    REFLECT_PROPERTY(Class, RandomMinCooldown, Edit);
    REFLECT_PROPERTY(Class, RandomMaxCooldown, Edit);
    REFLECT_PROPERTY(Class, SpawnOffset, Edit);
    REFLECT_PROPERTY(Class, MinNumSpawnBomb, Edit);
    REFLECT_PROPERTY(Class, MaxNumSpawnBomb, Edit);
    REFLECT_PROPERTY(Class, BomberArea, CPF_Edit | CPF_BlueprintVisible | CPF_InstancedReference);
}

namespace
{
// An axis scaled to this or less maps every point to 0 on it.
constexpr double MinAxisScale = 1e-8;
} // namespace

ABombSpawnManager::ABombSpawnManager() : ABombSpawnManager(FObjectInitializer::Get()) {}

ABombSpawnManager::ABombSpawnManager(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
    PrimaryActorTick.bCanEverTick = true;
    BomberArea = CreateDefaultSubobject<UBoxComponent>(FName(TEXT("BomberArea")));
    // Box extents are half sizes, so the default area measures 2000 by 2000 by 1000 units.
    BomberArea->SetBoxExtent(FVector(1000.0, 1000.0, 500.0), false);
    // The area needs no collision, because IsInsideBomberArea works it out from the transform.
    BomberArea->SetCollisionEnabled(ECollisionEnabled::NoCollision);
    // With the box as root, the actor's location is the centre of the area, and that is the point
    // the nearest-manager search measures from.
    SetRootComponent(BomberArea);
}

void ABombSpawnManager::BeginPlay()
{
    Super::BeginPlay();
    UWorld* World = GetWorld();
    if (!World)
    {
        return;
    }
    auto* PoolActor = Cast<ALoadingSharedObjectPool>(FGameCoreLibrary::FindLevelSharedPoolActor(*World));
    // Leaving here keeps Player unset, so Tick and SpawnBomb both do nothing in a level without
    // the shared pool.
    if (!PoolActor)
    {
        return;
    }
    LoadingSharedObjectPool = PoolActor;
    SharedObjectPool = PoolActor->GetSharedObjectPoolComponent();
    CooldownElapsed = 0.0f;
    CurrentCooldown = FMath::RandRange(RandomMinCooldown, RandomMaxCooldown);
    // Looked up once; a player character that appears or is replaced later is not picked up.
    Player = Cast<ACharacterPlayerBase>(UGameplayStatics::GetPlayerCharacter(World, 0));
    SetActorTickEnabled(false);
}

void ABombSpawnManager::Tick(float DeltaSeconds)
{
    Super::Tick(DeltaSeconds);
    const ACharacterPlayerBase* Target = Player.Get();
    // The cooldown pauses while the player is in this state and resumes where it stood; it is not
    // reset.
    if (!Target || Target->GetCurrentStateType() == EFSMPlayerStateType::QiDrain)
    {
        return;
    }
    CooldownElapsed += DeltaSeconds;
    if (CooldownElapsed < CurrentCooldown)
    {
        return;
    }
    // Time beyond the cooldown is dropped: with a cooldown of 5, reaching 5.02 starts again from
    // 0, not from 0.02. One tick thus releases at most one volley, even after a long frame.
    CooldownElapsed = 0.0f;
    for (int32 Count = DrawVolleySize(); Count > 0; --Count)
    {
        SpawnBomb(nullptr, nullptr);
    }
    CurrentCooldown = FMath::RandRange(RandomMinCooldown, RandomMaxCooldown);
}

int32 ABombSpawnManager::DrawVolleySize() const
{
    // Both ends are included, so a minimum of 2 and a maximum of 4 give 2, 3 or 4 bombs.
    return FMath::RandRange(MinNumSpawnBomb, MaxNumSpawnBomb);
}

ABomb* ABombSpawnManager::SpawnBomb(AActor* Instigator, UAnimSequenceBase* SourceMontage)
{
    UWorld* World = GetWorld();
    ACharacterPlayerBase* Target = Player.Get();
    if (!World || !SharedObjectPool.IsValid() || !Target)
    {
        // Without a player there is nothing to aim at: drawing a bomb would only park it, unlaunched.
        return nullptr;
    }
    // The draws in a fixed order: direction, then distance, of the spawn point, then of the aim.
    const FVector SpawnDirection = FMath::VRand();
    const double SpawnDistance = FMath::RandRange(RandomMinSpawnRadius, RandomMaxSpawnRadius);
    const FVector AimDirection = FMath::VRand();
    const double AimDistance = FMath::RandRange(RandomMinDestinationRadius, RandomMaxDestinationRadius);
    // With the player at the origin, an offset of (0, 0, 800), direction (1, 0, 0) and distance
    // 200, the bomb starts at (200, 0, 800). The random direction may also point down, so the
    // offset is what keeps the start above the player.
    const FVector Location = FGameCoreLibrary::ActorLocation(Target) + SpawnOffset + SpawnDirection * SpawnDistance;
    const FVector AimOffset = AimDirection * AimDistance;
    AActor* BombOwner = Instigator ? Instigator : GetOwner();
    auto* Bomb = Cast<ABomb>(FHazardPoolSpawn::Begin(World, BombTemplate.Get(), Location, BombOwner));
    if (!Bomb)
    {
        return nullptr;
    }
    // The launch comes between Begin and Finish: LaunchAtActor measures from the bomb's own
    // location, and the velocity it stores must exist before the pool's begin hook applies it
    // again.
    Bomb->LaunchAtActor(Target, AimOffset);
    // Must follow the launch, which clears this field.
    Bomb->DamageCalculation.SourceAnimation = SourceMontage;
    FHazardPoolSpawn::Finish(Bomb, Location);
    return Bomb;
}

bool ABombSpawnManager::IsInsideBomberArea(const FVector& Location) const
{
    if (!BomberArea)
    {
        return false;
    }
    const FTransform& Frame = BomberArea->GetComponentTransform();
    // Moves the point into the box's own frame by undoing translation and rotation; the scale is
    // divided out per axis below, which is why the unscaled extent is used.
    const FVector Unrotated = Frame.GetRotation().UnrotateVector(Location - Frame.GetLocation());
    const FVector Scale = Frame.GetScale3D();
    const FVector Extent = BomberArea->GetUnscaledBoxExtent();
    for (int32 Axis = 0; Axis < 3; ++Axis)
    {
        // With an extent of 1000 and a scale of 2, a point 1500 units from the centre becomes 750
        // and is inside, while 2500 becomes 1250 and is outside. A point exactly on the border
        // counts as inside, and a flattened axis never rules a point out.
        const double Coordinate = FMath::Abs(Scale[Axis]) <= MinAxisScale ? 0.0 : Unrotated[Axis] / Scale[Axis];
        if (FMath::Abs(Coordinate) > Extent[Axis])
        {
            return false;
        }
    }
    return true;
}
