/*
 * Flies a bullet actor along a curve-shaped path and passes what it touches to its owner as an
 * attack; a second class then grows the damage shape at the end of the flight. StartGuidance
 * stores one leg and switches collision off, Tick samples the curves and switches collision on
 * when damage is due, and FinishedGuidance ends the leg. Blocking hits and overlaps both run
 * through HandleHit, which does nothing without a valid GuidanceOwner. The pool events bind and
 * unbind the contact delegates for each use, so a bullet reacts to contacts only between them.
 * Overridable events try script first and fall back to the native version.
 */
#include "Feature/Bullet/DirectionalGuidanceBullet.h"

#include "Components/SphereComponent.h"
#include "Data/CurveVector.h"
#include "Engine/World.h"
#include "Feature/Attackable/AttackableActorBase.h"
#include "Feature/Bullet/BulletLog.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/Encounter/CombatRoom/CombatRoom.h"
#include "Feature/HitModel/AttackableInterface.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Kismet/GameplayStatics.h"
#include "PoolTypes.h"
#include "TimerManager.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

IMPLEMENT_CLASS(ADirectionalGuidanceBullet, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    constexpr EFunctionFlags Event = FUNC_BlueprintEvent | FUNC_Event;
    REFLECT_PROPERTY(Class, RootBullet, CPF_BlueprintVisible | CPF_InstancedReference);
    REFLECT_PROPERTY(Class, DamageCalculation, Edit);
    REFLECT_FUNCTION(Class, GetDamageSphereCollision, {},
                     Event | FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, GetDamageCollision, {}, Event | FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, FinishedGuidance, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, OnComponentHit,
                     {"HitComponent", "OtherActor", "OtherComp", "NormalImpulse", "Hit"});
    REFLECT_FUNCTION(
        Class, OnComponentBeginOverlap,
        {"OverlappedComponent", "OtherActor", "OtherComp", "OtherBodyIndex", "bFromSweep", "SweepResult"});
    REFLECT_FUNCTION(Class, OnTargetTakeDamage, {"HitResult", "DamageProperty", "DamageResult"});
    REFLECT_FUNCTION(Class, SetDamageCalculation, {"InDamageCalculation"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, OnBulletActiveEvent, {}, Event);
    REFLECT_FUNCTION(Class, OnActivateDamageEvent, {}, Event);
    REFLECT_FUNCTION(Class, OnBulletHit, {"HitActor", "HitResult"}, Event);
    REFLECT_FUNCTION(Class, OnEventObstacleHit, {"HitResult"}, Event);
    REFLECT_FUNCTION(Class, OnEventTargetTakeDamage, {"HitResult", "DamageProperty", "DamageResult"}, Event);
    REFLECT_FUNCTION(Class, OnFinishedGuidanceEvent, {}, Event);
}

IMPLEMENT_CLASS(ADirectionalExpandEndHitGuidanceBullet, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, ExpandingTime, Edit);
    REFLECT_PROPERTY(Class, bEndLocation, Edit);
    REFLECT_PROPERTY(Class, EndLocation, Edit);
    REFLECT_PROPERTY(Class, bEndRotation, Edit);
    REFLECT_PROPERTY(Class, EndRotation, Edit);
    REFLECT_PROPERTY(Class, bEndScale, Edit);
    REFLECT_PROPERTY(Class, EndScale, Edit);
    REFLECT_PROPERTY(Class, bEndRadius, Edit);
    REFLECT_PROPERTY(Class, EndRadius, Edit);
    REFLECT_PROPERTY(Class, PreRestoreSizeDuration, Edit);
    REFLECT_FUNCTION(Class, OnCombatRoomReset, {});
    REFLECT_FUNCTION(Class, OnExpandingEvent, {}, FUNC_BlueprintEvent | FUNC_Event);
}

namespace
{
// The clamped share of Elapsed in Total; 0 for a zero total.
float Progress(float Elapsed, float Total)
{
    // An elapsed 0.5 of 2 gives 0.25, and anything past the total stays at 1, so an overlong frame
    // cannot push an interpolation beyond its end.
    return FMath::Clamp(Total != 0.0f ? Elapsed / Total : 0.0f, 0.0f, 1.0f);
}

// Characters and attackable props expose the same delegate type under different members, and this
// hides the difference from binding and unbinding. The pointer refers into the actor itself, so
// use it at once and do not store it. Null means the actor, or a null argument, cannot report
// damage.
FOnEventCharacterTakeDamage* TakeDamageEventOf(AActor* Actor)
{
    if (ACharacterBase* Character = Cast<ACharacterBase>(Actor))
    {
        return &Character->OnEventCharacterTakeDamage;
    }
    if (AAttackableActorBase* Prop = Cast<AAttackableActorBase>(Actor))
    {
        return &Prop->OnTakeDamageDelegate;
    }
    return nullptr;
}
} // namespace

// The base class must not create its default scene root, because RootBullet becomes the root. The
// argument is evaluated before the base constructor runs, which is the last moment the subobject
// can still be declined. The unused integer only selects the other overload.
ADirectionalGuidanceBullet::ADirectionalGuidanceBullet()
    : ADirectionalGuidanceBullet(
          FObjectInitializer::Get().DoNotCreateDefaultSubobject(FName(TEXT("DefaultSceneRoot"))), 0)
{
}

ADirectionalGuidanceBullet::ADirectionalGuidanceBullet(const FObjectInitializer& ObjectInitializer, int32)
{
    (void)ObjectInitializer;
    // The path, the damage switch and the expansion are all driven from Tick, so nothing would
    // move without this.
    PrimaryActorTick.bCanEverTick = true;
    RootBullet = CreateDefaultSubobject<USphereComponent>(FName(TEXT("RootBullet")));
    // Placed without a sweep, it finds what it passes through by overlapping it, as the authored
    // damage shapes do.
    RootBullet->SetCollisionProfileName(FName(TEXT("RootShape")), false);
    // As root, the sphere is also what GetDamageCollision returns natively, so by default one
    // component serves both blocking hits and overlaps.
    SetRootComponent(RootBullet);
}

// ---- Overridable events ------------------------------------------------------------------------

USphereComponent* ADirectionalGuidanceBullet::GetDamageSphereCollision() const
{
    USphereComponent* Result = nullptr;
    // A handled script call is final: its result is returned even when it is null, and the native
    // version is not asked. Callers therefore check for null.
    if (DispatchScriptEventWithResult(this, TEXT("GetDamageSphereCollision"), Result))
    {
        return Result;
    }
    return GetDamageSphereCollision_Implementation();
}

UPrimitiveComponent* ADirectionalGuidanceBullet::GetDamageCollision() const
{
    UPrimitiveComponent* Result = nullptr;
    if (DispatchScriptEventWithResult(this, TEXT("GetDamageCollision"), Result))
    {
        return Result;
    }
    return GetDamageCollision_Implementation();
}

UPrimitiveComponent* ADirectionalGuidanceBullet::GetDamageCollision_Implementation() const
{
    // Null when the root is missing or is not a primitive component; the pool events then simply
    // bind no overlap.
    return Cast<UPrimitiveComponent>(GetRootComponent());
}

// Generates the public event for each native implementation. The name is turned into the string
// used for dispatch, so it has to match the name registered in the reflection block above. The
// optional comma disappears for events without parameters, which leaves a two-argument dispatch
// for OnBulletActiveEvent.
#define GUIDANCE_EVENT(Name, Params, ...)                                                                    \
    void ADirectionalGuidanceBullet::Name Params                                                             \
    {                                                                                                        \
        if (!DispatchScriptEvent(this, TEXT(#Name) __VA_OPT__(, ) __VA_ARGS__))                              \
        {                                                                                                    \
            Name##_Implementation(__VA_ARGS__);                                                              \
        }                                                                                                    \
    }
GUIDANCE_EVENT(OnBulletActiveEvent, ())
GUIDANCE_EVENT(OnActivateDamageEvent, ())
GUIDANCE_EVENT(OnBulletHit, (AActor * HitActor, const FHitResult& HitResult), HitActor, HitResult)
GUIDANCE_EVENT(OnEventObstacleHit, (const FHitResult& HitResult), HitResult)
GUIDANCE_EVENT(OnEventTargetTakeDamage,
               (const FHitResult& HitResult, const DamageProperty& Damage, const DamageResult& Result),
               HitResult, Damage, Result)
GUIDANCE_EVENT(OnFinishedGuidanceEvent, ())
#undef GUIDANCE_EVENT

void ADirectionalGuidanceBullet::SetDamageCalculation(const ::DamageCalculation& InDamageCalculation)
{
    // Read at the moment of each hit, so a change during flight applies to the hits after it.
    DamageCalculation = InDamageCalculation;
}

// ---- The path ----------------------------------------------------------------------------------

void ADirectionalGuidanceBullet::StartGuidance(const FVector& StartLocation, const FVector& EndLocation,
                                               const FRotator& StartRotation, const FRotator& EndRotation,
                                               float InTravelingTime, float InEnableDamageTime,
                                               UCurveVector* InDirectionalCurve,
                                               UCurveVector* InRotationCurve, bool bInReturnToPoolOnFinish,
                                               bool bInExpandOnFinish, bool bInUseExpandRadiusOverride,
                                               float InExpandRadiusOverride)
{
    // The whole leg is copied into members because Tick evaluates it from scratch every frame;
    // nothing is accumulated in the actor's transform.
    PathStartLocation = StartLocation;
    PathEndLocation = EndLocation;
    PathStartRotation = StartRotation;
    PathEndRotation = EndRotation;
    TravelingTime = InTravelingTime;
    EnableDamageTime = InEnableDamageTime;
    DirectionalCurve = InDirectionalCurve;
    RotationCurve = InRotationCurve;
    bReturnToPoolOnFinish = bInReturnToPoolOnFinish;
    bExpandOnFinish = bInExpandOnFinish;
    bUseExpandRadiusOverride = bInUseExpandRadiusOverride;
    ExpandRadiusOverride = InExpandRadiusOverride;
    ElapsedTime = 0.0f;
    // The leg is still started. Tick returns early while a curve is missing, so time does not
    // advance and neither the damage switch nor the end is reached from there; the life span
    // timer, if one is set, is what brings the bullet back.
    if (!InDirectionalCurve || !InRotationCurve)
    {
        UE_LOG(LogBullet, Warning, TEXT("%s: a guided leg without %s curve; the bullet stays where it is"),
               *GetName(), !InDirectionalCurve ? TEXT("a path") : TEXT("a rotation"));
    }
    // With -1 the first Tick already finds 0 > -1 and jumps to the end pose. A time of 0 is
    // different: the first Tick places the bullet at the curve start and the next one finishes.
    if (TravelingTime < 0.0f)
    {
        UE_LOG(LogBullet, Warning, TEXT("%s: negative travelling time %g; the leg ends at once"), *GetName(),
               TravelingTime);
    }

    const FVector Delta = PathEndLocation - PathStartLocation;
    // Start and end closer than about 0.0001 units count as the same point and give no direction.
    const FVector Direction = Delta.SizeSquared() < 1e-8 ? FVector::ZeroVector : Delta.GetSafeNormal();
    // The frame's X axis is the cross product of the path and world up. For a path along +X that
    // is (0, -1, 0), a yaw of -90, which turns the frame's Y axis onto +X, the horizontal heading
    // of the path. A vertical or zero-length path gives a zero cross product and so the unrotated
    // world frame.
    PathFrame = FVector::CrossProduct(Direction, FVector(0.0, 0.0, 1.0)).Rotation();

    // A one-shot limit on the whole use, not on the leg. Starting another leg with the same handle
    // restarts the countdown.
    if (LifeSpanPool > PoolLifeSpanEpsilon)
    {
        if (UWorld* World = GetWorld())
        {
            World->GetTimerManager().SetTimer(
                LifeSpanHandle, this, &ADirectionalGuidanceBullet::ReturnToPoolNow, LifeSpanPool, false);
        }
    }
    bGuidanceActive = true;
    // Both resets are needed for the switch in Tick, which fires only while the flag is clear and
    // the actor's collision is off.
    bDamageEnabled = false;
    SetActorEnableCollision(false);
    UE_LOG(LogBullet, Verbose, TEXT("%s: guided from (%.0f, %.0f, %.0f) to (%.0f, %.0f, %.0f) in %g s"),
           *GetName(), StartLocation.X, StartLocation.Y, StartLocation.Z, EndLocation.X, EndLocation.Y,
           EndLocation.Z, TravelingTime);
    // Raised last, so a script handler sees the complete leg and may change it before the first
    // Tick.
    OnBulletActiveEvent();
}

void ADirectionalGuidanceBullet::Tick(float DeltaSeconds)
{
    Super::Tick(DeltaSeconds);
    // The curves are checked every frame because they are held by references that can become
    // invalid during flight.
    if (!bGuidanceActive || !DirectionalCurve.IsValid() || !RotationCurve.IsValid())
    {
        return;
    }
    // Time is advanced at the bottom of Tick, so this sees the sum of earlier frames. With a
    // travelling time of 1 and frames of 0.4, the bullet is placed at 0, 0.4 and 0.8, and the
    // fourth Tick finds 1.2 and finishes.
    if (ElapsedTime > TravelingTime)
    {
        // The stored end pose is set outright, so the bullet arrives there even if the curves do
        // not end at 1.
        SetActorLocationAndRotation(PathEndLocation, PathEndRotation);
        // Cleared before the virtual call because the expanding override does not reach the base
        // version when it expands; with the flag still set, the next Tick would finish the leg
        // again.
        bGuidanceActive = false;
        FinishedGuidance();
        return;
    }
    const float Alpha = Progress(ElapsedTime, TravelingTime);
    const FVector P = DirectionalCurve->GetVectorValue(Alpha);
    const FVector R = RotationCurve->GetVectorValue(Alpha);
    // Curve X is the share of the straight line covered, Y an offset along the path frame's Y axis
    // and Z a height, the last two in hundreds of units. From the origin to (1000, 0, 0), a sample
    // of (0.5, 0, 2) gives (500, 0, 200). Values outside 0 to 1 are allowed and overshoot.
    const FVector Location = PathStartLocation + (PathEndLocation - PathStartLocation) * P.X +
                             PathFrame.RotateVector(FVector(0.0, 100.0 * P.Y, 0.0)) +
                             FVector(0.0, 0.0, 100.0 * P.Z);
    // The rotation curve maps X to roll, Y to pitch and Z to yaw. Each angle is blended as a plain
    // number, not by the shortest turn: yaw 170 to -170 sweeps back through 0 and covers 340
    // degrees.
    const FRotator Rotation(PathStartRotation.Pitch + (PathEndRotation.Pitch - PathStartRotation.Pitch) * R.Y,
                            PathStartRotation.Yaw + (PathEndRotation.Yaw - PathStartRotation.Yaw) * R.Z,
                            PathStartRotation.Roll + (PathEndRotation.Roll - PathStartRotation.Roll) * R.X);
    SetActorLocationAndRotation(Location, Rotation);
    // Runs once per leg. The end check comes first, so an enable time greater than the travelling
    // time is never reached here.
    if (ElapsedTime >= EnableDamageTime && !bDamageEnabled && !GetActorEnableCollision())
    {
        bDamageEnabled = true;
        // Raised before collision goes on, so a handler can prepare the damage shape before the
        // first overlap is reported.
        OnActivateDamageEvent();
        SetActorEnableCollision(true);
    }
    ElapsedTime += DeltaSeconds;
}

void ADirectionalGuidanceBullet::FinishedGuidance()
{
    // Script can call this directly in mid-flight, so the flag is cleared here as well as in Tick.
    bGuidanceActive = false;
    if (bReturnToPoolOnFinish)
    {
        // The return comes before the finish event, so handlers of that event must expect a bullet
        // that has already been handed back.
        ReturnToPoolNow();
    }
    OnFinishedGuidanceEvent();
}

void ADirectionalGuidanceBullet::ReturnToPoolNow()
{
    // Also the callback of the life span timer. Clearing the handle on an early return keeps the
    // old countdown from cutting short the next use of the same actor.
    if (UWorld* World = GetWorld())
    {
        World->GetTimerManager().ClearTimer(LifeSpanHandle);
    }
    ReturnToPool();
}

void ADirectionalGuidanceBullet::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
    // Covers an actor destroyed without a trip through the pool: neither the timer nor the target
    // may keep calling it.
    if (UWorld* World = GetWorld())
    {
        World->GetTimerManager().ClearTimer(LifeSpanHandle);
    }
    UnbindTargetTakeDamage(LastHitActor.Get());
    Super::EndPlay(EndPlayReason);
}

// ---- Pool --------------------------------------------------------------------------------------

void ADirectionalGuidanceBullet::EVENT_OnPoolBeginPlay_Implementation()
{
    if (RootBullet)
    {
        // The unique add keeps a repeated pool start from binding twice and doubling the damage.
        RootBullet->OnComponentHit.AddUniqueDynamic(this, &ADirectionalGuidanceBullet::OnComponentHit);
    }
    if (UPrimitiveComponent* Sensor = GetDamageCollision())
    {
        Sensor->OnComponentBeginOverlap.AddUniqueDynamic(
            this, &ADirectionalGuidanceBullet::OnComponentBeginOverlap);
    }
}

void ADirectionalGuidanceBullet::EVENT_OnPoolEndPlay_Implementation()
{
    if (RootBullet)
    {
        RootBullet->OnComponentHit.RemoveDynamic(this, &ADirectionalGuidanceBullet::OnComponentHit);
    }
    // The overlap is removed from whatever GetDamageCollision returns now, so a script override
    // has to return the same component for the whole use.
    if (UPrimitiveComponent* Sensor = GetDamageCollision())
    {
        Sensor->OnComponentBeginOverlap.RemoveDynamic(this,
                                                      &ADirectionalGuidanceBullet::OnComponentBeginOverlap);
    }
    bGuidanceActive = false;
    // Releases a target that was struck but never reported damage; otherwise its next hit would be
    // reported to a bullet in the pool or in someone else's use.
    UnbindTargetTakeDamage(LastHitActor.Get());
}

// ---- Hits --------------------------------------------------------------------------------------

void ADirectionalGuidanceBullet::OnComponentHit(UPrimitiveComponent* HitComponent, AActor* OtherActor,
                                                UPrimitiveComponent* OtherComp, FVector NormalImpulse,
                                                const FHitResult& Hit)
{
    (void)HitComponent;
    (void)NormalImpulse;
    // The last argument is the only difference between the two entries; it tells a prop whether it
    // stopped the bullet or was passed through.
    HandleHit(OtherActor, OtherComp, Hit, true);
}

void ADirectionalGuidanceBullet::OnComponentBeginOverlap(UPrimitiveComponent* OverlappedComponent,
                                                         AActor* OtherActor, UPrimitiveComponent* OtherComp,
                                                         int32 OtherBodyIndex, bool bFromSweep,
                                                         const FHitResult& SweepResult)
{
    (void)OverlappedComponent;
    (void)OtherBodyIndex;
    (void)bFromSweep;
    HandleHit(OtherActor, OtherComp, SweepResult, false);
}

// Filters a contact, records it, lets the owner deal the damage and then tells script. There is no
// memory of earlier contacts, so touching the same actor again is a new hit.
void ADirectionalGuidanceBullet::HandleHit(AActor* OtherActor, UPrimitiveComponent* OtherComp,
                                           const FHitResult& Hit, bool bBlocking)
{
    if (!OtherActor || OtherActor == this || !GuidanceOwner.IsValid())
    {
        return;
    }
    // Bullets of this family pass through one another, and the owner cannot be hit by its own
    // bullet.
    if (Cast<ADirectionalGuidanceBullet>(OtherActor) || OtherActor == GuidanceOwner.Get())
    {
        return;
    }
    // A corpse is ignored completely: it raises no obstacle event either.
    if (const ACharacterBase* Character = Cast<ACharacterBase>(OtherActor); Character && Character->IsDead())
    {
        return;
    }
    UE_LOG(LogBullet, Verbose, TEXT("%s: touched %s"), *GetName(), *OtherActor->GetName());
    // Must be stored before the damage step, which reads all three members, and whose reply may
    // arrive while the attack call is still running.
    LastHitActor = OtherActor;
    LastHitComponent = OtherComp;
    LastHitResult = Hit;
    const bool bDamaged = ApplyGuidanceDamage(bBlocking);
    OnBulletHit(OtherActor, Hit);
    // The result tells whether an attack was passed on, not whether health was lost. A wall has no
    // damage event, so it raises OnBulletHit and then OnEventObstacleHit, while a character raises
    // only the first.
    if (!bDamaged)
    {
        OnEventObstacleHit(Hit);
    }
}

bool ADirectionalGuidanceBullet::ApplyGuidanceDamage(bool bBlocking)
{
    AActor* Target = LastHitActor.Get();
    IAttackableInterface* Attacker = Cast<IAttackableInterface>(GuidanceOwner.Get());
    if (!Target || !Attacker)
    {
        return false;
    }
    FOnEventCharacterTakeDamage* TakeDamage = TakeDamageEventOf(Target);
    if (!TakeDamage)
    {
        return false;
    }
    // Set before the attack is delivered, so the prop can consult it while handling the hit.
    if (AAttackableActorBase* Prop = Cast<AAttackableActorBase>(Target))
    {
        Prop->SetBlockedHit(bBlocking);
    }
    // Subscribed before the attack because the target may broadcast from inside that call. The
    // unique add keeps several hits on one target from stacking.
    TakeDamage->AddUniqueDynamic(this, &ADirectionalGuidanceBullet::OnTargetTakeDamage);
    // Rebuilt from the recorded contact because an overlap without a sweep need not name the actor
    // or component in its result.
    const FHitResult Record(Target, LastHitComponent.Get(), LastHitResult.Location, LastHitResult.Normal);
    Attacker->OnAttackTraceHit(Record, DamageCalculation);
    return true;
}

void ADirectionalGuidanceBullet::OnTargetTakeDamage(const FHitResult& HitResult, const DamageProperty& Damage,
                                                    const DamageResult& Result)
{
    // One reply per subscription. It is dropped before the script event, so a handler that causes
    // a new hit can subscribe afresh without losing it here.
    UnbindTargetTakeDamage(LastHitActor.Get());
    OnEventTargetTakeDamage(HitResult, Damage, Result);
}

void ADirectionalGuidanceBullet::UnbindTargetTakeDamage(AActor* Target)
{
    // Accepts null and actors without a damage event, so callers can pass an expired weak
    // pointer's result directly.
    if (FOnEventCharacterTakeDamage* TakeDamage = TakeDamageEventOf(Target))
    {
        TakeDamage->RemoveDynamic(this, &ADirectionalGuidanceBullet::OnTargetTakeDamage);
    }
}

// ---- The expanding variant ----------------------------------------------------------------------

void ADirectionalExpandEndHitGuidanceBullet::OnExpandingEvent()
{
    if (!DispatchScriptEvent(this, TEXT("OnExpandingEvent")))
    {
        OnExpandingEvent_Implementation();
    }
}

void ADirectionalExpandEndHitGuidanceBullet::BeginPlay()
{
    Super::BeginPlay();
    // Measured once per actor rather than once per pool use, so a radius left by an interrupted
    // expansion is never taken for the rest size.
    if (const USphereComponent* Sphere = GetDamageSphereCollision())
    {
        RestRadius = Sphere->GetUnscaledSphereRadius() * Sphere->GetComponentScale().GetAbsMin();
    }
}

void ADirectionalExpandEndHitGuidanceBullet::FinishedGuidance()
{
    // Without an expansion the collision goes off first, so nothing is struck while the base class
    // returns the bullet and reports the end.
    if (!bExpandOnFinish)
    {
        SetActorEnableCollision(false);
        Super::FinishedGuidance();
        return;
    }
    // Switched on even if the flight never reached its enable time, so the expansion can deal
    // damage in any case.
    SetActorEnableCollision(true);
    bExpanding = true;
    bRestorePending = false;
    ExpandElapsed = 0.0f;
    const UPrimitiveComponent* Collision = GetDamageCollision();
    // Taken at the end of the flight, as both the start of the blend and the pose to restore. When
    // the collision is the unattached root, its relative transform is its world transform, and the
    // end values are then world values too.
    CollisionStartTransform = Collision ? Collision->GetRelativeTransform() : FTransform::Identity;
    // The base version is not called on this branch. The pool return and the finish event wait
    // until Tick has restored the shape.
    OnExpandingEvent();
}

void ADirectionalExpandEndHitGuidanceBullet::Tick(float DeltaSeconds)
{
    // The base Tick may end the leg and call FinishedGuidance, in which case the first expansion
    // step already happens below in the same frame.
    Super::Tick(DeltaSeconds);
    UPrimitiveComponent* Collision = GetDamageCollision();
    if (bExpanding)
    {
        // For a time of 1 and frames of 0.4 the samples are 0.4, 0.8 and 1 (1.2 clamped), so the
        // full end pose is shown before the fourth frame moves on to the wait.
        if (ExpandElapsed > ExpandingTime)
        {
            bExpanding = false;
            bRestorePending = true;
            // The counter is reused for the wait, which starts in this same frame because the
            // restore block follows.
            ExpandElapsed = 0.0f;
        }
        else
        {
            ExpandElapsed += DeltaSeconds;
            const float Alpha = Progress(ExpandElapsed, ExpandingTime);
            if (Collision && bEndLocation)
            {
                // Each step blends from the captured start and not from the current pose, so the
                // result does not depend on the frame rate.
                Collision->SetRelativeLocation(
                    FMath::Lerp(CollisionStartTransform.GetTranslation(), EndLocation, double(Alpha)));
            }
            if (Collision && bEndRotation)
            {
                // Unlike the flight rotation, this takes the shortest turn between the two
                // orientations.
                Collision->SetRelativeRotation(
                    FQuat::Slerp(CollisionStartTransform.GetRotation(), EndRotation.Quaternion(), Alpha)
                        .Rotator());
            }
            if (Collision && bEndScale)
            {
                Collision->SetRelativeScale3D(
                    FMath::Lerp(CollisionStartTransform.GetScale3D(), EndScale, double(Alpha)));
            }
            if (bEndRadius)
            {
                if (USphereComponent* Sphere = GetDamageSphereCollision())
                {
                    // The radius is not blended: the first expansion step sets the full value, and
                    // a value given to StartGuidance takes precedence over the class setting.
                    Sphere->SetSphereRadius(bUseExpandRadiusOverride ? ExpandRadiusOverride : EndRadius);
                }
            }
        }
    }
    if (bRestorePending)
    {
        ExpandElapsed += DeltaSeconds;
        // Collision stays on during this wait, so the grown shape keeps hitting. A wait of 0.5
        // with frames of 0.2 ends on the third frame, at 0.6.
        if (ExpandElapsed > PreRestoreSizeDuration)
        {
            // Cleared before the bullet goes back, so the pool's end event does not restore the
            // shape a second time.
            bRestorePending = false;
            if (Collision)
            {
                Collision->SetRelativeTransform(CollisionStartTransform);
            }
            if (USphereComponent* Sphere = GetDamageSphereCollision())
            {
                Sphere->SetSphereRadius(RestRadius);
            }
            SetActorEnableCollision(false);
            if (bReturnToPoolOnFinish)
            {
                // Calling FinishedGuidance here would start another expansion, so the return and
                // the event are issued directly.
                ReturnToPoolNow();
            }
            OnFinishedGuidanceEvent();
        }
    }
}

void ADirectionalExpandEndHitGuidanceBullet::OnCombatRoomReset()
{
    // Works in any phase; a shape caught in mid-expansion is put right by the pool's end event.
    ReturnToPoolNow();
}

void ADirectionalExpandEndHitGuidanceBullet::EVENT_OnPoolBeginPlay_Implementation()
{
    Super::EVENT_OnPoolBeginPlay_Implementation();
    // Drops a room left from an earlier use, so the bullet listens to one room at most.
    UnbindCombatRoom();
    // The room is that of the first player, not of the bullet's owner. With no player or no
    // current room the bullet just does not react to resets.
    const auto* Player = Cast<ACharacterPlayerBase>(UGameplayStatics::GetPlayerCharacter(this, 0));
    if (ACombatRoom* Room = Player ? Player->GetCurrentCombatRoomController() : nullptr)
    {
        Room->OnCombatRoomReset.AddUniqueDynamic(this,
                                                 &ADirectionalExpandEndHitGuidanceBullet::OnCombatRoomReset);
        // Remembered because the player may be in another room by the time the binding has to be
        // removed.
        BoundCombatRoom = Room;
    }
}

void ADirectionalExpandEndHitGuidanceBullet::EVENT_OnPoolEndPlay_Implementation()
{
    UnbindCombatRoom();
    if (bExpanding || bRestorePending)
    {
        // Sent back mid-expansion (a room reset, the life span): the next use starts at rest size.
        if (UPrimitiveComponent* Collision = GetDamageCollision())
        {
            Collision->SetRelativeTransform(CollisionStartTransform);
        }
        if (USphereComponent* Sphere = GetDamageSphereCollision())
        {
            Sphere->SetSphereRadius(RestRadius);
        }
    }
    // Without these the actor's next Tick could carry on with the expansion of the use that has
    // just ended.
    bExpanding = false;
    bRestorePending = false;
    Super::EVENT_OnPoolEndPlay_Implementation();
}

ACombatRoom* ADirectionalExpandEndHitGuidanceBullet::GetBoundCombatRoom() const
{
    return BoundCombatRoom.Get();
}

void ADirectionalExpandEndHitGuidanceBullet::UnbindCombatRoom()
{
    // The room may be gone already and its delegate with it; the reference is cleared in both
    // cases.
    if (ACombatRoom* Room = BoundCombatRoom.Get())
    {
        Room->OnCombatRoomReset.RemoveDynamic(this,
                                              &ADirectionalExpandEndHitGuidanceBullet::OnCombatRoomReset);
    }
    BoundCombatRoom.Reset();
}
