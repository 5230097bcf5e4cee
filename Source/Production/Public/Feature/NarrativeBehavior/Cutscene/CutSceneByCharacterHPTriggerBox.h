// ACutSceneByCharacterHPTriggerBox: a box that plays cutscenes when a character's hit points fall
// to thresholds while the box is armed. An overlap arms it; on the next tick it plays the first
// entry not yet played whose threshold the target's hit points have reached, and disarms: one
// cutscene per overlap.
//
// Rules a caller must know:
// - With bIsUsePlayerHP only the player arms the box, and the player becomes the target; the
//   player's death scene is suppressed while armed, and a player that died meanwhile is respawned
//   in combat when bIsInstantRespawnPlayerIfDead is set. Any other actor entering clears
//   PlayerCharacter and leaves the arming as it was.
// - Without bIsUsePlayerHP any overlapping actor arms the box for TargetCharacter.
// - Entries are tried in order; an entry that cannot repeat is marked played once it plays, and
//   its cutscene is saved as played (bIsSaveUniqueID).
#pragma once

#include "CoreMinimal.h"
#include "Engine/TriggerBox.h"
#include "Feature/Narrative/Cutscene/CutsceneContext.h"
#include "UObject/WeakObjectPtr.h"

class ACharacterBase;
class ACharacterPlayerBase;
class UDataTable;

// One threshold of the box: the cutscene played once the target has at most HPPercentage percent
// of its hit points.
struct PRODUCTION_API CutSceneByHP
{
    DECLARE_STRUCT(CutSceneByHP)

    float HPPercentage = 0.0f;
    UDataTable* CutSceneData = nullptr;
    ::CutsceneContext CutsceneContext;
    bool bCanRepeatCutscene = false;
    // Run time: the entry played and may not again.
    bool bIsPlayed = false;
};

class PRODUCTION_API ACutSceneByCharacterHPTriggerBox : public ATriggerBox
{
    DECLARE_CLASS(ACutSceneByCharacterHPTriggerBox, ATriggerBox)
public:
    ACutSceneByCharacterHPTriggerBox();

    bool bIsUsePlayerHP = false;
    bool bIsInstantRespawnPlayerIfDead = false;
    ACharacterBase* TargetCharacter = nullptr;
    TWeakObjectPtr<ACharacterPlayerBase> PlayerCharacter;
    TArray<::CutSceneByHP> CutSceneByHP;

    bool IsArmed() const { return bArmed; }

    void NotifyActorBeginOverlap(AActor* OtherActor) override;
    void Tick(float DeltaSeconds) override;

private:
    // The first entry not played whose threshold the target has reached, or null.
    ::CutSceneByHP* FindReachedEntry() const;

    bool bArmed = false;
};
