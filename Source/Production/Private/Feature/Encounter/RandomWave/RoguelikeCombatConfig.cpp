#include "Feature/Encounter/RandomWave/RoguelikeCombatConfig.h"

#include "Animation/AnimMontage.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "MovieScene/MovieScene.h"
#include "UObject/Reflection.h"

namespace
{
constexpr EPropertyFlags Flags = CPF_Edit | CPF_BlueprintVisible;
}

IMPLEMENT_STRUCT(RoguelikeEnemyEntry, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, CharacterAIClass, Flags);
    REFLECT_PROPERTY(Struct, bSpawnsAlone, Flags);
    REFLECT_PROPERTY(Struct, SpawnCost, Flags);
    REFLECT_PROPERTY(Struct, TokensAddedOnDeath, Flags);
    REFLECT_PROPERTY(Struct, TokenCooldownRemovedOnDeath, Flags);
    REFLECT_PROPERTY(Struct, SpawnAnimMontage, Flags);
    REFLECT_PROPERTY(Struct, IntroLevelSequence, Flags);
}

IMPLEMENT_STRUCT(RoguelikeStampEnemyEntry, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, IntroCutscene, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, OutroCutscene, CPF_Edit | CPF_BlueprintVisible);
}

IMPLEMENT_STRUCT(RoguelikeDifficultyEntry, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, DifficultyLevel, Flags);
    REFLECT_PROPERTY(Struct, SpawnBudget, Flags);
    REFLECT_PROPERTY(Struct, EnemyCount, Flags);
    REFLECT_PROPERTY(Struct, bLimitCharacterType, Flags);
    REFLECT_PROPERTY(Struct, LimitedCharacterType, Flags);
    REFLECT_PROPERTY(Struct, MaxOfLimitedCharacterType, Flags);
}

IMPLEMENT_CLASS(URoguelikeCombatConfig, "/Script/Production")
{
    REFLECT_PROPERTY(Class, FirstCombatRoomEnemies, Flags);
    REFLECT_PROPERTY(Class, bPrePlaceEnemiesAtLevelReady, Flags);
    REFLECT_PROPERTY(Class, WaveEnemies, Flags);
    REFLECT_PROPERTY(Class, EliteRoomEnemies, Flags);
    REFLECT_PROPERTY(Class, StalkerRoomEnemies, Flags);
    REFLECT_PROPERTY(Class, EliteEnemies, Flags);
    REFLECT_PROPERTY(Class, StalkerEnemies, Flags);
    REFLECT_PROPERTY(Class, Difficulties, Flags);
}
