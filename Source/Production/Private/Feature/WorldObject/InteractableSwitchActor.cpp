/*
 * Keeps an on/off state on top of the base interaction: a use flips it and broadcasts the new
 * value, and the end of the interaction broadcasts it again.
 */
#include "Feature/WorldObject/InteractableSwitchActor.h"

#include "Animation/AnimMontage.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(AInteractableSwitchActor, "/Script/Production")
{
    REFLECT_PROPERTY(Class, OnInteractedSwitch, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnFinishedInteractableSwitchAnim, CPF_BlueprintAssignable);
    REFLECT_FUNCTION(Class, IsSwitchedOn, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, SetIsSwitchedOn, {"bNewValue"}, FUNC_BlueprintCallable);
}

void AInteractableSwitchActor::OnLoadSave()
{
    // A loaded switch is set to on whatever its state was. OnInteractedSwitch is not broadcast, so
    // listeners must use the load events.
    bIsSwitchedOn = true;
    bInteracted = true;
    OnLoadSaveEvent.Broadcast();
    OnLoadSaveCompletedEvent();
}

void AInteractableSwitchActor::OnPerformInteract()
{
    bIsSwitchedOn = !bIsSwitchedOn;
    OnInteractedSwitch.Broadcast(bIsSwitchedOn);
}

void AInteractableSwitchActor::OnInteractFinished(UAnimMontage* Montage, bool bInterrupted)
{
    (void)Montage;
    (void)bInterrupted;
    // After a use that turned the switch on this passes false, after one that turned it off, true.
    FinishInteract(!bIsSwitchedOn);
}

void AInteractableSwitchActor::BroadcastInteractFinished()
{
    Super::BroadcastInteractFinished();
    OnFinishedInteractableSwitchAnim.Broadcast(bIsSwitchedOn);
}

void AInteractableSwitchActor::Tick(float DeltaSeconds)
{
    UpdateInteractInterp(DeltaSeconds);
}
