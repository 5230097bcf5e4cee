/*
 * Hands out one process-wide notice event, built on the first call and shared by its callers.
 */
#include "Feature/Roguelike/RoguelikeRunEvents.h"

FOnAnyRoguelikeRunNotice& FRoguelikeRunEvents::OnAnyNotice()
{
    static FOnAnyRoguelikeRunNotice Event;
    return Event;
}
