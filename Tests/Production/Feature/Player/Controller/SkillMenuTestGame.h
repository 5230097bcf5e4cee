// Test support of the skill widget suites: a game with the test skill catalogue, two instant
// slots, a current save and a player possessed by the first player controller.
#pragma once

#include "../../GameCore/GameCoreTestSupport.h"
#include "../../Skill/SkillTestSupport.h"
#include "CoreMinimal.h"
#include "GameplayTagContainer.h"

class ACharacterPlayerBase;
class APlayerController;
class USkillManagerSubsystem;
struct SkillCharacterData;

class FSkillMenuTestGame
{
public:
    // Two instant slots (order 0, 1) and IgniteSlots ignite slots (order 0, 1, 2) unlocked from the
    // start; false when the game did not start.
    bool Start(int32 IgniteSlots);

    SkillCharacterData& Record();
    // The skill owned at the level, marked as read.
    void Own(const FGameplayTag& Tag, int32 Level = 0);
    void TickFrames(int32 Frames);

    FScopedSkillCatalogue Catalogue;
    FScopedStageRunSlots Slots;
    FGameRuns Game;
    APlayerController* Controller = nullptr;
    ACharacterPlayerBase* Player = nullptr;
    USkillManagerSubsystem* Skills = nullptr;
};
