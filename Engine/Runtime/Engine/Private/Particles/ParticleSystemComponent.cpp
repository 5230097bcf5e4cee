/*
 * Runs the life cycle of a particle effect by time alone: it emits, then clears while the last
 * particles live out their lifetime, then completes. Activate starts the clock, TickComponent
 * advances Age and moves between the phases, and both deactivation calls can end the effect early.
 * All endings meet in Complete, which stops ticking, broadcasts OnSystemFinished and may destroy
 * the component.
 */
#include "Particles/ParticleSystemComponent.h"

#include "GameFramework/Actor.h"
#include "Particles/ParticleSystem.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UParticleSystem, "/Script/Engine")
{
    REFLECT_PROPERTY(Class, Duration);
    REFLECT_PROPERTY(Class, ParticleLifetime);
    REFLECT_PROPERTY(Class, bLooping);
}

IMPLEMENT_ENUM(EPSCPoolMethod, "/Script/Engine")
{
    Enum.Value(EPSCPoolMethod::None, "None");
    Enum.Value(EPSCPoolMethod::AutoRelease, "AutoRelease");
    Enum.Value(EPSCPoolMethod::ManualRelease, "ManualRelease");
    Enum.Value(EPSCPoolMethod::ManualRelease_OnComplete, "ManualRelease_OnComplete");
    Enum.Value(EPSCPoolMethod::FreeInPool, "FreeInPool");
}

IMPLEMENT_CLASS(UParticleSystemComponent, "/Script/Engine")
{
    REFLECT_PROPERTY(Class, Template);
    REFLECT_PROPERTY(Class, bAutoDestroy);
    REFLECT_PROPERTY(Class, OnSystemFinished);
    REFLECT_FUNCTION(Class, DeactivateImmediate);
}

UParticleSystemComponent::UParticleSystemComponent()
{
    PrimaryComponentTick.bCanEverTick = true;
    bAutoActivate = true;
}

void UParticleSystemComponent::Activate(bool bReset)
{
    // Only an emitting effect ignores a plain Activate. One that is still clearing has bEmitting
    // false and starts again from age 0.
    if (bEmitting && !bReset)
    {
        return;
    }
    Super::Activate(bReset);
    SetComponentTickEnabled(true);
    bEmitting = true;
    bClearing = false;
    bCompleted = false;
    Age = 0.0f;
    ClearAt = 0.0f;
}

void UParticleSystemComponent::Deactivate()
{
    if (!bEmitting)
    {
        return;
    }
    bEmitting = false;
    bClearing = true;
    // Particles emitted just now still need their full lifetime: stopped at age 3 with a lifetime
    // of 2, the effect clears at 5. Without a template, or with a lifetime of 0 or less, it
    // completes at once.
    ClearAt = Age + (Template ? FMath::Max(Template->ParticleLifetime, 0.0f) : 0.0f);
    if (ClearAt <= Age)
    {
        Complete();
    }
}

void UParticleSystemComponent::DeactivateImmediate()
{
    if (bEmitting || bClearing)
    {
        Complete();
    }
}

void UParticleSystemComponent::TickComponent(float DeltaTime, ELevelTick TickType,
                                             FActorComponentTickFunction* ThisTickFunction)
{
    Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
    if (!bEmitting && !bClearing)
    {
        return;
    }
    Age += DeltaTime;
    // A small tolerance lets a duration that is a whole number of frames end on its frame.
    constexpr float Tolerance = 1.0e-4f;
    // A looping template, or none at all, never times out here and emits until it is deactivated.
    if (bEmitting && Template && !Template->bLooping && Age + Tolerance >= Template->Duration)
    {
        bEmitting = false;
        bClearing = true;
        // Counted from Duration rather than Age, so a long frame does not extend the effect. The
        // check below runs in the same tick, so an effect with no lifetime left completes right
        // away.
        ClearAt = Template->Duration + FMath::Max(Template->ParticleLifetime, 0.0f);
    }
    if (bClearing && Age + Tolerance >= ClearAt)
    {
        Complete();
    }
}

void UParticleSystemComponent::Complete()
{
    // The state is settled before the broadcast, so a listener sees a completed effect and a
    // DeactivateImmediate call from it does nothing.
    bEmitting = false;
    bClearing = false;
    bCompleted = true;
    SetComponentTickEnabled(false);
    Super::Deactivate();
    OnSystemFinished.Broadcast(this);
    // Listeners may have destroyed the component, so its validity is tested again after the
    // broadcast. Pooled components are not destroyed here.
    if (IsValid(this) && !IsBeingDestroyed() && bAutoDestroy && PoolingMethod == EPSCPoolMethod::None)
    {
        DestroyComponent();
    }
}

UParticleSystemComponent* UParticleSystemComponent::SpawnEmitterAttached(
    UParticleSystem* EmitterTemplate, USceneComponent* AttachToComponent, FName AttachPointName,
    FVector Location, FRotator Rotation, FVector Scale, EAttachLocation::Type LocationType, bool bAutoDestroy,
    EPSCPoolMethod PoolingMethod, bool bAutoActivate)
{
    AActor* Owner = AttachToComponent ? AttachToComponent->GetOwner() : nullptr;
    // Owner can only be set when AttachToComponent is, so the GetWorld call never goes through a
    // null pointer.
    if (!EmitterTemplate || !Owner || !AttachToComponent->GetWorld())
    {
        return nullptr;
    }
    UParticleSystemComponent* Component = NewObject<UParticleSystemComponent>(Owner);
    if (!Component)
    {
        return nullptr;
    }
    // The constructor turns this on. It is turned off before registration so that the effect does
    // not start before its template, attachment and scale are set; the Activate call at the end
    // starts it if wanted.
    Component->bAutoActivate = false;
    Component->RegisterComponent();
    Component->SetTemplate(EmitterTemplate);
    Component->PoolingMethod = PoolingMethod;
    Component->bAutoDestroy = bAutoDestroy;
    AttachWithLocationType(Component, AttachToComponent, AttachPointName, Location, Rotation, LocationType);
    Component->SetRelativeScale3D(Scale);
    if (bAutoActivate)
    {
        Component->Activate(true);
    }
    return Component;
}
