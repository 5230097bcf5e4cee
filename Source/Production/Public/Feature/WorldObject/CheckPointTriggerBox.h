// ACheckPointTriggerBox: a checkpoint placed in a level. The player walking in sets its respawn
// points at the box's world spawn transform, the level's checkpoint record and, by default, the
// save. A falling checkpoint only moves the falling respawn point.
//
// Rules a caller must know:
// - UniqueID is given at construction when it is none ("<map>_<object>_<32 hex digits>") and
//   never replaced after.
// - Begin play (not for falling boxes) takes the taken state from the level progression's
//   CheckPointCollisionData (a retriggerable box starts untaken) and registers the box with the
//   game instance under its identifier.
// - OnSaveData may be called for a box already taken (a combat room that names it): the respawn
//   point stays, the record is rewritten and saved. The record's transform is always the box's
//   spawn transform, never where the player stands.
// - The currencies are copied into the progression only while the player is still beginning
//   play (spawned inside the box).
// - OnAnyCheckPointTaken tells listeners (the event log) of every ordinary save.
// - Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "Delegates/DelegateMacros.h"
#include "Engine/TriggerBox.h"

class ACharacterPlayerBase;

DECLARE_MULTICAST_DELEGATE_TwoParams(FOnAnyCheckPointTaken, const class ACheckPointTriggerBox&,
                                     const ACharacterPlayerBase&);

class PRODUCTION_API ACheckPointTriggerBox : public ATriggerBox
{
    DECLARE_CLASS(ACheckPointTriggerBox, ATriggerBox)
public:
    static constexpr float DefaultRetriggerNoticeCooldown = 10.0f;

    ACheckPointTriggerBox();

    bool bWasTriggered = false;
    bool bRespawnFromFallingCheckPoint = false;
    bool bInstantSave = true;
    FName UniqueID;
    FTransform SpawnTransform = FTransform::Identity;
    bool bRetriggerable = false;

    float RetriggerNoticeCooldown = DefaultRetriggerNoticeCooldown;
    float RetriggerNoticeTimer = 0.0f;

    static FOnAnyCheckPointTaken& OnAnyCheckPointTaken();

    bool WasTriggered() const { return bWasTriggered; }
    FName GetUniqueID() const { return UniqueID; }
    // SpawnTransform composed with the root's world transform (identity without a root).
    FTransform GetWorldSpawnTransform() const;
    // Takes the checkpoint for the player (see the rules above).
    void OnSaveData(ACharacterPlayerBase* PlayerCharacter);

    void OnConstruction(const FTransform& Transform) override;
    void BeginPlay() override;
    void Tick(float DeltaSeconds) override;
    void NotifyActorBeginOverlap(AActor* OtherActor) override;

private:
    // Sets the player's respawn points (only the falling one for a falling box) and shows the notice.
    void UpdateRespawnPoint(ACharacterPlayerBase& Player, const FTransform& Transform);
    void ShowNotice(const ACharacterPlayerBase& Player) const;
};
