/*
 * Runs an attack volume through one use at a time: waiting, colliding, optionally travelling, then
 * returning to its pool or being destroyed. ActiveBullet resets the state of the use,
 * UpdateCollision advances it each tick, and DeactiveBullet ends it once. Hits and overlaps both
 * pass through CanHitActor, which records the actor in HitActors, and then ApplyCollisionDamage,
 * which hands the damage to the attacker. For a player attacker the use can also be tied to the
 * animation through delegates that UnbindPlayer removes. The pool hooks clear what one use leaves
 * behind before the next.
 */
#include "Feature/Bullet/BulletAttackCollisionCustomShape.h"

#include "Animation/AnimMontage.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/World.h"
#include "Feature/Bullet/BulletLog.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/Character/CharacterMontageTypes.h"
#include "Feature/Encounter/Tower/Tower.h"
#include "Feature/Encounter/Tower/TowerWeakPoint.h"
#include "Feature/HitModel/AttackableInterface.h"
#include "Feature/HitModel/DamageRedirectorInterface.h"
#include "Feature/HitModel/DamageableInterface.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "GenericTeamAgentInterface.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

const FName ABulletAttackCollisionCustomShape::RootShapeProfile(TEXT("RootShape"));

IMPLEMENT_ENUM(ECustomShapeBulletMode, "/Script/Production")
{
    Enum.Value(ECustomShapeBulletMode::Duration, "Duration");
    Enum.Value(ECustomShapeBulletMode::Distance, "Distance");
    Enum.Value(ECustomShapeBulletMode::Both, "Both");
}

IMPLEMENT_STRUCT(ForcePlayMontageOnHitOverride, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, HitTags, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, Montage, CPF_Edit | CPF_BlueprintVisible);
}

IMPLEMENT_CLASS(ABulletAttackCollisionCustomShape, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    constexpr EFunctionFlags Event = FUNC_BlueprintEvent | FUNC_Event;
    Class.Interface<IFilterInterface>();
    REFLECT_PROPERTY(Class, PlayerCharacter, CPF_BlueprintVisible | CPF_Transient);
    REFLECT_PROPERTY(Class, HitActors, CPF_BlueprintVisible | CPF_Transient);
    REFLECT_PROPERTY(Class, CollisionChannels, Edit);
    REFLECT_PROPERTY(Class, Duration, Edit);
    REFLECT_PROPERTY(Class, DelayDuration, Edit);
    REFLECT_PROPERTY(Class, DelayBeforeReturnToPool, Edit);
    REFLECT_PROPERTY(Class, bDespawnOnAnimationEnd, Edit);
    REFLECT_PROPERTY(Class, RootShape, CPF_BlueprintVisible | CPF_InstancedReference);
    REFLECT_PROPERTY(Class, bForcePlayMontageOnHit, Edit);
    REFLECT_PROPERTY(Class, DefaultForcePlayMontageOnHitMontage, Edit);
    REFLECT_PROPERTY(Class, ForcePlayMontageOnHitOverrides, Edit);
    REFLECT_FUNCTION(Class, ActiveBullet, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, DeactiveBullet, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, SetBulletTravelSpeed, {"InSpeed"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, OnHit, {"HitComponent", "OtherActor", "OtherComp", "NormalImpulse", "Hit"});
    REFLECT_FUNCTION(Class, OnPlayerGetHit, {"HitResult", "Damage", "Result"});
    REFLECT_FUNCTION(Class, OnPlayerStateTypeChangedEvent, {"CurrentType", "PrevType"});
    REFLECT_FUNCTION(Class, OnBulletActivated, {}, Event);
    REFLECT_FUNCTION(Class, OnCollisionActivated, {}, Event);
    REFLECT_FUNCTION(Class, OnBulletDeactivated, {}, Event);
    REFLECT_FUNCTION(Class, OnBulletDeactivateFromAnimationCancel, {}, Event);
    REFLECT_FUNCTION(Class, OnBulletDeactivateFromPlayerTakeDamage, {}, Event);
}

ABulletAttackCollisionCustomShape::ABulletAttackCollisionCustomShape()
{
    PrimaryActorTick.bCanEverTick = true;
    RootShape = CreateDefaultSubobject<UStaticMeshComponent>(TEXT("RootShape"));
    // The false skips the overlap update that changing the profile would otherwise trigger.
    RootShape->SetCollisionProfileName(RootShapeProfile, false);
    SetRootComponent(RootShape);
    // TravelSpeed is a share of the path per second, so 1 covers the whole TravelDistance in one
    // second.
    TravelSpeed = 1.0f;
}

// ---- Content events ------------------------------------------------------------------------------

void ABulletAttackCollisionCustomShape::OnBulletActivated()
{
    // The native implementation runs only when no script handles the event, so a script version
    // replaces it. The four events below follow the same pattern.
    if (!DispatchScriptEvent(this, TEXT("OnBulletActivated")))
    {
        OnBulletActivated_Implementation();
    }
}

void ABulletAttackCollisionCustomShape::OnCollisionActivated()
{
    if (!DispatchScriptEvent(this, TEXT("OnCollisionActivated")))
    {
        OnCollisionActivated_Implementation();
    }
}

void ABulletAttackCollisionCustomShape::OnBulletDeactivated()
{
    if (!DispatchScriptEvent(this, TEXT("OnBulletDeactivated")))
    {
        OnBulletDeactivated_Implementation();
    }
}

void ABulletAttackCollisionCustomShape::OnBulletDeactivateFromAnimationCancel()
{
    if (!DispatchScriptEvent(this, TEXT("OnBulletDeactivateFromAnimationCancel")))
    {
        OnBulletDeactivateFromAnimationCancel_Implementation();
    }
}

void ABulletAttackCollisionCustomShape::OnBulletDeactivateFromPlayerTakeDamage()
{
    if (!DispatchScriptEvent(this, TEXT("OnBulletDeactivateFromPlayerTakeDamage")))
    {
        OnBulletDeactivateFromPlayerTakeDamage_Implementation();
    }
}

// ---- Life ------------------------------------------------------------------------------------------

void ABulletAttackCollisionCustomShape::BeginPlay()
{
    Super::BeginPlay();
    // Collision stays off until UpdateCollision has counted out DelayDuration.
    SetActorEnableCollision(false);
}

// Called from both the pool's begin-play hook and ActiveBullet. The unique add keeps the second
// call from binding twice, which would run the handlers twice per contact. By default the sensor
// is the root itself, so one component may carry both handlers.
void ABulletAttackCollisionCustomShape::BindHitHandlers()
{
    if (RootShape)
    {
        RootShape->OnComponentHit.AddUniqueDynamic(this, &ABulletAttackCollisionCustomShape::OnHit);
    }
    if (UPrimitiveComponent* Sensor = GetDamageCollision())
    {
        Sensor->OnComponentBeginOverlap.AddUniqueDynamic(this,
                                                         &ABulletAttackCollisionBase::OnComponentBeginOverlap);
    }
}

// Leaves a pooled instance bound but not colliding; it stays idle until ActiveBullet sets bActive.
void ABulletAttackCollisionCustomShape::EVENT_OnPoolBeginPlay_Implementation()
{
    bHasDamaged = false;
    bMontageForced = false;
    SetActorEnableCollision(false);
    BindHitHandlers();
}

// Undoes one use: player delegates, hit list, per-use settings and collision bindings. The player
// must be unbound while PlayerCharacter still points to him, because the handles are of use only
// with his delegates.
void ABulletAttackCollisionCustomShape::EVENT_OnPoolEndPlay_Implementation()
{
    SourceAnimation.Reset();
    if (bAttachedToOwner)
    {
        SetActorScale3D(FVector(1.0, 1.0, 1.0));
    }
    if (bDespawnOnAnimationEnd && PlayerCharacter.IsValid())
    {
        UnbindPlayer(true, true, true);
    }
    HitActors.Empty();
    // What the placing notify wrote must not reach the next user of this instance.
    const auto* Defaults = GetClass()->GetDefaultObject<ABulletAttackCollisionCustomShape>();
    // The class default object supplies the values, and it must not copy from itself. DamageOwner
    // is reset instead of copied, so no attacker carries over. A new property that is written per
    // use needs its own line here.
    if (Defaults && Defaults != this)
    {
        DamageTag = Defaults->DamageTag;
        DamageCalculationOverrideContext = Defaults->DamageCalculationOverrideContext;
        DamageCalculation = Defaults->DamageCalculation;
        DamageOwner.Reset();
        AttackTags = Defaults->AttackTags;
        bCheckTeam = Defaults->bCheckTeam;
        TravelSpeed = Defaults->TravelSpeed;
        TravelDistance = Defaults->TravelDistance;
        TravelMode = Defaults->TravelMode;
        Duration = Defaults->Duration;
        DelayDuration = Defaults->DelayDuration;
        bAttackOnlyOneTarget = Defaults->bAttackOnlyOneTarget;
        bForcePlayMontageOnHit = Defaults->bForcePlayMontageOnHit;
        DefaultForcePlayMontageOnHitMontage = Defaults->DefaultForcePlayMontageOnHitMontage;
        ForcePlayMontageOnHitOverrides = Defaults->ForcePlayMontageOnHitOverrides;
    }
    if (RootShape)
    {
        RootShape->OnComponentHit.RemoveDynamic(this, &ABulletAttackCollisionCustomShape::OnHit);
    }
    // The removal works on whatever GetDamageCollision returns now, so an override has to return
    // the same component that BindHitHandlers bound.
    if (UPrimitiveComponent* Sensor = GetDamageCollision())
    {
        Sensor->OnComponentBeginOverlap.RemoveDynamic(this, &ABulletAttackCollisionBase::OnComponentBeginOverlap);
    }
}

// Starts a use. DamageOwner or the actor's owner must be set before the call, since the attacker
// is read here to fill HitActors and PlayerCharacter. Collision is not switched on here; that
// happens in UpdateCollision, even with no delay.
void ABulletAttackCollisionCustomShape::ActiveBullet()
{
    bActive = true;
    ++UseCount;
    // A collision spawned fresh (no level pool) never sees the pool's begin-play hook, yet takes
    // its hits like a pooled one.
    BindHitHandlers();
    // Each use ends once and may be held for its own return delay: nothing of the last use counts.
    bDeactivated = false;
    bHeldInactive = false;
    ReturnDelayElapsed = 0.0f;
    bHasDamaged = false;
    bMontageForced = false;
    // Only reports the values; they stay as set and UpdateCollision works with them.
    if (Duration < 0.0f || DelayDuration < 0.0f || DelayBeforeReturnToPool < 0.0f)
    {
        UE_LOG(LogBullet, Warning,
               TEXT("%s: negative time (duration %g, delay %g, return delay %g); a negative duration ends "
                    "the collision at once, a negative delay counts as none"),
               *GetName(), Duration, DelayDuration, DelayBeforeReturnToPool);
    }
    AActor* Attacker = GetAttacker();
    if (Attacker)
    {
        // Listing the attacker as already hit makes CanHitActor refuse him, so the attack does not
        // strike the one who made it.
        HitActors.AddUnique(Attacker);
    }
    TravelProgress = 0.0f;
    ElapsedTime = 0.0f;
    bCollisionActivated = false;
    bPlayerStateChanged = false;
    // Null for an attacker that is not a player, which also leaves out the bindings to the
    // animation below.
    PlayerCharacter = Cast<ACharacterPlayerBase>(Attacker);
    if (ACharacterPlayerBase* Player = PlayerCharacter.Get(); Player && bDespawnOnAnimationEnd)
    {
        // Bindings to this player from an earlier activation go first. The handles are overwritten
        // just below, and after that the old bindings could no longer be removed by handle.
        UnbindPlayer(true, true, true);
        AnimationCancelHandle = Player->OnAnimationCancelWindowChanged.AddUObject(
            this, &ABulletAttackCollisionCustomShape::OnPlayerAnimationCancel);
        GetHitHandle = Player->OnGetHit.AddUObject(this, &ABulletAttackCollisionCustomShape::OnPlayerGetHit);
        Player->OnPlayerStateTypeChangedEvent.AddUniqueDynamic(
            this, &ABulletAttackCollisionCustomShape::OnPlayerStateTypeChangedEvent);
    }
    // Comes last so that the event sees the use fully set up and may itself end it.
    OnBulletActivated();
}

// Advances one use by a tick: count time, decide whether the use goes on, move, switch collision
// on when due, then end or hold. It does nothing before ActiveBullet or after DeactiveBullet.
void ABulletAttackCollisionCustomShape::UpdateCollision(float DeltaSeconds)
{
    if (!bActive || bDeactivated)
    {
        return;
    }
    if (bHeldInactive)
    {
        // Ended: waits out its return delay with its collision off, then leaves once.
        ReturnDelayElapsed += DeltaSeconds;
        if (ReturnDelayElapsed >= DelayBeforeReturnToPool)
        {
            DeactiveBullet();
        }
        return;
    }
    ElapsedTime += DeltaSeconds;
    // A fraction of the path, not a length: with TravelSpeed 2, a tick of 0.1 seconds adds 0.2 and
    // the path is done after half a second. It counts from activation, so the shape already
    // travels while DelayDuration runs.
    TravelProgress += DeltaSeconds * TravelSpeed;
    // The delay is added to the duration so that it does not eat into the colliding time: Duration
    // 2 with DelayDuration 0.5 lasts until 2.5 seconds. Zero means no time limit, and a negative
    // duration is over at once.
    const auto DurationActive = [this]()
    {
        if (Duration > 0.0f)
        {
            return ElapsedTime <= Duration + DelayDuration;
        }
        return Duration == 0.0f;
    };
    // A TravelDistance of zero or less counts as finished, so modes that use travel end on their
    // first update without one.
    const auto TravelActive = [this]() { return TravelProgress < 1.0f && TravelDistance > 0.0f; };
    bool bStillActive = true;
    switch (TravelMode)
    {
    case ECustomShapeBulletMode::Duration:
        bStillActive = DurationActive();
        break;
    case ECustomShapeBulletMode::Distance:
        bStillActive = TravelActive();
        break;
    case ECustomShapeBulletMode::Both:
        // Both conditions must hold, so the use ends with whichever runs out first.
        bStillActive = DurationActive() && TravelActive();
        break;
    }
    // The tick that ends the use does not move it, so the shape stays where the last progress
    // below 1 put it rather than being placed exactly at the end.
    if (bStillActive && TravelMode != ECustomShapeBulletMode::Duration)
    {
        MoveAlongTravel();
    }
    // Checked before the end of use is handled, so once the delay has passed OnCollisionActivated
    // fires even in an update that also ends the use. The flag keeps it to one time per
    // activation.
    if (!bCollisionActivated && ElapsedTime >= DelayDuration)
    {
        bCollisionActivated = true;
        SetActorEnableCollision(true);
        OnCollisionActivated();
    }
    if (bStillActive)
    {
        return;
    }
    // The use is over but the actor stays for its return delay, for example 0.5 seconds, with
    // collision off. Later ticks take the bHeldInactive branch above, so neither travel nor
    // duration is evaluated again.
    if (DelayBeforeReturnToPool > 0.0f)
    {
        bHeldInactive = true;
        SetActorEnableCollision(false);
        return;
    }
    DeactiveBullet();
}

// Computes the position from the launch point each time instead of adding steps, so rounding does
// not build up: a TravelDistance of 1000 at progress 0.25 is 250 units along. The direction is
// read afresh, so turning the root during travel swings the whole path around the launch point.
void ABulletAttackCollisionCustomShape::MoveAlongTravel()
{
    USceneComponent* Root = GetRootComponent();
    const float Along = TravelDistance * TravelProgress;
    if (!bAttachedToOwner)
    {
        const FVector Forward = Root ? Root->GetForwardVector() : FVector(1.0, 0.0, 0.0);
        SetActorLocation(LaunchLocation + Forward * Along);
        return;
    }
    // When attached, LaunchLocation and the direction are relative to the parent, so the path
    // moves along with the owner. Here the launch point must have been stored in relative space.
    if (Root)
    {
        const FVector Forward = Root->GetRelativeRotation().RotateVector(FVector(1.0, 0.0, 0.0));
        Root->SetRelativeLocation(LaunchLocation + Forward * Along);
    }
}

// Ends the use, whether called from UpdateCollision or from content. bDeactivated is set before
// the event is raised, so a handler that calls this again returns at once and the actor is not
// returned or destroyed twice.
void ABulletAttackCollisionCustomShape::DeactiveBullet()
{
    if (bDeactivated)
    {
        return;
    }
    TravelProgress = 0.0f;
    bActive = false;
    bDeactivated = true;
    bHeldInactive = false;
    SetActorEnableCollision(false);
    OnBulletDeactivated();
    // Only an instance that came from the pool may go back to it; any other is destroyed. Whoever
    // spawns the actor has to set the flag to match.
    if (bSpawnedFromPool)
    {
        ReturnToPool();
        return;
    }
    Destroy();
}

// ---- Hits ------------------------------------------------------------------------------------------

void ABulletAttackCollisionCustomShape::OnHit(UPrimitiveComponent* HitComponent, AActor* OtherActor,
                                              UPrimitiveComponent* OtherComp, FVector NormalImpulse,
                                              const FHitResult& Hit)
{
    (void)HitComponent;
    (void)OtherComp;
    (void)NormalImpulse;
    // A blocking hit already carries its contact data, so the result is passed on unchanged.
    if (CanHitActor(OtherActor))
    {
        ApplyCollisionDamage(Hit);
    }
}

void ABulletAttackCollisionCustomShape::HandleBeginOverlap(AActor* OtherActor, UPrimitiveComponent* OtherComp,
                                                           const FHitResult& SweepResult, bool bFromSweep)
{
    // Weak points are handled before the CanHitActor filter, so the tower gets its attempt even if
    // the weak point was hit before, fails the team check or takes no damage itself.
    if (const ATowerWeakPoint* WeakPoint = Cast<ATowerWeakPoint>(OtherActor))
    {
        if (ATower* Tower = WeakPoint->GetTower())
        {
            Tower->TryInstantDestroyByWeakPoint(GetDamageCalculationToApply().HitTags, SweepResult);
        }
    }
    if (!CanHitActor(OtherActor))
    {
        return;
    }
    FVector Location = SweepResult.Location;
    // An overlap without a sweep has no contact point, and a location at nearly zero is treated as
    // missing too. The point on the other component closest to the root is used instead.
    if (!bFromSweep || Location.GetAbsMax() <= 1e-4)
    {
        const USceneComponent* Root = GetRootComponent();
        const FVector From = Root ? Root->GetComponentLocation() : GetActorLocation();
        Location = From;
        // A negative return means no closest point could be found, so the hit is placed at the
        // root's own location.
        if (!OtherComp || OtherComp->GetClosestPointOnCollision(From, Location) < 0.0f)
        {
            Location = From;
        }
    }
    ApplyCollisionDamage(FHitResult(OtherActor, OtherComp, Location, SweepResult.Normal));
}

// More than a query: a true result also records the actor, so asking a second time for the same
// actor in one use gives false. Call it only when the hit will really be processed.
bool ABulletAttackCollisionCustomShape::CanHitActor(AActor* Actor)
{
    if (const IDamageRedirectorInterface* Redirector = Cast<IDamageRedirectorInterface>(Actor))
    {
        // The redirected actor is what gets checked and recorded, so several parts that redirect
        // to one actor count as a single target. A redirect to null is refused below.
        Actor = Redirector->GetDamageRedirectActor();
    }
    if (!Actor || HitActors.Contains(TWeakObjectPtr<AActor>(Actor)))
    {
        return false;
    }
    if (bCheckTeam)
    {
        AActor* Attacker = GetAttacker();
        const IGenericTeamAgentInterface* AttackerTeam = Cast<IGenericTeamAgentInterface>(Attacker);
        // With the team check on, both sides must have a team and the target must be hostile;
        // neutral and friendly actors are refused, and so is everyone when the attacker has no
        // team interface.
        if (!AttackerTeam || !Cast<IGenericTeamAgentInterface>(Actor) ||
            AttackerTeam->GetTeamAttitudeTowards(*Actor) != ETeamAttitude::Hostile)
        {
            return false;
        }
    }
    if (!GetWorld() || !Cast<IDamageableInterface>(Actor))
    {
        return false;
    }
    // Recorded only after all checks have passed, so an actor refused now, for example one not yet
    // hostile, can still be hit by a later contact.
    HitActors.Add(Actor);
    return true;
}

void ABulletAttackCollisionCustomShape::ApplyCollisionDamage(const FHitResult& HitResult)
{
    // For single-target attacks the first hit dealt closes the use to damage. Later targets have
    // already been recorded by CanHitActor, but receive nothing.
    if (bHasDamaged && bAttackOnlyOneTarget)
    {
        return;
    }
    // Damage goes through the attacker's interface, not straight to the target. Without such an
    // attacker nothing is dealt and bHasDamaged stays false.
    IAttackableInterface* Attacker = Cast<IAttackableInterface>(GetAttacker());
    if (!GetWorld() || !Attacker)
    {
        return;
    }
    ::DamageCalculation Damage = GetDamageCalculationToApply();
    Damage.DamageSource = this;
    Damage.SourceAnimation = SourceAnimation;
    Attacker->OnAttackTraceHit(HitResult, Damage);
    bHasDamaged = true;
    // The montage is forced at most once per use, however many targets are struck.
    if (bForcePlayMontageOnHit && !bMontageForced)
    {
        ForceMontageOnHit(HitResult);
    }
}

::DamageCalculation ABulletAttackCollisionCustomShape::GetDamageCalculationToApply() const
{
    // The attacker is asked for the damage only when the tag is valid; otherwise the stored
    // DamageCalculation serves, which is the path SetCollisionDamage prepares.
    const IAttackableInterface* Attacker = Cast<IAttackableInterface>(GetAttacker());
    ::DamageCalculation Result = Attacker && DamageTag.IsValid()
                                     ? Attacker->GetDamageCalculation(DamageTag, DamageCalculationOverrideContext)
                                     : DamageCalculation;
    // The tags are added to the local result, so repeated hits do not pile them up in the stored
    // DamageCalculation.
    if (!AttackTags.IsEmpty())
    {
        Result.HitTags.AppendTags(AttackTags);
    }
    return Result;
}

// Plays a montage on the attacker, chosen by whom he hit. This needs an ACharacterBase attacker;
// for others it returns before bMontageForced is set.
void ABulletAttackCollisionCustomShape::ForceMontageOnHit(const FHitResult& HitResult)
{
    ACharacterBase* Attacker = Cast<ACharacterBase>(GetAttacker());
    if (!Attacker)
    {
        return;
    }
    AActor* HitActor = HitResult.GetActor();
    // The redirect is resolved again because the hit result still names the actor that was
    // touched, while the character type belongs to the one behind it.
    if (const IDamageRedirectorInterface* Redirector = Cast<IDamageRedirectorInterface>(HitActor))
    {
        HitActor = Redirector->GetDamageRedirectActor();
    }
    UAnimMontage* Montage = DefaultForcePlayMontageOnHitMontage;
    if (const ACharacterBase* HitCharacter = Cast<ACharacterBase>(HitActor))
    {
        // The first entry with a matching tag wins, so specific overrides belong before general
        // ones. One matching tag is enough, and without a match the default montage stays.
        for (const ForcePlayMontageOnHitOverride& Override : ForcePlayMontageOnHitOverrides)
        {
            bool bMatches = false;
            for (const FGameplayTag& Tag : Override.HitTags)
            {
                if (HitCharacter->ContainsCharacterType(Tag))
                {
                    bMatches = true;
                    break;
                }
            }
            if (bMatches)
            {
                Montage = Override.Montage;
                break;
            }
        }
    }
    ForcePlayAnimMontageParams Params;
    Params.AnimMontage = Montage;
    Params.Priority = -1;
    Params.bSetTransform = false;
    Params.Transform = FTransform::Identity;
    Attacker->ForcePlayAnimMontage(Params);
    bMontageForced = true;
}

// ---- Ties to the player's animation ------------------------------------------------------------------

void ABulletAttackCollisionCustomShape::OnPlayerAnimationCancel(bool bCancelable)
{
    // Only remembered here; the state change handler reads it to tell a cancel from an ordinary
    // change of state.
    bAnimationCancelable = bCancelable;
}

// Acts on the first state change only, as it unbinds itself. The get-hit handler stays bound, but
// bPlayerStateChanged makes it return early from now on. What a cancel does to the collision is
// left to the event.
void ABulletAttackCollisionCustomShape::OnPlayerStateTypeChangedEvent(EFSMPlayerStateType CurrentType,
                                                                      EFSMPlayerStateType PrevType)
{
    (void)CurrentType;
    (void)PrevType;
    bPlayerStateChanged = true;
    UnbindPlayer(true, true, false);
    if (bAnimationCancelable)
    {
        OnBulletDeactivateFromAnimationCancel();
    }
}

void ABulletAttackCollisionCustomShape::OnPlayerGetHit(const FHitResult& HitResult, const DamageProperty& Damage,
                                                       DamageResult& Result)
{
    (void)HitResult;
    (void)Damage;
    (void)Result;
    // Once the player has left the state that started the attack, being hit no longer affects this
    // collision.
    if (bPlayerStateChanged)
    {
        return;
    }
    UnbindPlayer(true, true, true);
    OnBulletDeactivateFromPlayerTakeDamage();
}

// Removes the chosen bindings and can be called repeatedly: the handles are reset after use, and
// removing an absent dynamic binding does nothing. If the player is gone, there is nothing left to
// unbind from.
void ABulletAttackCollisionCustomShape::UnbindPlayer(bool bStateHandler, bool bAnimationCancel, bool bGetHit)
{
    ACharacterPlayerBase* Player = PlayerCharacter.Get();
    if (!Player)
    {
        return;
    }
    if (bStateHandler)
    {
        Player->OnPlayerStateTypeChangedEvent.RemoveDynamic(
            this, &ABulletAttackCollisionCustomShape::OnPlayerStateTypeChangedEvent);
    }
    if (bAnimationCancel && AnimationCancelHandle.IsValid())
    {
        Player->OnAnimationCancelWindowChanged.Remove(AnimationCancelHandle);
        AnimationCancelHandle.Reset();
    }
    if (bGetHit && GetHitHandle.IsValid())
    {
        Player->OnGetHit.Remove(GetHitHandle);
        GetHitHandle.Reset();
    }
}
