// ATutorialLevelManager: the level script actor of the tutorial maps.
#pragma once

#include "CoreMinimal.h"
#include "Feature/Level/LevelScriptActorBase.h"

class PRODUCTION_API ATutorialLevelManager : public ALevelScriptActorBase
{
    DECLARE_CLASS(ATutorialLevelManager, ALevelScriptActorBase)
};
