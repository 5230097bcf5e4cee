/*
 * Drives the actor's per-frame update through PrimaryActorTick. BeginPlay and RouteEndPlay
 * register and unregister the tick function; in between, TickActor filters each call and passes it
 * to Tick, which forwards it to scripts. Prerequisites order this actor's tick after that of
 * another actor or component.
 */
#include "GameFramework/Actor.h"

#include "Components/ActorComponent.h"
#include "Engine/World.h"

// ---- Tick -----------------------------------------------------------------------------------------

void AActor::ReceiveTick(float DeltaSeconds)
{
    DispatchScriptEvent(this, TEXT("ReceiveTick"), DeltaSeconds);
}

// An override has to call this base method if scripts are to keep receiving ReceiveTick.
void AActor::Tick(float DeltaSeconds)
{
    ReceiveTick(DeltaSeconds);
}

void AActor::TickActor(float DeltaTime, ELevelTick TickType, FActorTickFunction& ThisTickFunction)
{
    (void)TickType;
    (void)ThisTickFunction;
    // The tick function is registered before the script's begin-play event, so it can exist while
    // play has not properly begun.
    if (IsPendingKillPending() || !HasActorBegunPlay())
    {
        return;
    }
    Tick(DeltaTime);
}

void AActor::SetActorTickEnabled(bool bEnabled)
{
    if (!IsTemplate() && PrimaryActorTick.bCanEverTick)
    {
        PrimaryActorTick.SetTickFunctionEnable(bEnabled);
    }
}

void AActor::SetActorTickInterval(float TickInterval)
{
    PrimaryActorTick.UpdateTickIntervalAndCoolDown(TickInterval);
}

void AActor::AddTickPrerequisiteActor(AActor* PrerequisiteActor)
{
    // Both sides must be able to tick, since waiting for a function that cannot run has no use.
    if (PrimaryActorTick.bCanEverTick && PrerequisiteActor &&
        PrerequisiteActor->PrimaryActorTick.bCanEverTick)
    {
        PrimaryActorTick.AddPrerequisite(PrerequisiteActor, PrerequisiteActor->PrimaryActorTick);
    }
}

void AActor::AddTickPrerequisiteComponent(UActorComponent* PrerequisiteComponent)
{
    if (PrimaryActorTick.bCanEverTick && PrerequisiteComponent &&
        PrerequisiteComponent->PrimaryComponentTick.bCanEverTick)
    {
        PrimaryActorTick.AddPrerequisite(PrerequisiteComponent, PrerequisiteComponent->PrimaryComponentTick);
    }
}

void AActor::RemoveTickPrerequisiteActor(AActor* PrerequisiteActor)
{
    // Removal does not ask for bCanEverTick, so a link can be taken away even if that flag has
    // changed since.
    if (PrerequisiteActor)
    {
        PrimaryActorTick.RemovePrerequisite(PrerequisiteActor, PrerequisiteActor->PrimaryActorTick);
    }
}

void AActor::RemoveTickPrerequisiteComponent(UActorComponent* PrerequisiteComponent)
{
    if (PrerequisiteComponent)
    {
        PrimaryActorTick.RemovePrerequisite(PrerequisiteComponent,
                                            PrerequisiteComponent->PrimaryComponentTick);
    }
}

void AActor::RegisterActorTickFunctions(bool bRegister)
{
    if (!bRegister)
    {
        PrimaryActorTick.UnRegisterTickFunction();
        return;
    }
    if (!PrimaryActorTick.bCanEverTick || IsTemplate() || PrimaryActorTick.IsTickFunctionRegistered())
    {
        return;
    }
    PrimaryActorTick.Target = this;
    // Either flag is enough: a tick enabled before registration stays enabled even when
    // bStartWithTickEnabled is false.
    PrimaryActorTick.SetTickFunctionEnable(PrimaryActorTick.bStartWithTickEnabled ||
                                           PrimaryActorTick.IsTickFunctionEnabled());
    PrimaryActorTick.RegisterTickFunction(GetWorld());
}

void AActor::RegisterAllActorTickFunctions(bool bRegister, bool bDoComponents)
{
    RegisterActorTickFunctions(bRegister);
    if (!bDoComponents)
    {
        return;
    }
    for (UActorComponent* Component : OwnedComponents)
    {
        if (Component)
        {
            Component->RegisterAllComponentTickFunctions(bRegister);
        }
    }
}

float AActor::GetActorTimeDilation() const
{
    const UWorld* World = GetWorld();
    // The factors multiply: a world at 0.5 and a CustomTimeDilation of 2 give 1, normal speed.
    return (World ? World->GetEffectiveTimeDilation() : 1.0f) * CustomTimeDilation;
}
