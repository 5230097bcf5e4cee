// UMusicZoneComponent: the music of one combat room. Placed on the room, it sends the director
// the zone cues when the room starts (first start or restart), ends or resets, and may swap in
// the room's own cue set while it fights.
//
// Rules a caller must know:
// - It works only on an ACombatRoom (on another owner it does nothing). A room whose start
//   cutscene was already played counts as started once, so its first start after loading is a
//   restart.
// - The override's music is loaded in the background from begin play and released at end play.
// - With bReturnToLevelSongOnEnd, the end and the reset of the room bring the level song back.
// - Its own tick is off. Game thread only.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"
#include "Templates/SharedPointer.h"
#include "UObject/WeakObjectPtr.h"

class ACombatRoom;
class FStreamableHandle;
class UMusicCueSet;

class PRODUCTION_API UMusicZoneComponent : public UActorComponent
{
    DECLARE_CLASS(UMusicZoneComponent, UActorComponent)
public:
    UMusicZoneComponent();

    UMusicCueSet* CueSetOverride = nullptr;
    bool bReturnToLevelSongOnEnd = false;

    void HandleCombatRoomStart();
    void HandleCombatRoomEnd();
    void HandleCombatRoomReset();

    void BeginPlay() override;
    void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

    int32 GetZoneStartCount() const { return ZoneStartCount; }

private:
    void ReturnToLevelSongIfOverridden();

    TWeakObjectPtr<ACombatRoom> Room;
    int32 ZoneStartCount = 0;
    TSharedPtr<FStreamableHandle> OverrideMusicLoad;
};
