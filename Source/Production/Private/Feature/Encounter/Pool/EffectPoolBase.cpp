/*
 * Plays a set of Niagara and particle effects hidden for a short time, then removes itself from
 * the level. BeginPlay spawns the effects and starts the warm-up timer; when that fires, the
 * effects still pending are deactivated and a second timer leads to Destroy. The two pending lists
 * hold the components whose finish is still awaited: the finish callbacks take entries out, and
 * EndPlay stops whatever is left. Callbacks can fire while a list is being walked, so the walks
 * use local arrays.
 */
#include "Feature/Encounter/Pool/EffectPoolBase.h"

#include "Components/SceneComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/World.h"
#include "Feature/GameCore/LevelWarmUpRegistration.h"
#include "GameFramework/Character.h"
#include "NiagaraComponent.h"
#include "NiagaraFunctionLibrary.h"
#include "NiagaraSystem.h"
#include "Particles/ParticleSystem.h"
#include "Particles/ParticleSystemComponent.h"
#include "TimerManager.h"
#include "UObject/Reflection.h"

DEFINE_LOG_CATEGORY_STATIC(LogEffectPool, Log, All);

IMPLEMENT_CLASS(AEffectPoolBase, "/Script/Production")
{
    Class.Interface<ILevelWarmUpInterface>();
    REFLECT_PROPERTY(Class, Root, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, NiagaraEffects, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, Particle, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, OwnerCharacter, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, WarmUpDuration, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, DestroyDelayAfterWarmUp, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, PendingNiagaraComponents, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, PendingParticleComponents, CPF_BlueprintVisible);
    // Dynamic delegates find their target by function name, so both finish callbacks have to be
    // reflected for the bindings to work.
    REFLECT_FUNCTION(Class, OnNiagaraEffectFinished, {"FinishedComponent"});
    REFLECT_FUNCTION(Class, OnParticleEffectFinished, {"FinishedComponent"});
}

AEffectPoolBase::AEffectPoolBase() : AEffectPoolBase(FObjectInitializer::Get()) {}

AEffectPoolBase::AEffectPoolBase(const FObjectInitializer& ObjectInitializer) : ALoadingObjectPool(ObjectInitializer)
{
    PrimaryActorTick.bCanEverTick = false;
    Root = CreateDefaultSubobject<USceneComponent>(TEXT("Root"));
    SetRootComponent(Root);
}

void AEffectPoolBase::BeginPlay()
{
    Super::BeginPlay();
    SpawnNiagaraEffects();
    SpawnParticleEffects();
    // SetTimer clears a timer instead of starting it when the rate is zero or less, so the
    // duration is raised to at least MinimumDelay. The final false makes it fire once.
    GetWorldTimerManager().SetTimer(WarmUpTimer, this, &AEffectPoolBase::HandleWarmUpFinished,
                                    FMath::Max(WarmUpDuration, MinimumDelay), false);
    FLevelWarmUpRegistration::Register(this);
    UE_LOG(LogEffectPool, Log, TEXT("%s: warming up %d Niagara and %d particle effects for %.2f s"), *GetName(),
           PendingNiagaraComponents.Num(), PendingParticleComponents.Num(), FMath::Max(WarmUpDuration, MinimumDelay));
}

void AEffectPoolBase::SpawnNiagaraEffects()
{
    // Niagara effects follow the owner character's mesh when there is one, otherwise this actor's
    // root. The particle effects use the root in either case.
    USceneComponent* AttachPoint = Root;
    if (OwnerCharacter && OwnerCharacter->GetMesh())
    {
        AttachPoint = OwnerCharacter->GetMesh();
    }
    PendingNiagaraComponents.Reserve(NiagaraEffects.Num());
    for (UNiagaraSystem* System : NiagaraEffects)
    {
        if (!System)
        {
            continue;
        }
        // The component destroys or releases itself on completion and starts at once. The last
        // argument turns off the pre-cull check, so an effect is not rejected at spawn for being
        // out of view or too far away.
        UNiagaraComponent* Component = UNiagaraFunctionLibrary::SpawnSystemAttached(
            System, AttachPoint, NAME_None, FVector::ZeroVector, FRotator::ZeroRotator,
            EAttachLocation::KeepRelativeOffset, true, true, ENCPoolMethod::AutoRelease, false);
        if (!Component)
        {
            UE_LOG(LogEffectPool, Warning, TEXT("%s: effect %s could not be spawned; skipped"), *GetName(),
                   *System->GetName());
            continue;
        }
        // Hides the effect and its child components, so the warm-up does not show in the game.
        Component->SetHiddenInGame(true, true);
        // An inactive component whose system is ready has already ended, so no finish event would
        // come to take it off the list. If the system is not ready yet, the component is merely
        // waiting to activate and is tracked like an active one.
        if (!Component->IsActive() && System->IsReadyToRun())
        {
            continue;
        }
        Component->OnSystemFinished.AddUniqueDynamic(this, &AEffectPoolBase::OnNiagaraEffectFinished);
        PendingNiagaraComponents.Add(Component);
    }
}

void AEffectPoolBase::SpawnParticleEffects()
{
    PendingParticleComponents.Reserve(Particle.Num());
    for (UParticleSystem* System : Particle)
    {
        if (!System)
        {
            continue;
        }
        // Here the pooling method comes before the auto-activate flag, the reverse of the Niagara
        // call above.
        UParticleSystemComponent* Component = UParticleSystemComponent::SpawnEmitterAttached(
            System, Root, NAME_None, FVector::ZeroVector, FRotator::ZeroRotator, FVector(1.0),
            EAttachLocation::KeepRelativeOffset, true, EPSCPoolMethod::AutoRelease, true);
        if (!Component)
        {
            UE_LOG(LogEffectPool, Warning, TEXT("%s: particle effect %s could not be spawned; skipped"), *GetName(),
                   *System->GetName());
            continue;
        }
        Component->SetHiddenInGame(true, true);
        Component->OnSystemFinished.AddUniqueDynamic(this, &AEffectPoolBase::OnParticleEffectFinished);
        PendingParticleComponents.Add(Component);
    }
}

void AEffectPoolBase::HandleWarmUpFinished()
{
    bWarmUpFinished = true;
    // Copies: each deactivation may finish its effect at once, which leaves its list.
    const TArray<UNiagaraComponent*> Niagara = PendingNiagaraComponents;
    for (UNiagaraComponent* Component : Niagara)
    {
        if (IsValid(Component) && !Component->IsBeingDestroyed())
        {
            // Deactivate stops new particles but lets living ones run out, so the finish callback
            // may come now or some time later.
            Component->Deactivate();
        }
    }
    const TArray<UParticleSystemComponent*> Particles = PendingParticleComponents;
    for (UParticleSystemComponent* Component : Particles)
    {
        if (IsValid(Component) && !Component->IsBeingDestroyed())
        {
            Component->Deactivate();
        }
    }
    UE_LOG(LogEffectPool, Log, TEXT("%s: warm-up finished; destroyed in %.2f s"), *GetName(),
           FMath::Max(DestroyDelayAfterWarmUp, MinimumDelay));
    // The delay gives the deactivated effects time to fade out. Those still pending when it ends
    // are cut off in EndPlay.
    GetWorldTimerManager().SetTimer(DestroyTimer, this, &AEffectPoolBase::HandleDestroyTimer,
                                    FMath::Max(DestroyDelayAfterWarmUp, MinimumDelay), false);
}

void AEffectPoolBase::HandleDestroyTimer()
{
    Destroy();
}

void AEffectPoolBase::OnNiagaraEffectFinished(UNiagaraComponent* FinishedComponent)
{
    if (!FinishedComponent)
    {
        return;
    }
    // With AutoRelease the component can return to a shared pool and serve another effect, so the
    // binding must not stay on it. The name has to match the method's name exactly.
    FinishedComponent->OnSystemFinished.Remove(this, FName(TEXT("OnNiagaraEffectFinished")));
    // The order of the list has no meaning, so the last entry may fill the gap. A component that
    // is not listed changes nothing.
    PendingNiagaraComponents.RemoveSingleSwap(FinishedComponent);
}

void AEffectPoolBase::OnParticleEffectFinished(UParticleSystemComponent* FinishedComponent)
{
    if (!FinishedComponent)
    {
        return;
    }
    FinishedComponent->OnSystemFinished.Remove(this, FName(TEXT("OnParticleEffectFinished")));
    PendingParticleComponents.RemoveSingleSwap(FinishedComponent);
}

void AEffectPoolBase::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
    if (UWorld* World = GetWorld())
    {
        // Clearing both timers keeps a warm-up or destroy call from arriving after play has ended,
        // for example when the level closes early.
        World->GetTimerManager().ClearTimer(WarmUpTimer);
        World->GetTimerManager().ClearTimer(DestroyTimer);
    }
    // Moving the list out leaves the member empty before any component is stopped, so nothing that
    // runs during the loop can alter the array being walked.
    const TArray<UNiagaraComponent*> Niagara = MoveTemp(PendingNiagaraComponents);
    PendingNiagaraComponents.Reset();
    for (UNiagaraComponent* Component : Niagara)
    {
        if (IsValid(Component) && !Component->IsBeingDestroyed())
        {
            // Unbound first, because DeactivateImmediate can complete the effect on the spot and
            // would otherwise call back into this actor.
            Component->OnSystemFinished.Remove(this, FName(TEXT("OnNiagaraEffectFinished")));
            Component->DeactivateImmediate();
        }
    }
    const TArray<UParticleSystemComponent*> Particles = MoveTemp(PendingParticleComponents);
    PendingParticleComponents.Reset();
    for (UParticleSystemComponent* Component : Particles)
    {
        if (IsValid(Component) && !Component->IsBeingDestroyed())
        {
            Component->OnSystemFinished.Remove(this, FName(TEXT("OnParticleEffectFinished")));
            Component->DeactivateImmediate();
        }
    }
    Super::EndPlay(EndPlayReason);
}
