// UAISense_Beside: the game's own perception sense. A listener configured with
// UAISenseConfig_Beside perceives every registered target within the configuration's radius with
// nothing in between, without a view cone: beside or behind it as well as in front.
//
// Rules a caller must know:
// - Every pawn is registered as a source (once; the list keeps registration order).
// - The sense runs on every perception tick and reports each target it judges: strength 1 when
//   perceived, strength 0 (sensing failed) when out of reach or hidden. The listener's perception
//   component notifies only the changes.
// - Out of reach: hidden with collision disabled, or at a distance of at least the radius.
//   Hidden: a line on the AI system's sight channel (complex, tagged "AILineOfSight", the listener's
//   body ignored) is blocked by something that is neither the target nor owned by it.
// - Unless the configuration accepts all three attitudes, only targets towards which the listener
//   has an accepted attitude are judged (a listener without a team counts as neutral).
// - Game thread only, inside the perception tick.
#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"
#include "Perception/AISense.h"
#include "UObject/WeakObjectPtr.h"

class AActor;

// One registered target of the beside sense.
struct PRODUCTION_API AIBesideTarget
{
    DECLARE_STRUCT(AIBesideTarget)

    TWeakObjectPtr<AActor> Actor;
};

class PRODUCTION_API UAISense_Beside : public UAISense
{
    DECLARE_CLASS(UAISense_Beside, UAISense)
public:
    UAISense_Beside();

    // The channel of the line test (the AI system's default sight channel).
    ECollisionChannel TraceChannel = ECC_Visibility;

    float Update() override;
    void RegisterSource(AActor& SourceActor) override;
    void UnregisterSource(AActor& SourceActor) override;

    const TArray<AIBesideTarget>& GetTargets() const { return Targets; }

private:
    void HandleNewListener(const FPerceptionListener& Listener);
    void HandleListenerUpdated(const FPerceptionListener& Listener);
    void HandleListenerRemoved(const FPerceptionListener& Listener);

    TArray<AIBesideTarget> Targets;
};
