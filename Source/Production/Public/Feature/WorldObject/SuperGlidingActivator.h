// ASuperGlidingActivator: a lever that switches its super-gliding areas on and off with its own
// state. Its state is saved among the identifiers that last across levels, so its areas come back
// switched on after a reload. Areas no longer valid are skipped.
#pragma once

#include "CoreMinimal.h"
#include "Feature/WorldObject/InteractableSwitchActor.h"
#include "UObject/WeakObjectPtr.h"

class ASuperGlidingArea;

class PRODUCTION_API ASuperGlidingActivator : public AInteractableSwitchActor
{
    DECLARE_CLASS(ASuperGlidingActivator, AInteractableSwitchActor)
public:
    ASuperGlidingActivator();

    TArray<TWeakObjectPtr<ASuperGlidingArea>> SuperGlidingAreas;

    // Activates every valid area, in list order.
    void ActivateAreas();

    // After the switch's own steps: the areas follow the new state.
    void OnInteractFinished(UAnimMontage* Montage, bool bInterrupted) override;
    // After the switch's own steps (it starts switched on): the areas are activated.
    void OnLoadSave() override;
};
