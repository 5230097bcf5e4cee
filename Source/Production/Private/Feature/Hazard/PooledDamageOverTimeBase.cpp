/*
 * Runs a pooled area that damages hostile actors inside a sphere, once on entry and then at random
 * intervals. Each use starts with InitDamageOverTime, which resets the timers and keeps collision
 * off. Tick then takes the area through its phases: waiting to arm, pulsing and creeping toward
 * its target, finished but lingering, and back to the pool. The overlap handlers maintain the list
 * of targets that the pulses read, and both entry hits and pulses go through HitActor, which lets
 * the instigator deal the damage.
 */
#include "Feature/Hazard/PooledDamageOverTimeBase.h"

#include "Components/SceneComponent.h"
#include "Components/SphereComponent.h"
#include "Engine/HitResult.h"
#include "Feature/GameCore/GameCoreLibrary.h"
#include "Feature/Hazard/HazardEvents.h"
#include "Feature/Hazard/HazardPoolSpawn.h"
#include "Feature/HitModel/AttackableInterface.h"
#include "Feature/HitModel/DamageRedirectorInterface.h"
#include "Feature/HitModel/DamageableInterface.h"
#include "GenericTeamAgentInterface.h"
#include "Math/UnrealMathUtility.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

IMPLEMENT_CLASS(APooledDamageOverTimeBase, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    constexpr EPropertyFlags Component = CPF_BlueprintVisible | CPF_InstancedReference;
    constexpr EFunctionFlags Event = FUNC_BlueprintEvent | FUNC_Event;
    REFLECT_PROPERTY(Class, SceneRootComponent, Component);
    REFLECT_PROPERTY(Class, DamageCollisionOffset, Component);
    REFLECT_PROPERTY(Class, DamageCollision, Component);
    REFLECT_PROPERTY(Class, Damage, Edit);
    REFLECT_PROPERTY(Class, HitNames, Edit);
    REFLECT_PROPERTY(Class, LifeTime, Edit);
    REFLECT_PROPERTY(Class, DamagePeriodMin, Edit);
    REFLECT_PROPERTY(Class, DamagePeriodMax, Edit);
    REFLECT_PROPERTY(Class, FirstDamageDelay, Edit);
    REFLECT_PROPERTY(Class, bIsHoming, Edit);
    REFLECT_PROPERTY(Class, MoveSpeed, Edit);
    REFLECT_PROPERTY(Class, DestroyDelay, Edit);
    REFLECT_FUNCTION(Class, IsAnyHit, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure | FUNC_Const);
    REFLECT_FUNCTION(Class, OnBeginOverlap,
                     {"OverlappedComponent", "OtherActor", "OtherComp", "OtherBodyIndex", "bFromSweep", "SweepResult"});
    REFLECT_FUNCTION(Class, OnEndOverlap, {"OverlappedComponent", "OtherActor", "OtherComp", "OtherBodyIndex"});
    REFLECT_FUNCTION(Class, OnCollisionEnabled, {}, Event);
    REFLECT_FUNCTION(Class, OnDamageOverTimeFinishedEvent, {}, Event);
}

namespace
{
// Move speeds and destroy delays below this threshold are treated as zero.
constexpr float SmallNumber = 1.1920929e-7f;
// The area stops creeping this close to its target (squared).
constexpr double CreepStopDistanceSquared = 100.0;
} // namespace

APooledDamageOverTimeBase::APooledDamageOverTimeBase()
{
    PrimaryActorTick.bCanEverTick = true;
    SceneRootComponent = CreateDefaultSubobject<USceneComponent>(FName(TEXT("SceneRootComponent")));
    SetRootComponent(SceneRootComponent);
    // The component in between lets the sphere be shifted away from the root, which is the point
    // that creeping steers toward the target.
    DamageCollisionOffset = CreateDefaultSubobject<USceneComponent>(FName(TEXT("DamageCollisionOffset")));
    DamageCollisionOffset->SetupAttachment(SceneRootComponent);
    DamageCollision = CreateDefaultSubobject<USphereComponent>(FName(TEXT("DamageCollision")));
    DamageCollision->SetupAttachment(DamageCollisionOffset);
    // Overlaps characters and pawns: a dynamic-object profile would block the character channel.
    DamageCollision->SetCollisionProfileName(FName(TEXT("RootShape")), false);
    DamageCollision->SetGenerateOverlapEvents(true);
}

void APooledDamageOverTimeBase::EVENT_OnPoolInstanceInitialize_Implementation()
{
    // The other methods reach the sphere through this weak reference, so without a sphere
    // SwitchCollision does nothing and Tick never arms the area.
    DamageCollisionPrimitive = DamageCollision;
    if (!DamageCollision)
    {
        UE_LOG(LogHazard, Verbose, TEXT("%s has no damage collision: it never arms"), *GetName());
        return;
    }
    // A pooled instance lives through many uses; the flag keeps the handlers bound once, however
    // often this hook runs.
    if (!bHandlersBound)
    {
        DamageCollision->OnComponentBeginOverlap.AddUniqueDynamic(this, &APooledDamageOverTimeBase::OnBeginOverlap);
        DamageCollision->OnComponentEndOverlap.AddUniqueDynamic(this, &APooledDamageOverTimeBase::OnEndOverlap);
        bHandlersBound = true;
    }
}

// Must run on every draw from the pool, before the spawn is finished, because the instance still
// holds the timers and flags of its last use.
void APooledDamageOverTimeBase::InitDamageOverTime(AActor* Instigator, AActor* Target, UObject* SourceAnimation)
{
    DamageInstigator = Instigator;
    Damage.SourceAnimation = SourceAnimation;
    OverlappingActors.Reset();
    bFinished = false;
    bArmed = false;
    LifeRemaining = LifeTime;
    DestroyDelayRemaining = DestroyDelay;
    FirstDamageDelayRemaining = FirstDamageDelay;
    // The first pulse interval is drawn here but does not run down until the area is armed.
    DamagePeriodRemaining = DrawPeriod();
    SwitchCollision(false);
    // Without homing no target is stored, and Creep then returns at once.
    HomingTarget = bIsHoming ? Target : nullptr;
    bAnyHit = false;
}

void APooledDamageOverTimeBase::EVENT_OnPoolBeginPlay_Implementation()
{
    // The pool's finish switched collision on per its options: the area stays off until armed.
    if (!bArmed)
    {
        SwitchCollision(false);
    }
}

void APooledDamageOverTimeBase::EVENT_OnPoolEndPlay_Implementation()
{
    // Clearing the instigator also disables the area while it is pooled: without one,
    // OnBeginOverlap and HitActor both return early.
    DamageInstigator = nullptr;
    HomingTarget = nullptr;
    Damage.SourceAnimation = nullptr;
    OverlappingActors.Reset();
}

float APooledDamageOverTimeBase::DrawPeriod() const
{
    return FMath::FRandRange(DamagePeriodMin, DamagePeriodMax);
}

void APooledDamageOverTimeBase::SwitchCollision(bool bOn)
{
    if (UPrimitiveComponent* Primitive = DamageCollisionPrimitive.Get())
    {
        // Query only: the sphere reports overlaps but takes no part in physics simulation.
        Primitive->SetCollisionEnabled(bOn ? ECollisionEnabled::QueryOnly : ECollisionEnabled::NoCollision);
    }
}

void APooledDamageOverTimeBase::Tick(float DeltaSeconds)
{
    Super::Tick(DeltaSeconds);
    if (IsInPool())
    {
        return;
    }
    LifeRemaining -= DeltaSeconds;
    // A remaining life of exactly zero still counts as alive; the finishing phase begins on the
    // tick that takes it below zero.
    if (LifeRemaining >= 0.0f)
    {
        if (!bArmed && DamageCollisionPrimitive.IsValid())
        {
            // The arming delay uses up lifetime too: with a LifeTime of 5 and a FirstDamageDelay
            // of 2 about 3 seconds are left for damage. Until then the area neither pulses nor
            // creeps.
            FirstDamageDelayRemaining -= DeltaSeconds;
            if (FirstDamageDelayRemaining <= 0.0f)
            {
                bArmed = true;
                SwitchCollision(true);
                OnCollisionEnabled();
            }
            return;
        }
        DamagePeriodRemaining -= DeltaSeconds;
        if (DamagePeriodRemaining <= 0.0f)
        {
            // A new random interval starts from zero and the overshoot is dropped. If 0.05 seconds
            // were left and the frame took 0.2, there is one pulse and the extra 0.15 is not
            // carried over, so a long frame never causes several pulses.
            DamagePeriodRemaining = DrawPeriod();
            // Pulses work on a copy because a hit can run code that ends overlaps and changes
            // OverlappingActors during the loop. The weak pointers let targets destroyed by an
            // earlier hit be skipped.
            TArray<TWeakObjectPtr<AActor>> Targets;
            for (const FEntry& Entry : OverlappingActors)
            {
                Targets.Add(Entry.Target);
            }
            for (const TWeakObjectPtr<AActor>& Target : Targets)
            {
                if (AActor* Actor = Target.Get())
                {
                    HitActor(Actor);
                }
            }
        }
        Creep(DeltaSeconds);
        return;
    }
    // The flag makes the finished event fire once, although this part runs on every tick of the
    // destroy delay. It also stops OnBeginOverlap from accepting new targets.
    if (!bFinished)
    {
        bFinished = true;
        OnDamageOverTimeFinishedEvent();
    }
    // With a DestroyDelay of zero the area goes back to the pool on the same tick that its life
    // ends; otherwise it stays, without pulsing, until the delay has run down.
    if (DestroyDelayRemaining >= SmallNumber)
    {
        DestroyDelayRemaining -= DeltaSeconds;
        if (DestroyDelayRemaining > 0.0f)
        {
            return;
        }
    }
    ReturnToPool();
}

void APooledDamageOverTimeBase::Creep(float DeltaSeconds)
{
    AActor* Target = HomingTarget.Get();
    if (!bIsHoming || !Target || MoveSpeed <= SmallNumber)
    {
        return;
    }
    const FVector Location = GetActorLocation();
    const FVector Goal = FGameCoreLibrary::ActorLocation(Target);
    // Both sides are squared, so the limit of 100 means a distance of 10 units.
    if (FVector::DistSquared(Location, Goal) <= CreepStopDistanceSquared)
    {
        return;
    }
    // The step grows with frame time: a MoveSpeed of 200 over 0.05 seconds moves the area 10
    // units.
    const FVector Step = (Goal - Location).GetSafeNormal() * (double(MoveSpeed) * DeltaSeconds);
    // The move is not swept, so walls do not hold the area back.
    SetActorLocation(Location + Step, false);
}

// Compares with the resolved targets, not with the actors that touched the sphere, so a part that
// redirects its damage elsewhere is not found under its own name.
bool APooledDamageOverTimeBase::IsCountedInside(const AActor* Actor) const
{
    for (const FEntry& Entry : OverlappingActors)
    {
        if (Entry.Target.Get() == Actor)
        {
            return true;
        }
    }
    return false;
}

void APooledDamageOverTimeBase::OnBeginOverlap(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor,
                                               UPrimitiveComponent* OtherComp, int32 OtherBodyIndex, bool bFromSweep,
                                               const FHitResult& SweepResult)
{
    (void)OverlappedComponent;
    (void)OtherComp;
    (void)OtherBodyIndex;
    (void)bFromSweep;
    (void)SweepResult;
    AActor* Instigator = DamageInstigator.Get();
    if (bFinished || !OtherActor || !Instigator)
    {
        return;
    }
    AActor* Candidate = OtherActor;
    if (const auto* Redirector = Cast<IDamageRedirectorInterface>(OtherActor))
    {
        // Body parts and similar actors stand in for another one. From here on the checks use the
        // actor that receives the damage, and a redirector without a receiver is ignored.
        Candidate = Redirector->GetDamageRedirectActor();
        if (!Candidate)
        {
            return;
        }
    }
    if (!Cast<IDamageableInterface>(Candidate))
    {
        return;
    }
    const auto* InstigatorTeam = Cast<IGenericTeamAgentInterface>(Instigator);
    const auto* CandidateTeam = Cast<IGenericTeamAgentInterface>(Candidate);
    // Both sides need a team, and only a hostile attitude lets the target in; neutral and friendly
    // actors are never listed.
    if (!InstigatorTeam || !CandidateTeam ||
        FGenericTeamId::GetAttitude(InstigatorTeam->GetGenericTeamId(), CandidateTeam->GetGenericTeamId()) !=
            ETeamAttitude::Hostile)
    {
        return;
    }
    for (FEntry& Entry : OverlappingActors)
    {
        // One target can touch the area through several actors. If two parts redirect to the same
        // creature, it keeps a single entry with two sources, is hit once on entry and gets one
        // hit per pulse.
        if (Entry.Target.Get() == Candidate)
        {
            Entry.Sources.AddUnique(OtherActor);
            return;
        }
    }
    OverlappingActors.Add({Candidate, {OtherActor}});
    // The entry hit names the actor that was touched, while the pulses in Tick name the resolved
    // target.
    HitActor(OtherActor);
}

void APooledDamageOverTimeBase::OnEndOverlap(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor,
                                             UPrimitiveComponent* OtherComp, int32 OtherBodyIndex)
{
    (void)OtherComp;
    (void)OtherBodyIndex;
    // An actor with another shape still inside has not left.
    if (!OtherActor || (OverlappedComponent && OverlappedComponent->IsOverlappingActor(OtherActor)))
    {
        return;
    }
    // Runs backwards so that RemoveAt does not shift entries still to be visited.
    for (int32 Index = OverlappingActors.Num() - 1; Index >= 0; --Index)
    {
        FEntry& Entry = OverlappingActors[Index];
        // Sources that no longer exist are dropped along with the leaving one. A target stays
        // listed until its last source is gone, so a creature with two parts inside remains when
        // one of them leaves.
        Entry.Sources.RemoveAll([OtherActor](const TWeakObjectPtr<AActor>& Source)
                                { return !Source.IsValid() || Source.Get() == OtherActor; });
        if (Entry.Sources.Num() == 0)
        {
            OverlappingActors.RemoveAt(Index);
        }
    }
}

void APooledDamageOverTimeBase::HitActor(AActor* Actor)
{
    // The instigator deals the damage, so once it is destroyed the area lives on without hurting
    // anyone.
    auto* Attackable = Cast<IAttackableInterface>(DamageInstigator.Get());
    if (!Attackable || !Actor)
    {
        return;
    }
    // The hit carries the actor and the sphere but no impact point: location and normal are both
    // zero.
    const FHitResult Hit(Actor, DamageCollisionPrimitive.Get(), FVector::ZeroVector, FVector::ZeroVector);
    Attackable->OnAttackTraceHit(Hit, Damage);
    // Set as soon as a hit has been handed over, whatever damage comes of it.
    bAnyHit = true;
    FHazardEvents::OnAnyHit().Broadcast(*this, *Actor, EHazardKind::Area);
}

void APooledDamageOverTimeBase::OnCollisionEnabled()
{
    // Forwards to the script event of the same name, registered above as a Blueprint event.
    DispatchScriptEvent(this, TEXT("OnCollisionEnabled"));
}

void APooledDamageOverTimeBase::OnDamageOverTimeFinishedEvent()
{
    DispatchScriptEvent(this, TEXT("OnDamageOverTimeFinishedEvent"));
}
