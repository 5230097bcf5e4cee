// CutsceneContext: the playback settings and flags of one cutscene request.
#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"

struct PRODUCTION_API CutsceneContext
{
    DECLARE_STRUCT(CutsceneContext)
    // Behaviour (AI, guard recovery) keeps running while this cutscene plays.
    bool bIgnoreStopBehaviorTree = false;
    // The cutscene's identifier is saved as played.
    bool bIsSaveUniqueID = false;
    bool bIsUseLastActorAsRequestActor = false;
};

// A cutscene context for a sequence a character or a montage asset starts: whether other cutscenes
// waiting in the buffer are skipped, and whether the last actor of the cutscene plays it.
struct PRODUCTION_API InstanceCutsceneContext : public CutsceneContext
{
    DECLARE_STRUCT(InstanceCutsceneContext, CutsceneContext)
    bool bIsSkipOtherCutSceneInBuffer = true;
    bool bIsUseLastActor = false;
};
