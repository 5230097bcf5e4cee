// AInteractableSwitchActor: a lever. Each use flips it when the player reaches the mark
// (OnInteractedSwitch) and saves the new state when the use animation ends
// (OnFinishedInteractableSwitchAnim): a saved switch is on exactly while its UniqueID is saved,
// and starts on.
#pragma once

#include "CoreMinimal.h"
#include "Delegates/DelegateMacros.h"
#include "Feature/WorldObject/InteractableInterfaceActorBase.h"

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnInteractableSwitchEvent, bool, bIsSwitchOn);

class PRODUCTION_API AInteractableSwitchActor : public AInteractableInterfaceActorBase
{
    DECLARE_CLASS(AInteractableSwitchActor, AInteractableInterfaceActorBase)
public:
    FOnInteractableSwitchEvent OnInteractedSwitch;
    FOnInteractableSwitchEvent OnFinishedInteractableSwitchAnim;

    bool IsSwitchedOn() const { return bIsSwitchedOn; }
    void SetIsSwitchedOn(bool bNewValue) { bIsSwitchedOn = bNewValue; }

    void OnLoadSave() override;
    void OnPerformInteract() override;
    void OnInteractFinished(UAnimMontage* Montage, bool bInterrupted) override;
    // Only the walk onto the mark: no per-frame event for content.
    void Tick(float DeltaSeconds) override;

protected:
    void BroadcastInteractFinished() override;

private:
    bool bIsSwitchedOn = false;
};
