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
