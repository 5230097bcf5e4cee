/*
 * Throws a ring of pooled bombs when the owning character dies. The owner's death event either
 * schedules the throw or, while an enemy is being Qi-drained, first waits for the drain to end or
 * for a wait timer to run out. Both routes meet in ScheduleBombSpawn, whose timer calls
 * SpawnBombs. Two timer handles and one handler handle hold the pending work, and they are cleared
 * at begin play, at pool end and at end play.
 */
#include "Feature/Hazard/DeathBombComponent.h"

#include "Engine/CollisionQueryParams.h"
#include "Engine/HitResult.h"
#include "Engine/LevelScriptActor.h"
#include "Engine/World.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/GameCore/GameCoreLibrary.h"
#include "Feature/Hazard/HazardPoolSpawn.h"
#include "Feature/Projectile/Bomb.h"
#include "Math/UnrealMathUtility.h"
#include "TimerManager.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UDeathBombComponent, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, BombClass, Edit);
    REFLECT_PROPERTY(Class, BombCount, Edit);
    REFLECT_PROPERTY(Class, SpreadRadius, Edit);
    REFLECT_PROPERTY(Class, MinSpreadRadius, Edit);
    REFLECT_PROPERTY(Class, LaunchHeight, Edit);
    REFLECT_PROPERTY(Class, LaunchSeparation, Edit);
    REFLECT_PROPERTY(Class, SpawnOffset, Edit);
    REFLECT_PROPERTY(Class, SpawnDelay, Edit);
    REFLECT_PROPERTY(Class, bOnlyOnHitKill, Edit);
    REFLECT_PROPERTY(Class, bDeferSpawnUntilQiDrainEnd, Edit);
    REFLECT_PROPERTY(Class, QiDrainDeferMaxWait, Edit);
    REFLECT_PROPERTY(Class, GroundTraceUpDistance, Edit);
    REFLECT_PROPERTY(Class, GroundTraceDownDistance, Edit);
    REFLECT_FUNCTION(Class, OnOwnerDead, {"Character", "bHit"});
    REFLECT_FUNCTION(Class, OnOwnerPoolEnd, {});
}

namespace
{
// The throw never runs inside the death handler.
constexpr float MinSpawnDelay = 0.0001f;
// Wait periods after the first one while the drain goes on.
constexpr int32 WaitExtensions = 2;
// Share of the step angle a bomb's direction may stray either way.
constexpr double AngleJitter = 0.4;
} // namespace

UDeathBombComponent::UDeathBombComponent() = default;

// Work left from an earlier life is dropped before binding, and the unique add keeps a repeated
// BeginPlay from answering one death twice.
void UDeathBombComponent::BeginPlay()
{
    Super::BeginPlay();
    ClearSpawnTimer();
    ClearQiDrainDeferral();
    if (auto* Character = Cast<ACharacterBase>(GetOwner()))
    {
        Character->OnCharacterDead.AddUniqueDynamic(this, &UDeathBombComponent::OnOwnerDead);
        Character->OnPoolEndEventDelegate.AddUniqueDynamic(this, &UDeathBombComponent::OnOwnerPoolEnd);
    }
}

void UDeathBombComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
    ClearSpawnTimer();
    ClearQiDrainDeferral();
    if (auto* Character = Cast<ACharacterBase>(GetOwner()))
    {
        Character->OnCharacterDead.RemoveDynamic(this, &UDeathBombComponent::OnOwnerDead);
        Character->OnPoolEndEventDelegate.RemoveDynamic(this, &UDeathBombComponent::OnOwnerPoolEnd);
    }
    Super::EndPlay(EndPlayReason);
}

void UDeathBombComponent::OnOwnerDead(ACharacterBase* Character, bool bHit)
{
    (void)Character;
    // BombClass must derive from ABomb, since SpawnBombs casts what it draws to that type.
    if ((bOnlyOnHitKill && !bHit) || !BombClass.Get() || !BombClass->IsChildOf(ABomb::StaticClass()))
    {
        return;
    }
    UWorld* World = GetWorld();
    AActor* Owner = GetOwner();
    if (!World || !Owner)
    {
        return;
    }
    auto* Enemy = Cast<ACharacterAIBase>(Owner);
    if (Enemy && bDeferSpawnUntilQiDrainEnd && Enemy->IsGettingQiDrain())
    {
        // A second death report during the wait would otherwise register another handler and lose
        // the handle of the first.
        ClearQiDrainDeferral();
        QiDrainEndedHandle =
            Enemy->AddQiDrainEndedHandler(FSimpleDelegate::CreateWeakLambda(this, [this] { HandleQiDrainEnded(); }));
        // With a zero or negative wait no timer is set, and the throw then hangs on the drain's
        // end alone.
        if (QiDrainDeferMaxWait > 0.0f)
        {
            QiDrainWaitExtensionsLeft = WaitExtensions;
            World->GetTimerManager().SetTimer(
                QiDrainWaitTimerHandle,
                FTimerDelegate::CreateWeakLambda(this, [this] { HandleQiDrainWaitExpired(); }),
                QiDrainDeferMaxWait, false);
        }
        return;
    }
    // The origin is fixed here and captured by the timer, so a body that moves during SpawnDelay
    // does not move the throw.
    ScheduleBombSpawn(FGameCoreLibrary::ActorLocation(Owner) + SpawnOffset);
}

// Both ways out of the wait end here. The origin is read now and not at death, because the body
// may have moved during the drain.
void UDeathBombComponent::HandleQiDrainEnded()
{
    // Clearing first closes the other way out, so the handler and the timer cannot both schedule a
    // throw.
    ClearQiDrainDeferral();
    if (const AActor* Owner = GetOwner())
    {
        ScheduleBombSpawn(FGameCoreLibrary::ActorLocation(Owner) + SpawnOffset);
    }
}

// Extends the wait while the drain goes on, then throws regardless. With QiDrainDeferMaxWait 2 the
// timer runs out at 2, 4 and 6 seconds, and at 6 no extension is left, so the bombs are scheduled
// even if the drain still runs.
void UDeathBombComponent::HandleQiDrainWaitExpired()
{
    UWorld* World = GetWorld();
    const auto* Enemy = Cast<ACharacterAIBase>(GetOwner());
    if (World && Enemy && Enemy->IsGettingQiDrain() && QiDrainWaitExtensionsLeft > 0)
    {
        --QiDrainWaitExtensionsLeft;
        World->GetTimerManager().SetTimer(
            QiDrainWaitTimerHandle, FTimerDelegate::CreateWeakLambda(this, [this] { HandleQiDrainWaitExpired(); }),
            QiDrainDeferMaxWait, false);
        return;
    }
    HandleQiDrainEnded();
}

// Drops both the wait timer and the drain handler. The handle is reset at the end, so a repeated
// call finds nothing to remove.
void UDeathBombComponent::ClearQiDrainDeferral()
{
    if (UWorld* World = GetWorld())
    {
        World->GetTimerManager().ClearTimer(QiDrainWaitTimerHandle);
    }
    if (QiDrainEndedHandle.IsValid())
    {
        if (auto* Enemy = Cast<ACharacterAIBase>(GetOwner()))
        {
            Enemy->RemoveQiDrainEndedHandler(QiDrainEndedHandle);
        }
    }
    QiDrainEndedHandle.Reset();
}

// The owner goes back to its pool without necessarily ending play, so a pending throw must be
// dropped here or it would fire after the body is gone. The event bindings stay for its next use.
void UDeathBombComponent::OnOwnerPoolEnd()
{
    ClearSpawnTimer();
    ClearQiDrainDeferral();
}

void UDeathBombComponent::ClearSpawnTimer()
{
    if (UWorld* World = GetWorld())
    {
        World->GetTimerManager().ClearTimer(SpawnTimerHandle);
    }
}

// Reports the spawn timer only: during the wait for a drain to end this is still false.
bool UDeathBombComponent::IsSpawnScheduled() const
{
    const UWorld* World = GetWorld();
    return World && World->GetTimerManager().IsTimerActive(SpawnTimerHandle);
}

void UDeathBombComponent::ScheduleBombSpawn(const FVector& Origin)
{
    UWorld* World = GetWorld();
    if (!World)
    {
        return;
    }
    // SetTimer with a rate of zero or less clears the timer instead of firing it, so a SpawnDelay
    // of 0 is raised to the small minimum. The shared handle means a new schedule replaces the
    // pending one.
    World->GetTimerManager().SetTimer(
        SpawnTimerHandle, FTimerDelegate::CreateWeakLambda(this, [this, Origin] { SpawnBombs(Origin); }),
        FMath::Max(SpawnDelay, MinSpawnDelay), false);
}

// Looks for ground on a vertical line through Point. OutGround is set to Point first, so it holds
// a usable position even when the result is false. A trace that starts inside geometry counts as a
// miss, as its impact point says nothing about the floor.
bool UDeathBombComponent::TraceGround(const FVector& Point, FVector& OutGround) const
{
    OutGround = Point;
    const UWorld* World = GetWorld();
    if (!World)
    {
        return false;
    }
    FHitResult Hit;
    const FCollisionQueryParams Params(FName(TEXT("DeathBombGround")), false, GetOwner());
    if (World->LineTraceSingleByChannel(Hit, Point + FVector(0.0, 0.0, GroundTraceUpDistance),
                                        Point - FVector(0.0, 0.0, GroundTraceDownDistance), ECC_Visibility,
                                        Params) &&
        Hit.bBlockingHit && !Hit.bStartPenetrating)
    {
        OutGround = Hit.ImpactPoint;
        return true;
    }
    return false;
}

// Returns how many bombs were really drawn, which may be fewer than BombCount.
int32 UDeathBombComponent::SpawnBombs(const FVector& Origin)
{
    UWorld* World = GetWorld();
    if (!FHazardPoolSpawn::HasLevelPool(World) || BombCount < 1)
    {
        return 0;
    }
    FVector Ground;
    // The result can be ignored: on a miss Ground is the origin itself.
    TraceGround(Origin, Ground);
    // Each bomb gets an equal slice of the circle and strays up to 0.4 of a slice either way. With
    // four bombs the slice is 90 degrees, so bomb 1 flies between 54 and 126 and bomb 2 between
    // 144 and 216. Below 0.5, neighbours cannot swap or share a direction.
    const double Step = BombCount < 2 ? UE_DOUBLE_TWO_PI : UE_DOUBLE_TWO_PI / double(BombCount);
    // Keeps the random range in order when the minimum is set above the maximum: 300 and 200 give
    // a fixed radius of 200.
    const double Inner = FMath::Min(MinSpreadRadius, SpreadRadius);
    AActor* LevelScript = World->GetLevelScriptActor();
    int32 Thrown = 0;
    for (int32 Index = 0; Index < BombCount; ++Index)
    {
        const double Angle = double(Index) * Step + FMath::RandRange(-AngleJitter * Step, AngleJitter * Step);
        const double Radius = FMath::RandRange(Inner, double(SpreadRadius));
        const double Cos = FMath::Cos(Angle);
        const double Sin = FMath::Sin(Angle);
        FVector Landing;
        if (!TraceGround(FVector(Ground.X + Radius * Cos, Ground.Y + Radius * Sin, Origin.Z), Landing))
        {
            // With no ground under the chosen point, the bomb keeps its direction but lands on the
            // inner radius at the centre's ground height. The floor of 1 keeps the landing point
            // off the centre.
            const double Fallback = FMath::Max(Inner, 1.0);
            Landing = FVector(Ground.X + Fallback * Cos, Ground.Y + Fallback * Sin, Ground.Z);
        }
        // Bombs start already apart, each shifted along its own direction.
        const FVector Launch(Origin.X + LaunchSeparation * Cos, Origin.Y + LaunchSeparation * Sin,
                             Origin.Z + LaunchHeight);
        auto* Bomb = Cast<ABomb>(FHazardPoolSpawn::Begin(World, BombClass.Get(), Launch, LevelScript));
        if (!Bomb)
        {
            continue;
        }
        Bomb->LaunchToLocation(Launch, Landing);
        FHazardPoolSpawn::Finish(Bomb, Launch);
        ++Thrown;
    }
    return Thrown;
}
