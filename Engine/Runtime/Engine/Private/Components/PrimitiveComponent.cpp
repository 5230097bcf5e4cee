/*
 * Holds hit results and the collision and overlap bookkeeping of primitive components. A change to
 * an object type or response marks the profile as custom, raises CollisionRevision, syncs the
 * physics body and recomputes overlaps, while a named profile overwrites the settings together.
 * Overlaps are stored as pairs, one entry in each component's list, and BeginComponentOverlap and
 * EndComponentOverlap edit both lists before they broadcast. Actor-level events are derived from
 * those lists: they fire when the first component pair between two actors begins and when the last
 * one ends.
 */
#include "Components/PrimitiveComponent.h"

#include "Engine/CollisionProfile.h"
#include "Engine/CollisionScene.h"
#include "EngineLogs.h"
#include "GameFramework/Actor.h"
#include "PhysicsEngine/PhysicsScene.h"
#include "UObject/Reflection.h"

IMPLEMENT_STRUCT(FHitResult, "/Script/Engine")
{
    REFLECT_PROPERTY(Struct, FaceIndex);
    REFLECT_PROPERTY(Struct, Time);
    REFLECT_PROPERTY(Struct, Distance);
    REFLECT_PROPERTY(Struct, Location);
    REFLECT_PROPERTY(Struct, ImpactPoint);
    REFLECT_PROPERTY(Struct, Normal);
    REFLECT_PROPERTY(Struct, ImpactNormal);
    REFLECT_PROPERTY(Struct, TraceStart);
    REFLECT_PROPERTY(Struct, TraceEnd);
    REFLECT_PROPERTY(Struct, PenetrationDepth);
    REFLECT_PROPERTY(Struct, Item);
    REFLECT_PROPERTY(Struct, BoneName);
    REFLECT_PROPERTY(Struct, MyBoneName);
    REFLECT_PROPERTY(Struct, bBlockingHit);
    REFLECT_PROPERTY(Struct, bStartPenetrating);
    REFLECT_PROPERTY(Struct, HitActor);
    REFLECT_PROPERTY(Struct, Component);
}

// Builds a blocking hit at time zero from one point and one normal. Location and ImpactPoint start
// out equal, as do Normal and ImpactNormal; a caller that needs them to differ must set them
// afterwards.
FHitResult::FHitResult(AActor* InActor, UPrimitiveComponent* InComponent, const FVector& HitLocation,
                       const FVector& HitNormal)
    : Location(HitLocation), ImpactPoint(HitLocation), Normal(HitNormal), ImpactNormal(HitNormal),
      bBlockingHit(true), HitActor(InActor), Component(InComponent)
{
    Time = 0.0f;
}

// The actor is held through a handle, so the result can be null once the actor is gone, even
// though the hit was filled in correctly.
AActor* FHitResult::GetActor() const
{
    return HitActor.Get();
}

UPrimitiveComponent* FHitResult::GetComponent() const
{
    return Component.Get();
}

// Returns the hit to its default state apart from Time and, on request, the trace end points.
// Reset(1.0f, true) therefore leaves a hit with Time 1, the old TraceStart and TraceEnd, and
// defaults everywhere else.
void FHitResult::Reset(float InTime, bool bPreserveTraceData)
{
    // The end points are copied first because the assignment below overwrites the whole struct,
    // these two fields included.
    const FVector SavedStart = TraceStart;
    const FVector SavedEnd = TraceEnd;
    *this = FHitResult();
    Time = InTime;
    if (bPreserveTraceData)
    {
        TraceStart = SavedStart;
        TraceEnd = SavedEnd;
    }
}

// Compares field by field with exact floating-point equality, so two hits from nearly the same
// trace count as different if Time differs in its last bit.
bool FHitResult::operator==(const FHitResult& Other) const
{
    return FaceIndex == Other.FaceIndex && Time == Other.Time && Distance == Other.Distance &&
           Location == Other.Location && ImpactPoint == Other.ImpactPoint && Normal == Other.Normal &&
           ImpactNormal == Other.ImpactNormal && TraceStart == Other.TraceStart &&
           TraceEnd == Other.TraceEnd && PenetrationDepth == Other.PenetrationDepth && Item == Other.Item &&
           BoneName == Other.BoneName && MyBoneName == Other.MyBoneName &&
           bBlockingHit == Other.bBlockingHit && bStartPenetrating == Other.bStartPenetrating &&
           HitActor == Other.HitActor && Component == Other.Component;
}

IMPLEMENT_CLASS(UPrimitiveComponent, "/Script/Engine")
{
    UPrimitiveComponent::RegisterReflection(Class);
}

// Property flags decide how each field is exposed: the settings are editable, the three events can
// be bound from Blueprint, and the ignore lists are transient, so they are not saved.
void UPrimitiveComponent::RegisterReflection(TClassBuilder<UPrimitiveComponent>& Class)
{
    REFLECT_PROPERTY(Class, CollisionProfileName, CPF_Edit);
    // Reflected so that an ignored actor or component that is freed leaves a null entry, never a
    // dangling one.
    REFLECT_PROPERTY(Class, MoveIgnoreActors, CPF_Transient);
    REFLECT_PROPERTY(Class, MoveIgnoreComponents, CPF_Transient);
    REFLECT_PROPERTY(Class, bGenerateOverlapEvents, CPF_Edit);
    REFLECT_PROPERTY(Class, bCanCharacterStepUpOn, CPF_Edit);
    REFLECT_PROPERTY(Class, bNotifyRigidBodyCollision, CPF_Edit);
    REFLECT_PROPERTY(Class, bRenderCustomDepth, CPF_Edit);
    REFLECT_PROPERTY(Class, CustomDepthStencilValue, CPF_Edit);
    REFLECT_PROPERTY(Class, OnComponentBeginOverlap, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnComponentEndOverlap, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnComponentHit, CPF_BlueprintAssignable);
    REFLECT_FUNCTION(Class, SetCollisionProfileName, {"InCollisionProfileName", "bUpdateOverlaps"});
    REFLECT_FUNCTION(Class, GetCollisionProfileName);
    REFLECT_FUNCTION(Class, SetGenerateOverlapEvents, {"bInGenerateOverlapEvents"});
}

UPrimitiveComponent::UPrimitiveComponent()
{
    // A new component follows no preset, so it starts with the same name that the direct setters
    // below assign.
    CollisionProfileName = UCollisionProfile::CustomCollisionProfileName;
}

UPrimitiveComponent::UPrimitiveComponent(const FObjectInitializer& ObjectInitializer)
    : USceneComponent(ObjectInitializer)
{
    CollisionProfileName = UCollisionProfile::CustomCollisionProfileName;
}

// ---- Collision settings -------------------------------------------------------------------------

void UPrimitiveComponent::SetCollisionEnabled(ECollisionEnabled::Type NewType)
{
    // The comparison uses the stored setting, not GetCollisionEnabled(), which can report
    // NoCollision because of the owner. A change made while the actor has collision off is thus
    // still recorded.
    if (CollisionEnabled == NewType)
    {
        return;
    }
    CollisionEnabled = NewType;
    // Enabling or disabling can add the component to the collision scene or take it out, so the
    // full geometry update is needed here and not just an overlap refresh.
    UpdateCollisionGeometry();
}

// The owner's switch overrides the component's own setting without altering it. With QueryOnly
// stored, an actor whose collision is off gives NoCollision, and QueryOnly comes back when the
// actor's collision is turned on again.
ECollisionEnabled::Type UPrimitiveComponent::GetCollisionEnabled() const
{
    const AActor* Owner = GetOwner();
    if (Owner && !Owner->GetActorEnableCollision())
    {
        return ECollisionEnabled::NoCollision;
    }
    return CollisionEnabled;
}

// Setting the type by hand departs from any preset, so the profile name becomes the custom one.
// Overlaps come last, since their query filters by the new type.
void UPrimitiveComponent::SetCollisionObjectType(ECollisionChannel Channel)
{
    ObjectType = Channel;
    CollisionProfileName = UCollisionProfile::CustomCollisionProfileName;
    ++CollisionRevision;
    SyncPhysicsBody();
    UpdateOverlaps();
}

void UPrimitiveComponent::SetCollisionResponseToChannel(ECollisionChannel Channel,
                                                        ECollisionResponse NewResponse)
{
    // An unchanged response returns early and keeps the profile name. The range test makes a
    // channel outside the response table skip this shortcut, leaving the result of SetResponse to
    // decide.
    if (Responses.GetResponse(Channel) == NewResponse && Channel < NumCollisionResponseChannels)
    {
        return;
    }
    // When SetResponse returns false, the profile name, revision, body and overlaps are all left
    // alone.
    if (Responses.SetResponse(Channel, NewResponse))
    {
        CollisionProfileName = UCollisionProfile::CustomCollisionProfileName;
        ++CollisionRevision;
        SyncPhysicsBody();
        UpdateOverlaps();
    }
}

// Unlike the single-channel setter, this does not look for an unchanged value: each call marks the
// profile as custom and refreshes the body and the overlaps.
void UPrimitiveComponent::SetCollisionResponseToAllChannels(ECollisionResponse NewResponse)
{
    Responses.SetAllChannels(NewResponse);
    CollisionProfileName = UCollisionProfile::CustomCollisionProfileName;
    ++CollisionRevision;
    SyncPhysicsBody();
    UpdateOverlaps();
}

// Replaces the whole table in one go, so the overlaps are recomputed once and not once per
// channel.
void UPrimitiveComponent::SetCollisionResponseToChannels(const FCollisionResponseContainer& NewResponses)
{
    Responses = NewResponses;
    CollisionProfileName = UCollisionProfile::CustomCollisionProfileName;
    ++CollisionRevision;
    SyncPhysicsBody();
    UpdateOverlaps();
}

ECollisionResponse UPrimitiveComponent::GetCollisionResponseToChannel(ECollisionChannel Channel) const
{
    return Responses.GetResponse(Channel);
}

// Applies a named preset: object type, responses and enabled state change together. The fields are
// written directly because the individual setters would put the custom name back and would
// recompute overlaps against a half-applied preset.
void UPrimitiveComponent::SetCollisionProfileName(FName InCollisionProfileName, bool bUpdateOverlaps)
{
    const FCollisionResponseTemplate* Template =
        UCollisionProfile::Get()->FindProfile(InCollisionProfileName);
    if (!Template)
    {
        // The name is kept (the project's presets may be missing from a test's configuration);
        // the settings stay as they are.
        if (!IsTemplate())
        {
            UE_LOG(LogCollisionProfile, Warning, TEXT("%s: no collision profile named %s"), *GetPathName(),
                   *InCollisionProfileName.ToString());
        }
        CollisionProfileName = InCollisionProfileName;
        return;
    }
    // Nothing is compared with the current settings, so applying the same profile again restores
    // values and refreshes the scenes.
    CollisionProfileName = InCollisionProfileName;
    ObjectType = Template->ObjectType;
    Responses = Template->ResponseToChannels;
    CollisionEnabled = Template->CollisionEnabled;
    // This also raises the revision and syncs the physics body. It must precede UpdateOverlaps,
    // which depends on the component's presence in the collision scene.
    SyncCollisionScene();
    // A caller that passes false keeps the present overlap list until something else triggers an
    // update.
    if (bUpdateOverlaps)
    {
        UpdateOverlaps();
    }
}

// ---- Overlaps ---------------------------------------------------------------------------------------

bool UPrimitiveComponent::IsOverlappingComponent(const UPrimitiveComponent* OtherComp) const
{
    for (const FOverlapInfo& Info : OverlappingComponents)
    {
        // An entry whose component is gone yields null, so without the second test a null argument
        // would match it.
        if (Info.Component.Get() == OtherComp && OtherComp)
        {
            return true;
        }
    }
    return false;
}

// Looks for a live overlap with a component of the given actor, leaving out Except. The begin and
// end methods use it with no exception to find the first and last pair between two actors.
bool UPrimitiveComponent::HasOtherOverlapWithActor(const AActor* OtherActor,
                                                   const UPrimitiveComponent* Except) const
{
    for (const FOverlapInfo& Info : OverlappingComponents)
    {
        const UPrimitiveComponent* Component = Info.Component.Get();
        if (Component && Component != Except && Component->GetOwner() == OtherActor)
        {
            return true;
        }
    }
    return false;
}

bool UPrimitiveComponent::IsOverlappingActor(const AActor* Other) const
{
    // The null test matters: without it, a null actor would match an overlapping component that
    // has no owner.
    return Other && HasOtherOverlapWithActor(Other, nullptr);
}

// Appends to this side only and does not check for duplicates. BeginComponentOverlap does that
// check and adds the matching entry on the other side.
void UPrimitiveComponent::AddOverlap(UPrimitiveComponent* OtherComp, int32 OtherBodyIndex)
{
    FOverlapInfo Info;
    Info.Component = OtherComp;
    Info.BodyIndex = OtherBodyIndex;
    OverlappingComponents.Add(Info);
}

// Removes the first entry for the component, on this side only, and reports whether there was one.
// EndComponentOverlap uses that answer to tell a real end from a repeated one.
bool UPrimitiveComponent::RemoveOverlap(UPrimitiveComponent* OtherComp)
{
    for (int32 Index = 0; Index < OverlappingComponents.Num(); ++Index)
    {
        // Get(true) also returns objects already marked for destruction, so their pairs can still
        // be ended.
        if (OverlappingComponents[Index].Component.Get(true) == OtherComp)
        {
            OverlappingComponents.RemoveAt(Index);
            return true;
        }
    }
    return false;
}

// Starts a pair and tells both components, then both actors if this is their first contact. A pair
// that already exists returns at once, which lets UpdateOverlaps call this for everything it
// finds.
void UPrimitiveComponent::BeginComponentOverlap(UPrimitiveComponent* OtherComp, int32 OtherBodyIndex,
                                                bool bFromSweep, const FHitResult& SweepResult)
{
    if (!IsValid(OtherComp) || OtherComp == this || IsOverlappingComponent(OtherComp))
    {
        return;
    }
    // Both sides must generate overlap events and both must take part in queries; one refusal is
    // enough to prevent the pair.
    if (!bGenerateOverlapEvents || !OtherComp->bGenerateOverlapEvents || !IsQueryCollisionEnabled() ||
        !OtherComp->IsQueryCollisionEnabled())
    {
        return;
    }
    AActor* MyActor = GetOwner();
    AActor* OtherActor = OtherComp->GetOwner();
    // Worked out before the new entry is added, since that entry would itself count as an overlap
    // with the other actor. Two components of the same actor give no actor event.
    const bool bActorsFirstOverlap =
        MyActor && OtherActor && MyActor != OtherActor && !HasOtherOverlapWithActor(OtherActor, nullptr);
    // Both lists are complete before the first broadcast, so a handler sees the pair from either
    // side and a nested begin for it does nothing.
    AddOverlap(OtherComp, OtherBodyIndex);
    OtherComp->AddOverlap(this, INDEX_NONE);

    OnComponentBeginOverlap.Broadcast(this, OtherActor, OtherComp, OtherBodyIndex, bFromSweep, SweepResult);
    // The handlers just run may have destroyed the other component or either actor, so validity is
    // tested again before each further group of events.
    if (IsValid(OtherComp))
    {
        OtherComp->OnComponentBeginOverlap.Broadcast(OtherComp, MyActor, this, INDEX_NONE, bFromSweep,
                                                     SweepResult);
    }
    if (bActorsFirstOverlap && IsValid(MyActor) && IsValid(OtherActor))
    {
        MyActor->NotifyActorBeginOverlap(OtherActor);
        MyActor->OnActorBeginOverlap.Broadcast(MyActor, OtherActor);
        OtherActor->NotifyActorBeginOverlap(MyActor);
        OtherActor->OnActorBeginOverlap.Broadcast(OtherActor, MyActor);
    }
}

// Ends a pair from either side. If this list has no entry, nothing is broadcast, so a second call
// for the same pair is harmless.
void UPrimitiveComponent::EndComponentOverlap(UPrimitiveComponent* OtherComp, int32 OtherBodyIndex)
{
    if (!OtherComp || !RemoveOverlap(OtherComp))
    {
        return;
    }
    // The other side is cleared before the events go out, so a handler that ends the same pair
    // again finds nothing to remove.
    OtherComp->RemoveOverlap(this);
    AActor* MyActor = GetOwner();
    AActor* OtherActor = OtherComp->GetOwner();
    OnComponentEndOverlap.Broadcast(this, OtherActor, OtherComp, OtherBodyIndex);
    OtherComp->OnComponentEndOverlap.Broadcast(OtherComp, MyActor, this, INDEX_NONE);
    // Checked after the removal, the mirror of the begin case. If actor A touches two components
    // of actor B, ending the first pair leaves one entry and gives no actor event; ending the
    // second does.
    const bool bActorsLastOverlap =
        MyActor && OtherActor && MyActor != OtherActor && !HasOtherOverlapWithActor(OtherActor, nullptr);
    if (bActorsLastOverlap)
    {
        MyActor->NotifyActorEndOverlap(OtherActor);
        MyActor->OnActorEndOverlap.Broadcast(MyActor, OtherActor);
        OtherActor->NotifyActorEndOverlap(MyActor);
        OtherActor->OnActorEndOverlap.Broadcast(OtherActor, MyActor);
    }
}

// Ends pairs from the back of the list, with full end events. The list is read afresh on each pass
// because handlers may change it.
void UPrimitiveComponent::ClearComponentOverlaps()
{
    while (!OverlappingComponents.IsEmpty())
    {
        // Components marked for destruction are still ended properly; an entry with no object left
        // is simply popped, as there is no one to notify.
        UPrimitiveComponent* Other = OverlappingComponents.Last().Component.Get(true);
        if (!Other)
        {
            OverlappingComponents.Pop();
            continue;
        }
        EndComponentOverlap(Other, OverlappingComponents.Last().BodyIndex);
    }
}

// The output is emptied first, and entries whose component is gone are skipped.
void UPrimitiveComponent::GetOverlappingComponents(
    TArray<UPrimitiveComponent*>& OutOverlappingComponents) const
{
    OutOverlappingComponents.Reset();
    for (const FOverlapInfo& Info : OverlappingComponents)
    {
        if (UPrimitiveComponent* Component = Info.Component.Get())
        {
            OutOverlappingComponents.AddUnique(Component);
        }
    }
}

// Several overlapping components of one actor yield that actor once. A null ClassFilter accepts
// all classes; otherwise derived classes match too.
void UPrimitiveComponent::GetOverlappingActors(TArray<AActor*>& OverlappingActors,
                                               TSubclassOf<AActor> ClassFilter) const
{
    OverlappingActors.Reset();
    for (const FOverlapInfo& Info : OverlappingComponents)
    {
        const UPrimitiveComponent* Component = Info.Component.Get();
        AActor* Actor = Component ? Component->GetOwner() : nullptr;
        if (IsValid(Actor) && (!ClassFilter || Actor->IsA(ClassFilter)))
        {
            OverlappingActors.AddUnique(Actor);
        }
    }
}

// Reports a hit to both sides. The other component gets a copy that names this component and its
// owner as what was hit, with the impulse negated: (0, 0, 5) here arrives there as (0, 0, -5).
void UPrimitiveComponent::DispatchBlockingHit(UPrimitiveComponent* OtherComp, const FHitResult& Hit,
                                              FVector NormalImpulse)
{
    AActor* OtherActor = OtherComp ? OtherComp->GetOwner() : nullptr;
    OnComponentHit.Broadcast(this, OtherActor, OtherComp, NormalImpulse, Hit);
    // Checked after the first broadcast, whose handlers may have destroyed the other component.
    if (IsValid(OtherComp))
    {
        FHitResult Reversed = Hit;
        Reversed.HitActor = GetOwner();
        Reversed.Component = this;
        OtherComp->OnComponentHit.Broadcast(OtherComp, GetOwner(), this, -NormalImpulse, Reversed);
    }
}

// Leaves both scenes before the base teardown, so neither is left holding this component. No end
// events are sent from here, unlike in OnUnregister.
void UPrimitiveComponent::BeginDestroy()
{
    if (OwningCollisionScene)
    {
        OwningCollisionScene->RemoveComponent(this);
    }
    if (OwningPhysicsScene)
    {
        OwningPhysicsScene->RemoveBody(this);
    }
    // Quietly drop the pairs: the other side only forgets this component.
    for (const FOverlapInfo& Info : OverlappingComponents)
    {
        if (UPrimitiveComponent* Other = Info.Component.Get(true))
        {
            Other->RemoveOverlap(this);
        }
    }
    OverlappingComponents.Reset();
    USceneComponent::BeginDestroy();
}
