/*
 * Runs a pooled bullet from spawn through activation, flight and hit back to the pool. Pool begin
 * binds the collision handlers and switches collision off; ActivateBullet then leads to Shoot, at
 * once or after a delay. Blocking hits and overlaps meet in HandleBulletHit, which passes the
 * damage through the bullet's owner and waits for the target's answer in OnTargetTakeDamage. That
 * answer decides whether the bullet flies on or is deactivated. bActivated and bHasHit gate the
 * touches, HitActors stops repeated damage, and the timers end in ExpireBullet. Pool end restores
 * class defaults, because the same actor is used again.
 */
#include "Feature/Bullet/BulletActorBase.h"

#include "Audio/SoundBase.h"
#include "Components/SphereComponent.h"
#include "Engine/World.h"
#include "Feature/Attackable/AttackableActorBase.h"
#include "Feature/Bullet/BulletLog.h"
#include "Feature/Bullet/BulletProjectileComponent.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/HitModel/AttackableInterface.h"
#include "Feature/HitModel/DamageRedirectorInterface.h"
#include "Feature/HitModel/DamageableInterface.h"
#include "GameFramework/ProjectileMovementComponent.h"
#include "Kismet/GameplayStatics.h"
#include "PoolTypes.h"
#include "TimerManager.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

DEFINE_LOG_CATEGORY(LogBullet);

const FName ABulletActorBase::RootCollisionProfile(TEXT("ProjectileRoot"));

IMPLEMENT_CLASS(ABulletActorBase, "/Script/Production")
{
    Class.Interface<IBulletFlightInterface>();
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    constexpr EPropertyFlags Component = CPF_BlueprintVisible | CPF_InstancedReference;
    constexpr EFunctionFlags Event = FUNC_BlueprintEvent | FUNC_Event;
    REFLECT_PROPERTY(Class, OnBulletTargetHit, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnBulletPoolEndPlay, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, RootBullet, Component);
    REFLECT_PROPERTY(Class, DamageCalculation, Edit);
    REFLECT_PROPERTY(Class, ProjectileComponent, Component);
    REFLECT_PROPERTY(Class, DelayActivate, Edit);
    REFLECT_PROPERTY(Class, bIgnoreDeactivateWhenHit, Edit);
    REFLECT_PROPERTY(Class, DelayDestroyWhenHit, Edit);
    REFLECT_PROPERTY(Class, bManualActivate, Edit);
    REFLECT_PROPERTY(Class, SpawnSound, Edit);
    REFLECT_PROPERTY(Class, HitActors, CPF_BlueprintVisible | CPF_Transient);
    REFLECT_FUNCTION(Class, GetDamageCollision, {}, Event | FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, ActivateBullet, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, ResetBullet, {}, FUNC_BlueprintCallable);
    // Dynamic delegates call their handler through reflection, so this function and the two
    // collision handlers below must stay registered for the AddUniqueDynamic bindings to work.
    REFLECT_FUNCTION(Class, OnTargetTakeDamage, {"HitResult", "DamageProperty", "DamageResult"});
    REFLECT_FUNCTION(Class, OnComponentHit,
                     {"HitComponent", "OtherActor", "OtherComp", "NormalImpulse", "Hit"});
    REFLECT_FUNCTION(
        Class, OnComponentBeginOverlap,
        {"OverlappedComponent", "OtherActor", "OtherComp", "OtherBodyIndex", "bFromSweep", "SweepResult"});
    REFLECT_FUNCTION(Class, SetDamageCalculation, {"InDamageCalculation"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, OnShoot, {}, Event);
    REFLECT_FUNCTION(Class, OnBulletHit, {"HitActor", "HitResult"}, Event);
    REFLECT_FUNCTION(Class, OnEventObstacleHit, {"HitResult"}, Event);
    REFLECT_FUNCTION(Class, OnEventTargetTakeDamage, {"HitResult", "DamageProperty", "DamageResult"}, Event);
    REFLECT_FUNCTION(Class, OnEventLifeSpanExpired, {}, Event);
}

namespace
{
// A delay or life span is set only above the pool's epsilon.
bool IsSet(float Seconds)
{
    // The comparison is strict: zero, a negative value and the epsilon itself all count as not
    // set.
    return Seconds > PoolLifeSpanEpsilon;
}
} // namespace

ABulletActorBase::ABulletActorBase()
    : ABulletActorBase(FObjectInitializer::Get().DoNotCreateDefaultSubobject(FName(TEXT("DefaultSceneRoot"))),
                       0)
{
}

ABulletActorBase::ABulletActorBase(const FObjectInitializer& ObjectInitializer, int32)
{
    (void)ObjectInitializer;
    // Tick has to run because it is where a change of time dilation reaches timers that are
    // already counting.
    PrimaryActorTick.bCanEverTick = true;
    RootBullet = CreateDefaultSubobject<USphereComponent>(FName(TEXT("RootBullet")));
    RootBullet->SetSphereRadius(1.0f, false);
    RootBullet->SetCollisionProfileName(RootCollisionProfile, false);
    SetRootComponent(RootBullet);
    ProjectileComponent = CreateDefaultSubobject<UBulletProjectileComponent>(FName(TEXT("ProjectileComp")));
}

// ---- Overridable events ------------------------------------------------------------------------

UPrimitiveComponent* ABulletActorBase::GetDamageCollision() const
{
    UPrimitiveComponent* Result = nullptr;
    // A script override wins; the native version runs if the dispatch reports that nothing handled
    // the call. Pool begin and pool end both ask for this component, so an override must return
    // the same one each time or the overlap handler stays bound.
    if (DispatchScriptEventWithResult(this, TEXT("GetDamageCollision"), Result))
    {
        return Result;
    }
    return GetDamageCollision_Implementation();
}

UPrimitiveComponent* ABulletActorBase::GetDamageCollision_Implementation() const
{
    // By default the sensor is the root itself, so one sphere can report both blocking hits and
    // overlaps.
    return Cast<UPrimitiveComponent>(GetRootComponent());
}

void ABulletActorBase::OnShoot()
{
    // Script override or native implementation, not both. The other events below follow the same
    // pattern, so an override that still wants the native behaviour has to call it.
    if (!DispatchScriptEvent(this, TEXT("OnShoot")))
    {
        OnShoot_Implementation();
    }
}

void ABulletActorBase::OnBulletHit(AActor* HitActor, const FHitResult& HitResult)
{
    if (!DispatchScriptEvent(this, TEXT("OnBulletHit"), HitActor, HitResult))
    {
        OnBulletHit_Implementation(HitActor, HitResult);
    }
}

void ABulletActorBase::OnEventObstacleHit(const FHitResult& HitResult)
{
    if (!DispatchScriptEvent(this, TEXT("OnEventObstacleHit"), HitResult))
    {
        OnEventObstacleHit_Implementation(HitResult);
    }
}

void ABulletActorBase::OnEventTargetTakeDamage(const FHitResult& HitResult, const DamageProperty& Damage,
                                               const DamageResult& Result)
{
    if (!DispatchScriptEvent(this, TEXT("OnEventTargetTakeDamage"), HitResult, Damage, Result))
    {
        OnEventTargetTakeDamage_Implementation(HitResult, Damage, Result);
    }
}

void ABulletActorBase::OnEventLifeSpanExpired()
{
    if (!DispatchScriptEvent(this, TEXT("OnEventLifeSpanExpired")))
    {
        OnEventLifeSpanExpired_Implementation();
    }
}

void ABulletActorBase::SetDamageCalculation(const ::DamageCalculation& InDamageCalculation)
{
    DamageCalculation = InDamageCalculation;
}

// ---- Pool --------------------------------------------------------------------------------------

void ABulletActorBase::EVENT_OnPoolBeginPlay_Implementation()
{
    if (SpawnSound)
    {
        const USceneComponent* Root = GetRootComponent();
        UGameplayStatics::PlaySoundAtLocation(
            this, SpawnSound, Root ? Root->GetComponentLocation() : FVector::ZeroVector,
            Root ? Root->GetComponentRotation() : FRotator::ZeroRotator, 1.0f, 1.0f, 0.0f);
    }
    bActivated = false;
    bHasHit = false;
    if (RootBullet)
    {
        // The unique form keeps a reused actor from being bound twice, which would handle one
        // contact two times.
        RootBullet->OnComponentHit.AddUniqueDynamic(this, &ABulletActorBase::OnComponentHit);
    }
    if (UPrimitiveComponent* Sensor = GetDamageCollision())
    {
        Sensor->OnComponentBeginOverlap.AddUniqueDynamic(this, &ABulletActorBase::OnComponentBeginOverlap);
    }
    // Read before the next line switches collision off; Shoot restores this value. In the other
    // order the bullet would remember false and fly without collision.
    bCollisionEnabledAtSpawn = GetActorEnableCollision();
    SetActorEnableCollision(false);
    if (bManualActivate)
    {
        if (UWorld* World = GetWorld())
        {
            // A bullet waiting for a manual ActivateBullet must not expire meanwhile. Its life
            // span is started on activation instead.
            World->GetTimerManager().ClearTimer(LifeSpanHandle);
        }
        return;
    }
    ActivateBullet();
}

void ABulletActorBase::EVENT_OnPoolEndPlay_Implementation()
{
    // Emptied so that the next flight can damage the same actors again.
    HitActors.Empty();
    ResetBullet();
    ClearBulletTimers();
    if (RootBullet)
    {
        RootBullet->OnComponentHit.RemoveDynamic(this, &ABulletActorBase::OnComponentHit);
    }
    if (UPrimitiveComponent* Sensor = GetDamageCollision())
    {
        Sensor->OnComponentBeginOverlap.RemoveDynamic(this, &ABulletActorBase::OnComponentBeginOverlap);
    }
    if (ProjectileComponent)
    {
        ProjectileComponent->Break();
    }
    // Listeners are told after the reset, so they read class defaults such as DamageCalculation
    // here, not the values of the flight that just ended.
    OnBulletPoolEndPlay.Broadcast(this);
    UnbindTargetTakeDamage();
}

void ABulletActorBase::ResetBullet()
{
    bActivated = false;
    bHasHit = false;
    const ABulletActorBase* Defaults = GetClass()->GetDefaultObject<ABulletActorBase>();
    // The default object has nothing to copy from itself. For other instances this undoes the
    // per-shot changes a spawner may have made to damage, delays, life span and flight.
    if (Defaults && Defaults != this)
    {
        DamageCalculation = Defaults->DamageCalculation;
        DelayActivate = Defaults->DelayActivate;
        DelayDestroyWhenHit = Defaults->DelayDestroyWhenHit;
        bManualActivate = Defaults->bManualActivate;
        LifeSpanPool = Defaults->LifeSpanPool;
        // The spawn set-up may switch piercing and the homing limits on for one spawner; the next
        // one must not inherit them.
        bIgnoreDeactivateWhenHit = Defaults->bIgnoreDeactivateWhenHit;
        const UBulletProjectileComponent* DefaultFlight = Defaults->ProjectileComponent;
        if (ProjectileComponent && DefaultFlight)
        {
            ProjectileComponent->InitialSpeed = DefaultFlight->InitialSpeed;
            ProjectileComponent->MaxSpeed = DefaultFlight->MaxSpeed;
            ProjectileComponent->IsHomingProjectile = DefaultFlight->IsHomingProjectile;
            ProjectileComponent->HomingTarget = DefaultFlight->HomingTarget;
            ProjectileComponent->HomingAccelerationMagnitude = DefaultFlight->HomingAccelerationMagnitude;
            ProjectileComponent->ActivateHomingDistance = DefaultFlight->ActivateHomingDistance;
            ProjectileComponent->DetectingHomingDegree = DefaultFlight->DetectingHomingDegree;
        }
    }
    // Scale goes back to 1 on each axis rather than to a value read from the class defaults.
    SetActorScale3D(FVector(1.0, 1.0, 1.0));
}

// ---- Activation and timers ---------------------------------------------------------------------

void ABulletActorBase::ActivateBullet()
{
    // The flag is set in Shoot, not here. A second call during the delay therefore passes this
    // check and starts the delay again, while a call after the shot does nothing.
    if (bActivated)
    {
        return;
    }
    if (DelayActivate < 0.0f)
    {
        UE_LOG(LogBullet, Warning, TEXT("%s: negative activation delay %g; the bullet is shot at once"),
               *GetName(), DelayActivate);
    }
    if (!IsSet(DelayActivate))
    {
        if (IsSet(LifeSpanPool))
        {
            // Started before the shot, so the life span is already counting when OnShoot runs.
            StartBulletTimer(LifeSpanHandle, LifeSpanPool);
        }
        Shoot();
        return;
    }
    UWorld* World = GetWorld();
    if (!World)
    {
        return;
    }
    // The life span counts from the shot, not from the request. With a delay of 0.5 and a life
    // span of 3, the bullet expires about 3.5 seconds after this call at normal speed.
    World->GetTimerManager().ClearTimer(LifeSpanHandle);
    World->GetTimerManager().SetTimer(DelayActivateTimer, this, &ABulletActorBase::HandleDelayActivate,
                                      DelayActivate, false);
}

void ABulletActorBase::Shoot()
{
    // Set before collision returns, because HandleBulletHit drops touches on an inactive bullet
    // and one raised by the next line would be lost.
    bActivated = true;
    SetActorEnableCollision(bCollisionEnabledAtSpawn);
    // The shot leaves through its shooter: the flight never stops on the actor that fired it.
    if (RootBullet)
    {
        // The list may still hold the shooter of an earlier flight, so it is cleared before the
        // present one is added. This covers movement; overlaps with the shooter are filtered in
        // HandleBulletHit.
        RootBullet->ClearMoveIgnoreActors();
        if (AActor* Shooter = BulletOwner.Get())
        {
            RootBullet->IgnoreActorWhenMoving(Shooter, true);
        }
    }
    if (ProjectileComponent)
    {
        ProjectileComponent->Shoot();
    }
    OnShoot();
}

void ABulletActorBase::HandleDelayActivate()
{
    Shoot();
    if (IsSet(LifeSpanPool))
    {
        StartBulletTimer(LifeSpanHandle, LifeSpanPool);
    }
    if (UWorld* World = GetWorld())
    {
        World->GetTimerManager().ClearTimer(DelayActivateTimer);
    }
}

void ABulletActorBase::StartBulletTimer(FTimerHandle& Handle, float Seconds)
{
    // Brings TimerDilation up to date first, so the new timer and those already running share one
    // scale.
    RescaleBulletTimers();
    UWorld* World = GetWorld();
    if (!World)
    {
        return;
    }
    // Timers run on world time while the bullet has its own dilation, so the wait is stretched or
    // shortened to match. At a dilation of 0.5, a wait of 2 seconds becomes 4 seconds of world
    // time.
    const float Scaled = TimerDilation > 0.0f ? Seconds / TimerDilation : Seconds;
    World->GetTimerManager().SetTimer(Handle, this, &ABulletActorBase::ExpireBullet, Scaled, false);
}

void ABulletActorBase::RescaleBulletTimers()
{
    // A dilation of zero or less is left out because it would be the divisor below. The timers
    // then keep their last scale until a positive value returns.
    if (CustomTimeDilation == TimerDilation || CustomTimeDilation <= 0.0f)
    {
        return;
    }
    if (UWorld* World = GetWorld())
    {
        FTimerManager& Timers = World->GetTimerManager();
        for (FTimerHandle* Handle : {&LifeSpanHandle, &DestroyAfterHitTimer})
        {
            const float Remaining = Timers.GetTimerRemaining(*Handle);
            // A handle without a running timer gives no positive remainder and is skipped, so
            // rescaling does not start a timer that was not set.
            if (Remaining > 0.0f)
            {
                // The old scale is multiplied out and the new one divided in. With 3 seconds left
                // at dilation 1, a change to 0.5 gives 3 * 1 / 0.5 = 6 seconds.
                Timers.SetTimer(*Handle, this, &ABulletActorBase::ExpireBullet,
                                Remaining * TimerDilation / CustomTimeDilation, false);
            }
        }
    }
    TimerDilation = CustomTimeDilation;
}

void ABulletActorBase::ClearBulletTimers()
{
    if (UWorld* World = GetWorld())
    {
        FTimerManager& Timers = World->GetTimerManager();
        Timers.ClearTimer(DelayActivateTimer);
        Timers.ClearTimer(DestroyAfterHitTimer);
        Timers.ClearTimer(LifeSpanHandle);
    }
    // With the timers gone the scale returns to normal, so the next flight does not inherit the
    // dilation of this one.
    TimerDilation = 1.0f;
}

void ABulletActorBase::RestartLifeSpan()
{
    if (UWorld* World = GetWorld())
    {
        World->GetTimerManager().ClearTimer(LifeSpanHandle);
    }
    if (IsSet(LifeSpanPool))
    {
        StartBulletTimer(LifeSpanHandle, LifeSpanPool);
        return;
    }
    // With no life span to restart, the bullet ends now instead of flying on without a limit.
    ExpireBullet();
}

void ABulletActorBase::ExpireBullet()
{
    // Both the life span timer and the delay after a hit end here. The flag tells them apart: a
    // bullet that has already hit was stopped then, so it goes to the pool without the life span
    // event.
    if (!bHasHit)
    {
        bHasHit = true;
        if (ProjectileComponent)
        {
            ProjectileComponent->Break();
        }
        OnEventLifeSpanExpired();
    }
    if (UWorld* World = GetWorld())
    {
        World->GetTimerManager().ClearTimer(LifeSpanHandle);
    }
    ReturnToPool();
}

void ABulletActorBase::ReturnCaught()
{
    // Marks the bullet as spent so that further touches are ignored. Unlike ExpireBullet, this
    // path neither breaks the flight nor raises the life span event.
    bHasHit = true;
    if (UWorld* World = GetWorld())
    {
        World->GetTimerManager().ClearTimer(LifeSpanHandle);
    }
    ReturnToPool();
}

void ABulletActorBase::Tick(float DeltaSeconds)
{
    // Done before the base tick, so the timers already follow the current dilation when the rest
    // of the tick runs.
    RescaleBulletTimers();
    Super::Tick(DeltaSeconds);
}

void ABulletActorBase::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
    ClearBulletTimers();
    Super::EndPlay(EndPlayReason);
}

bool ABulletActorBase::IsInFlight() const
{
    // False during the activation delay and once a hit has used the bullet up. A piercing bullet
    // stays in flight, since its hits leave bHasHit unset.
    return bActivated && !bHasHit && ProjectileComponent && ProjectileComponent->GetMovementComponent();
}

// ---- Hits --------------------------------------------------------------------------------------

void ABulletActorBase::OnComponentHit(UPrimitiveComponent* HitComponent, AActor* OtherActor,
                                      UPrimitiveComponent* OtherComp, FVector NormalImpulse,
                                      const FHitResult& Hit)
{
    (void)HitComponent;
    (void)NormalImpulse;
    HandleBulletHit(OtherActor, OtherComp, Hit, true);
}

void ABulletActorBase::OnComponentBeginOverlap(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor,
                                               UPrimitiveComponent* OtherComp, int32 OtherBodyIndex,
                                               bool bFromSweep, const FHitResult& SweepResult)
{
    (void)OtherBodyIndex;
    // The engine fills SweepResult for swept overlaps alone; for the others a contact is built
    // below.
    if (bFromSweep)
    {
        HandleBulletHit(OtherActor, OtherComp, SweepResult, false);
        return;
    }
    if (!OverlappedComponent || !OtherComp)
    {
        return;
    }
    // An overlap without a sweep has no contact point: the nearest point of the other's collision.
    const FVector From = OverlappedComponent->GetComponentLocation();
    FVector Nearest = From;
    // A negative distance means the other component has no collision to measure against, so the
    // sensor's own centre serves as the contact point.
    if (OtherComp->GetClosestPointOnCollision(From, Nearest) < 0.0f)
    {
        Nearest = From;
    }
    const FHitResult Contact(OtherActor, OtherComp, Nearest, FVector::ZeroVector);
    HandleBulletHit(OtherActor, OtherComp, Contact, false);
}

void ABulletActorBase::HandleBulletHit(AActor* OtherActor, UPrimitiveComponent* OtherComp,
                                       const FHitResult& Hit, bool bBlocking)
{
    // bHasHit closes the bullet to further touches while a hit is being settled and after it. A
    // bullet whose owner is gone also hits nothing, since damage is dealt through the owner.
    if (!OtherActor || !OtherComp || bHasHit || OtherActor == this || !BulletOwner.IsValid() || !bActivated)
    {
        return;
    }
    if (Cast<ABulletActorBase>(OtherActor) || OtherActor == BulletOwner.Get())
    {
        return;
    }
    if (ProjectileComponent && ProjectileComponent->IsHomingProjectile)
    {
        // Homing ends at the first handled touch; the setting itself waits for the next reset.
        if (UProjectileMovementComponent* Movement = ProjectileComponent->GetMovementComponent())
        {
            Movement->bIsHomingProjectile = false;
            Movement->HomingTargetComponent.Reset();
        }
    }
    // Dead characters do not stop a bullet: it passes through with bHasHit still unset and can hit
    // something behind them.
    if (const ACharacterBase* Character = Cast<ACharacterBase>(OtherActor); Character && Character->IsDead())
    {
        return;
    }
    LastHitActor = OtherActor;
    DamageTarget = OtherActor;
    if (Cast<IDamageRedirectorInterface>(OtherActor))
    {
        // The touched actor stays in LastHitActor while damage goes to the redirect target. If two
        // parts redirect to one actor, HitActors holds that actor, so the second part does not
        // damage it again. A redirector without a target makes the touch count for nothing.
        DamageTarget = Cast<IDamageRedirectorInterface>(OtherActor)->GetDamageRedirectActor();
        if (!DamageTarget.IsValid())
        {
            return;
        }
    }
    LastHitComponent = OtherComp;
    LastHitResult = Hit;
    // Set before the damage is dealt, because the answer handler may clear it again on a miss.
    // Setting it afterwards would overwrite that decision.
    if (!bIgnoreDeactivateWhenHit)
    {
        bHasHit = true;
    }
    const bool bDamaged = ApplyBulletDamage(bBlocking);
    OnBulletHit(OtherActor, Hit);
    // True means the target's answer, or the lack of one, has already settled what happens to the
    // bullet. The rest is for touches without such an outcome, which count as an obstacle.
    if (bDamaged)
    {
        return;
    }
    OnEventObstacleHit(Hit);
    if (!bIgnoreDeactivateWhenHit)
    {
        DeactivateAfterHit();
    }
}

bool ABulletActorBase::ApplyBulletDamage(bool bBlocking)
{
    AActor* Target = DamageTarget.Get();
    IAttackableInterface* Attacker = Cast<IAttackableInterface>(BulletOwner.Get());
    if (!Target || !Attacker)
    {
        return false;
    }
    if (HitActors.Contains(TWeakObjectPtr<AActor>(Target)))
    {
        return false;
    }
    IDamageableInterface* Damageable = Cast<IDamageableInterface>(Target);
    if (!Damageable)
    {
        return false;
    }
    FOnEventCharacterTakeDamage* TakeDamage = Damageable->GetOnEventCharacterTakeDamage();
    if (TakeDamage)
    {
        // Bound just for the attack call below; both the answer and the missing answer unbind it.
        // Damage the target takes from other sources at other times is thus not mistaken for this
        // bullet's.
        TakeDamage->AddUniqueDynamic(this, &ABulletActorBase::OnTargetTakeDamage);
    }
    if (AAttackableActorBase* Prop = Cast<AAttackableActorBase>(Target))
    {
        // Passed on before the attack, so the prop already knows the kind of contact while it
        // handles the hit.
        Prop->SetBlockedHit(bBlocking);
    }
    // Recorded before the attack call, so a touch raised during that call cannot damage the same
    // target twice. The entry stays even if the hit is declined or missed.
    HitActors.Add(Target);
    const FHitResult Record(LastHitActor.Get(), LastHitComponent.Get(), LastHitResult.Location,
                            LastHitResult.Normal);
    // Raised before the call because OnTargetTakeDamage clears it from inside. The answer has to
    // arrive before OnAttackTraceHit returns; if the flag is still set then, the hit counts as
    // declined.
    bAwaitingTargetAnswer = TakeDamage != nullptr;
    Attacker->OnAttackTraceHit(Record, DamageCalculation);
    if (bAwaitingTargetAnswer)
    {
        // The owner declined the hit (the target never answered it): the bullet flies on as after
        // a miss, listening no longer.
        bAwaitingTargetAnswer = false;
        UnbindTargetTakeDamage();
        bHasHit = false;
    }
    // A target without a take-damage event never reports its outcome: the bullet treats the touch
    // as an obstacle's, so it does not hang on a hit that is never answered.
    return TakeDamage != nullptr;
}

void ABulletActorBase::OnTargetTakeDamage(const FHitResult& HitResult, const DamageProperty& Damage,
                                          const DamageResult& Result)
{
    bAwaitingTargetAnswer = false;
    UnbindTargetTakeDamage();
    OnEventTargetTakeDamage(HitResult, Damage, Result);
    // The target avoided the bullet, so it is opened to new touches and flies on.
    // OnBulletTargetHit is not broadcast for these two outcomes.
    if (Result.Resolve == EDamageResolve::Miss || Result.Resolve == EDamageResolve::DodgePerfect)
    {
        bHasHit = false;
        return;
    }
    if (AActor* Touched = LastHitActor.Get())
    {
        OnBulletTargetHit.Broadcast(this, Touched, Result);
    }
    // Unlike a miss, this outcome has been broadcast as a hit, yet the bullet still flies on to
    // whatever comes next.
    if (Result.Resolve == EDamageResolve::AttackableHit)
    {
        bHasHit = false;
        return;
    }
    if (!bIgnoreDeactivateWhenHit)
    {
        DeactivateAfterHit();
    }
}

void ABulletActorBase::UnbindTargetTakeDamage()
{
    // Works from DamageTarget, the actor that was bound, and not from the touched one, which may
    // have been a redirector. A target that no longer exists is skipped.
    IDamageableInterface* Damageable = Cast<IDamageableInterface>(DamageTarget.Get());
    if (FOnEventCharacterTakeDamage* TakeDamage =
            Damageable ? Damageable->GetOnEventCharacterTakeDamage() : nullptr)
    {
        TakeDamage->RemoveDynamic(this, &ABulletActorBase::OnTargetTakeDamage);
    }
}

void ABulletActorBase::DeactivateAfterHit()
{
    if (ProjectileComponent)
    {
        ProjectileComponent->Break();
    }
    if (DelayDestroyWhenHit < 0.0f)
    {
        UE_LOG(LogBullet, Warning, TEXT("%s: negative delay after a hit %g; the bullet is pooled at once"),
               *GetName(), DelayDestroyWhenHit);
    }
    if (!IsSet(DelayDestroyWhenHit))
    {
        // No wait is set, so the bullet is pooled at once. bHasHit is already true after a
        // stopping hit, which keeps ExpireBullet from raising the life span event.
        ExpireBullet();
        return;
    }
    if (UWorld* World = GetWorld())
    {
        // The life span must not cut the wait short. With 0.1 seconds of life left and a delay of
        // 0.5, the bullet still stays for the full 0.5.
        World->GetTimerManager().ClearTimer(LifeSpanHandle);
    }
    StartBulletTimer(DestroyAfterHitTimer, DelayDestroyWhenHit);
}
