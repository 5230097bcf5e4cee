/*
 * Runs a destructible tower, its weak points and the enemies standing on it. ResetTower restores
 * the starting state and picks the active weak points, and ActivateTower then opens it to damage
 * and records the living enemies in its area. The tower ends through hits, or through a timed
 * crumble that can start when the recorded enemies are dead; both ways lead to DestroyTower, which
 * takes the remaining enemies down too. The flags bActive, bCrumbling and bDestroyed guard these
 * steps against running twice or out of order.
 */
#include "Feature/Encounter/Tower/Tower.h"

#include "Components/BoxComponent.h"
#include "Components/DecalComponent.h"
#include "Components/SceneComponent.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/CollisionQueryParams.h"
#include "Engine/CollisionShape.h"
#include "Engine/OverlapResult.h"
#include "Engine/World.h"
#include "Feature/Encounter/Tower/TowerWeakPoint.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "Logging/LogMacros.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

#include <cstdlib>

DEFINE_LOG_CATEGORY_STATIC(LogTower, Log, All);

IMPLEMENT_CLASS(ATower, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    constexpr EFunctionFlags Event = FUNC_BlueprintEvent | FUNC_Event;
    Class.Interface<IDamageableInterface>();
    Class.Interface<IGenericTeamAgentInterface>();
    Class.Interface<ISoftLockInterface>();
    REFLECT_PROPERTY(Class, HitPointValue, Edit);
    REFLECT_PROPERTY(Class, bCrumbleWhenAllEnemyDied, Edit);
    REFLECT_PROPERTY(Class, CrumbleDuration, Edit);
    REFLECT_PROPERTY(Class, InstantDestroyTags, Edit);
    REFLECT_PROPERTY(Class, WeakPoints, Edit);
    REFLECT_PROPERTY(Class, WeakPointCount, Edit);
    REFLECT_PROPERTY(Class, WeakPointDamage, Edit);
    REFLECT_PROPERTY(Class, WeakPointInstantDestroyTags, Edit);
    REFLECT_PROPERTY(Class, OnTakeDamageDelegate, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, Mesh, CPF_BlueprintVisible | CPF_InstancedReference);
    REFLECT_PROPERTY(Class, EnemyReferenceArea, CPF_BlueprintVisible | CPF_InstancedReference);
    REFLECT_PROPERTY(Class, Enemies, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, IgnoreDamageTags, Edit);
    REFLECT_FUNCTION(Class, CrumbleTower, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, DestroyTower, {"bIsHit", "HitResult"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, OnEnemyDead, {"Character", "bHit"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, OnCrumbleTower, {}, Event);
    REFLECT_FUNCTION(Class, OnDestroyTower, {"bIsHit", "HitResult"}, Event);
    REFLECT_FUNCTION(Class, OnResetTower, {}, Event);
}

IMPLEMENT_CLASS(ATowerWeakPoint, "/Script/Production")
{
    Class.Interface<IDamageRedirectorInterface>();
    Class.Interface<ISoftLockInterface>();
    REFLECT_PROPERTY(Class, Collision, CPF_BlueprintVisible | CPF_InstancedReference);
    REFLECT_PROPERTY(Class, Decal, CPF_BlueprintVisible | CPF_InstancedReference);
    REFLECT_PROPERTY(Class, Tower, CPF_Edit | CPF_BlueprintVisible);
}

namespace
{
// The collision profile doubles as the weak point's state: IsWeakPointActive reads it back through
// IsCollisionEnabled, so OffProfile has to be one without collision.
void SetWeakPointActive(ATowerWeakPoint& WeakPoint, bool bActive)
{
    if (WeakPoint.Collision)
    {
        WeakPoint.Collision->SetCollisionProfileName(bActive ? ATower::BodyProfile : ATower::OffProfile);
    }
    if (WeakPoint.Decal)
    {
        WeakPoint.Decal->SetVisibility(bActive);
    }
}
} // namespace

ATower::ATower()
{
    // The crumble countdown runs in Tick and would not advance without this.
    PrimaryActorTick.bCanEverTick = true;
    Mesh = CreateDefaultSubobject<UStaticMeshComponent>(TEXT("Mesh"));
    SetRootComponent(Mesh);
    Mesh->SetCollisionProfileName(BodyProfile);
    EnemyReferenceArea = CreateDefaultSubobject<UBoxComponent>(TEXT("EnemyReferenceArea"));
    EnemyReferenceArea->SetupAttachment(Mesh);
    EnemyReferenceArea->SetCollisionProfileName(TEXT("TriggerBoxPreset"));
}

// The tower starts reset and inactive, and ignores damage until ActivateTower is called.
void ATower::BeginPlay()
{
    Super::BeginPlay();
    ResetTower();
}

bool ATower::IsWeakPointActive(const ATowerWeakPoint* WeakPoint) const
{
    return WeakPoint && WeakPoint->Collision && WeakPoint->Collision->IsCollisionEnabled() &&
           WeakPoints.Contains(WeakPoint);
}

void ATower::ResetTower()
{
    CurrentHitPoint = HitPointValue;
    DeadEnemyCount = 0;
    bActive = false;
    bDestroyed = false;
    bCrumbling = false;
    if (Mesh)
    {
        Mesh->SetVisibility(true, true);
        Mesh->SetCollisionProfileName(BodyProfile);
    }
    const int32 Count = WeakPoints.Num();
    if (WeakPointCount < 0)
    {
        UE_LOG(LogTower, Warning, TEXT("%s: WeakPointCount %d is negative; no weak point is active"), *GetName(),
               WeakPointCount);
    }
    // Keeps the marks inside the array: 10 wanted out of 3 gives 3, and a negative count gives 0.
    const int32 Active = FMath::Clamp(WeakPointCount, 0, Count);
    // Exactly Active marks, spread uniformly: the first ones marked, each later slot swapped with a
    // random earlier-or-equal one.
    TArray<bool> Marks;
    Marks.Init(false, Count);
    for (int32 Index = 0; Index < Active; ++Index)
    {
        Marks[Index] = true;
    }
    // With four points and two active, marks start as 1,1,0,0; slot 2 swaps with one of slots 0 to
    // 2, then slot 3 with one of 0 to 3. Swapping moves marks without changing their number.
    for (int32 Index = Active; Index < Count; ++Index)
    {
        const int32 Other = std::rand() % (Index + 1);
        Swap(Marks[Index], Marks[Other]);
    }
    for (int32 Index = 0; Index < Count; ++Index)
    {
        // An empty slot can still hold a mark, in which case fewer weak points than Active are
        // switched on.
        if (ATowerWeakPoint* WeakPoint = WeakPoints[Index])
        {
            // The back link lets the weak point redirect damage and soft lock queries to this
            // tower.
            WeakPoint->Tower = this;
            SetWeakPointActive(*WeakPoint, Marks[Index]);
        }
    }
    // Must come before the list is emptied, as the list is what UnbindEnemies uses to find the
    // bound enemies.
    UnbindEnemies();
    Enemies.Reset();
    // Raised last, so that a script handler sees the finished reset.
    OnResetTower();
}

void ATower::ActivateTower()
{
    bActive = true;
    UWorld* World = GetWorld();
    if (World && EnemyReferenceArea)
    {
        TArray<FOverlapResult> Overlaps;
        // Queries the box as currently placed, rotated and scaled, for objects of all types; the
        // cast below keeps the AI characters.
        World->OverlapMultiByObjectType(Overlaps, EnemyReferenceArea->GetComponentLocation(),
                                        EnemyReferenceArea->GetComponentQuat(),
                                        FCollisionObjectQueryParams(FCollisionObjectQueryParams::AllObjects),
                                        FCollisionShape::MakeBox(EnemyReferenceArea->GetScaledBoxExtent()),
                                        FCollisionQueryParams(FName(TEXT("EnemyReferenceArea")), false, this));
        for (const FOverlapResult& Overlap : Overlaps)
        {
            // A dead body is not recorded: it could never die again, so the tower would never crumble.
            ACharacterAIBase* Enemy = Cast<ACharacterAIBase>(Overlap.GetActor());
            // An enemy may overlap with several components. Recording it once keeps Enemies.Num()
            // equal to the number of deaths to wait for.
            if (Enemy && !Enemy->IsDead() && !Enemies.Contains(TWeakObjectPtr<ACharacterAIBase>(Enemy)))
            {
                Enemy->OnCharacterDead.AddUniqueDynamic(this, &ATower::OnEnemyDead);
                Enemies.Add(Enemy);
            }
        }
    }
    // With no living enemy there is no death to wait for, so the crumble begins at once.
    if (bCrumbleWhenAllEnemyDied && Enemies.IsEmpty())
    {
        CrumbleTower();
    }
}

// Hits cost a fixed number of points, whatever the damage amount. With 5 hit points and
// WeakPointDamage 2, weak point hits leave 3, 1 and then 0, and the third destroys the tower.
// Ignored hits leave OutDamageResult untouched.
void ATower::OnReceiveDamage(const FHitResult& HitResult, DamageProperty& Damage, const DamageResult& InDamageResult,
                             DamageResult& OutDamageResult)
{
    if (!bActive || bDestroyed || Damage.HitTags.HasAnyExact(IgnoreDamageTags))
    {
        return;
    }
    // Filled in before the broadcast, because the listeners receive this result.
    OutDamageResult = InDamageResult;
    OnTakeDamageDelegate.Broadcast(HitResult, Damage, OutDamageResult);
    if (Damage.HitTags.HasAnyExact(InstantDestroyTags))
    {
        DestroyTower(true, HitResult);
        return;
    }
    int32 Lost = 1;
    const UPrimitiveComponent* HitComponent = HitResult.GetComponent();
    for (const ATowerWeakPoint* WeakPoint : WeakPoints)
    {
        // The null test on HitComponent keeps a hit without a component from matching a weak point
        // that has no Collision.
        if (HitComponent && WeakPoint && WeakPoint->Collision == HitComponent)
        {
            Lost = WeakPointDamage;
            if (Damage.HitTags.HasAnyExact(WeakPointInstantDestroyTags))
            {
                DestroyTower(true, HitResult);
                return;
            }
            break;
        }
    }
    CurrentHitPoint = FMath::Max(CurrentHitPoint - Lost, 0);
    if (CurrentHitPoint < 1)
    {
        DestroyTower(true, HitResult);
    }
}

// Destroys the tower on the tags alone, without checking which component was hit. True means that
// this call brought it down.
bool ATower::TryInstantDestroyByWeakPoint(const FGameplayTagContainer& HitTags, const FHitResult& HitResult)
{
    if (!bActive || bDestroyed || !HitTags.HasAnyExact(WeakPointInstantDestroyTags))
    {
        return false;
    }
    DestroyTower(true, HitResult);
    return true;
}

// Starts the countdown that Tick finishes; a repeated call does not restart it. The weak points go
// off now, but the body still takes damage, so a hit can destroy the tower before the time is up.
void ATower::CrumbleTower()
{
    if (bCrumbling || bDestroyed)
    {
        return;
    }
    CrumbleTimeLeft = CrumbleDuration;
    bCrumbling = true;
    SetWeakPointsOff();
    OnCrumbleTower();
}

void ATower::Tick(float DeltaSeconds)
{
    Super::Tick(DeltaSeconds);
    if (!bCrumbling)
    {
        return;
    }
    CrumbleTimeLeft -= DeltaSeconds;
    // A CrumbleDuration of 0 or less therefore destroys the tower on the next tick. No hit caused
    // this, hence false and a blank hit result.
    if (CrumbleTimeLeft <= 0.0f)
    {
        bCrumbling = false;
        DestroyTower(false, FHitResult());
    }
}

// The single end point for hits and crumbling, which takes effect once until the next reset.
void ATower::DestroyTower(bool bIsHit, const FHitResult& HitResult)
{
    if (bDestroyed)
    {
        return;
    }
    bCrumbling = false;
    // Set before the enemies are killed: their deaths call OnEnemyDead, which must find the tower
    // destroyed and not start a crumble.
    bDestroyed = true;
    CurrentHitPoint = 0;
    if (Mesh)
    {
        Mesh->SetVisibility(false, true);
        Mesh->SetCollisionProfileName(OffProfile);
    }
    SetWeakPointsOff();
    OnDestroyTower(bIsHit, HitResult);
    // The enemies on the tower fall with it: a copy, as each death reaches OnEnemyDead.
    const TArray<TWeakObjectPtr<ACharacterAIBase>> Recorded = Enemies;
    for (const TWeakObjectPtr<ACharacterAIBase>& Entry : Recorded)
    {
        ACharacterAIBase* Enemy = Entry.Get();
        // Entries are weak, so an enemy may be gone already or on its way out.
        if (!Enemy || !IsValid(Enemy))
        {
            continue;
        }
        if (UCharacterMovementComponent* Movement = Enemy->GetCharacterMovement())
        {
            Movement->SetMovementMode(MOVE_Falling);
        }
        // The damage equals the hit points the enemy has left.
        Enemy->AITakeHitPointDamage(Enemy->GetHitPoint(), false);
    }
}

void ATower::OnEnemyDead(ACharacterBase* Character, bool bHit)
{
    (void)bHit;
    // Unbinding first keeps one enemy from being counted twice, and also happens when the tower is
    // already destroyed.
    if (Character)
    {
        Character->OnCharacterDead.RemoveDynamic(this, &ATower::OnEnemyDead);
    }
    if (bDestroyed)
    {
        return;
    }
    ++DeadEnemyCount;
    // Dead enemies stay in the list, so its size remains the goal: with three recorded, the third
    // death starts the crumble.
    if (bCrumbleWhenAllEnemyDied && DeadEnemyCount == Enemies.Num())
    {
        CrumbleTower();
    }
}

// Drops the death callbacks so that enemies of an earlier round cannot count towards the next one.
void ATower::UnbindEnemies()
{
    for (const TWeakObjectPtr<ACharacterAIBase>& Entry : Enemies)
    {
        if (ACharacterAIBase* Enemy = Entry.Get())
        {
            Enemy->OnCharacterDead.RemoveDynamic(this, &ATower::OnEnemyDead);
        }
    }
}

void ATower::SetWeakPointsOff()
{
    for (ATowerWeakPoint* WeakPoint : WeakPoints)
    {
        if (WeakPoint)
        {
            SetWeakPointActive(*WeakPoint, false);
        }
    }
}

// The event is dispatched by name, so the string has to agree with the name registered for the
// class above. The same goes for the two events below.
void ATower::OnCrumbleTower()
{
    DispatchScriptEvent(this, TEXT("OnCrumbleTower"));
}

void ATower::OnDestroyTower(bool bIsHit, const FHitResult& HitResult)
{
    DispatchScriptEvent(this, TEXT("OnDestroyTower"), bool(bIsHit), HitResult);
}

void ATower::OnResetTower()
{
    DispatchScriptEvent(this, TEXT("OnResetTower"));
}

// The collision starts with the body profile; the tower's ResetTower later decides whether this
// point is active.
ATowerWeakPoint::ATowerWeakPoint()
{
    Collision = CreateDefaultSubobject<UBoxComponent>(TEXT("Collision"));
    SetRootComponent(Collision);
    Collision->SetCollisionProfileName(ATower::BodyProfile);
    Decal = CreateDefaultSubobject<UDecalComponent>(TEXT("Decal"));
    Decal->SetupAttachment(Collision);
}

// Null while no tower is linked; ResetTower sets the link for the points in its list.
AActor* ATowerWeakPoint::GetDamageRedirectActor() const
{
    return Tower.Get();
}

// Follows the tower's answer, and is false without one.
bool ATowerWeakPoint::CanSoftLock() const
{
    const ATower* Owner = Tower.Get();
    return Owner && Owner->CanSoftLock();
}
