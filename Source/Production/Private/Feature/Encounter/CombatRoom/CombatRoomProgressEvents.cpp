/*
 * Hands every caller the same event, created on first use.
 */
#include "Feature/Encounter/CombatRoom/CombatRoomProgressEvents.h"

FOnAnyCombatRoomProgress& FCombatRoomProgressEvents::OnAnyProgress()
{
    static FOnAnyCombatRoomProgress Event;
    return Event;
}
