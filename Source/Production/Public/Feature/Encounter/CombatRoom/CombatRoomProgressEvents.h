// How far a combat room's fight has come, announced to whoever listens from outside the room (the
// gameplay event log): the room started, a wave started or ended (its 0-based index), the room was
// passed (its record saved as won).
//
// Rules a caller must know: listening only; a handler must not change the room. Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "Delegates/DelegateMacros.h"

class ACombatRoom;

enum class ECombatRoomProgress : uint8
{
    Started,
    WaveStarted,
    WaveEnded,
    Passed,
};

DECLARE_MULTICAST_DELEGATE_ThreeParams(FOnAnyCombatRoomProgress, ACombatRoom* /*Room*/,
                                       ECombatRoomProgress /*Progress*/, int32 /*Wave*/);

struct PRODUCTION_API FCombatRoomProgressEvents
{
    static FOnAnyCombatRoomProgress& OnAnyProgress();
    static void Broadcast(ACombatRoom* Room, ECombatRoomProgress Progress, int32 Wave)
    {
        OnAnyProgress().Broadcast(Room, Progress, Wave);
    }
};
