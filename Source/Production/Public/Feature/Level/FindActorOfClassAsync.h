// UFindActorOfClassAsync: waits for an actor of a class to appear: searches the world every
// DelayAttempts seconds (at least 0.1) of game time, at most MaxAttempts times (at least once).
//
// Rules a caller must know:
// - It ends with exactly one of OnComplete (the actor is in Actor) or OnFail, unless cancelled;
//   OnFail comes one delay after the last unsuccessful search, or at once without a world.
// - The first search comes one delay after activation. Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "Engine/CancellableAsyncAction.h"
#include "Engine/TimerHandle.h"
#include "Templates/SubclassOf.h"
#include "UObject/ScriptDelegates.h"
#include "UObject/WeakObjectPtr.h"

class AActor;
class UWorld;

DECLARE_DYNAMIC_MULTICAST_DELEGATE(FFindActorOfClassAsyncActionEvent);

class PRODUCTION_API UFindActorOfClassAsync : public UCancellableAsyncAction
{
    DECLARE_CLASS(UFindActorOfClassAsync, UCancellableAsyncAction)
public:
    static constexpr float MinimumDelay = 0.1f;

    static UFindActorOfClassAsync* FindActorOfClassAsyncAction(const UObject* WorldContext,
                                                               TSubclassOf<AActor> ActorClass,
                                                               int32 MaxAttempts, float DelayAttempts);

    void Activate() override;
    void Cancel() override;

    FFindActorOfClassAsyncActionEvent OnComplete;
    FFindActorOfClassAsyncActionEvent OnFail;
    AActor* Actor = nullptr;
    TWeakObjectPtr<UWorld> WorldContext;
    float DelayAttempts = 0.2f;
    int32 MaxAttempts = 3;
    int32 Attempts = 0;
    TSubclassOf<AActor> ActorClass;
    FTimerHandle AttemptTimerHandle;

private:
    void ArmAttempt();
    void HandleAttempt(int32 CapturedMaxAttempts);
};
