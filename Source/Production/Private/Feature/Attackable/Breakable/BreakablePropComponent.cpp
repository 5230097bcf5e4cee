/*
 * Swaps an intact part for a fractured one when a prop is damaged or struck, then fades the pieces
 * and destroys the owner. Damage enters through TryBreakFromDamage, and hits and overlaps through
 * HandleImpact; both test their own conditions and end in BreakApart, which works once. BreakApart
 * starts the physics, sound and effects, tells listeners, and sets the timer that leads to
 * StartFade and FadeStep. While the pieces fly, their collisions can spawn a limited number of
 * impact effects. The parts are found at BeginPlay, so breaking relies on that having run.
 */
#include "Feature/Attackable/Breakable/BreakablePropComponent.h"

#include "Components/AudioComponent.h"
#include "Components/MeshComponent.h"
#include "Components/PrimitiveComponent.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/World.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/GameCore/Types/HitModelTypes.h"
#include "GameFramework/Actor.h"
#include "GameFramework/Pawn.h"
#include "GeometryCollection/GeometryCollectionComponent.h"
#include "Kismet/GameplayStatics.h"
#include "NiagaraComponent.h"
#include "NiagaraFunctionLibrary.h"
#include "NiagaraSystem.h"
#include "Audio/SoundBase.h"
#include "TimerManager.h"
#include "UObject/Reflection.h"

DEFINE_LOG_CATEGORY_STATIC(LogBreakableProp, Log, All);

IMPLEMENT_CLASS(UBreakablePropComponent, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, IntactComponentName, Edit);
    REFLECT_PROPERTY(Class, FracturedComponentName, Edit);
    REFLECT_PROPERTY(Class, bBreakOnDamage, Edit);
    REFLECT_PROPERTY(Class, RequiredDamageTags, Edit);
    REFLECT_PROPERTY(Class, bBreakOnImpact, Edit);
    REFLECT_PROPERTY(Class, MinImpactSpeed, Edit);
    REFLECT_PROPERTY(Class, bBreakOnAnyPawnContact, Edit);
    REFLECT_PROPERTY(Class, CharacterHitDamageCalculation, Edit);
    REFLECT_PROPERTY(Class, RadialImpulseStrength, Edit);
    REFLECT_PROPERTY(Class, RadialImpulseRadius, Edit);
    REFLECT_PROPERTY(Class, DirectionalImpulseStrength, Edit);
    REFLECT_PROPERTY(Class, CrumbleLevels, Edit);
    REFLECT_PROPERTY(Class, BreakSound, Edit);
    REFLECT_PROPERTY(Class, bActivateDormantEffects, Edit);
    REFLECT_PROPERTY(Class, DebrisImpactEffect, Edit);
    REFLECT_PROPERTY(Class, DebrisImpactMinSpeed, Edit);
    REFLECT_PROPERTY(Class, DebrisImpactMinGroundNormalZ, Edit);
    REFLECT_PROPERTY(Class, MaxDebrisImpactEffects, Edit);
    REFLECT_PROPERTY(Class, DebrisImpactSpacing, Edit);
    REFLECT_PROPERTY(Class, DebrisLifetime, Edit);
    REFLECT_PROPERTY(Class, FadeDuration, Edit);
    REFLECT_PROPERTY(Class, FadeParameterName, Edit);
    REFLECT_PROPERTY(Class, bIsBroken, CPF_BlueprintVisible | CPF_Transient);
    REFLECT_FUNCTION(Class, HandleComponentHit, {"HitComponent", "OtherActor", "OtherComp", "NormalImpulse", "Hit"});
    REFLECT_FUNCTION(
        Class, HandleComponentBeginOverlap,
        {"OverlappedComponent", "OtherActor", "OtherComp", "OtherBodyIndex", "bFromSweep", "SweepResult"});
    REFLECT_FUNCTION(Class, HandleDebrisHit, {"HitComponent", "OtherActor", "OtherComp", "NormalImpulse", "Hit"});
    REFLECT_FUNCTION(Class, HandleDebrisChaosCollision, {"CollisionInfo"});
}

namespace
{
constexpr float MassEpsilon = 1.0e-4f;

// The impulse over the mass, or zero when the mass is too small to divide by.
FVector ImpulseOverMass(const FVector& Impulse, float Mass)
{
    return Mass > MassEpsilon ? Impulse / Mass : FVector::ZeroVector;
}

// A body's mass: the engine keeps one for the breakable bodies; any other body counts as massless
// (its impulse adds nothing to an impact's speed).
float BodyMass(const UPrimitiveComponent* Component)
{
    const auto* Body = Cast<UGeometryCollectionComponent>(Component);
    return Body ? Body->GetMass() : 0.0f;
}
} // namespace

UBreakablePropComponent::UBreakablePropComponent()
{
    PrimaryComponentTick.bCanEverTick = false;
}

void UBreakablePropComponent::BeginPlay()
{
    Super::BeginPlay();
    ResolveComponents();
    if (bBreakOnImpact)
    {
        // Before the break the intact part is the one others run into. A prop without one listens
        // on its fractured part instead.
        UPrimitiveComponent* Target = IntactComponent.IsValid() ? IntactComponent.Get() : FracturedComponent.Get();
        if (!Target)
        {
            UE_LOG(LogBreakableProp, Warning, TEXT("%s: no intact or fractured part to listen to for impacts"),
                   GetOwner() ? *GetOwner()->GetName() : TEXT("(no owner)"));
            return;
        }
        Target->OnComponentHit.AddUniqueDynamic(this, &UBreakablePropComponent::HandleComponentHit);
        Target->OnComponentBeginOverlap.AddUniqueDynamic(this, &UBreakablePropComponent::HandleComponentBeginOverlap);
    }
    else if (auto* Body = Cast<UGeometryCollectionComponent>(FracturedComponent.Get()))
    {
        // With impact breaking off, the collection must not take damage from collisions either, or
        // it could come apart by itself without BreakApart running.
        Body->SetEnableDamageFromCollision(false);
    }
}

void UBreakablePropComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
    if (UWorld* World = GetWorld())
    {
        World->GetTimerManager().ClearTimer(DebrisLifetimeTimer);
        // The next-tick timers of CrumbleStep are set without keeping a handle, so they can only
        // be cleared through the object.
        World->GetTimerManager().ClearAllTimersForObject(this);
    }
    Super::EndPlay(EndPlayReason);
}

void UBreakablePropComponent::ResolveComponents()
{
    IntactComponent.Reset();
    FracturedComponent.Reset();
    AActor* Owner = GetOwner();
    if (!Owner)
    {
        return;
    }
    UPrimitiveComponent* NamedFractured = nullptr;
    UPrimitiveComponent* NamedIntact = nullptr;
    UPrimitiveComponent* FirstCollection = nullptr;
    UPrimitiveComponent* FirstStaticMesh = nullptr;
    // A component with the configured name wins over the first one of the fitting class, and among
    // several matches the first in the owner's list is kept. A wrong name therefore does not fail
    // but falls back to the class.
    for (UActorComponent* Component : Owner->GetComponents())
    {
        auto* Primitive = Cast<UPrimitiveComponent>(Component);
        if (!Primitive)
        {
            continue;
        }
        const FName Name(*Primitive->GetName());
        if (!NamedFractured && Name == FracturedComponentName)
        {
            NamedFractured = Primitive;
        }
        if (!NamedIntact && Name == IntactComponentName)
        {
            NamedIntact = Primitive;
        }
        if (!FirstCollection && Primitive->IsA(UGeometryCollectionComponent::StaticClass()))
        {
            FirstCollection = Primitive;
        }
        if (!FirstStaticMesh && Primitive->IsA(UStaticMeshComponent::StaticClass()))
        {
            FirstStaticMesh = Primitive;
        }
    }
    UPrimitiveComponent* Fractured = NamedFractured ? NamedFractured : FirstCollection;
    UPrimitiveComponent* Intact = NamedIntact ? NamedIntact : FirstStaticMesh;
    FracturedComponent = Fractured;
    // One component found for both roles is kept as the fractured part only, so BreakApart has no
    // intact part to hide.
    if (Intact != Fractured)
    {
        IntactComponent = Intact;
    }
}

bool UBreakablePropComponent::TryBreakFromDamage(const FHitResult& Hit, const DamageProperty& Damage)
{
    if (bIsBroken || !bBreakOnDamage)
    {
        return false;
    }
    // One shared tag is enough, and an empty requirement lets all damage through.
    if (!RequiredDamageTags.IsEmpty() && !Damage.HitTags.HasAny(RequiredDamageTags))
    {
        return false;
    }
    AActor* Owner = GetOwner();
    AActor* Instigator = Damage.DamageOwner.Get();
    const FVector OwnerLocation = Owner ? Owner->GetActorLocation() : FVector::ZeroVector;
    // A hit that is not blocking and has a zero impact point carries no usable position, so the
    // owner's location stands in for it.
    const FVector Location =
        (Hit.bBlockingHit || !Hit.ImpactPoint.IsZero()) ? FVector(Hit.ImpactPoint) : OwnerLocation;
    FVector Direction = FVector::ZeroVector;
    if (Instigator)
    {
        FVector Flat = OwnerLocation - Instigator->GetActorLocation();
        // The height is dropped so that the pieces are pushed level, away from the attacker. An
        // attacker at (0, 0, 100) and a prop at (300, 400, 0) give (0.6, 0.8, 0). An attacker
        // straight above or below leaves the direction at zero, and Fracture then skips the push.
        Flat.Z = 0.0;
        if (Flat.Size() >= 1.0e-4)
        {
            Direction = Flat.GetSafeNormal();
        }
    }
    BreakApart(Location, Direction);
    NotifyCharacter(Instigator, Hit);
    return true;
}

void UBreakablePropComponent::HandleImpact(AActor* Other, UPrimitiveComponent* OtherComp, const FHitResult& Hit,
                                           const FVector& NormalImpulse)
{
    AActor* Owner = GetOwner();
    // Contacts with the owner's own components are ignored, so the prop cannot break itself.
    if (bIsBroken || !bBreakOnImpact || !Other || Other == Owner)
    {
        return;
    }
    FVector Velocity = Other->GetVelocity();
    if (OtherComp && OtherComp->IsSimulatingPhysics())
    {
        const FVector Linear = OtherComp->GetPhysicsLinearVelocity();
        const FVector FromImpulse = ImpulseOverMass(NormalImpulse, BodyMass(OtherComp));
        // The collision may already have slowed the body when the hit is reported, so the speed
        // implied by the impulse is used if it is larger. A mass of 10 and an impulse of 5000 give
        // 500, which beats a remaining speed of 120. Bodies that BodyMass counts as massless are
        // judged by their linear velocity.
        Velocity = FromImpulse.SizeSquared() > Linear.SizeSquared() ? FromImpulse : Linear;
    }
    // With this option a pawn breaks the prop at any speed, even standing still; everything else
    // has to reach MinImpactSpeed.
    const bool bPawnContact = bBreakOnAnyPawnContact && Other->IsA(APawn::StaticClass());
    if (!bPawnContact && Velocity.Size() < MinImpactSpeed)
    {
        return;
    }
    const FVector OwnerLocation = Owner ? Owner->GetActorLocation() : FVector::ZeroVector;
    const FVector Location = !Hit.ImpactPoint.IsZero() ? FVector(Hit.ImpactPoint) : OwnerLocation;
    // Unlike the damage path this keeps the height, so something landing on top pushes the pieces
    // downwards.
    const FVector Away = OwnerLocation - Other->GetActorLocation();
    const FVector Direction = Away.SizeSquared() < 1.0e-8 ? FVector::ZeroVector : Away.GetSafeNormal();
    BreakApart(Location, Direction);
    NotifyCharacter(Other, Hit);
}

void UBreakablePropComponent::NotifyCharacter(AActor* Actor, const FHitResult& Hit)
{
    // A character that broke or crashed into the prop hears of it with the prop's damage, so an
    // enemy can take a hit from it.
    if (ACharacterBase* Character = Cast<ACharacterBase>(Actor))
    {
        Character->OnHitDestructibleObject(Hit, GetOwner(), CharacterHitDamageCalculation);
    }
}

// Makes no test of tags, speed or the break switches; callers do that first.
void UBreakablePropComponent::BreakApart(const FVector& Location, const FVector& Direction)
{
    if (bIsBroken)
    {
        return;
    }
    // Set before anything else, because the steps below can cause new hits or calls that come back
    // here, and those must find the prop already broken.
    bIsBroken = true;
    if (UPrimitiveComponent* Intact = IntactComponent.Get())
    {
        Intact->SetHiddenInGame(true, true);
        // The intact part must stop colliding before Fracture makes the pieces solid in the same
        // place, or the two would push each other apart.
        Intact->SetCollisionEnabled(ECollisionEnabled::NoCollision);
    }
    Fracture(Location, Direction);
    if (BreakSound)
    {
        UGameplayStatics::PlaySoundAtLocation(this, BreakSound, Location, FRotator::ZeroRotator, 1.0f, 1.0f);
    }
    if (bActivateDormantEffects)
    {
        ActivateDormantEffects();
    }
    // Listeners are told once the pieces, sound and effects have started, and IsBroken already
    // returns true for them.
    OnBrokenNative.Broadcast();
    if (UWorld* World = GetWorld())
    {
        // A timer with a rate of zero would be cleared instead of started, and the prop would stay
        // forever. The small minimum makes a lifetime of zero fade almost at once.
        World->GetTimerManager().SetTimer(DebrisLifetimeTimer, this, &UBreakablePropComponent::StartFade,
                                          FMath::Max(DebrisLifetime, 1.0e-4f), false);
    }
}

void UBreakablePropComponent::ActivateDormantEffects()
{
    AActor* Owner = GetOwner();
    if (!Owner)
    {
        return;
    }
    // Copied: activating may add components to the owner.
    const TArray<UActorComponent*> Components = Owner->GetComponents();
    for (UActorComponent* Component : Components)
    {
        if (auto* Effect = Cast<UNiagaraComponent>(Component))
        {
            // Effects that already run are left alone, so the break does not restart them.
            if (!Effect->IsActive())
            {
                Effect->Activate(true);
            }
        }
        else if (auto* Audio = Cast<UAudioComponent>(Component))
        {
            if (!Audio->IsActive())
            {
                Audio->Play();
            }
        }
    }
}

void UBreakablePropComponent::Fracture(const FVector& Location, const FVector& Direction)
{
    UPrimitiveComponent* Fractured = FracturedComponent.Get();
    if (!Fractured)
    {
        UE_LOG(LogBreakableProp, Warning, TEXT("%s: no fractured part; the prop breaks without pieces"),
               GetOwner() ? *GetOwner()->GetName() : TEXT("(no owner)"));
        return;
    }
    // The part is shown and made solid before it simulates, so the pieces meet the world from
    // their first physics step.
    Fractured->SetHiddenInGame(false, true);
    Fractured->SetCollisionEnabled(ECollisionEnabled::QueryAndPhysics);
    Fractured->SetCollisionObjectType(DebrisObjectType);
    Fractured->SetCollisionResponseToChannel(ECC_GameTraceChannel4, ECR_Ignore);
    Fractured->SetSimulatePhysics(true);

    auto* Body = Cast<UGeometryCollectionComponent>(Fractured);
    if (DebrisImpactEffect && MaxDebrisImpactEffects > 0)
    {
        // Collision events are switched on only when an effect could be spawned, since every piece
        // would otherwise report its contacts for nothing. A geometry collection reports through
        // its own Chaos event, any other part through the ordinary hit event.
        Fractured->SetNotifyRigidBodyCollision(true);
        if (Body)
        {
            Body->OnChaosPhysicsCollision.AddUniqueDynamic(this, &UBreakablePropComponent::HandleDebrisChaosCollision);
        }
        else
        {
            Fractured->OnComponentHit.AddUniqueDynamic(this, &UBreakablePropComponent::HandleDebrisHit);
        }
    }
    if (Body)
    {
        // Releases the pieces held in place, over a radius that in practice has no limit. It comes
        // before the crumbling and the impulses because anchored pieces would not move.
        Body->ApplyKinematicField(UE_BIG_NUMBER, FVector(Body->Bounds.Origin));
        Body->CrumbleActiveClusters();
        // The call above was the first level, and CrumbleStep does one more per tick. With 3
        // levels, 2 remain and two more ticks follow; a value of 0 or 1 still gives the one
        // crumble above.
        RemainingCrumbleLevels = CrumbleLevels - 1;
        if (CrumbleLevels >= 2)
        {
            if (UWorld* World = GetWorld())
            {
                World->GetTimerManager().SetTimerForNextTick(this, &UBreakablePropComponent::CrumbleStep);
            }
        }
        // The last argument makes the strength a change of speed, so heavy and light pieces react
        // alike. The push falls off linearly to zero at the radius: a strength of 400 over 200
        // units is about 200 at half that distance.
        Body->AddRadialImpulse(Location, RadialImpulseRadius, RadialImpulseStrength, RIF_Linear, true);
        if (!Direction.IsNearlyZero(1.0e-4))
        {
            Body->AddImpulse(Direction * DirectionalImpulseStrength, NAME_None, true);
        }
    }
}

void UBreakablePropComponent::CrumbleStep()
{
    auto* Body = Cast<UGeometryCollectionComponent>(FracturedComponent.Get());
    if (!Body)
    {
        return;
    }
    Body->CrumbleActiveClusters();
    --RemainingCrumbleLevels;
    // Schedules itself again until the count reaches zero, and stops early if the fractured part
    // is gone.
    if (RemainingCrumbleLevels > 0)
    {
        if (UWorld* World = GetWorld())
        {
            World->GetTimerManager().SetTimerForNextTick(this, &UBreakablePropComponent::CrumbleStep);
        }
    }
}

void UBreakablePropComponent::HandleComponentHit(UPrimitiveComponent* HitComponent, AActor* OtherActor,
                                                 UPrimitiveComponent* OtherComp, FVector NormalImpulse,
                                                 const FHitResult& Hit)
{
    (void)HitComponent;
    HandleImpact(OtherActor, OtherComp, Hit, NormalImpulse);
}

void UBreakablePropComponent::HandleComponentBeginOverlap(UPrimitiveComponent* OverlappedComponent,
                                                          AActor* OtherActor, UPrimitiveComponent* OtherComp,
                                                          int32 OtherBodyIndex, bool bFromSweep,
                                                          const FHitResult& SweepResult)
{
    (void)OverlappedComponent;
    (void)OtherBodyIndex;
    // Worked on as a copy because the incoming result is const and may need a position.
    FHitResult Hit = SweepResult;
    if (!bFromSweep && OtherComp)
    {
        // An overlap without a sweep has no contact point, so the other component's location is
        // used as the place of the break.
        Hit.ImpactPoint = OtherComp->GetComponentLocation();
    }
    // Overlaps carry no impulse, so the other side's velocity alone decides whether the contact is
    // hard enough.
    HandleImpact(OtherActor, OtherComp, Hit, FVector::ZeroVector);
}

void UBreakablePropComponent::HandleDebrisHit(UPrimitiveComponent* HitComponent, AActor* OtherActor,
                                              UPrimitiveComponent* OtherComp, FVector NormalImpulse,
                                              const FHitResult& Hit)
{
    (void)OtherActor;
    if (!HitComponent)
    {
        return;
    }
    const FVector Normal = Hit.ImpactNormal;
    const FVector OtherVelocity = OtherComp ? OtherComp->GetPhysicsLinearVelocity() : FVector::ZeroVector;
    const FVector Relative = HitComponent->GetPhysicsLinearVelocity() - OtherVelocity;
    // Only the motion along the surface normal counts, so a piece sliding over the floor makes no
    // effect. A piece moving at (200, 0, -300) onto still, level ground counts as 300, unless the
    // impulse over its mass gives more.
    const float Speed =
        FMath::Max(static_cast<float>(ImpulseOverMass(NormalImpulse, BodyMass(HitComponent)).Size()),
                   static_cast<float>(FMath::Abs(FVector::DotProduct(Relative, Normal))));
    TrySpawnDebrisImpactEffect(Hit.ImpactPoint, Normal, Speed, OtherComp);
}

void UBreakablePropComponent::HandleDebrisChaosCollision(const FChaosPhysicsCollisionInfo& CollisionInfo)
{
    const FVector Relative = CollisionInfo.Velocity - CollisionInfo.OtherVelocity;
    // Same measure as in HandleDebrisHit, but the collision data brings its own mass, so the
    // impulse part works without looking up the body.
    const float Speed = FMath::Max(
        static_cast<float>(ImpulseOverMass(CollisionInfo.AccumulatedImpulse, CollisionInfo.Mass).Size()),
        static_cast<float>(FMath::Abs(FVector::DotProduct(Relative, CollisionInfo.Normal))));
    TrySpawnDebrisImpactEffect(CollisionInfo.Location, CollisionInfo.Normal, Speed, CollisionInfo.OtherComponent);
}

void UBreakablePropComponent::TrySpawnDebrisImpactEffect(const FVector& Location, const FVector& Normal, float Speed,
                                                         const UPrimitiveComponent* OtherComp)
{
    // The number of stored locations doubles as the count of effects spawned, so the limit holds
    // for the whole break. The normal may point up or down, hence the absolute value: with a
    // minimum of 0.7, a Z of -0.9 passes and a wall with 0 does not.
    if (!DebrisImpactEffect || DebrisImpactLocations.Num() >= MaxDebrisImpactEffects ||
        Speed < DebrisImpactMinSpeed || FMath::Abs(Normal.Z) < DebrisImpactMinGroundNormalZ)
    {
        return;
    }
    const AActor* OtherOwner = OtherComp ? OtherComp->GetOwner() : nullptr;
    // Pieces striking each other or a pawn make no effect. A contact whose other side has no owner
    // is let through.
    if (OtherOwner && (OtherOwner == GetOwner() || OtherOwner->IsA(APawn::StaticClass())))
    {
        return;
    }
    for (const FVector& Earlier : DebrisImpactLocations)
    {
        if (FVector::Dist(Earlier, Location) < DebrisImpactSpacing)
        {
            return;
        }
    }
    // Stored only after all tests have passed, so rejected contacts neither use up the limit nor
    // block later ones nearby.
    DebrisImpactLocations.Add(Location);
    UNiagaraFunctionLibrary::SpawnSystemAtLocation(this, DebrisImpactEffect, Location, FRotator::ZeroRotator,
                                                   FVector(1.0), true, true, ENCPoolMethod::None, true);
}

void UBreakablePropComponent::StartFade()
{
    UWorld* World = GetWorld();
    if (!World)
    {
        return;
    }
    FadeStartTime = World->GetTimeSeconds();
    // Takes over the handle of the one-shot lifetime timer that has just fired, so a single handle
    // covers both the wait and the fade.
    World->GetTimerManager().SetTimer(DebrisLifetimeTimer, this, &UBreakablePropComponent::FadeStep, 1.0f / 30.0f,
                                      true);
}

void UBreakablePropComponent::FadeStep()
{
    UWorld* World = GetWorld();
    if (!World)
    {
        return;
    }
    // Progress comes from the elapsed time and not from the number of steps, so slow frames do not
    // lengthen the fade. With a duration of 2 seconds, 0.5 seconds in gives 0.25 and a material
    // value of 0.75. A duration of zero or less finishes on the first step and avoids the
    // division.
    const float Alpha =
        FadeDuration <= 0.0f
            ? 1.0f
            : FMath::Clamp(static_cast<float>((World->GetTimeSeconds() - FadeStartTime) / FadeDuration), 0.0f, 1.0f);
    // Without a mesh or a parameter name nothing fades visibly; the pieces stay as they are until
    // the owner is destroyed.
    if (auto* Mesh = Cast<UMeshComponent>(FracturedComponent.Get()); Mesh && !FadeParameterName.IsNone())
    {
        Mesh->SetScalarParameterValueOnMaterials(FadeParameterName, 1.0f - Alpha);
    }
    if (Alpha >= 1.0f)
    {
        World->GetTimerManager().ClearTimer(DebrisLifetimeTimer);
        if (AActor* Owner = GetOwner())
        {
            // Removes the whole actor and not just the pieces, so anything else attached to it as
            // a component goes as well.
            Owner->Destroy();
        }
    }
}
