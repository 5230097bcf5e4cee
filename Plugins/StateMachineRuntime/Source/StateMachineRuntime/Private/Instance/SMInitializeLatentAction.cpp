#include "Instance/SMInitializeLatentAction.h"

#include "Instance/SMInstance.h"

FSMInitializeLatentAction::FSMInitializeLatentAction(USMInstance* InInstance, UObject* InContext,
                                                     const FLatentActionInfo& InLatentInfo)
    : Instance(InInstance), Context(InContext), LatentInfo(InLatentInfo)
{
}

FSMInitializeLatentAction::FSMInitializeLatentAction(UObject* InWatched, TFunction<bool(UObject&)> InReady,
                                                     const FLatentActionInfo& InLatentInfo)
    : LatentInfo(InLatentInfo), Watched(InWatched), Ready(MoveTemp(InReady))
{
}

void FSMInitializeLatentAction::UpdateOperation(FLatentResponse& Response)
{
    if (Ready)
    {
        UObject* Target = Watched.Get();
        if (!Target)
        {
            Response.DoneIf(true);
            return;
        }
        Response.FinishAndTriggerIf(Ready(*Target), LatentInfo.ExecutionFunction, LatentInfo.Linkage,
                                    FWeakObjectPtr(LatentInfo.CallbackTarget));
        return;
    }
    USMInstance* Target = Instance.Get();
    if (!Target)
    {
        Response.DoneIf(true);
        return;
    }
    if (!bInitializationEnded)
    {
        bInitializationEnded = RunInitialization(*Target);
    }
    Response.FinishAndTriggerIf(bInitializationEnded, LatentInfo.ExecutionFunction, LatentInfo.Linkage,
                                FWeakObjectPtr(LatentInfo.CallbackTarget));
}

bool FSMInitializeLatentAction::RunInitialization(USMInstance& Target)
{
    // The instance is initialised here, on the game thread, in the first frame after it was
    // made; this is where the thread-pool initialisation (InitializeAsync) plugs in: start it
    // on the first update and answer whether it has completed on every update after that.
    if (!Target.IsInitialized())
    {
        Target.Initialize(Context.Get());
    }
    return true;
}

FString FSMInitializeLatentAction::GetDescription() const
{
    const UObject* Target = Ready ? Watched.Get() : static_cast<const UObject*>(Instance.Get());
    return FString::Printf(TEXT("Initializing %s"), Target ? *Target->GetName() : TEXT("(gone)"));
}
