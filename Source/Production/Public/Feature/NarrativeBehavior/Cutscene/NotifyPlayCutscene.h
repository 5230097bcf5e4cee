// UNotifyPlayCutscene: an anim notify that starts a cutscene table from a character's montage (a
// grab or special attack that turns into a cinematic), with the character as the request actor.
//
// Rules a caller must know:
// - An enemy plays it only while its notify-cutscene mark is on (not as a spawned room member);
//   with bCheckPlayerDead, nothing plays when its target player is dead.
// - An enemy with a combat room pauses the room's other members while the cutscene plays.
#pragma once

#include "Animation/AnimNotifies/AnimNotify.h"
#include "CoreMinimal.h"
#include "Feature/Narrative/Cutscene/CutsceneContext.h"
#include "UObject/SoftObjectPtr.h"

class UDataTable;

class PRODUCTION_API UNotifyPlayCutscene : public UAnimNotify
{
    DECLARE_CLASS(UNotifyPlayCutscene, UAnimNotify)
public:
    TSoftObjectPtr<UDataTable> CutScene;
    // Its RequestActor is overwritten at every trigger.
    ::CutsceneContext CutsceneContext;
    bool bCheckPlayerDead = true;

    void Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                const FAnimNotifyEventReference& EventReference) override;
};
