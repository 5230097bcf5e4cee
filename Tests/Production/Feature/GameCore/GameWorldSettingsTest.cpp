/*
 * Checks how the switches in the game's world settings decide which manager subsystems a world
 * gets. The rule is first called directly with a table of outers and switch values, then observed
 * in real runs that travel between maps with different settings. A small test subsystem applies
 * the rule in the same way as a manager would, and the cutscene manager serves as the real
 * example. The last test covers that manager's playing flag and its lookup without a world.
 */
#include "Feature/GameCore/GameWorldSettings.h"

#include "Engine/World.h"
#include "Feature/Narrative/Cutscene/CutSceneManager.h"
#include "GameCoreTestSupport.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

namespace
{
// A manager subsystem as the six managers are written, switched by the skill-manager switch.
class USwitchedTestManager : public UWorldSubsystem
{
    DECLARE_CLASS(USwitchedTestManager, UWorldSubsystem)
public:
    bool ShouldCreateSubsystem(UObject* Outer) const override
    {
        // The engine's own answer goes in first and the member pointer names the switch to read,
        // so one shared rule can serve managers with different switches.
        return AGameWorldSettings::ShouldCreateManager(Super::ShouldCreateSubsystem(Outer), Outer,
                                                       &AGameWorldSettings::bEnableSkillManager);
    }
};
} // namespace

IMPLEMENT_CLASS(USwitchedTestManager, "/Script/ProductionTests") {}

TEST(GameWorldSettings, EverySwitchIsOnByDefault)
{
    // Reads the class default object, so no world or map can have altered the values.
    const AGameWorldSettings* Defaults = GetDefault<AGameWorldSettings>();
    EXPECT_TRUE(Defaults->bIsCutSceneManager);
    EXPECT_TRUE(Defaults->bEnableTokenManager);
    EXPECT_TRUE(Defaults->bEnableCommandManager);
    EXPECT_TRUE(Defaults->bEnableSkillManager);
    EXPECT_TRUE(Defaults->bEnableCodexManager);
    EXPECT_TRUE(Defaults->bEnableWitchTimeManager);
}

TEST(GameWorldSettings, SwitchRuleDecidesOnlyForTheGameWorldSettings)
{
    UWorld* PlainWorld = UWorld::CreateWorld(EWorldType::Game, TEXT("/Game/Maps/SwitchRule_Plain"));
    UWorld* GameWorld = UWorld::CreateWorld(EWorldType::Game, TEXT("/Game/Maps/SwitchRule_Game"),
                                            AGameWorldSettings::StaticClass());
    ASSERT_NE(PlainWorld, nullptr);
    ASSERT_NE(GameWorld, nullptr);
    AGameWorldSettings* Settings = Cast<AGameWorldSettings>(GameWorld->GetWorldSettings());
    ASSERT_NE(Settings, nullptr);
    // The settings actor belongs to the game world but is not a world itself. Its case has the
    // skill switch off and still expects true, so the rule must look at the outer alone and not at
    // the world behind it.
    UObject* NotAWorld = Settings;

    struct FCase
    {
        const char* Name;
        bool bEngineAllows;
        UObject* Outer;
        bool bSkillSwitch;
        bool bCodexSwitch;
        bool bExpected;
    };
    // The last two rows show that only the named switch counts: skill off with codex on gives
    // false, skill on with codex off gives true. The first row shows that a refusal by the engine
    // stands even with both switches on.
    const FCase Cases[] = {
        {"engine refuses", false, GameWorld, true, true, false},
        {"no outer", true, nullptr, true, true, true},
        {"outer is not a world", true, NotAWorld, false, true, true},
        {"engine's world settings", true, PlainWorld, false, true, true},
        {"switch on", true, GameWorld, true, true, true},
        {"switch off", true, GameWorld, false, true, false},
        {"another switch off", true, GameWorld, true, false, true},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        // The cases share one settings actor, so both switches are written each time; otherwise a
        // value from the previous row would leak into the next.
        Settings->bEnableSkillManager = Case.bSkillSwitch;
        Settings->bEnableCodexManager = Case.bCodexSwitch;
        EXPECT_EQ(AGameWorldSettings::ShouldCreateManager(Case.bEngineAllows, Case.Outer,
                                                          &AGameWorldSettings::bEnableSkillManager),
                  Case.bExpected);
    }
    PlainWorld->DestroyWorld();
    GameWorld->DestroyWorld();
}

TEST(GameWorldSettings, SwitchedOffManagersAreNotCreatedForTheMap)
{
    FGameRuns Runs;
    ASSERT_TRUE(Runs.Start(nullptr, GameCoreTestMaps::Play));
    EXPECT_NE(Runs.World()->GetSubsystem<USwitchedTestManager>(), nullptr);
    EXPECT_NE(UCutSceneManager::Get(Runs.World()), nullptr);

    ASSERT_TRUE(Runs.TravelTo(GameCoreTestMaps::NoCutSceneManager));
    // Only the cutscene switch is off on this map, so the test manager, which reads the skill
    // switch, must still be there.
    EXPECT_EQ(UCutSceneManager::Get(Runs.World()), nullptr);
    EXPECT_NE(Runs.World()->GetSubsystem<USwitchedTestManager>(), nullptr);

    // A map on the engine's world settings gets every manager.
    ASSERT_TRUE(Runs.TravelTo(GameCoreTestMaps::Plain));
    EXPECT_NE(UCutSceneManager::Get(Runs.World()), nullptr);
}

TEST(CutSceneManager, PlayingWhileAQueuePlays)
{
    FGameRuns Runs;
    ASSERT_TRUE(Runs.Start(nullptr, GameCoreTestMaps::Play));
    UCutSceneManager* Manager = UCutSceneManager::Get(Runs.World());
    ASSERT_NE(Manager, nullptr);
    EXPECT_FALSE(Manager->IsCutscenePlaying());
    // Sets the flag directly instead of playing a queue, so the test needs no cutscene content.
    Manager->bIsPlaying = true;
    EXPECT_TRUE(Manager->IsCutscenePlaying());
    EXPECT_EQ(UCutSceneManager::Get(nullptr), nullptr);
}
