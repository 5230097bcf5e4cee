/*
 * Keeps one process-wide arena event, created on first use, that Raise broadcasts to listeners.
 */
#include "Feature/Arena/ArenaEvents.h"

FOnArenaEvent& FArenaEvents::OnAnyEvent()
{
    static FOnArenaEvent Event;
    return Event;
}

void FArenaEvents::Raise(const AEndlessCombatRoom& Room, EArenaEvent Event, const ArenaEventInfo& Info)
{
    OnAnyEvent().Broadcast(Room, Event, Info);
}
