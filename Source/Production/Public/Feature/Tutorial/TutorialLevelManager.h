// ATutorialLevelManager: the level script actor of the tutorial maps.
//
// Rules a caller must know:
// - GetLastTutorialState is the last tutorial state the manager entered (None before the first).
#pragma once

#include "CoreMinimal.h"
#include "Feature/Level/LevelScriptActorBase.h"

enum class ETutorialState : uint8
{
    None = 0,
    TutorialDescription = 1,
    TutorialPractice = 2,
    TutorialSuccess = 3,
    Wait = 4,
};
DECLARE_ENUM(ETutorialState)

class PRODUCTION_API ATutorialLevelManager : public ALevelScriptActorBase
{
    DECLARE_CLASS(ATutorialLevelManager, ALevelScriptActorBase)
public:
    ETutorialState GetLastTutorialState() const { return LastTutorialState; }
    // The tutorial's flow records each state it enters.
    void EnterTutorialState(ETutorialState State) { LastTutorialState = State; }

private:
    ETutorialState LastTutorialState = ETutorialState::None;
};
