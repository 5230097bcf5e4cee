// UEnvHitFeedbackComponent: scenery's answer to a weapon. An attack trace calls PlayFeedback the
// first time one of its windows touches a component of the owning actor. This first version
// records the hits it was given (the surface sound and effect come with the feedback assets).
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"
#include "Engine/HitResult.h"
#include "GameplayTagContainer.h"

class PRODUCTION_API UEnvHitFeedbackComponent : public UActorComponent
{
    DECLARE_CLASS(UEnvHitFeedbackComponent, UActorComponent)
public:
    // The surface; empty: derived from the mesh.
    FGameplayTag SurfaceTag;
    // Seconds between two played feedbacks.
    float MinInterval = 0.1f;

    // The feedback for one hit of a weapon trace.
    void PlayFeedback(const FHitResult& HitResult);
    const TArray<FHitResult>& GetPlayedHits() const { return PlayedHits; }

private:
    TArray<FHitResult> PlayedHits;
};
