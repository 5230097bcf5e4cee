/*
 * Runs the roguelike subsystem inside a started test game and checks a run from its start, through
 * level travel, to its end, by way of the subsystem's own calls and its console commands. The
 * fixture builds a complete run config in memory, points the shared settings object at it and puts
 * the settings back later. Tests then start a run, tick two frames so that the requested travel
 * can arrive, and compare the live subsystem, the saved slot, the log and the current map. Widgets
 * and a listener append to one global event list, so the order of their calls can be compared as
 * text.
 */
#include "../Level/LevelTestSupport.h"
#include "ChooserTable.h"
#include "Engine/Engine.h"
#include "DrawDebugHelpers.h"
#include "Engine/World.h"
#include "GameplayTagsManager.h"
#include "HAL/IConsoleManager.h"
#include "Kismet/GameplayStatics.h"
#include "Misc/Clock.h"
#include "Feature/Encounter/RandomWave/RoguelikeCombatConfig.h"
#include "Feature/GameCore/ProductionSaveSlots.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Roguelike/Chunk/RoguelikeAnchor.h"
#include "Feature/Roguelike/Chunk/RoguelikeChunkManager.h"
#include "Feature/Roguelike/Combat/RoguelikeCombatManager.h"
#include "Feature/Roguelike/Reward/RoguelikeRewardManager.h"
#include "Feature/Roguelike/RoguelikeRunConfig.h"
#include "Feature/Roguelike/RoguelikeRunSaveGame.h"
#include "Feature/Roguelike/RoguelikeSettings.h"
#include "Feature/Roguelike/RoguelikeSubsystem.h"
#include "Feature/Roguelike/StateMachine/FSMRoguelikeRun.h"
#include "Feature/RoguelikeBehavior/Widget/WidgetRoguelikeDebug.h"
#include "Feature/RoguelikeBehavior/Widget/WidgetRoguelikeEndScreen.h"
#include "Feature/RoguelikeBehavior/Widget/WidgetRoguelikeKeyCounter.h"
#include "Feature/RoguelikeBehavior/Widget/WidgetRoguelikeTransitionFade.h"
#include "Feature/Save/MainSaveGame.h"
#include "Feature/Skill/PlayerCurrencyComponent.h"
#include "Logging/OutputDeviceRedirector.h"
#include "RoguelikeTestRun.h"
#include "UObject/AssetRegistry.h"
#include "UObject/GeneratedClassBuilder.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

namespace
{
// The run's slot is expected beside the main slot "Slot1" that SetUp makes current, so the two
// names have to change together.
constexpr const TCHAR* RunSlot = TEXT("Slot1_Run");
constexpr const TCHAR* ConfigPath = TEXT("/Game/Data/DA_RogueLifeRun.DA_RogueLifeRun");

// What the widgets and the listener saw, in order.
TArray<FString> GEvents;

// Stands in for game code that waits for the level to be ready. It is also used as a class that is
// no run state machine, to provoke a start that fails after the config checks.
class URoguelikeLifecycleListener : public UObject
{
    DECLARE_CLASS(URoguelikeLifecycleListener, UObject)
public:
    void HandleLevelReady() { GEvents.Add(TEXT("level ready")); }
};
IMPLEMENT_CLASS(URoguelikeLifecycleListener, "/Script/ProductionTests")
{
    // Dynamic delegates bind by object and function name, so the handler has to be known to
    // reflection before AddDynamic can reach it.
    REFLECT_FUNCTION(Class, HandleLevelReady, {});
}

// Builds a fade widget class whose three events write to GEvents instead of drawing. The events
// are replaced by name, so renaming one in the base class must be followed here. The duration is
// printed with two decimals, which turns 0.5 into "to black 0.50", the exact text the travel test
// compares.
UClass* RecordingFadeClass()
{
    // The class is made on the first call and shared by later ones, so its name is registered once
    // per process.
    static UClass* Class = []
    {
        FGeneratedClassBuilder Builder(UWidgetRoguelikeTransitionFade::StaticClass(),
                                       TEXT("WBP_RogueLifeFade_C"));
        Builder.Override(TEXT("ReceiveFadeToBlack"), [](UWidgetRoguelikeTransitionFade*, float Duration)
                         { GEvents.Add(FString::Printf(TEXT("to black %.2f"), Duration)); });
        Builder.Override(TEXT("ReceiveSetBlackInstant"),
                         [](UWidgetRoguelikeTransitionFade*) { GEvents.Add(TEXT("black")); });
        Builder.Override(TEXT("ReceiveFadeFromBlack"), [](UWidgetRoguelikeTransitionFade*, float Duration)
                         { GEvents.Add(FString::Printf(TEXT("from black %.2f"), Duration)); });
        UClass* Made = Builder.Finish();
        // A function-local static pointer is not seen by the garbage collector, so the root
        // reference is what keeps the class alive between tests.
        Made->AddToRoot();
        return Made;
    }();
    return Class;
}

// Works like the fade class above, but records the key total handed to the counter, for example
// "keys 2".
UClass* RecordingKeyCounterClass()
{
    static UClass* Class = []
    {
        FGeneratedClassBuilder Builder(UWidgetRoguelikeKeyCounter::StaticClass(),
                                       TEXT("WBP_RogueLifeKeys_C"));
        Builder.Override(TEXT("OnKeyCountChanged"), [](UWidgetRoguelikeKeyCounter*, int32 Keys)
                         { GEvents.Add(FString::Printf(TEXT("keys %d"), Keys)); });
        UClass* Made = Builder.Finish();
        Made->AddToRoot();
        return Made;
    }();
    return Class;
}

// A game in the level test map with the current main slot "Slot1" and the run "Forest", whose
// biome level is the second test map. The settings are put back afterwards.
class RoguelikeRunLifecycle : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The settings are the class default object, shared by the whole process. The copy is
        // taken before anything below changes them, through the converting constructor of FSaved.
        Saved = *GetDefault<URoguelikeSettings>();
        GEvents.Reset();
        ASSERT_TRUE(Game.Start());
        Roguelike = URoguelikeSubsystem::GetRoguelikeSubsystem(Game.Runs().GameInstance());
        ASSERT_NE(Roguelike, nullptr);
        UMainSaveGame* Save = NewObject<UMainSaveGame>();
        ASSERT_TRUE(FProductionSaveSlots::WriteSlot(Save, TEXT("Slot1")));
        // The run's slot name and the best times hang on the current main save, so a main slot has
        // to exist before a run is started.
        Game.Runs().GameInstance()->SetCurrentSaveGameData(Save, FName(TEXT("Slot1")));

        Config = NewObject<URoguelikeRunConfig>();
        // The fixture is no UObject, so its plain pointer would not keep the config alive. The
        // root reference does, until TearDown drops it.
        Config->AddToRoot();
        Config->RunClass = TSoftClassPtr<UFSMRoguelikeRun>(RoguelikeTestRun::RunClass());
        Config->BiomeConfig = NewObject<URoguelikeBiomeConfig>(Config);
        Config->BiomeConfig->BiomeId = TEXT("Forest");
        Config->BiomeConfig->PersistentLevel = LevelRef(LevelTestMaps::Second);
        Config->BiomeConfig->ChunkChooserTable = NewObject<UChooserTable>(Config);
        Config->CombatConfig = NewObject<URoguelikeCombatConfig>(Config);
        // One default entry in each array is enough to pass the start check, which refuses a
        // config whose waves or difficulties are empty.
        Config->CombatConfig->WaveEnemies.AddDefaulted();
        Config->CombatConfig->Difficulties.AddDefaulted();
        // Makes the in-memory config available under the soft path that RunConfigs holds, so that
        // no asset on disk is needed.
        FAssetRegistry::Get().RegisterAsset(FSoftObjectPath(ConfigPath), Config);
        URoguelikeSettings* Settings = GetMutableDefault<URoguelikeSettings>();
        Settings->RunConfigs = {
            {TEXT("Forest"), TSoftObjectPtr<URoguelikeRunConfig>(FSoftObjectPath(ConfigPath))}};
        // With a duration of 0 a travel needs no fade, which lets most tests arrive after two
        // frames. Tests that want a fade or a key counter set the fields themselves before
        // StartRun.
        Settings->TransitionFadeDuration = 0.0f;
        Settings->TransitionFadeWidgetClass.Reset();
        Settings->KeyCounterWidgetClass.Reset();
        // The hub is the map the game starts on. A test that wants to see a travel to the hub
        // therefore has to leave this map first or name another hub.
        Settings->HubLevel = LevelRef(LevelTestMaps::Main);
    }

    void TearDown() override
    {
        if (Roguelike)
        {
            // The run ends while the test's settings and config are still in place. Ending it also
            // removes its slot, so the next test does not find an old run.
            Roguelike->EndRun();
        }
        URoguelikeSettings* Settings = GetMutableDefault<URoguelikeSettings>();
        Settings->RunConfigs = Saved.RunConfigs;
        Settings->TransitionFadeDuration = Saved.TransitionFadeDuration;
        Settings->TransitionFadeWidgetClass = Saved.TransitionFadeWidgetClass;
        Settings->KeyCounterWidgetClass = Saved.KeyCounterWidgetClass;
        Settings->HubLevel = Saved.HubLevel;
        FAssetRegistry::Get().Unregister(FSoftObjectPath(ConfigPath));
        Config->RemoveFromRoot();
        Config->MarkAsGarbage();
        GEvents.Reset();
    }

    // Gives an empty name when there is no world, so a comparison fails with a readable message
    // instead of a crash.
    FString MapName() const { return Game.World() ? Game.World()->GetMapName() : FString(); }
    // Loads the slot anew on each call, so the result shows what was written and not the
    // subsystem's live RunState. It is null when the slot is missing or holds another class.
    const URoguelikeRunSaveGame* SavedRun() const
    {
        return Cast<URoguelikeRunSaveGame>(FProductionSaveSlots::LoadSlot(RunSlot));
    }

    // Holds the five settings fields that the fixture itself overwrites. A test that changes
    // another field has to restore it on its own, as the end screen and debug overlay tests do
    // with their widget classes.
    struct FSaved
    {
        TMap<FName, TSoftObjectPtr<URoguelikeRunConfig>> RunConfigs;
        float TransitionFadeDuration = 0.5f;
        TSoftClassPtr<UWidgetRoguelikeTransitionFade> TransitionFadeWidgetClass;
        TSoftClassPtr<UWidgetRoguelikeKeyCounter> KeyCounterWidgetClass;
        TSoftObjectPtr<UWorld> HubLevel;
        FSaved() = default;
        // Not explicit on purpose of use: the plain assignment in SetUp relies on this conversion
        // from the settings object.
        FSaved(const URoguelikeSettings& Settings)
            : RunConfigs(Settings.RunConfigs), TransitionFadeDuration(Settings.TransitionFadeDuration),
              TransitionFadeWidgetClass(Settings.TransitionFadeWidgetClass),
              KeyCounterWidgetClass(Settings.KeyCounterWidgetClass), HubLevel(Settings.HubLevel)
        {
        }
    } Saved;
    FLevelTestGame Game;
    URoguelikeSubsystem* Roguelike = nullptr;
    URoguelikeRunConfig* Config = nullptr;
};
} // namespace

TEST_F(RoguelikeRunLifecycle, ARunStartsOnlyFromAKnownCompleteConfigWithARunClass)
{
    // Both objects are remembered up front because two cases set the config's pointers to null,
    // and their Mend step has to put the same objects back.
    URoguelikeCombatConfig* Combat = Config->CombatConfig;
    URoguelikeBiomeConfig* Biome = Config->BiomeConfig;
    // One way to make a start fail. Break damages a single part of the config and Mend repairs it,
    // so the next case again begins with a complete config and its message can only come from its
    // own damage.
    struct FCase
    {
        const char* Name;
        FName RunId;
        TFunction<void()> Break;
        TFunction<void()> Mend;
        const TCHAR* Logged;
    };
    // The log is not cleared between cases and is searched for substrings. "Run Forest has no
    // BiomeConfig" is also the beginning of the messages for its fields, so that case has to stand
    // before them, and the same holds for CombatConfig. In the reverse order an earlier message
    // would satisfy the check.
    const FCase Cases[] = {
        {"unknown id", TEXT("Swamp"), [] {}, [] {}, TEXT("No run is configured as Swamp")},
        {"no run class", TEXT("Forest"), [this] { Config->RunClass.Reset(); },
         [this] { Config->RunClass = TSoftClassPtr<UFSMRoguelikeRun>(RoguelikeTestRun::RunClass()); },
         TEXT("Run Forest has no RunClass")},
        {"no biome", TEXT("Forest"), [this] { Config->BiomeConfig = nullptr; },
         [this, Biome] { Config->BiomeConfig = Biome; }, TEXT("Run Forest has no BiomeConfig")},
        {"no biome id", TEXT("Forest"), [Biome] { Biome->BiomeId = NAME_None; },
         [Biome] { Biome->BiomeId = TEXT("Forest"); }, TEXT("Run Forest has no BiomeConfig.BiomeId")},
        {"no level", TEXT("Forest"), [Biome] { Biome->PersistentLevel.Reset(); },
         [Biome] { Biome->PersistentLevel = LevelRef(LevelTestMaps::Second); },
         TEXT("Run Forest has no BiomeConfig.PersistentLevel")},
        {"no chooser", TEXT("Forest"), [Biome] { Biome->ChunkChooserTable = nullptr; },
         [this, Biome] { Biome->ChunkChooserTable = NewObject<UChooserTable>(Config); },
         TEXT("Run Forest has no BiomeConfig.ChunkChooserTable")},
        {"no combat", TEXT("Forest"), [this] { Config->CombatConfig = nullptr; },
         [this, Combat] { Config->CombatConfig = Combat; }, TEXT("Run Forest has no CombatConfig")},
        {"no waves", TEXT("Forest"), [Combat] { Combat->WaveEnemies.Reset(); },
         [Combat] { Combat->WaveEnemies.AddDefaulted(); },
         TEXT("Run Forest has no CombatConfig.WaveEnemies")},
        {"no difficulties", TEXT("Forest"), [Combat] { Combat->Difficulties.Reset(); },
         [Combat] { Combat->Difficulties.AddDefaulted(); },
         TEXT("Run Forest has no CombatConfig.Difficulties")},
    };
    for (const FCase& Case : Cases)
    {
        Case.Break();
        Roguelike->StartRun(Case.RunId);
        // Travel takes effect in a later frame, so the frames give a wrongly requested one the
        // chance to show up in the map name below.
        Game.TickFrames(2);
        EXPECT_FALSE(Roguelike->IsRunning()) << Case.Name;
        EXPECT_EQ(Roguelike->ActiveRunConfig, nullptr) << Case.Name;
        EXPECT_FALSE(FProductionSaveSlots::DoesSlotExist(RunSlot)) << Case.Name;
        EXPECT_EQ(MapName(), TEXT("LevelTest_Main")) << Case.Name << ": no travel";
        EXPECT_TRUE(Game.Runs().Log().Contains(Case.Logged)) << Case.Name;
        Case.Mend();
    }

    // A run class that is no run state machine: the tutorial context ends and the run goes to the hub.
    Config->RunClass = TSoftClassPtr<UFSMRoguelikeRun>(URoguelikeLifecycleListener::StaticClass());
    // The game still stands on the usual hub map, where a return to the hub could not be seen.
    // Naming the second map as hub makes the travel visible.
    GetMutableDefault<URoguelikeSettings>()->HubLevel = LevelRef(LevelTestMaps::Second);
    // An open tutorial context leaves run state behind, so the checks after StartRun show that the
    // failed start has cleared it, including the slot name.
    Roguelike->BeginRoguelikeTutorialContext(Game.World());
    Roguelike->StartRun(TEXT("Forest"));
    EXPECT_FALSE(Roguelike->HasLiveRunState());
    EXPECT_TRUE(Roguelike->RunSlotName.IsNone());
    Game.TickFrames(2);
    EXPECT_EQ(MapName(), TEXT("LevelTest_Second")) << "back to the hub";
    EXPECT_FALSE(FProductionSaveSlots::DoesSlotExist(RunSlot));
}

TEST_F(RoguelikeRunLifecycle, AStartedRunDiscardsOldSlotsAndSavesItsOwnState)
{
    // The amount has to be set before StartRun, which records it as ExpAtRunStart. The saved state
    // below is expected to hold the same 30.
    Game.Player()->GetPlayerCurrencyComponent()->SetCurrency(EPlayerCurrencyType::Exp, 30);
    // An interrupted run is discarded, never resumed; a slot of another version is deleted.
    URoguelikeRunSaveGame* Interrupted = NewObject<URoguelikeRunSaveGame>();
    // This save has the current version and is refused only because it says a run was in progress.
    // The one after it has version 6 and is refused for that.
    Interrupted->RunState.bRunInProgress = true;
    Interrupted->RunState.Keys = 5;
    URoguelikeRunSaveGame* Older = NewObject<URoguelikeRunSaveGame>();
    Older->RunState.StateVersion = 6;
    Older->RunState.Keys = 5;
    for (URoguelikeRunSaveGame* Old : {Interrupted, Older})
    {
        ASSERT_TRUE(FProductionSaveSlots::WriteSlot(Old, RunSlot));
        // The run is given an explicit seed by passing true and the number. The same 42 must then
        // appear in the saved state, the subsystem and the run machine.
        Roguelike->StartRun(TEXT("Forest"), true, 42);
        ASSERT_TRUE(Roguelike->IsRunning());
        const URoguelikeRunSaveGame* Saved = SavedRun();
        ASSERT_NE(Saved, nullptr);
        EXPECT_EQ(Saved->RunState.StateVersion, 7);
        EXPECT_EQ(Saved->RunState.RunSeed, 42);
        EXPECT_TRUE(Saved->RunState.bRunInProgress);
        EXPECT_EQ(Saved->RunState.ExpAtRunStart, 30);
        EXPECT_EQ(Saved->RunState.Keys, 0) << "the old run's keys are gone";
        EXPECT_EQ(Roguelike->GetCurrentSeed(), 42);
        EXPECT_EQ(Roguelike->GetRunStateMachine()->RunSeed, 42);
        // While a run lives, progression goes to temporary data. The check after EndRun shows that
        // the switch is turned back, without which later gains outside a run would still count as
        // temporary.
        EXPECT_TRUE(Game.Runs().GameInstance()->GetProgressionDataRef().bUseTemporaryProgression);
        Roguelike->EndRun();
        EXPECT_FALSE(Roguelike->IsRunning());
        EXPECT_FALSE(FProductionSaveSlots::DoesSlotExist(RunSlot)) << "the run's end deletes its slot";
        EXPECT_FALSE(Game.Runs().GameInstance()->GetProgressionDataRef().bUseTemporaryProgression);
    }
    EXPECT_TRUE(Game.Runs().Log().Contains(TEXT("An interrupted run in Slot1_Run is discarded")));
    EXPECT_TRUE(Game.Runs().Log().Contains(TEXT("Slot1_Run is deleted: its version 6 is not 7")));

    // Starting while running ends the first run (its slot deleted) before the new one is saved.
    Roguelike->StartRun(TEXT("Forest"), true, 1);
    UFSMRoguelikeRun* First = Roguelike->GetRunStateMachine();
    // Gives the first run something that must not carry over. The second run's saved state has to
    // show 0 keys, not 3.
    Roguelike->AddRunKeys(3);
    // The loop above has already logged ended runs. Without clearing, the search below would find
    // one of those lines and say nothing about the order of this restart.
    Game.Runs().Log().Clear();
    Roguelike->StartRun(TEXT("Forest"), true, 2);
    // The old machine is only compared as an address here and not used again, since its run is
    // over.
    EXPECT_NE(Roguelike->GetRunStateMachine(), First);
    EXPECT_EQ(SavedRun()->RunState.RunSeed, 2);
    EXPECT_EQ(SavedRun()->RunState.Keys, 0);
    const FString Log = Game.Runs().Log().Text();
    EXPECT_LT(Log.Find(TEXT("Roguelike run ended")),
              Log.Find(TEXT("Roguelike run Forest started with seed 2")));

    // The run class's own seed when the caller gives none.
    Roguelike->EndRun();
    Roguelike->StartRun(TEXT("Forest"));
    EXPECT_TRUE(Roguelike->IsRunning());
    // The number itself is left open. What counts is that the saved seed is the one the live run
    // uses, so that the two cannot drift apart.
    EXPECT_EQ(SavedRun()->RunState.RunSeed, Roguelike->GetCurrentSeed());
}

TEST_F(RoguelikeRunLifecycle, TravelFadesOutAndInOnTheLoopClockAndCarriesHitPoints)
{
    URoguelikeLifecycleListener* Listener = NewObject<URoguelikeLifecycleListener>();
    // A dynamic delegate holds its object weakly, so the binding alone would not keep the listener
    // alive across the level changes.
    Listener->AddToRoot();
    Roguelike->OnPersistentLevelReady.AddDynamic(Listener, &URoguelikeLifecycleListener::HandleLevelReady);
    URoguelikeSettings* Settings = GetMutableDefault<URoguelikeSettings>();
    Settings->TransitionFadeWidgetClass = TSoftClassPtr<UWidgetRoguelikeTransitionFade>(RecordingFadeClass());

    // A duration of 0 travels at once without a fade.
    Settings->TransitionFadeDuration = 0.0f;
    Roguelike->StartRun(TEXT("Forest"), true, 3);
    EXPECT_EQ(Roguelike->TransitionFadeWidget, nullptr);
    // The machine learns of its level through this delegate and is bound as soon as the run
    // starts, before the travel arrives. The check after the arrival shows the binding gone, so a
    // later level load does not start it again.
    EXPECT_TRUE(Roguelike->OnPersistentLevelReady.Contains(Roguelike->GetRunStateMachine(),
                                                           TEXT("OnPersistentLevelReady")));
    Game.TickFrames(2);
    EXPECT_EQ(MapName(), TEXT("LevelTest_Second"));
    EXPECT_EQ(GEvents, TArray<FString>{TEXT("level ready")});
    EXPECT_FALSE(Roguelike->OnPersistentLevelReady.Contains(Roguelike->GetRunStateMachine(),
                                                            TEXT("OnPersistentLevelReady")))
        << "the run machine's own binding went with the arrival";
    EXPECT_TRUE(Roguelike->IsRunning());
    Roguelike->EndRun();

    // 0.5: the fade to black, the travel 0.5 s later, black at once, the fade from black and its
    // removal 0.5 s after the arrival.
    GEvents.Reset();
    // Both runs lead to the same map, so in this part the event list, rather than the map name,
    // tells waiting from arriving.
    Settings->TransitionFadeDuration = 0.5f;
    Roguelike->StartRun(TEXT("Forest"), true, 3);
    ASSERT_NE(Roguelike->TransitionFadeWidget, nullptr);
    EXPECT_TRUE(Roguelike->TransitionFadeWidget->IsInViewport());
    // The two ticks add up to 0.45 s, just short of the 0.5 s fade. The next tick of 0.1 s brings
    // the sum to 0.55 s and lets the travel go, and one more frame completes the arrival.
    Game.Tick(0.25);
    Game.Tick(0.2);
    EXPECT_EQ(MapName(), TEXT("LevelTest_Second")) << "not yet";
    EXPECT_EQ(GEvents, TArray<FString>{TEXT("to black 0.50")});
    Game.Tick(0.1);
    Game.TickFrames(1);
    EXPECT_EQ(MapName(), TEXT("LevelTest_Second"));
    // "black" has to come before "level ready", so that the new level is already covered while
    // listeners do their work in it. Only then does the fade from black begin.
    EXPECT_EQ(FString::Join(GEvents, TEXT(" | ")),
              TEXT("to black 0.50 | black | level ready | from black 0.50"));
    ASSERT_NE(Roguelike->TransitionFadeWidget, nullptr);
    EXPECT_TRUE(Roguelike->bTransitionFadeActive);
    // One step of 0.55 s exceeds the 0.5 s fade from black, after which the widget has to be gone
    // and the flag cleared.
    Game.Tick(0.55);
    EXPECT_EQ(Roguelike->TransitionFadeWidget, nullptr);
    EXPECT_FALSE(Roguelike->bTransitionFadeActive);

    // The first travel kept nothing; the next one keeps the hit points, rounded.
    EXPECT_EQ(Roguelike->RunState.CurrentHealth, -1);
    EXPECT_EQ(Roguelike->RunState.CurrentQi, -1);
    Settings->TransitionFadeDuration = 0.0f;
    ACharacterPlayerBase* Player = Game.Player();
    ASSERT_NE(Player, nullptr);
    // 10.5 is halfway between two whole numbers and shows the rounding: the state keeps 11, and
    // 11.0 is what the player gets back in the next level.
    Player->SetHitPoint(10.5f);
    Roguelike->RequestPersistentLevelLoad(LevelRef(LevelTestMaps::Main));
    // Read before a frame has passed. The values have to be saved at the request, as the player
    // they come from belongs to the level that is about to go.
    EXPECT_EQ(SavedRun()->RunState.CurrentHealth, 11);
    EXPECT_EQ(SavedRun()->RunState.CurrentQi, Player->GetQiValue());
    Game.TickFrames(2);
    ASSERT_EQ(MapName(), TEXT("LevelTest_Main"));
    // The player is asked for again because the pointer above belongs to the level that was left.
    EXPECT_FLOAT_EQ(Game.Player()->GetHitPoint(), 11.0f) << "restored in the new level";

    // A restored value above the maximum is the maximum.
    Roguelike->RunState.CurrentHealth = static_cast<int32>(Game.Player()->GetMaxHitPoint()) + 100;
    // OnPersistentLevelLoaded does its work only while a load is awaited. Setting the flag by hand
    // repeats the arrival in the present world without another travel.
    Roguelike->bAwaitingPersistentLevel = true;
    Roguelike->OnPersistentLevelLoaded(Game.World());
    EXPECT_FLOAT_EQ(Game.Player()->GetHitPoint(), Game.Player()->GetMaxHitPoint());

    Listener->RemoveFromRoot();
    Listener->MarkAsGarbage();
}

// The snapshot is a static function of one number, so it is tested without starting a game.
TEST(RoguelikeTravel, HitPointsAreKeptRoundedHalfUpAndNothingBelowOne)
{
    const struct
    {
        float HitPoints;
        int32 Kept;
    } Cases[] = {{10.5f, 11}, {10.49f, 10}, {200.0f, 200}, {0.3f, 1}, {0.0f, -1}, {-4.0f, -1}};
    for (const auto& Case : Cases)
    {
        EXPECT_EQ(URoguelikeSubsystem::SnapshotHitPoints(Case.HitPoints), Case.Kept) << Case.HitPoints;
    }
}

// A null world stands for a level that failed to load. The run cannot go on without its level, so
// it ends, its slot is removed and the player is sent to the hub.
TEST_F(RoguelikeRunLifecycle, ALoadWithoutAWorldEndsTheRunAndGoesToTheHub)
{
    Roguelike->StartRun(TEXT("Forest"), true, 3);
    Game.TickFrames(2);
    ASSERT_EQ(MapName(), TEXT("LevelTest_Second"));
    // No load is awaited at this point, so the call must change nothing, even though it reports a
    // failure.
    Roguelike->OnPersistentLevelLoaded(nullptr);
    EXPECT_TRUE(Roguelike->IsRunning()) << "only an awaited load counts";
    Roguelike->bAwaitingPersistentLevel = true;
    Roguelike->OnPersistentLevelLoaded(nullptr);
    EXPECT_FALSE(Roguelike->IsRunning());
    EXPECT_FALSE(FProductionSaveSlots::DoesSlotExist(RunSlot));
    Game.TickFrames(2);
    EXPECT_EQ(MapName(), TEXT("LevelTest_Main")) << "the hub";
}

TEST_F(RoguelikeRunLifecycle, TheKeyCounterFollowsTheKeysWhileARunLivesAndIsOptional)
{
    // Without a class: no counter, the run goes on, one log line.
    Roguelike->StartRun(TEXT("Forest"), true, 3);
    Game.TickFrames(2);
    EXPECT_EQ(Roguelike->KeyCounterWidget, nullptr);
    EXPECT_TRUE(Roguelike->IsRunning());
    EXPECT_TRUE(Game.Runs().Log().Contains(TEXT("[ShowKeyCounter] No key counter: no widget class")));
    Roguelike->EndRun();

    GetMutableDefault<URoguelikeSettings>()->KeyCounterWidgetClass =
        TSoftClassPtr<UWidgetRoguelikeKeyCounter>(RecordingKeyCounterClass());
    Roguelike->StartRun(TEXT("Forest"), true, 3);
    Game.TickFrames(2);
    // Fetched after the arrival, because the counter is shown again in the run's level and a
    // pointer taken before the travel could be to an earlier one.
    UWidgetRoguelikeKeyCounter* Counter = Roguelike->KeyCounterWidget;
    ASSERT_NE(Counter, nullptr) << "shown again in the run's level";
    EXPECT_TRUE(Counter->IsInViewport());
    // Drops whatever the counter reported while it was being shown, so the list below contains
    // just the change made by AddRunKeys.
    GEvents.Reset();
    Roguelike->AddRunKeys(2);
    EXPECT_EQ(GEvents, TArray<FString>{TEXT("keys 2")});
    Roguelike->EndRun();
    EXPECT_EQ(Roguelike->KeyCounterWidget, nullptr);
    // The local pointer is used to see that the widget has really left the viewport, not merely
    // been forgotten by the subsystem.
    EXPECT_FALSE(Counter->IsInViewport());
    // A binding left behind would make the next run report its keys to a counter that is no longer
    // shown.
    EXPECT_FALSE(Roguelike->OnRunKeysChanged.IsBound());

    // The tutorial context shows it too, and takes it away at its end.
    Roguelike->BeginRoguelikeTutorialContext(Game.World());
    EXPECT_NE(Roguelike->KeyCounterWidget, nullptr);
    Roguelike->EndRoguelikeTutorialContext();
    EXPECT_EQ(Roguelike->KeyCounterWidget, nullptr);
}

// Checks the command by what the player sees, the on-screen message, and by what the subsystem
// does. The message names the run but not its seed, so the seed is compared separately.
TEST_F(RoguelikeRunLifecycle, TheStartCommandStartsTheRunWithItsSeedOrSaysWhyNot)
{
    struct FCase
    {
        const TCHAR* Line;
        bool bRunning;
        int32 Seed;
        const TCHAR* Message;
    };
    // 99999999999 is larger than the int32 maximum of 2147483647. The run still starts, with seed
    // 0, instead of taking a cut-off part of the number.
    const FCase Cases[] = {
        {TEXT("RogueStartRun Forest 77"), true, 77, TEXT("RogueStartRun: started run 'Forest'")},
        {TEXT("RogueStartRun Forest 99999999999"), true, 0, TEXT("RogueStartRun: started run 'Forest'")},
        {TEXT("RogueStartRun Swamp"), false, 0,
         TEXT("RogueStartRun: failed to start 'Swamp' - check it is a valid RunId in Project Settings > "
              "Roguelike")},
    };
    for (const FCase& Case : Cases)
    {
        // Empties the screen first, so that the message at index 0 belongs to the command executed
        // next.
        GEngine->ClearOnScreenDebugMessages();
        Game.Runs().GetLoop().Exec(Case.Line, *GLog);
        const TArray<FOnScreenDebugMessage>& Messages = GEngine->GetOnScreenDebugMessages();
        ASSERT_FALSE(Messages.IsEmpty()) << Case.Line;
        EXPECT_EQ(Messages[0].Message, Case.Message) << Case.Line;
        EXPECT_EQ(Roguelike->IsRunning(), Case.bRunning) << Case.Line;
        if (Case.bRunning)
        {
            EXPECT_EQ(Roguelike->GetCurrentSeed(), Case.Seed) << Case.Line;
        }
        // Also reached after the case in which nothing was started, so EndRun has to accept being
        // called without a run. For the others it stops one case from turning into a restart in
        // the next.
        Roguelike->EndRun();
    }
}

// Follows a run in the order in which its parts come alive: the managers are set up inside
// StartRun, while the run machine exists at once but starts only when its level has arrived.
TEST_F(RoguelikeRunLifecycle, TheRunsManagersStartWithItAndItsMachineStartsOnItsLevel)
{
    Roguelike->StartRun(TEXT("Forest"), true, 42);
    UFSMRoguelikeRun* Run = Roguelike->GetRunStateMachine();
    ASSERT_NE(Run, nullptr);
    EXPECT_TRUE(Roguelike->IsRunning()) << "travelling to its level";
    EXPECT_FALSE(Run->HasStarted()) << "the machine waits for the level";
    URoguelikeChunkManager* Chunks = Roguelike->GetChunkManager();
    ASSERT_NE(Chunks, nullptr);
    EXPECT_EQ(Chunks->BiomeConfig, Config->BiomeConfig);
    // The chunk manager draws from a stream that begins with the run's seed, which ties its
    // choices to that seed.
    EXPECT_EQ(Chunks->RandomStream.GetCurrentSeed(), 42);
    EXPECT_EQ(Roguelike->GetCombatManager()->CombatConfig, Config->CombatConfig);
    EXPECT_EQ(Roguelike->GetRewardManager()->Config, URoguelikeSettings::Get()->GetRewardConfig());
    EXPECT_FALSE(Roguelike->GetRewardManager()->bStalkerOffered);
    Game.TickFrames(2);
    ASSERT_EQ(MapName(), TEXT("LevelTest_Second"));
    EXPECT_TRUE(Run->HasStarted());
    EXPECT_TRUE(Run->IsActive());

    // The first exit anchor of a loaded level is where the first chunk attaches.
    ARoguelikeAnchor* Entry = Game.World()->SpawnActor<ARoguelikeAnchor>();
    Entry->SetActorLocation(FVector(1.0, 0.0, 0.0));
    ARoguelikeAnchor* Exit = Game.World()->SpawnActor<ARoguelikeAnchor>();
    Exit->AnchorType = ERoguelikeAnchorType::Exit;
    Exit->SetActorLocation(FVector(0.0, 250.0, 0.0));
    // A second exit further away. The expected position of 250, not 900, shows that the first exit
    // found is used.
    ARoguelikeAnchor* Later = Game.World()->SpawnActor<ARoguelikeAnchor>();
    Later->AnchorType = ERoguelikeAnchorType::Exit;
    Later->SetActorLocation(FVector(0.0, 900.0, 0.0));
    // The anchors were spawned after the real arrival, so the arrival is repeated by hand to have
    // them looked up.
    Roguelike->bAwaitingPersistentLevel = true;
    Roguelike->OnPersistentLevelLoaded(Game.World());
    EXPECT_TRUE(Chunks->AttachTransform.GetLocation().Equals(FVector(0.0, 250.0, 0.0)));

    // The run's end unloads and forgets the chunks.
    Chunks->ChunkHistory.Add(TEXT("Combat"), {TEXT("A")});
    Roguelike->EndRun();
    EXPECT_TRUE(Chunks->AttachTransform.Equals(FTransform::Identity));
    EXPECT_TRUE(Chunks->ChunkHistory.IsEmpty());
    EXPECT_EQ(Chunks->BiomeConfig, nullptr);
}

// ---- Console commands, the run's end and the debug overlay ----------------------------------------

namespace
{
// A console command and the help text it must be registered with.
struct FRoguelikeCommandText
{
    const TCHAR* Name;
    const TCHAR* Help;
};
// The help is compared character by character, so a change of wording at the registration has to
// be made here too. Adjacent string literals are joined by the language, which makes the split
// Bake text one string.
const FRoguelikeCommandText RoguelikeCommands[] = {
    {TEXT("Roguelike.Start"), TEXT("Start a roguelike run. Usage: Roguelike.Start <RunId> [Seed]")},
    {TEXT("Roguelike.End"), TEXT("End the current run. Usage: Roguelike.End [1=victory, 0=defeat(default)]")},
    {TEXT("Roguelike.Hub"), TEXT("End run quietly and load hub level.")},
    {TEXT("Roguelike.Status"), TEXT("Print status of current roguelike run.")},
    {TEXT("Roguelike.Debug"), TEXT("Set debug overlay on/off (default: on). Usage: Roguelike.Debug [0|1]")},
    {TEXT("Roguelike.Bake"), TEXT("Bake anchor data for the current chunk level. Must be run from an open "
                                  "ARoguelikeChunkLevelScript sublevel.")},
    {TEXT("Roguelike.AddKeys"), TEXT("Grant altar Keys to the current run. Usage: Roguelike.AddKeys [Amount=1]")},
};
} // namespace

TEST_F(RoguelikeRunLifecycle, TheRoguelikeCommandsAreThereWhileTheSubsystemIs)
{
    for (const FRoguelikeCommandText& Command : RoguelikeCommands)
    {
        const IConsoleObject* Found = IConsoleManager::Get().FindConsoleObject(Command.Name);
        ASSERT_NE(Found, nullptr) << Command.Name;
        EXPECT_STREQ(Found->GetHelp(), Command.Help) << Command.Name;
    }
    // The last subsystem's deinitialise step takes them away.
    URoguelikeSubsystem::UnregisterConsoleCommands();
    for (const FRoguelikeCommandText& Command : RoguelikeCommands)
    {
        EXPECT_EQ(IConsoleManager::Get().FindConsoleObject(Command.Name), nullptr) << Command.Name;
    }
    // Puts the commands back, because the running game and its shutdown still count on their being
    // registered.
    URoguelikeSubsystem::RegisterConsoleCommands();
    EXPECT_NE(IConsoleManager::Get().FindConsoleObject(TEXT("Roguelike.Status")), nullptr);
}

TEST_F(RoguelikeRunLifecycle, TheRoguelikeCommandsStartEndAndReportTheRun)
{
    // Sends a line through the loop's command handling as if typed, so the parsing of names and
    // arguments is tested together with the command.
    const auto Run = [this](const TCHAR* Line) { Game.Runs().GetLoop().Exec(Line, *GLog); };
    Run(TEXT("Roguelike.Status"));
    EXPECT_TRUE(Game.Runs().Log().Contains(TEXT("Roguelike.Status: No Active Run")));
    Run(TEXT("Roguelike.End"));
    EXPECT_TRUE(Game.Runs().Log().Contains(TEXT("Roguelike.End: no run is running")));
    Run(TEXT("Roguelike.Start"));
    EXPECT_FALSE(Roguelike->IsRunning()) << "no run identifier: nothing starts";
    EXPECT_TRUE(Game.Runs().Log().Contains(TEXT("Roguelike.Start: Usage: Roguelike.Start <RunId> [Seed]")));

    struct FCase
    {
        const TCHAR* Line;
        int32 Seed;
    };
    // "soon" is no number and reads as seed 0. The run starts all the same.
    const FCase Starts[] = {{TEXT("Roguelike.Start Forest 77"), 77}, {TEXT("Roguelike.Start Forest soon"), 0}};
    for (const FCase& Case : Starts)
    {
        // The game is paused first because a command may be typed from a pause menu or console. A
        // start has to lift the pause, or the new run would stand still.
        UGameplayStatics::SetGamePaused(Game.World(), true);
        Run(Case.Line);
        EXPECT_TRUE(Roguelike->IsRunning()) << Case.Line;
        EXPECT_EQ(Roguelike->GetCurrentSeed(), Case.Seed) << Case.Line << ": a second argument sets the seed";
        EXPECT_FALSE(UGameplayStatics::IsGamePaused(Game.World())) << Case.Line;
        Roguelike->EndRun();
    }

    // The keys: only with the run machine active, 1 for an argument that is no number.
    Roguelike->BeginRoguelikeTutorialContext(Game.World());
    Run(TEXT("Roguelike.AddKeys 3"));
    EXPECT_EQ(Roguelike->GetRunKeys(), 0) << "a tutorial context is no run";
    Roguelike->EndRoguelikeTutorialContext();
    Run(TEXT("Roguelike.Start Forest 5"));
    // Keys are granted only while the run machine is active, and it becomes active with the
    // arrival in the level. Without these frames the commands below would add nothing.
    Game.TickFrames(2);
    ASSERT_TRUE(Roguelike->GetRunStateMachine() && Roguelike->GetRunStateMachine()->IsActive());
    Run(TEXT("Roguelike.AddKeys many"));
    EXPECT_EQ(Roguelike->GetRunKeys(), 1);
    // The amount is added to the one key from the line above, so the total is 1 + 3 = 4.
    Run(TEXT("Roguelike.AddKeys 3"));
    EXPECT_EQ(Roguelike->GetRunKeys(), 4);
    Run(TEXT("Roguelike.Status"));
    EXPECT_TRUE(Game.Runs().Log().Contains(TEXT("Roguelike.Status: ") + Roguelike->FormatStatusText()));

    // The end: defeat without an argument, victory with one reading true.
    Run(TEXT("Roguelike.End"));
    EXPECT_FALSE(Roguelike->EndScreenData.bVictory);
    Game.TickFrames(2);
    EXPECT_FALSE(Roguelike->IsRunning()) << "without an end screen the run ends";
    Run(TEXT("Roguelike.Start Forest 5"));
    Game.TickFrames(2);
    Run(TEXT("Roguelike.End 1"));
    EXPECT_TRUE(Roguelike->EndScreenData.bVictory);
    Game.TickFrames(2);
    EXPECT_FALSE(Roguelike->IsRunning());

    Run(TEXT("Roguelike.Start Forest 5"));
    // Checked without ticking a frame: this command ends the run at once and only the travel to
    // the hub is left for later.
    Run(TEXT("Roguelike.Hub"));
    EXPECT_FALSE(Roguelike->IsRunning()) << "ended quietly";
    // The test map is no chunk level, so the command has to refuse with a log line and change
    // nothing.
    Run(TEXT("Roguelike.Bake"));
    EXPECT_TRUE(Game.Runs().Log().Contains(TEXT("Roguelike.Bake: the current level is no roguelike chunk level")));
}

// Plays five runs after one another against the same main save. Each run is finished, looked at
// while the end screen stands, and then closed by OnEndScreenFinished, which is the point where
// the run really ends.
TEST_F(RoguelikeRunLifecycle, AVictoryKeepsTheBestTimeAndTheRunsSkillsAndADefeatOnlyShowsThem)
{
    URoguelikeSettings* Settings = GetMutableDefault<URoguelikeSettings>();
    // This field is not among those the fixture restores, so the test keeps the old value and puts
    // it back at its end.
    const TSoftClassPtr<UWidgetRoguelikeEndScreen> SavedScreen = Settings->EndScreenWidgetClass;
    Settings->EndScreenWidgetClass = TSoftClassPtr<UWidgetRoguelikeEndScreen>(UWidgetRoguelikeEndScreen::StaticClass());
    FClock& Clock = FClock::Get();
    const int64 SavedUtc = Clock.GetUtcStartTicks();
    const int64 Second = ETimespan::TicksPerSecond;
    // Pins the start of the clock, so that the time stamps computed below do not depend on when
    // the test is run.
    Clock.SetUtcStartTicks(FDateTime(2026, 1, 1).GetTicks());
    // A tag used only here, so the skill cannot already be among the discovered ones.
    const FGameplayTag Won = UGameplayTagsManager::Get().AddNativeGameplayTag(TEXT("Test.RoguelikeEnd.Won"));
    UProductionGameInstance* Instance = Game.Runs().GameInstance();

    // One finished run. BestAfter is the best time expected once it is over, with -1 for none so
    // far, and bPersonalBest is what the end screen should announce.
    struct FCase
    {
        const char* Name;
        bool bVictory;
        int64 Seconds;
        float BestAfter;
        bool bPersonalBest;
    };
    // In order: each run ends after the given seconds (0: no start stamp).
    const FCase Cases[] = {
        {"a start without a stamp never makes a best time", true, 0, -1.0f, false},
        {"the first victory always does", true, 120, 120.0f, true},
        {"an equal time keeps the best", true, 120, 120.0f, false},
        {"a defeat never makes one", false, 60, 120.0f, false},
        {"a lower time replaces it", true, 90, 90.0f, true},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        Roguelike->StartRun(TEXT("Forest"), true, 5);
        Game.TickFrames(2);
        ASSERT_TRUE(Roguelike->IsRunning());
        // Added after StartRun, while progression is temporary, so the skill survives only if the
        // result of the run allows it.
        Instance->GetProgressionDataRef().SkillCharacterData.AddOwnedSkill(Won, 0, true);
        const FDateTime Now = FDateTime::UtcNow();
        // The start is moved back instead of waiting: for 120 seconds the stamp lies 120 times
        // TicksPerSecond before now. No frame is ticked before FinishRun, so the exact comparison
        // of the run time holds. A default FDateTime counts as no stamp and gives a time of 0,
        // which must not win as the lowest time.
        Roguelike->RunState.RunStartTimestamp =
            Case.Seconds > 0 ? FDateTime(Now.GetTicks() - Case.Seconds * Second) : FDateTime();
        Roguelike->FinishRun(Case.bVictory);
        EXPECT_FLOAT_EQ(Roguelike->EndScreenData.RunTimeSeconds, float(Case.Seconds));
        EXPECT_EQ(Roguelike->EndScreenData.bIsPersonalBest, Case.bPersonalBest);
        ASSERT_NE(Roguelike->EndScreenWidget, nullptr);
        EXPECT_TRUE(Roguelike->EndScreenWidget->IsInViewport());
        EXPECT_EQ(Roguelike->EndScreenWidget->EndScreenData.bVictory, Case.bVictory);
        EXPECT_FALSE(Game.Player()->IsEnableAllInput()) << "the end screen takes the input";
        // A second call with the opposite result must be ignored while the end screen is up, or a
        // late defeat could overwrite a victory that was already shown.
        Roguelike->FinishRun(!Case.bVictory);
        EXPECT_EQ(Roguelike->EndScreenData.bVictory, Case.bVictory) << "once per end screen";
        // Plays the part of the end screen reporting that it is done. Until this call the run is
        // still held open.
        Roguelike->OnEndScreenFinished();
        EXPECT_FALSE(Roguelike->IsRunning());
        EXPECT_EQ(Roguelike->EndScreenWidget, nullptr);
        EXPECT_FLOAT_EQ(Roguelike->GetBestTimeOf(TEXT("Forest")), Case.BestAfter);
        EXPECT_EQ(Instance->GetProgressionDataRef().SkillCharacterData.DiscoverySkills.Contains(Won), Case.bVictory)
            << "a victory's temporary skill is discovered";
        // Removed again so that the following case starts without it. Otherwise the defeat would
        // find the skill left by the victory before it.
        Instance->GetProgressionDataRef().SkillCharacterData.DiscoverySkills.Remove(Won);
        Game.TickFrames(2);
    }
    // The main slot holds the best time after a reload.
    const UMainSaveGame* Reloaded = Cast<UMainSaveGame>(FProductionSaveSlots::LoadSlot(TEXT("Slot1")));
    ASSERT_NE(Reloaded, nullptr);
    EXPECT_FLOAT_EQ(Reloaded->RoguelikeBestTimeByRunId.FindRef(TEXT("Forest")), 90.0f);

    Clock.SetUtcStartTicks(SavedUtc);
    Settings->EndScreenWidgetClass = SavedScreen;
}

TEST_F(RoguelikeRunLifecycle, TheDebugOverlayShowsTheStatusAndMarksTheExits)
{
    URoguelikeSettings* Settings = GetMutableDefault<URoguelikeSettings>();
    // Kept by the test itself, since the fixture does not restore the debug widget class.
    const TSoftClassPtr<UWidgetRoguelikeDebug> SavedDebug = Settings->DebugWidgetClass;
    Settings->DebugWidgetClass = TSoftClassPtr<UWidgetRoguelikeDebug>(UWidgetRoguelikeDebug::StaticClass());
    const auto Run = [this](const TCHAR* Line) { Game.Runs().GetLoop().Exec(Line, *GLog); };
    Run(TEXT("Roguelike.Debug"));
    EXPECT_TRUE(Roguelike->bDebugOverlay) << "no argument: on";
    ASSERT_NE(Roguelike->DebugWidget, nullptr);
    EXPECT_TRUE(Roguelike->DebugWidget->IsInViewport());
    // The overlay gets its text while frames run, so one has to pass before the text can be
    // compared.
    Game.TickFrames(1);
    EXPECT_EQ(Roguelike->DebugWidget->GetStatusText(), TEXT("No Active Run"));

    Roguelike->StartRun(TEXT("Forest"), true, 5);
    Game.TickFrames(2);
    ASSERT_TRUE(Roguelike->IsRunning());
    // The overlay switch outlives the travel, but the widget does not, so the subsystem has to
    // make a new one in the level it arrives in.
    ASSERT_NE(Roguelike->DebugWidget, nullptr) << "made again after the level load";
    EXPECT_TRUE(Roguelike->DebugWidget->IsInViewport());
    Game.TickFrames(1);
    // Compared with the formatter itself rather than a fixed text, as the status changes with the
    // run. The overlay and Roguelike.Status thereby have to agree.
    EXPECT_EQ(Roguelike->DebugWidget->GetStatusText(), Roguelike->FormatStatusText());

    Run(TEXT("Roguelike.Debug 0"));
    EXPECT_FALSE(Roguelike->bDebugOverlay);
    EXPECT_EQ(Roguelike->DebugWidget, nullptr);
    // The shapes are checked after a frame, because drawing happens during the tick and a switch
    // that only removed the widget would still leave shapes here.
    Game.TickFrames(1);
    EXPECT_TRUE(GetRecordedDebugShapes(Game.World()).IsEmpty()) << "off: nothing drawn";
    Settings->DebugWidgetClass = SavedDebug;
}
