// UPlayAnimationState: the interface of states that play an animation and announce its end.
// Transitions out of such a state bind to its animation-ended event; the flag stays set until the
// state clears it (its next initialise).
#pragma once

#include "CoreMinimal.h"
#include "Delegates/DelegateMacros.h"
#include "UObject/Interface.h"

DECLARE_MULTICAST_DELEGATE(FOnPlayAnimationEnded);

class PRODUCTION_API UPlayAnimationState : public UInterface
{
    DECLARE_CLASS(UPlayAnimationState, UInterface)
};

class PRODUCTION_API IPlayAnimationState
{
    DECLARE_INTERFACE(IPlayAnimationState, UPlayAnimationState)

    bool IsAnimationEnded() const { return bIsAnimationEnded; }
    // Sets the flag, then broadcasts the event. A state that loops its animation may override it
    // to play on instead, calling this one when it really ends.
    virtual void NotifyAnimationEnded();
    void ClearAnimationEnded() { bIsAnimationEnded = false; }
    FOnPlayAnimationEnded& GetAnimationEndedEvent() { return OnAnimationEndedEvent; }

private:
    FOnPlayAnimationEnded OnAnimationEndedEvent;
    bool bIsAnimationEnded = false;
};
