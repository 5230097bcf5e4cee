// UNotifyCinematicCamera: a window of a player's attack montage in which the view switches to a
// camera sequence placed around the player and facing its target, driven frame by frame by the
// montage, and blends back to the game camera at the window's end.
//
// Rules a caller must know:
// - Only the player plays it, not while a fixed-angle camera holds the view, and with
//   bOnlyOnLastEnemy only on the last enemy of the player's combat room (outside any room it
//   plays when the player has an enemy target).
// - The cutscene manager plays the sequence (PlayCombatCameraSequence) and refuses it while a
//   cutscene plays, waits or loads its sub-levels.
// - The sequence stops, blending back over InterruptBlendOutTime, when the window ends or the
//   driving montage goes or blends out; a window ending for another animation leaves it alone.
#pragma once

#include "Animation/AnimNotifies/AnimNotifyState.h"
#include "CoreMinimal.h"
#include "UObject/SoftObjectPtr.h"

class ULevelSequence;

class PRODUCTION_API UNotifyCinematicCamera : public UAnimNotifyState
{
    DECLARE_CLASS(UNotifyCinematicCamera, UAnimNotifyState)
public:
    TSoftObjectPtr<ULevelSequence> CameraSequence;
    // Seconds of the blend back to the game camera when the sequence is stopped.
    float InterruptBlendOutTime = 0.3f;
    bool bOnlyOnLastEnemy = false;

    FString GetNotifyName() const override;
    void NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float TotalDuration,
                     const FAnimNotifyEventReference& EventReference) override;
    void NotifyTick(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float FrameDeltaTime,
                    const FAnimNotifyEventReference& EventReference) override;
    void NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                   const FAnimNotifyEventReference& EventReference) override;
};
