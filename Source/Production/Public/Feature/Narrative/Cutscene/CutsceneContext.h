// CutsceneContext: the playback settings and flags of one cutscene request.
#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"
#include "UObject/WeakObjectPtr.h"

class AActor;

// How a cutscene's sequence plays: its rate, its loops and what it hides meanwhile.
struct PRODUCTION_API MovieSceneSequencePlaybackSettings
{
    DECLARE_STRUCT(MovieSceneSequencePlaybackSettings)
    float PlayRate = 1.0f;
    int32 LoopCount = 0;
    bool bPauseAtEnd = false;
    bool bHidePlayer = false;
    bool bHideHud = false;
};

struct PRODUCTION_API CutsceneContext
{
    DECLARE_STRUCT(CutsceneContext)
    MovieSceneSequencePlaybackSettings LSSettings;
    // Cutscenes still playing or queued are stopped before this one starts.
    bool bIsForceStopAllPreviousCutscene = false;
    // Behaviour (AI, guard recovery) keeps running while this cutscene plays.
    bool bIgnoreStopBehaviorTree = false;
    // The cutscene's identifier is saved as played.
    bool bIsSaveUniqueID = false;
    bool bIsUseLastActorAsRequestActor = false;
    // The actor that asked for the cutscene (an enemy's tree sets it to the enemy).
    TWeakObjectPtr<AActor> RequestActor;
};

// A cutscene context for a sequence a character or a montage asset starts: whether other cutscenes
// waiting in the buffer are skipped, and whether the last actor of the cutscene plays it.
struct PRODUCTION_API InstanceCutsceneContext : public CutsceneContext
{
    DECLARE_STRUCT(InstanceCutsceneContext, CutsceneContext)
    bool bIsSkipOtherCutSceneInBuffer = true;
    bool bIsUseLastActor = false;
};
