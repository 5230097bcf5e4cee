// The cutscenes of combat rooms and fights around a real player: the single and by-wave entries
// with their played marks, the trigger box that plays cutscenes at hit-point thresholds, and the
// intro of a spawned member.
#include "../../Player/PlayerCharacterTestSupport.h"
#include "Data/DataTable.h"
#include "Engine/World.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/Encounter/CombatRoom/CombatRoom.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Narrative/Cutscene/CutSceneManager.h"
#include "Feature/Narrative/Cutscene/CutsceneCombatBase.h"
#include "Feature/NarrativeBehavior/Cutscene/CutSceneByCharacterHPTriggerBox.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Save/MainSaveGame.h"
#include "MovieScene/LevelSequenceActor.h"
#include "MovieScene/MovieScene.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

namespace
{
// Counts the player's respawns.
class URespawnCounter : public UObject
{
    // The class goes through the reflection macros because AddDynamic binds a handler by its
    // reflected function; the block at IMPLEMENT_CLASS registers HandleRespawn for that.
    DECLARE_CLASS(URespawnCounter, UObject)
public:
    void HandleRespawn() { ++Count; }
    int32 Count = 0;
};
// Shared ground of the tests here: a spawned player, the world's cutscene manager pointed at that
// player, and a current save game. The trigger box fixture further down builds on it.
class CutsceneCombatEntryTest : public PlayerCharacterTest
{
protected:
    void SetUp() override
    {
        // The base set-up has to run first, since SpawnPlayer and Game are used right after it.
        PlayerCharacterTest::SetUp();
        Player = SpawnPlayer();
        ASSERT_NE(Player, nullptr);
        Cutscenes = UCutSceneManager::Get(Game.World());
        ASSERT_NE(Cutscenes, nullptr);
        Cutscenes->PlayerCharacter = Player;
        UProductionGameInstance* Instance = Game.Runs().GameInstance();
        // A new save object becomes the current one for every test, so no test starts with save
        // data left by the one before.
        UMainSaveGame* Save = NewObject<UMainSaveGame>(Instance);
        Instance->CurrentSaveGameData = Save;
        Save->SetSaveGameVersion(TEXT("unwritten"));
    }

    // The sequence gets a movie scene with a rate and an end frame past zero, so it has some
    // length and is still playing when a test looks at it.
    ULevelSequence* MakeSequence(const FString& Name)
    {
        ULevelSequence* Sequence = NewObject<ULevelSequence>(Game.World(), FName(*Name));
        Sequence->MovieScene = NewObject<UMovieScene>(Sequence);
        Sequence->MovieScene->DisplayRate = FFrameRate(30, 1);
        Sequence->MovieScene->PlaybackEndFrame = 60;
        return Sequence;
    }
    // Builds a table with a single row whose sequence is named after the table: "RoomStart" gives
    // "RoomStart_LS". The tests recognise the playing cutscene by that name alone, so tables
    // within one test need different names.
    UDataTable* MakeTable(const TCHAR* Name)
    {
        UDataTable* Table = NewObject<UDataTable>(Game.World(), FName(Name));
        Table->SetRowStruct(CutSceneData::StaticStruct());
        CutSceneData Row;
        Row.LevelSequence = MakeSequence(FString(Name) + TEXT("_LS"));
        Table->AddRow(FName(TEXT("Row_1")), Row);
        return Table;
    }
    // Gives "none" both when nothing plays and when the playing entry has no sequence, so a
    // comparison with a name covers both conditions at once.
    FString PlayingName() const
    {
        CutSceneData Playing;
        return Cutscenes->GetPlayingCutscene(Playing) && Playing.LevelSequence
                   ? Playing.LevelSequence->GetName()
                   : FString(TEXT("none"));
    }
    // Stops the cutscene and checks that the manager is idle again, so that the next expectation
    // does not see the earlier cutscene. A failed assertion here leaves this helper only; the
    // calling test goes on.
    void Finish()
    {
        Cutscenes->StopCutscene();
        ASSERT_FALSE(Cutscenes->IsCutscenePlaying());
    }

    // Both pointers are used without null checks in the tests, because a failed assertion in SetUp
    // keeps the test body from running.
    ACharacterPlayerBase* Player = nullptr;
    UCutSceneManager* Cutscenes = nullptr;
};
} // namespace

IMPLEMENT_CLASS(URespawnCounter, "/Script/ProductionTests")
{
    REFLECT_FUNCTION(Class, HandleRespawn);
}

// Follows the played mark through two entry objects that share one table: the first sets it, the
// second finds it. The repeat flag then decides whether the mark counts.
TEST_F(CutsceneCombatEntryTest, ASingleEntryThatMayNotRepeatPlaysOnceAndIsPlayedAfterAReload)
{
    UDataTable* Table = MakeTable(TEXT("RoomStart"));
    USingleCutsceneCombat* Entry = NewObject<USingleCutsceneCombat>(Player);
    Entry->CutSceneDataTable = Table;
    EXPECT_FALSE(Entry->IsAlreadyPlayed());
    EXPECT_FALSE(Entry->IsCompleted());
    ASSERT_TRUE(Entry->TryPlayCutscene());
    EXPECT_EQ(PlayingName(), TEXT("RoomStart_LS"));
    // The entry may not repeat, so its request asks for the cutscene's ID to be saved. The
    // repeatable entry further down sends false here.
    EXPECT_TRUE(Cutscenes->LastRequestedCutsceneContext.bIsSaveUniqueID);
    EXPECT_FALSE(Cutscenes->LastRequestedCutsceneContext.bIsSaveDurationIntoTotalTime);
    // The entry counts as completed as soon as its request is accepted, while the cutscene is
    // still running.
    EXPECT_TRUE(Entry->IsCompleted());
    Finish();
    // The cutscene has been stopped before this call, so the refusal comes from the played mark
    // and not from a busy manager.
    EXPECT_FALSE(Entry->TryPlayCutscene()) << "played once";
    // The count stays at one because the entry refuses by itself and sends no second request to
    // the manager.
    EXPECT_EQ(Cutscenes->CutsceneRequestCount, 1);

    // The level again: a fresh entry of the room's data, the rows already saved as played.
    USingleCutsceneCombat* Reloaded = NewObject<USingleCutsceneCombat>(Player);
    Reloaded->CutSceneDataTable = Table;
    // This object has never played anything, so the mark has to be found through the table it
    // shares with the first entry.
    EXPECT_TRUE(Reloaded->IsAlreadyPlayed());
    Reloaded->bCanRepeatCutscene = true;
    EXPECT_FALSE(Reloaded->IsAlreadyPlayed()) << "a repeatable entry is never already played";
    ASSERT_TRUE(Reloaded->TryPlayCutscene());
    // No Finish stands between the two calls: a repeatable entry may ask again even while its own
    // cutscene is still running.
    ASSERT_TRUE(Reloaded->TryPlayCutscene()) << "and plays again";
    // Playing does not complete a repeatable entry, in contrast to the first entry, which was
    // completed after one request.
    EXPECT_FALSE(Reloaded->IsCompleted());
    EXPECT_FALSE(Cutscenes->LastRequestedCutsceneContext.bIsSaveUniqueID);

    EXPECT_FALSE(NewObject<USingleCutsceneCombat>(Player)->TryPlayCutscene()) << "no table";
}

// Settings travel in two steps: ApplyCutSceneWave copies the wave into the entry, then
// PlayCutsceneFromTable copies the entry into the context the manager receives. A field lost in
// either step shows up below.
TEST_F(CutsceneCombatEntryTest, TheEntryCopiesItsSettingsIntoTheRequest)
{
    USingleCutsceneCombat* Entry = NewObject<USingleCutsceneCombat>(Player);
    CutSceneWave Wave;
    Wave.bIsSaveGameAfterEndCutscene = true;
    Wave.bIgnoreStopBehaviorTree = true;
    Wave.bCheckPlayerState = true;
    Wave.AcceptablePlayerStates = {EFSMPlayerStateType::Idle, EFSMPlayerStateType::Guarding};
    Wave.LoadCutsceneSubLevelDelayTime = 0.5f;
    Entry->ApplyCutSceneWave(Wave);
    Entry->LSSettings.bHideHud = true;
    // The wave carries no table, so the table is handed in directly and the test concerns the
    // settings alone.
    ASSERT_TRUE(Entry->PlayCutsceneFromTable(MakeTable(TEXT("Copied")), Entry->LSSettings, true));
    // This is a reference into the manager, so another request made before the checks would change
    // what they read.
    const CutsceneContext& Sent = Cutscenes->LastRequestedCutsceneContext;
    EXPECT_TRUE(Sent.bIsSaveGameAfterEndCutscene);
    EXPECT_TRUE(Sent.bIgnoreStopBehaviorTree);
    EXPECT_TRUE(Sent.bCheckPlayerState);
    EXPECT_TRUE(Sent.AcceptablePlayerStates.Contains(EFSMPlayerStateType::Guarding));
    EXPECT_FLOAT_EQ(Sent.LoadCutsceneSubLevelDelayTime, 0.5f);
    EXPECT_TRUE(Sent.LSSettings.bHideHud);
    EXPECT_TRUE(Sent.bIsSaveDurationIntoTotalTime);
    EXPECT_TRUE(Sent.bIsSaveUniqueID);
    EXPECT_TRUE(Sent.bIsForceStopAllPreviousCutscene) << "the rest keeps the defaults";
    EXPECT_FALSE(Sent.bMakePlayerImmortal);

    // The spawned player is in a state from the wave's list, Idle or Guarding. Attacking is not in
    // the list and is refused.
    EXPECT_TRUE(Entry->IsPlayerStateAcceptable(Player));
    Player->CurrentStateType = EFSMPlayerStateType::Attacking;
    EXPECT_FALSE(Entry->IsPlayerStateAcceptable(Player));
    // While the state check is on, a missing player is refused. With the check off the state does
    // not matter, and even null is accepted.
    EXPECT_FALSE(Entry->IsPlayerStateAcceptable(nullptr));
    Entry->bCheckPlayerState = false;
    EXPECT_TRUE(Entry->IsPlayerStateAcceptable(nullptr));
}

TEST_F(CutsceneCombatEntryTest, AByWaveEntryPlaysTheWavesItHoldsAndKeepsNoMark)
{
    // The entry is created with the room as its outer, which is how it comes to the room's
    // CurrentWaveIndex; the entry with the player as outer at the end of the test plays nothing.
    ACombatRoom* Room = Game.World()->SpawnActor<ACombatRoom>();
    ASSERT_NE(Room, nullptr);
    UCutsceneByWaveIndexInstance* Entry = NewObject<UCutsceneByWaveIndexInstance>(Room);
    CutSceneWave First;
    First.CutSceneDataTable = MakeTable(TEXT("Wave0"));
    CutSceneWave Third;
    Third.CutSceneDataTable = MakeTable(TEXT("Wave2"));
    Third.bIsSaveDurationIntoTotalTime = false;
    Entry->CutSceneWaves.Add(0, First);
    Entry->CutSceneWaves.Add(2, Third);
    // The repeat flag sits on the entry and not on the waves; the request follows it, so no ID is
    // saved below.
    Entry->bCanRepeatCutscene = true;

    TArray<FString> Played;
    // Waves 0 and 2 are in the map and 1 is a gap. As a byte, 256 becomes 256 - 256 = 0, so the
    // last round finds wave 0 again and plays it a second time.
    for (const int32 Wave : {0, 1, 2, 256})
    {
        Room->CurrentWaveIndex = Wave;
        const int32 Before = Cutscenes->CutsceneRequestCount;
        const bool bPlayed = Entry->TryPlayCutscene();
        // The playing name is written down only if the request count rose. Nothing stops the
        // cutscenes between rounds, so in round 1 the name would otherwise still be "Wave0_LS"
        // although that wave plays nothing.
        Played.Add(FString::Printf(TEXT("%d %s %s"), Wave, bPlayed ? TEXT("played") : TEXT("none"),
                                   Cutscenes->CutsceneRequestCount > Before ? *PlayingName() : TEXT("-")));
    }
    EXPECT_EQ(Played, (TArray<FString>{TEXT("0 played Wave0_LS"), TEXT("1 none -"), TEXT("2 played Wave2_LS"),
                                       TEXT("256 played Wave0_LS")}))
        << "the wave is taken as a byte";
    EXPECT_FALSE(Cutscenes->LastRequestedCutsceneContext.bIsSaveUniqueID) << "the entry's own flags apply";
    // Even after three successful plays the entry reports itself neither completed nor played.
    EXPECT_FALSE(Entry->IsCompleted());
    EXPECT_FALSE(Entry->IsAlreadyPlayed());

    UCutsceneByWaveIndexInstance* Loose = NewObject<UCutsceneByWaveIndexInstance>(Player);
    // The same wave 0 that played in the room is used here, and a new entry has index 0 available,
    // so the outer is what makes the difference.
    Loose->CutSceneWaves.Add(0, First);
    EXPECT_FALSE(Loose->TryPlayCutscene()) << "only inside a combat room";
}

namespace
{
// Adds a trigger box with two thresholds to the combat fixture. Tests arm it by calling the
// overlap notification and then run a frame, in which the box compares hit points.
class CutsceneHPTriggerBoxTest : public CutsceneCombatEntryTest
{
protected:
    void SetUp() override
    {
        CutsceneCombatEntryTest::SetUp();
        // Far from everyone: the tests make the overlaps themselves.
        Box = Game.World()->SpawnActor<ACutSceneByCharacterHPTriggerBox>(FVector(0.0, 0.0, -100000.0),
                                                                         FRotator::ZeroRotator);
        ASSERT_NE(Box, nullptr);
        // The order matters: index 0 is the 75 entry and index 1 the 40 entry. The tests address
        // entries by these indices and expect the earlier one to win when both are reached.
        for (const float Threshold : {75.0f, 40.0f})
        {
            // The reference points into the array and is good only until the next element is
            // added, so the entry is filled completely within this round.
            CutSceneByHP& Entry = Box->CutSceneByHP.AddDefaulted_GetRef();
            Entry.HPPercentage = Threshold;
            // The threshold is cut to a whole number for the name: 75.0 gives table "HP75" and
            // sequence "HP75_LS".
            Entry.CutSceneData = MakeTable(*FString::Printf(TEXT("HP%d"), static_cast<int32>(Threshold)));
            // Marks the entry's own context, so a test can tell that it reached the manager.
            Entry.CutsceneContext.LSSettings.bHideHud = true;
        }
    }
    // With a maximum of 100 the value equals the percentage, so 30 means 30 percent. The fields
    // are written directly and no damage is dealt.
    static void SetHitPoints(ACharacterBase& Character, float Percent)
    {
        Character.HitPoint.MaxValue = 100.0f;
        Character.HitPoint.Value = Percent;
    }
    void Frame() { Game.TickFrames(1); }

    ACutSceneByCharacterHPTriggerBox* Box = nullptr;
};
} // namespace

// The target stands at 30, below both 75 and 40, so each arming could play either entry. List
// order and the played marks decide which one comes.
TEST_F(CutsceneHPTriggerBoxTest, EachOverlapPlaysTheFirstReachedThresholdOnce)
{
    ACharacterBase* Target = Game.World()->SpawnActor<ACharacterBase>();
    ASSERT_NE(Target, nullptr);
    SetHitPoints(*Target, 30.0f);
    Box->TargetCharacter = Target;
    Frame();
    EXPECT_EQ(PlayingName(), TEXT("none")) << "not armed";

    Box->NotifyActorBeginOverlap(Target);
    EXPECT_TRUE(Box->IsArmed());
    Frame();
    EXPECT_EQ(PlayingName(), TEXT("HP75_LS"));
    EXPECT_TRUE(Cutscenes->LastRequestedCutsceneContext.bIsSaveUniqueID);
    EXPECT_TRUE(Cutscenes->LastRequestedCutsceneContext.LSSettings.bHideHud) << "the entry's context";
    // Playing disarms the box. That is why the next frame starts nothing, although 30 is also
    // below the unplayed threshold of 40.
    EXPECT_FALSE(Box->IsArmed());
    Finish();
    Frame();
    EXPECT_EQ(Cutscenes->CutsceneRequestCount, 1) << "one cutscene per overlap";

    // The player's overlap arms the box as well. The 75 entry is already marked as played, so the
    // 40 entry is the next one reached.
    Box->NotifyActorBeginOverlap(Player);
    Frame();
    EXPECT_EQ(PlayingName(), TEXT("HP40_LS"));
    Finish();
    Box->NotifyActorBeginOverlap(Target);
    Frame();
    EXPECT_EQ(Cutscenes->CutsceneRequestCount, 2) << "both thresholds played";
    EXPECT_TRUE(Box->IsArmed()) << "armed until a threshold is reached";

    SetHitPoints(*Target, 80.0f);
    // Clearing the mark makes the 75 entry available again. The box is still armed, so the hit
    // points of 80 are the one reason left for nothing to play.
    Box->CutSceneByHP[0].bIsPlayed = false;
    Frame();
    EXPECT_EQ(Cutscenes->CutsceneRequestCount, 2) << "above every threshold";
}

// Here the box watches the player instead of a set target. Arming also suppresses the death scene,
// and reaching a threshold while dead plays the cutscene, respawns the player and lifts the
// suppression.
TEST_F(CutsceneHPTriggerBoxTest, WithThePlayersHitPointsOnlyThePlayerArmsAndADeadPlayerIsRespawned)
{
    Box->bIsUsePlayerHP = true;
    Box->bIsInstantRespawnPlayerIfDead = true;
    // Being repeatable, this entry is sent without saving its ID and stays unmarked after playing,
    // as the last checks show.
    Box->CutSceneByHP[0].bCanRepeatCutscene = true;
    URespawnCounter* Respawns = NewObject<URespawnCounter>(Player);
    Player->OnPreRespawnPlayer.AddDynamic(Respawns, &URespawnCounter::HandleRespawn);
    ACharacterBase* Other = Game.World()->SpawnActor<ACharacterBase>();
    Box->NotifyActorBeginOverlap(Other);
    EXPECT_FALSE(Box->IsArmed());
    EXPECT_FALSE(Box->PlayerCharacter.IsValid());

    // 90 lies above both thresholds, so the arming can be examined before any threshold is
    // reached.
    SetHitPoints(*Player, 90.0f);
    Box->NotifyActorBeginOverlap(Player);
    EXPECT_TRUE(Box->IsArmed());
    EXPECT_EQ(Box->TargetCharacter, Player);
    EXPECT_TRUE(Player->IsIgnorePlayerDeathScene()) << "no death scene while armed";
    Box->NotifyActorBeginOverlap(Other);
    EXPECT_TRUE(Box->IsArmed()) << "another actor leaves the arming as it was";
    EXPECT_FALSE(Box->PlayerCharacter.IsValid());
    // The other actor's overlap has left PlayerCharacter unset, so the player overlaps once more
    // before the death is staged.
    Box->NotifyActorBeginOverlap(Player);

    // Zero makes the player dead and also lies below both thresholds; the 75 entry comes first in
    // the list and plays.
    SetHitPoints(*Player, 0.0f);
    ASSERT_TRUE(Player->IsDead());
    Frame();
    EXPECT_EQ(PlayingName(), TEXT("HP75_LS"));
    EXPECT_FALSE(Cutscenes->LastRequestedCutsceneContext.bIsSaveUniqueID) << "may repeat";
    // The respawn happens in the same frame as the cutscene request, and exactly once.
    EXPECT_EQ(Respawns->Count, 1);
    EXPECT_FALSE(Player->IsIgnorePlayerDeathScene());
    EXPECT_FALSE(Box->CutSceneByHP[0].bIsPlayed);
}

// The member intro goes through a static function that returns the sequence actor, or null when it
// refuses. The refusals covered are a null member, a cutscene already playing and a destroyed
// member.
TEST_F(CutsceneCombatEntryTest, AMemberIntroPlaysOnlyWhileNoCutsceneDoesAndLooksAtTheMember)
{
    ACharacterBase* Member = Game.World()->SpawnActor<ACharacterBase>();
    ASSERT_NE(Member, nullptr);
    MemberIntroCutscene Intro;
    ULevelSequence* Sequence = MakeSequence(TEXT("Intro_LS"));
    Intro.LevelSequence = Sequence;
    EXPECT_TRUE(Intro.PlaybackSettings.bDisableMovementInput);
    EXPECT_TRUE(Intro.PlaybackSettings.bDisableLookAtInput);
    EXPECT_TRUE(Intro.PlaybackSettings.bHideHud);

    EXPECT_EQ(UCutSceneManager::PlayMemberIntroCutscene(nullptr, Intro), nullptr);
    // Another cutscene is kept running on purpose: the intro must give way to it and must not
    // replace it.
    ASSERT_TRUE(Cutscenes->PlayCutScene(MakeTable(TEXT("Busy")), CutsceneContext()));
    EXPECT_EQ(UCutSceneManager::PlayMemberIntroCutscene(Member, Intro), nullptr);
    EXPECT_EQ(PlayingName(), TEXT("Busy_LS")) << "plays nothing";
    Finish();

    AActor* Played = UCutSceneManager::PlayMemberIntroCutscene(Member, Intro);
    ASSERT_NE(Played, nullptr);
    CutSceneData Playing;
    ASSERT_TRUE(Cutscenes->GetPlayingCutscene(Playing));
    EXPECT_EQ(Playing.ActiveLevelSequenceActor.Get(), Played);
    // Instant sequences are recorded in a context of their own, separate from the one that table
    // requests fill.
    const InstanceCutsceneContext& Sent = Cutscenes->LastInstantSequenceContext;
    EXPECT_TRUE(Sent.bMakePlayerImmortal);
    EXPECT_EQ(Sent.CameraReturnLookAtActor.Get(), Member);
    EXPECT_EQ(Sent.TransformOriginActor.Get(), Member);
    EXPECT_FALSE(Sent.bIsForceStopAllPreviousCutscene);
    EXPECT_FALSE(Sent.bIsSaveUniqueID);
    Finish();

    // With this flag off the sequence is not placed relative to the member, so the request carries
    // no transform origin.
    Intro.bRelativeToActor = false;
    ASSERT_NE(UCutSceneManager::PlayMemberIntroCutscene(Member, Intro), nullptr);
    EXPECT_FALSE(Cutscenes->LastInstantSequenceContext.TransformOriginActor.IsValid());
    Finish();
    // The manager is idle after Finish, so the null result below is due to the destroyed member
    // and not to a running cutscene.
    Member->Destroy();
    EXPECT_EQ(UCutSceneManager::PlayMemberIntroCutscene(Member, Intro), nullptr) << "a member going away";
}
