/*
 * Signals an animation's end, setting the flag before listeners run.
 */
#include "Feature/StateMachine/PlayAnimationState.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UPlayAnimationState, "/Script/Production") {}

void IPlayAnimationState::NotifyAnimationEnded()
{
    bIsAnimationEnded = true;
    OnAnimationEndedEvent.Broadcast();
}
