/*
 * Runs a pooled bomb from its throw to its return to the pool. The public launches work out an
 * aim, a flat direction and a height, and all end in Launch, which sets the velocity, resets the
 * flight state and announces the landing point. The first contact with anything but the owner
 * starts the fuse, which Tick counts down before it fires the explosion event. Script content may
 * take over that event; otherwise the bomb explodes, damages what it finds and goes back to the
 * pool, whose hooks ready it for another flight.
 */
#include "Feature/Projectile/Bomb.h"

#include "Engine/CollisionShape.h"
#include "Components/SphereComponent.h"
#include "Engine/CollisionQueryParams.h"
#include "Engine/OverlapResult.h"
#include "Engine/World.h"
#include "Feature/Attackable/Breakable/BreakablePropActor.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/GameCore/GameCoreLibrary.h"
#include "Feature/GameCore/ProductionGameplayTags.h"
#include "Feature/HitModel/DamageableInterface.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Projectile/BombInterface.h"
#include "GenericTeamAgentInterface.h"
#include "PooledProjectile.h"
#include "TimerManager.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

IMPLEMENT_CLASS(ABomb, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    constexpr EPropertyFlags Component = CPF_BlueprintVisible | CPF_InstancedReference;
    constexpr EFunctionFlags Event = FUNC_BlueprintEvent | FUNC_Event;
    REFLECT_PROPERTY(Class, SphereComponent, Component);
    REFLECT_PROPERTY(Class, ProjectileComponent, Component);
    REFLECT_PROPERTY(Class, DamageCalculation, Edit);
    REFLECT_PROPERTY(Class, ForwardSpeed, Edit);
    REFLECT_PROPERTY(Class, LifeTime, Edit);
    REFLECT_PROPERTY(Class, DamageCollisionProfile, Edit);
    REFLECT_PROPERTY(Class, PlayerDamage, Edit);
    REFLECT_PROPERTY(Class, DamageHPToGuardPointRatio, Edit);
    REFLECT_PROPERTY(Class, PlayerPoiseDamage, Edit);
    REFLECT_PROPERTY(Class, PlayerCountermeasurePoint, Edit);
    REFLECT_PROPERTY(Class, EnemyDamage, Edit);
    REFLECT_PROPERTY(Class, ThrowingDistanceWithoutTarget, Edit);
    REFLECT_PROPERTY(Class, CollisionRadius, Edit);
    REFLECT_PROPERTY(Class, bCheckTeamID, Edit);
    REFLECT_PROPERTY(Class, ReturnToPoolDelay, Edit);
    REFLECT_FUNCTION(Class, InitialBomb,
                     {"InBombOwner", "TargetActor", "TargetOffset", "MaxAccuracyPercentages",
                      "MinAccuracyPercentages"},
                     FUNC_BlueprintCallable);
    // Registered because the constructor binds it to the sphere's hit event, which calls it by its
    // reflected name.
    REFLECT_FUNCTION(Class, OnBombHit, {"HitComponent", "OtherActor", "OtherComp", "NormalImpulse", "Hit"});
    // The names registered for these events must match the strings passed to DispatchScriptEvent
    // further down.
    REFLECT_FUNCTION(Class, OnBombThrow, {"LandingLocation"}, Event);
    REFLECT_FUNCTION(Class, OnDestroyItselfWithoutSendingDamage, {}, Event);
    REFLECT_FUNCTION(Class, OnDestroyItselfAndSendDamage, {}, Event);
    REFLECT_FUNCTION(Class, OnMovementStopped, {}, Event);
}

namespace
{
// Below this squared speed a fused bomb has come to rest.
constexpr double RestSpeedSquared = 1.1920929e-7;

// A character's feet, else the actor's root location.
FVector TargetLocation(const AActor& Target)
{
    if (const auto* Character = Cast<ACharacterBase>(&Target))
    {
        return Character->GetCharacterFeetLocation();
    }
    return FGameCoreLibrary::ActorLocation(&Target);
}

// A target the launch leads: a character with a movement component.
bool IsLedTarget(const AActor* Target)
{
    const auto* Character = Cast<ACharacterBase>(Target);
    return Character && Character->GetCharacterMovementComponentBase();
}

FVector FlatDirection(const FVector& From, const FVector& To)
{
    // Returns the zero vector when both points lie on one vertical line, so such a throw has no
    // horizontal direction.
    return FVector(To.X - From.X, To.Y - From.Y, 0.0).GetSafeNormal();
}

double FlatDistance(const FVector& From, const FVector& To)
{
    // Height is ignored: from (0, 0, 0) to (300, 400, 50) the result is 500.
    return FVector(To.X - From.X, To.Y - From.Y, 0.0).Size();
}
} // namespace

FOnAnyBombEvent& ABomb::OnAnyBombEvent()
{
    // One event shared by all bombs, created on first use, so a listener binds once and tells the
    // bombs apart by the argument.
    static FOnAnyBombEvent Event;
    return Event;
}

// The argument is evaluated before the base class constructor runs, so the opt-out from the scene
// root is in place by the time the base creates its subobjects.
ABomb::ABomb() : ABomb(FObjectInitializer::Get().DoNotCreateDefaultSubobject(FName(TEXT("DefaultSceneRoot")))) {}

ABomb::ABomb(const FObjectInitializer& ObjectInitializer)
{
    // The initializer in effect already knows the sphere replaces the pooled actor's scene root.
    (void)ObjectInitializer;
    // Ticking is required, as the fuse is counted in Tick and not by a timer.
    PrimaryActorTick.bCanEverTick = true;
    SphereComponent = CreateDefaultSubobject<USphereComponent>(FName(TEXT("SphereComponent")));
    SetRootComponent(SphereComponent);
    ProjectileComponent = CreateDefaultSubobject<UPooledProjectile>(FName(TEXT("ProjectTile")));
    SphereComponent->OnComponentHit.AddUniqueDynamic(this, &ABomb::OnBombHit);
}

ACharacterBase* ABomb::GetBombOwner() const
{
    return BombOwner.Get();
}

// ---- Launches ----------------------------------------------------------------------------------

void ABomb::InitialBomb(ACharacterBase* InBombOwner, AActor* TargetActor, const FVector& TargetOffset,
                        float MaxAccuracyPercentages, float MinAccuracyPercentages)
{
    // A reused bomb may still carry the montage of its previous throw. Every launch clears it, so
    // a caller that wants one recorded must set it after launching.
    DamageCalculation.SourceAnimation.Reset();
    if (!InBombOwner)
    {
        return;
    }
    const FVector Start = FGameCoreLibrary::ActorLocation(this);
    const FVector Forward = FGameCoreLibrary::ActorForward(InBombOwner);
    const FVector Right = FGameCoreLibrary::ActorRight(InBombOwner);
    FVector Aim;
    FVector Direction;
    double Height = 0.0;
    if (TargetActor)
    {
        const FVector Target = TargetLocation(*TargetActor);
        // The offset is in the thrower's frame: with X 100 and Y -50 the aim lies 100 units along
        // the thrower's forward and 50 to its left of the target's feet. Z enters only through
        // Height, as direction and distance are measured flat.
        Aim = Target + TargetOffset.X * Forward + TargetOffset.Y * Right;
        Height = Target.Z + TargetOffset.Z - Start.Z;
        Direction = FlatDirection(Start, Aim);
        // Only characters with a movement component are led, using their velocity and the two
        // accuracy percentages; for other targets the straight direction stands.
        if (IsLedTarget(TargetActor))
        {
            Direction = FGameCoreLibrary::GetPredictDirection(Start, Aim, ForwardSpeed, TargetActor->GetVelocity(),
                                                              MaxAccuracyPercentages, MinAccuracyPercentages);
        }
    }
    else
    {
        const FVector Base = InBombOwner->GetCharacterFeetLocation();
        // Without a target the throw is measured from the thrower's own feet. With a throwing
        // distance of 800 and an X offset of 100, the aim is 900 units ahead.
        Aim = Base + (ThrowingDistanceWithoutTarget + TargetOffset.X) * Forward + TargetOffset.Y * Right;
        Height = Base.Z + TargetOffset.Z - Start.Z;
        Direction = FlatDirection(Start, Aim);
    }
    // The distance is to the aim point also when the direction leads a moving target.
    Launch(Start, Direction, float(Height), float(FlatDistance(Start, Aim)), InBombOwner);
}

void ABomb::LaunchToLocation(const FVector& From, const FVector& To)
{
    DamageCalculation.SourceAnimation.Reset();
    // The start is the given point, not the bomb's own location. No owner is recorded, so any
    // contact starts the fuse, and with bCheckTeamID set the blast damages nobody.
    Launch(From, FlatDirection(From, To), float(To.Z - From.Z), float(FlatDistance(From, To)), nullptr);
}

void ABomb::LaunchAtActor(AActor* Target, const FVector& Offset)
{
    DamageCalculation.SourceAnimation.Reset();
    if (!Target)
    {
        return;
    }
    const FVector Start = FGameCoreLibrary::ActorLocation(this);
    const FVector Location = TargetLocation(*Target);
    // Here the offset is along the world axes, unlike in InitialBomb, because there is no thrower
    // whose facing could turn it. A moving character is led with both accuracy percentages at 100.
    const FVector Aim = Location + Offset;
    FVector Direction = FlatDirection(Start, Aim);
    if (IsLedTarget(Target))
    {
        Direction = FGameCoreLibrary::GetPredictDirection(Start, Aim, ForwardSpeed, Target->GetVelocity(), 100.0f,
                                                          100.0f);
    }
    Launch(Start, Direction, float(Location.Z + Offset.Z - Start.Z), float(FlatDistance(Start, Aim)), nullptr);
}

void ABomb::Launch(const FVector& Start, const FVector& Direction, float Height, float Distance,
                   ACharacterBase* InBombOwner)
{
    const UWorld* World = GetWorld();
    const float GravityZ = World ? World->GetDefaultGravityZ() : 0.0f;
    // Kept in a member as well as given to the projectile, because
    // EVENT_OnPoolBeginPlay_Implementation has to apply it a second time.
    LaunchVelocity = FGameCoreLibrary::CalculateProjectileVelocity(ForwardSpeed, GravityZ, Height, Distance, Direction);
    if (ProjectileComponent)
    {
        ProjectileComponent->Velocity = LaunchVelocity;
    }
    // The fuse is filled here but runs only after a contact: with a LifeTime of 3 the bomb goes
    // off about 3 seconds after its first hit, however long it flew.
    FuseRemaining = LifeTime;
    bHasHit = false;
    DamageCalculation.ProjectileDamageOwnerActor = this;
    bMovementStopped = false;
    BombOwner = InBombOwner;
    // From start (0, 0, 100) with direction (1, 0, 0), distance 600 and height -100, the landing
    // point is (600, 0, 0). It is announced last, so listeners find the new owner and flight state
    // already set.
    const FVector Landing = Start + double(Distance) * Direction + FVector(0.0, 0.0, Height);
    OnAnyBombEvent().Broadcast(this, EBombEvent::Thrown, Landing, 0);
    OnBombThrow(Landing);
}

// ---- Contact, fuse and explosion ----------------------------------------------------------------

void ABomb::OnBombHit(UPrimitiveComponent* HitComponent, AActor* OtherActor, UPrimitiveComponent* OtherComp,
                      FVector NormalImpulse, const FHitResult& Hit)
{
    (void)HitComponent;
    (void)OtherComp;
    (void)NormalImpulse;
    (void)Hit;
    // Touching the thrower does not start the fuse. The null test matters for a bomb without an
    // owner: a hit without an actor would otherwise compare equal to the missing owner and be
    // ignored.
    if (OtherActor && OtherActor == BombOwner.Get())
    {
        return;
    }
    // Later contacts set the flag again but do not refill the fuse, so bouncing does not delay the
    // explosion.
    bHasHit = true;
    UWorld* World = GetWorld();
    if (!World)
    {
        return;
    }
    TArray<FOverlapResult> Overlaps;
    // Uses the profile and radius of the first pass in Explode, so the actors warned are those the
    // blast would reach from this spot. The query runs on each contact that counts, so a rolling
    // bomb warns again from its new place.
    World->OverlapMultiByProfile(Overlaps, FGameCoreLibrary::ActorLocation(this), FQuat::Identity,
                                 DamageCollisionProfile, FCollisionShape::MakeSphere(CollisionRadius),
                                 FCollisionQueryParams(NAME_None, false, this));
    for (const FOverlapResult& Overlap : Overlaps)
    {
        if (auto* Warned = Cast<IBombInterface>(Overlap.GetActor()))
        {
            Warned->OnEventBombDetected(this);
        }
    }
}

void ABomb::Tick(float DeltaSeconds)
{
    Super::Tick(DeltaSeconds);
    if (!bHasHit)
    {
        return;
    }
    if (FuseRemaining > 0.0f)
    {
        // The branch returns even when this step uses up the fuse: with 0.010 left and a frame of
        // 0.016 it drops to -0.006, and the explosion follows on the next tick.
        FuseRemaining -= DeltaSeconds;
        // Reports coming to rest once per flight, while the fuse still burns; Launch clears the
        // flag for the next throw.
        if (!bMovementStopped && SphereComponent &&
            SphereComponent->GetComponentVelocity().SizeSquared() < RestSpeedSquared)
        {
            bMovementStopped = true;
            OnMovementStopped();
        }
        return;
    }
    // Clearing the flag makes this block run once per flight, since later ticks leave at the top
    // until there is a new contact.
    bHasHit = false;
    if (SphereComponent)
    {
        // The previous setting is saved so that the pool's end hook can restore it; the flag
        // beside it says that a restore is due.
        BodyCollision = SphereComponent->GetCollisionEnabled();
        bBodyCollisionSwitchedOff = true;
        SphereComponent->SetCollisionEnabled(ECollisionEnabled::NoCollision);
    }
    // Sent even if the bomb already reported coming to rest, so handlers must cope with a second
    // call in one flight.
    OnMovementStopped();
    OnDestroyItselfAndSendDamage();
}

// Returns how many actors were sent damage. Without a world it returns 0 and broadcasts nothing.
int32 ABomb::Explode()
{
    UWorld* World = GetWorld();
    if (!World)
    {
        return 0;
    }
    const FVector Center = FGameCoreLibrary::ActorLocation(this);
    const FCollisionShape Sphere = FCollisionShape::MakeSphere(CollisionRadius);
    const FCollisionQueryParams Params(NAME_None, false, this);
    // One blast hits an actor once, however many of its components or both passes find it.
    TSet<const AActor*> Struck;
    int32 Damaged = 0;
    auto Strike = [&](AActor* Actor)
    {
        if (!Actor || Struck.Contains(Actor))
        {
            return;
        }
        // Recorded before the damage is tried, so an actor that is refused is not tried again. A
        // player found through two components and a crate found by both passes make two strikes
        // and, if both accept, a count of 2.
        Struck.Add(Actor);
        Damaged += SendDamageToActor(Actor) ? 1 : 0;
    };
    TArray<FOverlapResult> Overlaps;
    World->OverlapMultiByProfile(Overlaps, Center, FQuat::Identity, DamageCollisionProfile, Sphere, Params);
    for (const FOverlapResult& Overlap : Overlaps)
    {
        Strike(Overlap.GetActor());
    }
    // The second pass searches by object type, so breakable props are reached even if the damage
    // profile does not pick them up. Other actors it finds are skipped.
    FCollisionObjectQueryParams Objects;
    Objects.AddObjectTypesToQuery(ECC_WorldDynamic);
    Objects.AddObjectTypesToQuery(ECC_Destructible);
    World->OverlapMultiByObjectType(Overlaps, Center, FQuat::Identity, Objects, Sphere, Params);
    for (const FOverlapResult& Overlap : Overlaps)
    {
        if (auto* Prop = Cast<ABreakablePropActor>(Overlap.GetActor()))
        {
            Strike(Prop);
        }
    }
    OnAnyBombEvent().Broadcast(this, EBombEvent::Exploded, Center, Damaged);
    return Damaged;
}

// True means that damage was handed to the target, not that the target lost health: the outcome it
// reports is not looked at.
bool ABomb::SendDamageToActor(AActor* Target)
{
    auto* Damageable = Cast<IDamageableInterface>(Target);
    if (!Damageable)
    {
        return false;
    }
    if (bCheckTeamID)
    {
        const ACharacterBase* Owner = BombOwner.Get();
        const auto* OwnerTeam = Cast<IGenericTeamAgentInterface>(Owner);
        const auto* TargetTeam = Cast<IGenericTeamAgentInterface>(Target);
        // Only a hostile attitude passes; friendly and neutral targets are spared, as is any
        // pairing where one side has no team interface or the owner is gone.
        if (!OwnerTeam || !TargetTeam ||
            FGenericTeamId::GetAttitude(OwnerTeam->GetGenericTeamId(), TargetTeam->GetGenericTeamId()) !=
                ETeamAttitude::Hostile)
        {
            return false;
        }
    }
    DamageCalculationContexts Context;
    Context.ExtraHitTags.AddTag(TAG_Developer_Attack_Bomb);
    // The target decides the amount: a player character takes PlayerDamage, anything else
    // EnemyDamage, breakable props included.
    Context.BaseAttackDamage = Cast<ACharacterPlayerBase>(Target) ? PlayerDamage : EnemyDamage;
    DamageProperty Property;
    DamageCalculation.MakeDamageProperty(Property, this, Context);
    const DamageResult Result(Target, Property);
    DamageResult Outcome;
    // The hit result is empty because the blast has no single impact point, so receivers cannot
    // read a location or normal from it.
    Damageable->OnReceiveDamage(FHitResult(), Property, Result, Outcome);
    return true;
}

// ---- Content events ----------------------------------------------------------------------------

void ABomb::OnBombThrow(const FVector& LandingLocation)
{
    // Has no native fallback, unlike the three events below: without a script handler a throw
    // simply has no extra effect.
    DispatchScriptEvent(this, TEXT("OnBombThrow"), LandingLocation);
}

void ABomb::OnDestroyItselfWithoutSendingDamage()
{
    if (!DispatchScriptEvent(this, TEXT("OnDestroyItselfWithoutSendingDamage")))
    {
        OnDestroyItselfWithoutSendingDamage_Implementation();
    }
}

void ABomb::OnDestroyItselfAndSendDamage()
{
    // The native part runs only when no script handled the event. A script that takes it over must
    // therefore see to both the explosion and the return to the pool.
    if (!DispatchScriptEvent(this, TEXT("OnDestroyItselfAndSendDamage")))
    {
        OnDestroyItselfAndSendDamage_Implementation();
    }
}

void ABomb::OnMovementStopped()
{
    if (!DispatchScriptEvent(this, TEXT("OnMovementStopped")))
    {
        OnMovementStopped_Implementation();
    }
}

void ABomb::OnDestroyItselfWithoutSendingDamage_Implementation()
{
    ReturnToPool();
}

void ABomb::OnDestroyItselfAndSendDamage_Implementation()
{
    Explode();
    UWorld* World = GetWorld();
    // A timer set with a zero or negative rate is not started by the timer manager, so a bomb
    // without a delay has to return directly. With a delay, the weak lambda keeps the timer from
    // touching a destroyed bomb.
    if (ReturnToPoolDelay <= 0.0f || !World)
    {
        ReturnToPool();
        return;
    }
    World->GetTimerManager().SetTimer(ReturnToPoolTimerHandle,
                                      FTimerDelegate::CreateWeakLambda(this, [this] { ReturnToPool(); }),
                                      ReturnToPoolDelay, false);
}

// ---- Actor and pool hooks ------------------------------------------------------------------------

void ABomb::EVENT_OnPoolBeginPlay_Implementation()
{
    // The pool's finish sent the projectile along the facing at its initial speed.
    if (ProjectileComponent)
    {
        ProjectileComponent->Velocity = LaunchVelocity;
    }
}

void ABomb::EVENT_OnPoolEndPlay_Implementation()
{
    // A bomb the pool took back early (its life span) must not be sent back again by a pending
    // return once it is drawn anew, and its next flight needs its body.
    if (UWorld* World = GetWorld())
    {
        World->GetTimerManager().ClearTimer(ReturnToPoolTimerHandle);
    }
    // Restores only what Tick switched off; otherwise a value left from an earlier flight could
    // overwrite the current setting.
    if (bBodyCollisionSwitchedOff && SphereComponent)
    {
        SphereComponent->SetCollisionEnabled(BodyCollision);
    }
    bBodyCollisionSwitchedOff = false;
    // Keeps a bomb taken back with its fuse burning from counting on when it is drawn again.
    bHasHit = false;
}

void ABomb::EndPlay(EEndPlayReason::Type EndPlayReason)
{
    if (UWorld* World = GetWorld())
    {
        World->GetTimerManager().ClearTimer(ReturnToPoolTimerHandle);
    }
    Super::EndPlay(EndPlayReason);
}
