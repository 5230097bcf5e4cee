// UPendingTutorialGuideComponent: the base of the player controller's components that hold a
// tutorial guide back until the player is free to read it (back in game input). A pending guide
// is checked on the next frame after RetryPendingGuide.
//
// Rules a caller must know:
// - RetryPendingGuide does nothing while no guide is pending; repeated calls before the check
//   schedule it once.
// - CheckPendingGuide is the subclass's: it opens the guide and clears the pending mark.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"
#include "Engine/TimerHandle.h"

class PRODUCTION_API UPendingTutorialGuideComponent : public UActorComponent
{
    DECLARE_CLASS(UPendingTutorialGuideComponent, UActorComponent)
public:
    void SetPendingGuide(bool bPending) { bHasPendingGuide = bPending; }
    bool HasPendingGuide() const { return bHasPendingGuide; }

    void RetryPendingGuide();
    bool IsPendingGuideCheckScheduled() const;

protected:
    virtual void CheckPendingGuide() {}

private:
    void HandlePendingGuideCheck();

    bool bHasPendingGuide = false;
    FTimerHandle PendingGuideCheckTimer;
};
