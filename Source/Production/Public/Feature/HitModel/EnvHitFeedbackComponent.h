// UEnvHitFeedbackComponent: scenery's answer to a weapon. An attack trace calls PlayFeedback the
// first time one of its windows touches a component of the owning actor; the component plays the
// sound and effect of that component's surface (UDAEnvHitFeedback).
//
// Rules a caller must know:
// - The surface is SurfaceTag when set, else the tag the data gives the static mesh of the
//   touched component. A surface without an entry plays nothing.
// - At most one feedback per MinInterval seconds of world time; the first call always plays.
// - A hit that started inside the component plays at the point of the component nearest the
//   trace start; the effect faces the impact normal, else back along the trace, else up.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"
#include "Data/DataAsset.h"
#include "Engine/HitResult.h"
#include "GameplayTagContainer.h"
#include "UObject/SoftObjectPtr.h"

#include <limits>

class USoundBase;
class UStaticMesh;

struct PRODUCTION_API EnvHitFeedback
{
    DECLARE_STRUCT(EnvHitFeedback)
    USoundBase* Sound = nullptr;
    // A Niagara system.
    UObject* Effect = nullptr;
    FVector EffectScale = FVector(1.0, 1.0, 1.0);
};

class PRODUCTION_API UDAEnvHitFeedback : public UDataAsset
{
    DECLARE_CLASS(UDAEnvHitFeedback, UDataAsset)
public:
    TMap<FGameplayTag, EnvHitFeedback> Surfaces;
    TMap<TSoftObjectPtr<UStaticMesh>, FGameplayTag> MeshSurfaces;
};

class PRODUCTION_API UEnvHitFeedbackComponent : public UActorComponent
{
    DECLARE_CLASS(UEnvHitFeedbackComponent, UActorComponent)
public:
    UDAEnvHitFeedback* FeedbackData = nullptr;
    // The surface; empty: derived from the mesh.
    FGameplayTag SurfaceTag;
    // Seconds of world time between two played feedbacks.
    float MinInterval = 0.1f;

    // The feedback for one hit of a weapon trace; true when it played.
    bool PlayFeedback(const FHitResult& HitResult);

private:
    const EnvHitFeedback* FindFeedback(const FHitResult& HitResult) const;

    double LastFeedbackTime = -std::numeric_limits<double>::infinity();
};
