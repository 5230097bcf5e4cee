// FSMInitializeLatentAction: the latent action of the asynchronous create and initialise forms.
// It holds the graph that waits (its FLatentActionInfo), starts the instance's initialisation
// and resumes the graph once that initialisation has ended, whether it succeeded or not.
//
// Rules a caller must know:
// - Registered with the world's latent action manager under the callback target and UUID of the
//   info; the manager owns and deletes it.
// - The instance and the context are held weakly: when the instance is gone the action ends
//   without resuming the graph.
// - The waiting form starts nothing: it resumes the graph on the first update at which Ready
//   answers true for the watched object (held weakly as well).
#pragma once

#include "Engine/LatentActionManager.h"
#include "LatentActions.h"
#include "Templates/Function.h"
#include "UObject/WeakObjectPtr.h"

class USMInstance;

class FSMInitializeLatentAction : public FPendingLatentAction
{
public:
    FSMInitializeLatentAction(USMInstance* InInstance, UObject* InContext,
                              const FLatentActionInfo& InLatentInfo);
    FSMInitializeLatentAction(UObject* InWatched, TFunction<bool(UObject&)> InReady,
                              const FLatentActionInfo& InLatentInfo);

    void UpdateOperation(FLatentResponse& Response) override;
    FString GetDescription() const override;

private:
    // Starts the initialisation; true once it has ended.
    bool RunInitialization(USMInstance& Instance);

    TWeakObjectPtr<USMInstance> Instance;
    TWeakObjectPtr<UObject> Context;
    FLatentActionInfo LatentInfo;
    bool bInitializationEnded = false;
    TWeakObjectPtr<UObject> Watched;
    TFunction<bool(UObject&)> Ready;
};
