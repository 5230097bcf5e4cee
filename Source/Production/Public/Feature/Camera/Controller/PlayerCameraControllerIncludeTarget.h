// UPlayerCameraControllerIncludeTarget: lengthens the arm until marked enemies fit on screen; active
// in the lock-on mode or while auto-targeting, with at least one marked enemy still there.
//
// Rules a caller must know:
// - Entries whose actor is gone are dropped every update, active or not.
// - Only the marked actors within ActivationRange of the player count (all of them when the range
//   is 0 or less). A character with a bounds component is tested by the six face centres of its
//   bounds box, any other actor by its root location.
// - The addition is 0 when everything fits, MaxSpringArmAddition when even that does not fit, and
//   otherwise the result of eight halvings; at most ten frame tests per update. A viewport with a
//   side of 0 gives 0.
#pragma once

#include "CoreMinimal.h"
#include "Feature/Camera/Controller/PlayerCameraControllerBase.h"
#include "UObject/WeakObjectPtr.h"

class AActor;

class PRODUCTION_API UPlayerCameraControllerIncludeTarget : public UPlayerCameraControllerBase
{
    DECLARE_CLASS(UPlayerCameraControllerIncludeTarget, UPlayerCameraControllerBase)
public:
    // The number of halvings of the search between 0 and the maximum addition.
    static constexpr int32 SearchHalvings = 8;

    // The actors to keep in frame.
    TArray<TWeakObjectPtr<AActor>> IncludeTargets;

    // Appends Actor unless it is none or already listed.
    void AddIncludeTarget(AActor* Actor);
    // Removes every entry of Actor.
    void RemoveIncludeTarget(AActor* Actor);

    void Update(float DeltaTime) override;
    bool IsActive() const override;
    void OnDeactivated() override;

    // The arm addition that brings Targets into the frame; 0 without a camera or viewport.
    float ComputeIncludeAddition(const TArray<AActor*>& Targets) const;
    // The frame tests the last computation made (for diagnostics and tests).
    int32 GetLastFrameTestCount() const { return LastFrameTestCount; }

private:
    mutable int32 LastFrameTestCount = 0;
};
