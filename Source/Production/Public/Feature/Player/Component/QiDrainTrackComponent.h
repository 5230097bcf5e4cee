// UQiDrainTrackComponent: tracks the enemy the player may drain qi from, inside a cylinder around
// the player (a radius, and heights above and below). The player shapes the cylinder from its
// tuning when its configuration finishes.
#pragma once

#include "Components/SceneComponent.h"
#include "CoreMinimal.h"
#include "UObject/WeakObjectPtr.h"

class PRODUCTION_API UQiDrainTrackComponent : public USceneComponent
{
    DECLARE_CLASS(UQiDrainTrackComponent, USceneComponent)
public:
    float QiDrainCheckRadius = 500.0f;
    float QiDrainCheckHeightUpper = 100.0f;
    float QiDrainCheckHeightLower = 100.0f;

    void SetCheckShape(float Radius, float HeightUpper, float HeightLower)
    {
        QiDrainCheckRadius = Radius;
        QiDrainCheckHeightUpper = HeightUpper;
        QiDrainCheckHeightLower = HeightLower;
    }

    // ---- Tracked target ---------------------------------------------------------------------------
    // The nearest living character (not the owner) inside the cylinder, kept as the tracked
    // target; none when nothing is there. Every search mode looks for the nearest so far.
    AActor* SearchQiDrainTarget(int32 SearchMode);
    // The tracked target while it exists and is alive, else none.
    AActor* GetQiDrainTarget() const;
    void SetQiDrainTarget(AActor* Target) { TrackedTarget = Target; }

private:
    bool IsInsideCheckShape(const AActor& Candidate) const;
    static bool IsDrainable(const AActor* Candidate);

    TWeakObjectPtr<AActor> TrackedTarget;
};
