/*
 * Runs a prop that a player can aim and launch, and that then strikes, breaks or explodes before
 * it goes back to its pool. OnBeginInteract only picks a world direction and starts a cooldown;
 * OnActiveMobile, reached through a tagged hit, Activate or script, does the launch. In flight the
 * damage capsule reports targets, while the mesh reports walls and floors. Both can arm a fuse
 * that Tick counts down to OnDestruct, which sets off the explosion and returns the actor to the
 * pool. ResetMobile puts flags, timers and collision back for the next run.
 */
#include "Feature/WorldObject/InteractableMobileActor.h"

#include "Components/CapsuleComponent.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/CollisionQueryParams.h"
#include "Engine/CollisionShape.h"
#include "Engine/HitResult.h"
#include "Engine/OverlapResult.h"
#include "Engine/World.h"
#include "Feature/Attackable/MobileActorDamageMapData.h"
#include "Feature/Combat/LockableInterface.h"
#include "Feature/GameCore/PoolSpawnLibrary.h"
#include "Feature/Hazard/ExplosionDamageComponent.h"
#include "Feature/HitModel/DamageRedirectorInterface.h"
#include "Feature/HitModel/DamageableInterface.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "GenericTeamAgentInterface.h"
#include "Kismet/GameplayStatics.h"
#include "PooledActor.h"
#include "PooledProjectile.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

IMPLEMENT_CLASS(AInteractableMobileActor, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    constexpr EFunctionFlags Event = FUNC_BlueprintEvent | FUNC_Event;
    REFLECT_PROPERTY(Class, InteractCapsuleComponent, CPF_BlueprintVisible | CPF_InstancedReference);
    REFLECT_PROPERTY(Class, DamageCapsuleComponent, CPF_BlueprintVisible | CPF_InstancedReference);
    REFLECT_PROPERTY(Class, ActiveMobileGameplayTag, Edit);
    REFLECT_PROPERTY(Class, ReboundAttackGameplayTag, Edit);
    REFLECT_PROPERTY(Class, DestructVFX, Edit);
    REFLECT_PROPERTY(Class, RequirePassiveSkill, Edit);
    REFLECT_PROPERTY(Class, bCanInteract, Edit);
    REFLECT_PROPERTY(Class, bDestructOnWalkedThrough, Edit);
    REFLECT_PROPERTY(Class, bDestructOnRebound, Edit);
    REFLECT_PROPERTY(Class, bActiveOnDeath, Edit);
    REFLECT_PROPERTY(Class, bIsActive, CPF_BlueprintVisible | CPF_Transient);
    REFLECT_PROPERTY(Class, DamageCalculation, Edit);
    REFLECT_PROPERTY(Class, AttackHitNames, Edit);
    REFLECT_PROPERTY(Class, CollisionChannels, Edit);
    REFLECT_PROPERTY(Class, YAxisVelocity, Edit);
    REFLECT_PROPERTY(Class, Speed, Edit);
    REFLECT_PROPERTY(Class, MaxSpeed, Edit);
    REFLECT_PROPERTY(Class, DelayAfterStop, Edit);
    REFLECT_PROPERTY(Class, DelayAfterHit, Edit);
    REFLECT_PROPERTY(Class, bIsDestroyWhenMissed, Edit);
    REFLECT_PROPERTY(Class, DelayReEnableInteract, Edit);
    REFLECT_PROPERTY(Class, SoftLockObjectQueries, Edit);
    REFLECT_PROPERTY(Class, ObstacleLineTraceQuery, Edit);
    REFLECT_PROPERTY(Class, SoftLockDistance, Edit);
    REFLECT_PROPERTY(Class, SoftLockDegree, Edit);
    REFLECT_PROPERTY(Class, DamageMap, Edit);
    REFLECT_PROPERTY(Class, DamageTag, Edit);
    REFLECT_FUNCTION(Class, Activate, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, OnActiveMobile, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(
        Class, OnDamageCapsuleOverlapBegin,
        {"OverlappedComponent", "OtherActor", "OtherComp", "OtherBodyIndex", "bFromSweep", "SweepResult"});
    REFLECT_FUNCTION(Class, OnMeshHit, {"HitComponent", "OtherActor", "OtherComp", "NormalImpulse", "Hit"});
    REFLECT_FUNCTION(Class, OnDestruct, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, OnActiveMobileEvent, {}, Event);
    REFLECT_FUNCTION(Class, OnDestructEvent, {}, Event);
}

namespace
{
// Below this, the use cooldown has run out.
constexpr float CooldownEpsilon = 1.0f / 8388608.0f;
// Only targets seen on screen this recently are aimed at.
constexpr float RenderedWithin = 0.2f;

// An empty list yields a query without object types, so the callers test their list for emptiness
// before they use it.
FCollisionObjectQueryParams ObjectsOf(const TArray<ECollisionChannel>& Channels)
{
    FCollisionObjectQueryParams Objects;
    for (const ECollisionChannel Channel : Channels)
    {
        Objects.AddObjectTypesToQuery(Channel);
    }
    return Objects;
}

// One primitive drawn recently enough is sufficient, and an actor without primitives counts as
// unseen. With Now at 10.0 and a window of 0.2, a last render time of 9.85 passes and 9.7 fails.
bool WasRenderedWithin(const AActor& Actor, double Now, float Seconds)
{
    TArray<UPrimitiveComponent*> Primitives;
    Actor.GetComponents(Primitives);
    for (const UPrimitiveComponent* Primitive : Primitives)
    {
        if (Now - double(Primitive->GetLastRenderTimeOnScreen()) <= double(Seconds))
        {
            return true;
        }
    }
    return false;
}

// Pitch is dropped, so the result is a horizontal unit vector however far apart in height the two
// points are. If they share the same X and Y, the yaw is 0 and the result is the world X axis.
FVector YawForward(const FVector& From, const FVector& To)
{
    return FRotator(0.0, (To - From).Rotation().Yaw, 0.0).Vector();
}
} // namespace

FOnAnyMobileEvent& AInteractableMobileActor::OnAnyMobileEvent()
{
    // The function-local static gives one event shared by all props, so a listener has to tell
    // them apart by the actor passed in the broadcast.
    static FOnAnyMobileEvent Event;
    return Event;
}

AInteractableMobileActor::AInteractableMobileActor()
{
    InteractCapsuleComponent = CreateDefaultSubobject<UCapsuleComponent>(TEXT("InteractCapsuleComp"));
    InteractCapsuleComponent->SetupAttachment(GetRootComponent());
    InteractCapsuleComponent->SetCollisionProfileName(FName(TEXT("Interactor")), false);
    DamageCapsuleComponent = CreateDefaultSubobject<UCapsuleComponent>(TEXT("DamageCapsuleComp"));
    DamageCapsuleComponent->SetupAttachment(GetRootComponent());
    DamageCapsuleComponent->SetCollisionProfileName(FName(TEXT("RootShape")), false);
    DamageCapsuleComponent->SetGenerateOverlapEvents(true);
}

UExplosionDamageComponent* AInteractableMobileActor::GetExplosion() const
{
    return FindComponentByClass<UExplosionDamageComponent>();
}

ACharacterPlayerBase* AInteractableMobileActor::FirstPlayer() const
{
    return Cast<ACharacterPlayerBase>(UGameplayStatics::GetPlayerCharacter(this, 0));
}

// ---- Lifecycle ----------------------------------------------------------------------------------

void AInteractableMobileActor::BeginPlay()
{
    Super::BeginPlay();
    if (StaticMeshComponent)
    {
        StaticMeshComponent->OnComponentHit.AddUniqueDynamic(this, &AInteractableMobileActor::OnMeshHit);
    }
    if (DamageCapsuleComponent && InteractCapsuleComponent)
    {
        // The configured collision modes must be read before ResetMobile runs, because it switches
        // the damage capsule to NoCollision. OnActiveMobile later restores the damage capsule from
        // this copy, and ResetMobile restores the interact capsule.
        SavedDamageCollision = DamageCapsuleComponent->GetCollisionEnabled();
        SavedInteractCollision = InteractCapsuleComponent->GetCollisionEnabled();
        bCollisionSaved = true;
    }
    ResetMobile();
}

// Returns the prop to its resting, usable state. It runs at BeginPlay, on leaving the pool, and
// from Tick when a launched prop has come to rest, so it has to be repeatable on the same
// instance.
void AInteractableMobileActor::ResetMobile()
{
    bLaunched = false;
    bDestructPending = false;
    bIsActive = false;
    Fuse = 0.0f;
    // A negative value is below CooldownEpsilon, so the prop can be used at once.
    InteractCooldown = -1.0f;
    LaunchDirection = FVector::ZeroVector;
    MeshFrames = 0;
    if (StaticMeshComponent)
    {
        StaticMeshComponent->SetCollisionEnabled(ECollisionEnabled::QueryAndPhysics);
    }
    if (DamageCapsuleComponent)
    {
        // A resting prop must not strike whoever walks into it, so the damage capsule stays off
        // until OnActiveMobile turns it on.
        DamageCapsuleComponent->SetCollisionEnabled(ECollisionEnabled::NoCollision);
        // The binding is removed when the prop enters the pool and added again here. AddUnique
        // keeps it single when this method runs more than once between those points, otherwise one
        // overlap would call the handler twice.
        DamageCapsuleComponent->OnComponentBeginOverlap.AddUniqueDynamic(
            this, &AInteractableMobileActor::OnDamageCapsuleOverlapBegin);
    }
    if (InteractCapsuleComponent)
    {
        if (bCollisionSaved)
        {
            InteractCapsuleComponent->SetCollisionEnabled(SavedInteractCollision);
        }
        // Applied after the saved mode is restored, so bCanInteract has the last word.
        if (!bCanInteract)
        {
            InteractCapsuleComponent->SetCollisionEnabled(ECollisionEnabled::NoCollision);
        }
    }
}

void AInteractableMobileActor::EVENT_OnPoolBeginPlay_Implementation()
{
    Super::EVENT_OnPoolBeginPlay_Implementation();
    ResetMobile();
}

void AInteractableMobileActor::EVENT_OnPoolEndPlay_Implementation()
{
    Super::EVENT_OnPoolEndPlay_Implementation();
    if (DamageCapsuleComponent)
    {
        DamageCapsuleComponent->OnComponentBeginOverlap.RemoveDynamic(
            this, &AInteractableMobileActor::OnDamageCapsuleOverlapBegin);
    }
    if (PooledProjectile)
    {
        // Stops the movement of the previous launch, so that a prop waiting in the pool does not
        // keep flying.
        PooledProjectile->StopSimulating();
    }
}

void AInteractableMobileActor::Tick(float DeltaSeconds)
{
    Super::Tick(DeltaSeconds);
    // OnActiveMobile sets the counter to 2 with the mesh collision off. The first Tick leaves 1,
    // the second reaches 0 and turns the mesh back on, which gives the prop time to leave whatever
    // it rested on or against.
    if (MeshFrames > 0)
    {
        --MeshFrames;
        if (MeshFrames == 0 && bLaunched && StaticMeshComponent)
        {
            StaticMeshComponent->SetCollisionEnabled(ECollisionEnabled::QueryAndPhysics);
        }
    }
    if (bDestructPending)
    {
        // A fuse of 0.05 with ticks of 0.02 goes to 0.03, 0.01 and then -0.01, so the prop is
        // destroyed on the third tick. A fuse of 0 fires on the next tick.
        Fuse -= DeltaSeconds;
        if (Fuse <= 0.0f)
        {
            OnDestruct();
            // OnDestruct has handed the actor back to the pool, so the rest of the tick must not
            // touch its state.
            return;
        }
    }
    if (InteractCooldown > CooldownEpsilon)
    {
        InteractCooldown -= DeltaSeconds;
    }
    else if (!bIsDestroyWhenMissed && bIsActive && !bDestructPending && GetVelocity().IsZero())
    {
        ResetMobile();
    }
}

// ---- Use ----------------------------------------------------------------------------------------

bool AInteractableMobileActor::CanInteract(AActor* Interactor, float ConeDegree)
{
    ACharacterPlayerBase* User = Cast<ACharacterPlayerBase>(Interactor);
    if (!User)
    {
        return false;
    }
    // Stored before the remaining tests, so even a refused check updates the player that later
    // damage is credited to.
    Player = User;
    if (User->IsFalling())
    {
        return false;
    }
    if (RequirePassiveSkill && !User->IsPassiveSkillTagNameActive(FName(RequiredPassiveName())))
    {
        return false;
    }
    return Super::CanInteract(Interactor, ConeDegree);
}

void AInteractableMobileActor::OnBeginInteract(AActor* Interactor)
{
    // The cooldown is tested before the base call, so a use that comes too early has no effect at
    // all, not even the turn and the animation.
    if (InteractCooldown > CooldownEpsilon)
    {
        return;
    }
    // The base remembers the player, turns it and plays its use animation.
    Super::OnBeginInteract(Interactor);
    ACharacterPlayerBase* User = Cast<ACharacterPlayerBase>(Interactor);
    Player = User;
    // Without bIgnoreSoftTarget the user must hold a qi drain target. On this early return the
    // direction, the cooldown and the list of struck actors keep their old values.
    if (!User || (!bIgnoreSoftTarget && !User->HasQiDrainTarget()))
    {
        return;
    }
    // A new use starts a new list, so actors struck by an earlier launch can be struck again.
    HitActors.Reset();
    // The default direction leads from the user through the prop, which pushes it away from the
    // player. It is also the centre of the cone in which a target is sought, and a target found
    // there replaces it with the direction from prop to target.
    FVector Direction = YawForward(User->GetActorLocation(), GetActorLocation());
    if (AActor* Target = SelectSoftLockTarget(FindSoftLockCandidates(), Direction))
    {
        Direction = YawForward(GetActorLocation(), Target->GetActorLocation());
    }
    LaunchDirection = Direction;
    InteractCooldown = DelayReEnableInteract;
}

// Gathers what the prop may be aimed at: lockable, damageable, alive, recently on screen and, if
// obstacle channels are set, in clear view. The order is that of the overlap query;
// SelectSoftLockTarget does the ranking.
TArray<AActor*> AInteractableMobileActor::FindSoftLockCandidates() const
{
    TArray<AActor*> Candidates;
    UWorld* World = GetWorld();
    if (!World || SoftLockObjectQueries.IsEmpty())
    {
        return Candidates;
    }
    const ACharacterPlayerBase* User = Player.Get();
    FCollisionQueryParams Params(FName(TEXT("MobileSoftLock")), false, this);
    Params.AddIgnoredActor(User);
    TArray<FOverlapResult> Overlaps;
    World->OverlapMultiByObjectType(Overlaps, GetActorLocation(), FQuat::Identity, ObjectsOf(SoftLockObjectQueries),
                                    FCollisionShape::MakeSphere(SoftLockDistance), Params);
    FVector Origin;
    FVector Extent;
    GetActorBounds(false, Origin, Extent);
    // The sight line starts at the corner of the bounding box with the largest coordinates. For a
    // centre of (0, 0, 100) and an extent of (50, 50, 100) that is (50, 50, 200).
    const FVector TraceStart = Origin + Extent;
    const double Now = World->GetTimeSeconds();
    for (const FOverlapResult& Overlap : Overlaps)
    {
        AActor* Candidate = Overlap.GetActor();
        // The overlap query reports components, so an actor with several matching shapes turns up
        // several times; the Contains test keeps it once.
        if (!Candidate || Candidate == this || Candidate == User || Candidates.Contains(Candidate))
        {
            continue;
        }
        auto* Lockable = Cast<ILockableInterface>(Candidate);
        const auto* Damageable = Cast<IDamageableInterface>(Candidate);
        if (!Lockable || !Damageable || Damageable->IsDeadInterface() ||
            !WasRenderedWithin(*Candidate, Now, RenderedWithin))
        {
            continue;
        }
        // An empty obstacle list means that no sight line is required.
        if (!ObstacleLineTraceQuery.IsEmpty())
        {
            FCollisionQueryParams Clear(FName(TEXT("MobileSoftLockObstacle")), false, User);
            // The trace ends inside or near the candidate, whose own shapes would otherwise count
            // as the obstacle.
            Clear.AddIgnoredActor(Candidate);
            FHitResult Blocker;
            if (World->LineTraceSingleByObjectType(Blocker, TraceStart, Lockable->GetFocusLocation(),
                                                   ObjectsOf(ObstacleLineTraceQuery), Clear))
            {
                continue;
            }
        }
        Candidates.Add(Candidate);
    }
    return Candidates;
}

// Picks the nearest candidate inside a cone around Forward, or null if none fits. The angle is
// measured on the ground plane, while the distance is measured in full 3D.
AActor* AInteractableMobileActor::SelectSoftLockTarget(const TArray<AActor*>& Candidates,
                                                       const FVector& Forward) const
{
    // SoftLockDegree is the half angle of the cone. At 60 the limit is 0.5, so a candidate 45
    // degrees off (0.707) passes and one 70 degrees off (0.342) does not.
    const double MinDot = FMath::Cos(FMath::DegreesToRadians(double(SoftLockDegree)));
    const FVector Location = GetActorLocation();
    AActor* Best = nullptr;
    double BestDistance = 0.0;
    for (AActor* Candidate : Candidates)
    {
        if (!Candidate)
        {
            continue;
        }
        FVector Flat = Candidate->GetActorLocation() - Location;
        Flat.Z = 0.0;
        // A candidate straight above or below flattens to a zero vector, whose dot product is 0;
        // it is rejected for half angles under 90 degrees.
        if (FVector::DotProduct(Flat.GetSafeNormal(), Forward) < MinDot)
        {
            continue;
        }
        const double Distance = FVector::Dist(Candidate->GetActorLocation(), Location);
        // With equal distances the later candidate wins. The null test lets the first one in, as
        // BestDistance starts at 0.
        if (!Best || Distance <= BestDistance)
        {
            Best = Candidate;
            BestDistance = Distance;
        }
    }
    return Best;
}

// ---- Hits on the prop ---------------------------------------------------------------------------

void AInteractableMobileActor::OnReceiveDamage(const FHitResult& HitResult, DamageProperty& Damage,
                                               const DamageResult& InDamageResult, DamageResult& OutDamageResult)
{
    // Set first so that the early returns below pass the incoming result on unchanged.
    OutDamageResult = InDamageResult;
    // Once in flight or on a fuse, the prop ignores further hits; otherwise a second hit could
    // launch it again or restart its destruction.
    if (bDestructPending || bIsActive)
    {
        return;
    }
    if (ActiveMobileGameplayTag.IsValid() && Damage.HitTags.HasTag(ActiveMobileGameplayTag))
    {
        OnActiveMobile();
        return;
    }
    // The launch tag is looked up in the damage, but this one in the damage result.
    if (ReboundAttackGameplayTag.IsValid() && InDamageResult.HitTags.HasTag(ReboundAttackGameplayTag))
    {
        DestroyFromDamage();
        return;
    }
    Super::OnReceiveDamage(HitResult, Damage, InDamageResult, OutDamageResult);
    if (IsDead())
    {
        DestroyFromDamage();
    }
}

// An exploding prop waits for its next Tick, so the blast does not run inside the damage call that
// caused it. Other props are destroyed immediately.
void AInteractableMobileActor::DestroyFromDamage()
{
    if (GetExplosion())
    {
        ArmFuse(0.0f);
        return;
    }
    OnDestruct();
}

// A later call replaces the time left instead of adding to it: with 0.1 remaining, a new call with
// 0.5 leaves 0.5.
void AInteractableMobileActor::ArmFuse(float Seconds)
{
    bDestructPending = true;
    Fuse = Seconds;
}

// ---- Flight -------------------------------------------------------------------------------------

void AInteractableMobileActor::OnActiveMobile()
{
    bLaunched = true;
    // Clears any time left over. If bDestructPending is already set, as Activate does, the next
    // Tick therefore destroys the prop.
    Fuse = 0.0f;
    MeshFrames = 2;
    bIsActive = true;
    if (StaticMeshComponent)
    {
        // With the mesh off, the launch is not stopped by contact with the surface or the user.
        // Tick turns it on again after two frames.
        StaticMeshComponent->SetCollisionEnabled(ECollisionEnabled::NoCollision);
    }
    FVector Velocity = LaunchDirection;
    // Despite its name, YAxisVelocity is added to the world Z axis and lifts the launch. A
    // direction of (1, 0, 0) with a value of 0.5 becomes (1, 0, 0.5).
    Velocity.Z += YAxisVelocity;
    // The launch turns its velocity by the prop's rotation; the stored direction is in the world.
    LaunchActor(Speed, MaxSpeed, GetActorRotation().UnrotateVector(Velocity));
    if (DamageCapsuleComponent)
    {
        // QueryOnly is the fallback when BeginPlay could not save a mode; it still allows the
        // overlaps that the damage depends on.
        DamageCapsuleComponent->SetCollisionEnabled(bCollisionSaved ? SavedDamageCollision
                                                                    : ECollisionEnabled::QueryOnly);
    }
    OnAnyMobileEvent().Broadcast(*this, EMobileEvent::Launched);
    OnActiveMobileEvent();
}

// Launches without a use by a player. The first player is credited with the damage, and since the
// fuse flag is set while OnActiveMobile zeroes the fuse, OnDestruct follows on the next Tick.
void AInteractableMobileActor::Activate()
{
    Player = FirstPlayer();
    InteractCooldown = DelayReEnableInteract;
    bDestructPending = true;
    OnActiveMobile();
}

void AInteractableMobileActor::OnMeshHit(UPrimitiveComponent* HitComponent, AActor* OtherActor,
                                         UPrimitiveComponent* OtherComp, FVector NormalImpulse,
                                         const FHitResult& Hit)
{
    (void)HitComponent;
    (void)OtherComp;
    (void)NormalImpulse;
    // Characters are left to the damage capsule. The frames straight after a launch are skipped
    // too, and a prop that survives misses is handled in Tick once it stops.
    if (bDestructPending || Cast<ACharacter>(OtherActor) || MeshFrames > 0 || !bIsDestroyWhenMissed)
    {
        return;
    }
    // Only an exactly level surface reaches 1.0, and there the prop lies for DelayAfterStop before
    // it breaks. On a slope of 10 degrees the product is about 0.985, so it breaks on contact, as
    // it does on a wall.
    if (FVector::DotProduct(FVector(Hit.ImpactNormal), FVector::UpVector) >= 1.0)
    {
        ArmFuse(DelayAfterStop);
        return;
    }
    OnDestruct();
}

void AInteractableMobileActor::OnDamageCapsuleOverlapBegin(UPrimitiveComponent* OverlappedComponent,
                                                           AActor* OtherActor, UPrimitiveComponent* OtherComp,
                                                           int32 OtherBodyIndex, bool bFromSweep,
                                                           const FHitResult& SweepResult)
{
    (void)OverlappedComponent;
    (void)OtherComp;
    (void)OtherBodyIndex;
    (void)bFromSweep;
    (void)SweepResult;
    if (!OtherActor || OtherActor == this || HitActors.Contains(OtherActor))
    {
        return;
    }
    AActor* Target = IDamageRedirectorInterface::ResolveDamageTarget(OtherActor);
    // The list is checked again after redirection, because several actors can redirect to the same
    // target, which should be struck once per launch.
    if (!Target || Target == this || HitActors.Contains(Target))
    {
        return;
    }
    const bool bCharacter = Target->IsA(ACharacter::StaticClass());
    if (bCharacter)
    {
        const ACharacterPlayerBase* User = Player.Get();
        // Characters must be hostile to the player who used the prop, and without a known player
        // no character is struck. Targets that are not characters skip this test.
        if (!User || FGenericTeamId::GetAttitude(User, Target) != ETeamAttitude::Hostile)
        {
            return;
        }
    }
    if (!Cast<IDamageableInterface>(Target))
    {
        return;
    }
    if (GetExplosion())
    {
        // An exploding prop flies on past damageable objects and is only set off by a character.
        // The damage then comes from the blast in OnDestruct, not from this contact.
        if (!bCharacter)
        {
            return;
        }
        if (PooledProjectile)
        {
            PooledProjectile->StopSimulating();
        }
        ArmFuse(DelayAfterHit);
    }
    else
    {
        ApplyMobileDamage(Target);
    }
    // Must come after ApplyMobileDamage, whose trace ignores the actors in this list; added
    // earlier, the target would be missed by its own trace.
    HitActors.Add(Target);
}

// ---- Damage and destruction ---------------------------------------------------------------------

MobileActorDamage AInteractableMobileActor::GetMobileDamage() const
{
    if (DamageMap && DamageTag.IsValid())
    {
        if (const MobileActorDamage* Entry = DamageMap->DamagesMap.Find(DamageTag))
        {
            // Works on a copy, so the override below does not alter the entry in the shared map.
            MobileActorDamage Record = *Entry;
            Record.DamageCalculation.bOverrideAttackDamage = true;
            Record.DamageCalculation.AttackDamageOverrideAmount = Entry->Damage;
            return Record;
        }
    }
    MobileActorDamage Record;
    Record.DamageCalculation = DamageCalculation;
    return Record;
}

// Traces from the prop to the target to get a real hit result, then lets the player deal the
// damage. Without a player or collision channels nothing happens and the fuse stays unarmed.
void AInteractableMobileActor::ApplyMobileDamage(AActor* Target)
{
    UWorld* World = GetWorld();
    ACharacterPlayerBase* User = Player.Get();
    if (!World || !User || !Target || CollisionChannels.IsEmpty())
    {
        return;
    }
    const MobileActorDamage Record = GetMobileDamage();
    // The prop's own shapes are not what it strikes.
    FCollisionQueryParams Params(FName(TEXT("MobileDamage")), false, this);
    for (const TWeakObjectPtr<AActor>& Struck : HitActors)
    {
        Params.AddIgnoredActor(Struck.Get());
    }
    TArray<FHitResult> Hits;
    World->LineTraceMultiByObjectType(Hits, GetActorLocation(), Target->GetActorLocation(),
                                      ObjectsOf(CollisionChannels), Params);
    // Nothing was on the line, so the fuse is not armed and the prop flies on.
    if (Hits.IsEmpty())
    {
        return;
    }
    for (const FHitResult& Hit : Hits)
    {
        AActor* HitActor = Hit.GetActor();
        // The trace may meet a part that redirects its damage to the target, which counts as the
        // target too. Only the first match is used, so one contact deals damage once.
        if (HitActor == Target || IDamageRedirectorInterface::ResolveDamageTarget(HitActor) == Target)
        {
            User->OnAttackTraceHit(Hit, Record.DamageCalculation);
            break;
        }
    }
    ArmFuse(DelayAfterHit);
}

void AInteractableMobileActor::OnDestruct()
{
    // Several paths lead here, among them Tick, a mesh hit and script. A prop already in the pool
    // must not explode or be returned a second time.
    if (IsInPool() || !IsValid(this))
    {
        return;
    }
    if (InteractCapsuleComponent)
    {
        InteractCapsuleComponent->SetCollisionEnabled(ECollisionEnabled::NoCollision);
    }
    if (DestructVFX)
    {
        FPoolSpawnLibrary::SpawnActorFromPool(this, DestructVFX.Get(), GetActorTransform(), this, true, false);
    }
    if (UExplosionDamageComponent* Explosion = GetExplosion())
    {
        // The blast needs someone to credit, so the first player stands in when nobody has used
        // the prop or that player is gone.
        if (!Player.IsValid())
        {
            Player = FirstPlayer();
        }
        const MobileActorDamage Record = GetMobileDamage();
        Explosion->Explode(Player.Get(), Record.DamageCalculation, Record.PlayerDamage);
    }
    OnAnyMobileEvent().Broadcast(*this, EMobileEvent::Destroyed);
    OnDestructEvent();
    bDestructPending = false;
    bIsActive = false;
    // Comes last, because the effect, the explosion and the listeners above still use this actor
    // and its transform.
    ReturnToPool();
}

void AInteractableMobileActor::OnActiveMobileEvent()
{
    DispatchScriptEvent(this, TEXT("OnActiveMobileEvent"));
}

void AInteractableMobileActor::OnDestructEvent()
{
    DispatchScriptEvent(this, TEXT("OnDestructEvent"));
}
