// The enemy voice director: greeting batches per combat room, the one-line-at-a-time hold, allies
// dying, the killing line, cutscenes and forgetting a speaker.
#include "Feature/Enemy/EnemyVoiceDirectorSubsystem.h"

#include "Audio/SoundBase.h"
#include "Components/AudioComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/World.h"
#include "Feature/Encounter/CombatRoom/CombatRoom.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/Enemy/Notify/NotifyRequestEnemyVoice.h"
#include "Feature/GameCore/ConfigGame.h"
#include "Feature/GameCore/ProductionGameplayTags.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Narrative/Cutscene/CutSceneManager.h"
#include "Feature/Narrative/Subtitle/SoundSubtitleSetAsset.h"
#include "Feature/Narrative/Subtitle/SubtitleSubsystem.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "GameFramework/PlayerController.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
// Adds nothing to its base. Spawn in the fixture below gives each instance its hit points and
// voice lines, so an instance spawned in any other way starts without the fixture's lines.
class AVoiceDirectorTestEnemy : public ACharacterAIBase
{
    DECLARE_CLASS(AVoiceDirectorTestEnemy, ACharacterAIBase)
};

// A killer that is not an enemy (a trap, a boss prop): its killing line and weight.
class AVoiceDirectorTestKiller : public ACharacterBase
{
    DECLARE_CLASS(AVoiceDirectorTestKiller, ACharacterBase)
};

// A possessed player at the origin, a combat room before its first wave, a 2-second sound, and one
// line set per voice tag, each with one line of that sound.
class EnemyVoiceDirectorTest : public ::testing::Test
{
protected:
    // A fatal assertion here makes gtest skip the test body, which is why the tests use Director,
    // Subtitles and the other pointers without checking them again.
    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        Director = UEnemyVoiceDirectorSubsystem::Get(Game.World());
        ASSERT_NE(Director, nullptr);
        Subtitles = USubtitleSubsystem::GetSubtitleSubsystem(Game.World());
        ASSERT_NE(Subtitles, nullptr);
        // The player stands at the origin and the tests place enemies along the X axis, so an
        // enemy's X is also its distance to the player: one at 300 is nearer than one at 900.
        Player = Game.World()->SpawnActor<ACharacterPlayerBase>(FVector::ZeroVector, FRotator::ZeroRotator);
        Game.World()->GetFirstPlayerController()->Possess(Player);
        Room = Game.World()->SpawnActor<ACombatRoom>();
        Sound = NewObject<USoundBase>();
        Sound->Duration = 2.0f;
        Lines = NewObject<USoundSubtitleSetAsset>();
        Lines->SoundSubtitles.Add(MakeLine(Sound, TEXT("Intruder!")));
        Config = GetDefault<UConfigGame>();
    }

    // Fills in only the sound and the text. The other fields keep their defaults, and a test that
    // needs a pitch or a start time sets it on the returned copy.
    static SoundSubtitleData MakeLine(USoundBase* InSound, const TCHAR* Text)
    {
        SoundSubtitleData Line;
        Line.Sound = InSound;
        Line.SubtitleText = FText::FromString(Text);
        return Line;
    }

    // An enemy with every voice line, at Location, a member of InRoom when one is given.
    AVoiceDirectorTestEnemy* Spawn(const FVector& Location, ACombatRoom* InRoom = nullptr)
    {
        auto* Enemy = Game.World()->SpawnActor<AVoiceDirectorTestEnemy>(Location, FRotator::ZeroRotator);
        Enemy->HitPoint.SetMaxValue(100.0f);
        Enemy->SetHitPoint(100.0f);
        for (const FGameplayTag& Tag : {FGameplayTag(TAG_Voice_Greeting), FGameplayTag(TAG_Voice_AllyDied),
                                        FGameplayTag(TAG_Voice_PlayerKilled)})
        {
            // All three tags share one set, so the text cannot tell which kind of line is playing.
            // Tests that care read GetCurrentVoiceTag.
            Enemy->VoiceLines.Add(Tag, Lines);
        }
        if (InRoom)
        {
            // Membership is written on both sides, the room's list and the enemy's reference.
            // Without a room neither is set, and the tests then look for the enemy's requests in
            // the group found under null.
            InRoom->SpawnedMembers.Add(Enemy);
            Enemy->CombatRoomReference = InRoom;
        }
        return Enemy;
    }

    // The actor whose mesh the line now playing is attached to, or null.
    AActor* Speaking() const
    {
        // A component that still exists but has stopped playing counts as silence, so a finished
        // line and no line at all both read as null.
        const UAudioComponent* Audio = Director->GetCurrentVoiceAudio();
        return Audio && Audio->IsPlaying() && Audio->GetAttachParent() ? Audio->GetAttachParent()->GetOwner()
                                                                       : nullptr;
    }
    double Now() const { return Game.World()->GetTimeSeconds(); }
    const VoiceRequestGroup& RoomGroup() const
    {
        // A room has no group until a request has been queued for it. The failed expectation marks
        // the test as failed, and the empty group lets it run on without reading through null.
        // That group is static because the function returns a reference.
        const VoiceRequestGroup* Group = Director->FindGroup(Room);
        EXPECT_NE(Group, nullptr);
        static const VoiceRequestGroup Empty;
        return Group ? *Group : Empty;
    }
    int32 SpokenStage(const VoiceRequestGroup& Group, ACharacterAIBase* Speaker) const
    {
        // Minus 100 stands for "no record". It has to differ from -1, which is a real stage: the
        // one before the first wave.
        const int32* Stage = Group.SpokenStages.Find(Speaker);
        return Stage ? *Stage : -100;
    }
    // Plays the greeting of the enemy now, the hold of the last line passed first.
    void PassHold() { Game.AdvanceSeconds(FMath::Max(0.0, Director->GetNextVoiceLineTime() - Now()) + 0.05); }

    // gtest constructs a new fixture object for each test, so the engine fixture is set up and
    // torn down around every one of them.
    FEngineTestFixture Game{FEngineTestOptions::WithGameInstance(UProductionGameInstance::StaticClass())};
    UEnemyVoiceDirectorSubsystem* Director = nullptr;
    USubtitleSubsystem* Subtitles = nullptr;
    ACharacterPlayerBase* Player = nullptr;
    ACombatRoom* Room = nullptr;
    USoundBase* Sound = nullptr;
    USoundSubtitleSetAsset* Lines = nullptr;
    const UConfigGame* Config = nullptr;
};
} // namespace

IMPLEMENT_CLASS(AVoiceDirectorTestEnemy, "/Script/ProductionTests") {}
IMPLEMENT_CLASS(AVoiceDirectorTestKiller, "/Script/ProductionTests") {}

TEST_F(EnemyVoiceDirectorTest, GreetingsWithinOneWindowMakeOneLineAndRecordEverySpeaker)
{
    AVoiceDirectorTestEnemy* Far = Spawn(FVector(900.0, 0.0, 0.0), Room);
    AVoiceDirectorTestEnemy* Near = Spawn(FVector(300.0, 0.0, 0.0), Room);
    // The second argument says the request comes from perception, the third that it is a
    // pre-combat one. With both false it is the kind an animation notify makes.
    Director->RequestGreetingVoice(Far, false, false);
    Game.AdvanceSeconds(0.1);
    Director->RequestGreetingVoice(Near, false, false);
    EXPECT_EQ(RoomGroup().PendingRequests.Num(), 2);
    EXPECT_EQ(Speaking(), nullptr) << "nothing speaks before the window ends";

    // The wait ends one window plus 0.05 s after the first request, since 0.1 s has already
    // passed. A window restarted by the second request would still have 0.05 s to run here, so
    // this also checks that a later request joins the open window without extending it.
    Game.AdvanceSeconds(Config->GetEnemyVoiceGatherWindow() - 0.1 + 0.05);
    EXPECT_EQ(Speaking(), Near) << "the speaker nearest to the player";
    EXPECT_EQ(Director->GetCurrentVoiceTag(), FGameplayTag(TAG_Voice_Greeting));
    ASSERT_EQ(Subtitles->GetSubtitles().Num(), 1);
    EXPECT_EQ(Subtitles->GetSubtitles()[0].Text.ToString(), TEXT("Intruder!"));
    EXPECT_TRUE(RoomGroup().PendingRequests.IsEmpty());
    // Far never spoke, yet it is recorded as well: the whole batch counts as having greeted at
    // stage -1, not just the chosen speaker.
    EXPECT_EQ(SpokenStage(RoomGroup(), Far), -1);
    EXPECT_EQ(SpokenStage(RoomGroup(), Near), -1);
    EXPECT_TRUE(RoomGroup().GreetedStages.Contains(-1));

    PassHold();
    // The two requests are refused by different records. A notify request is stopped by the room's
    // greeted stages, while a perception request is stopped by the speaker's own spoken stage.
    Director->RequestGreetingVoice(Far, false, false);
    Director->RequestGreetingVoice(Near, true, false);
    EXPECT_TRUE(RoomGroup().PendingRequests.IsEmpty()) << "neither greets again at this stage";
}

TEST_F(EnemyVoiceDirectorTest, OnePreCombatRequestSpeaksAndCountsForTheFirstWave)
{
    AVoiceDirectorTestEnemy* Near = Spawn(FVector(100.0, 0.0, 0.0), Room);
    AVoiceDirectorTestEnemy* Spotter = Spawn(FVector(800.0, 0.0, 0.0), Room);
    Director->RequestGreetingVoice(Near, false, false);
    // The pre-combat request wins the batch although Spotter is at 800 and Near at 100. Distance
    // does not outweigh it.
    Director->RequestGreetingVoice(Spotter, true, true);
    Game.AdvanceSeconds(Config->GetEnemyVoiceGatherWindow() + 0.05);
    EXPECT_EQ(Speaking(), Spotter);
    // The pre-combat speaker is recorded one stage ahead, at 0, while the other member of the
    // batch stays at -1. The room then counts both stages as greeted, which is what silences the
    // first wave below.
    EXPECT_EQ(SpokenStage(RoomGroup(), Spotter), 0);
    EXPECT_EQ(SpokenStage(RoomGroup(), Near), -1);
    EXPECT_TRUE(RoomGroup().GreetedStages.Contains(-1));
    EXPECT_TRUE(RoomGroup().GreetedStages.Contains(0));

    // The room starts its first wave: a perception request is ignored while it runs, and a notify
    // request finds the stage greeted already.
    PassHold();
    Room->CurrentWaveIndex = 0;
    AVoiceDirectorTestEnemy* Late = Spawn(FVector(200.0, 0.0, 0.0), Room);
    // Late has no record of its own yet, so both of its refusals come from the state of the room.
    // Near is recorded at -1 only and is refused because stage 0 is already greeted.
    Director->RequestGreetingVoice(Late, true, false);
    Director->RequestGreetingVoice(Late, false, false);
    Director->RequestGreetingVoice(Near, false, false);
    EXPECT_TRUE(RoomGroup().PendingRequests.IsEmpty());

    // The second wave is a new stage.
    Room->CurrentWaveIndex = 1;
    Director->RequestGreetingVoice(Late, false, false);
    // Had this request been merged into the pending one, it would have raised the pre-combat flag,
    // so the false flag below shows that it was dropped before any merge.
    Director->RequestGreetingVoice(Late, true, true);
    ASSERT_EQ(RoomGroup().PendingRequests.Num(), 1);
    EXPECT_EQ(RoomGroup().PendingRequests[0].Stage, 1);
    EXPECT_FALSE(RoomGroup().PendingRequests[0].bIsPreCombat) << "perception is ignored while the room runs";
}

TEST_F(EnemyVoiceDirectorTest, ARepeatedRequestJoinsThePendingOne)
{
    AVoiceDirectorTestEnemy* Roamer = Spawn(FVector(100.0, 0.0, 0.0));
    Director->RequestGreetingVoice(Roamer, false, false);
    // The flags of repeated requests add up and are never lowered: false, then true, then false
    // again leaves both true on a single entry.
    Director->RequestGreetingVoice(Roamer, true, true);
    Director->RequestGreetingVoice(Roamer, false, false);
    const VoiceRequestGroup* Group = Director->FindGroup(nullptr);
    ASSERT_EQ(Group->PendingRequests.Num(), 1);
    EXPECT_TRUE(Group->PendingRequests[0].bFromPerception);
    EXPECT_TRUE(Group->PendingRequests[0].bIsPreCombat);
    // The pending entry keeps the stage at which it was queued, -1. The step up to 0 for a
    // pre-combat request shows only in the spoken stage, once the window has ended.
    EXPECT_EQ(Group->PendingRequests[0].Stage, -1);
    Game.AdvanceSeconds(Config->GetEnemyVoiceGatherWindow() + 0.05);
    EXPECT_EQ(Speaking(), Roamer);
    EXPECT_EQ(SpokenStage(*Group, Roamer), 0);
}

TEST_F(EnemyVoiceDirectorTest, RequestsThatQueueNothing)
{
    AVoiceDirectorTestEnemy* Silent = Spawn(FVector(100.0, 0.0, 0.0), Room);
    Silent->VoiceLines.Remove(TAG_Voice_Greeting);
    Director->RequestGreetingVoice(Silent, false, false);
    Director->RequestGreetingVoice(nullptr, false, false);
    EXPECT_EQ(Director->FindGroup(Room), nullptr) << "no group for a request that never queued";

    AVoiceDirectorTestEnemy* Leaving = Spawn(FVector(200.0, 0.0, 0.0));
    Leaving->Destroy();
    Director->RequestGreetingVoice(Leaving, false, false);
    // The group under null is read here with nothing queued in it, so that lookup has to return a
    // group even then. A room's lookup returns null in the same situation, as checked above.
    EXPECT_TRUE(Director->FindGroup(nullptr)->PendingRequests.IsEmpty());

    // A speaker that dies during the window is dropped; nothing speaks.
    AVoiceDirectorTestEnemy* Dying = Spawn(FVector(300.0, 0.0, 0.0));
    // The request is made while the enemy is still alive and is therefore queued. The hit points
    // drop to zero afterwards, so it is the choice at the end of the window that has to notice the
    // death.
    Director->RequestGreetingVoice(Dying, false, false);
    Dying->SetHitPoint(0.0f);
    Game.AdvanceSeconds(Config->GetEnemyVoiceGatherWindow() + 0.05);
    EXPECT_EQ(Speaking(), nullptr);
    // A dropped speaker leaves no spoken stage, unlike a living one whose greeting is held back by
    // another line.
    EXPECT_FALSE(Director->FindGroup(nullptr)->SpokenStages.Contains(Dying));
}

TEST_F(EnemyVoiceDirectorTest, TheLineHoldsTheNextOneBackByItsLengthAndTheCooldown)
{
    struct Case
    {
        const char* Name;
        float Duration;
        bool bLooping;
        float Pitch;
        float StartTime;
        // Seconds of hold before the cool-down is added: the length left after the start time,
        // divided by the pitch. "Started late, faster" gives (2.0 - 0.5) / 2 = 0.75. A start past
        // the end gives 0 and not -1, a pitch of 0 gives 0 in place of a division by zero, and a
        // looping or infinite sound counts as 10.
        double Expected;
    };
    const Case Cases[] = {
        {"plain", 2.0f, false, 1.0f, 0.0f, 2.0},
        {"started late, faster", 2.0f, false, 2.0f, 0.5f, 0.75},
        {"started past its end", 2.0f, false, 1.0f, 3.0f, 0.0},
        {"no pitch", 2.0f, false, 0.0f, 0.0f, 0.0},
        {"a loop", 2.0f, true, 1.0f, 0.0f, 10.0},
        {"endless", std::numeric_limits<float>::infinity(), false, 1.0f, 0.0f, 10.0},
    };
    AVoiceDirectorTestEnemy* Speaker = Spawn(FVector(100.0, 0.0, 0.0));
    for (const Case& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        USoundBase* CaseSound = NewObject<USoundBase>();
        CaseSound->Duration = C.Duration;
        CaseSound->bLooping = C.bLooping;
        SoundSubtitleData Line = MakeLine(CaseSound, TEXT("Halt"));
        Line.PitchMultiplier = C.Pitch;
        Line.StartTime = C.StartTime;
        // Stopping leaves a cool-down running, yet the line right after it must start.
        // PlayVoiceLine does not wait for the hold itself; a greeting does.
        Director->StopCurrentVoiceLine();
        ASSERT_TRUE(Director->PlayVoiceLine(Speaker, Line, TAG_Voice_Greeting));
        EXPECT_NEAR(Director->GetNextVoiceLineTime(), Now() + C.Expected + Config->GetVoiceLineCooldown(),
                    1e-4);
    }

    // A line stopped early: the hold is the cool-down from now.
    Director->StopCurrentVoiceLine();
    ASSERT_TRUE(Director->PlayVoiceLine(Speaker, MakeLine(Sound, TEXT("Halt")), TAG_Voice_Greeting));
    // Half a second into a 2-second line, 1.5 s plus the cool-down would still be left. The stop
    // below has to replace that with the cool-down alone, counted from the moment of stopping.
    Game.AdvanceSeconds(0.5);
    EXPECT_TRUE(Director->StopCurrentVoiceLine());
    EXPECT_NEAR(Director->GetNextVoiceLineTime(), Now() + Config->GetVoiceLineCooldown(), 1e-4);
    EXPECT_TRUE(Subtitles->GetSubtitles().IsEmpty()) << "its subtitle goes with it";
    EXPECT_FALSE(Director->GetCurrentSubtitleHandle().IsValid());
    EXPECT_FALSE(Director->StopCurrentVoiceLine()) << "nothing left to stop";

    // Lines that cannot start.
    EXPECT_FALSE(Director->PlayVoiceLine(Speaker, MakeLine(nullptr, TEXT("Halt")), TAG_Voice_Greeting));
    EXPECT_FALSE(Director->PlayVoiceLine(Speaker, MakeLine(Sound, TEXT("")), TAG_Voice_Greeting));
    EXPECT_FALSE(Director->PlayVoiceLine(nullptr, MakeLine(Sound, TEXT("Halt")), TAG_Voice_Greeting));
    EXPECT_FALSE(Director->TryPlayRandomVoiceLine(Speaker, TAG_Voice_Greeting, nullptr));
}

TEST_F(EnemyVoiceDirectorTest, AGreetingWaitsForTheHoldOfTheLastLine)
{
    AVoiceDirectorTestEnemy* First = Spawn(FVector(100.0, 0.0, 0.0));
    AVoiceDirectorTestEnemy* Second = Spawn(FVector(200.0, 0.0, 0.0));
    // Played directly, so First gets no greeting record. Its 2-second line is still running when
    // the window of Second ends, which is the situation under test.
    ASSERT_TRUE(Director->PlayVoiceLine(First, MakeLine(Sound, TEXT("Halt")), TAG_Voice_AllyDied));
    Director->RequestGreetingVoice(Second, false, false);
    Game.AdvanceSeconds(Config->GetEnemyVoiceGatherWindow() + 0.05);
    EXPECT_EQ(Speaking(), First) << "the held-back greeting is dropped, not queued";
    // Being recorded at -1 means Second counts as having greeted at this stage although it was not
    // heard.
    EXPECT_EQ(SpokenStage(*Director->FindGroup(nullptr), Second), -1) << "yet its speaker is recorded";
}

TEST_F(EnemyVoiceDirectorTest, AnAllyDyingIsVoicedByTheNearestLivingAlly)
{
    struct Case
    {
        const char* Name;
        bool bInRoom;
        bool bRoomInProgress;
        // Decides the outcome only for an enemy without a room. The first two cases set it
        // opposite to the expected result, to show that a room's progress alone counts there.
        bool bDeadHadTarget;
        bool bExpectLine;
    };
    const Case Cases[] = {
        {"room in progress", true, true, false, true},
        {"room not started", true, false, true, false},
        {"no room, fighting", false, false, true, true},
        {"no room, target cleared", false, false, false, false},
    };
    for (const Case& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        // Each case starts in silence with the hold over, so a line heard afterwards belongs to
        // this case and a missing one was not merely held back.
        Director->StopCurrentVoiceLine();
        PassHold();
        ACombatRoom* CaseRoom = C.bInRoom ? Game.World()->SpawnActor<ACombatRoom>() : nullptr;
        if (CaseRoom)
        {
            // A wave index of 0 means the first wave is running; -1 means the room has not
            // started.
            CaseRoom->CurrentWaveIndex = C.bRoomInProgress ? 0 : -1;
        }
        AVoiceDirectorTestEnemy* Dead = Spawn(FVector(5000.0, 0.0, 0.0), CaseRoom);
        AVoiceDirectorTestEnemy* Ally = Spawn(FVector(5500.0, 0.0, 0.0), CaseRoom);
        // The corpse is 100 units from Dead and Ally is 500, so a choice by distance alone would
        // pick the corpse. Ally is expected because the corpse has no hit points.
        AVoiceDirectorTestEnemy* Corpse = Spawn(FVector(5100.0, 0.0, 0.0), CaseRoom);
        Corpse->SetHitPoint(0.0f);
        if (C.bDeadHadTarget)
        {
            Dead->AttackingTargetActor = Player;
        }
        // Its hit points are at zero before the director is told, so the director meets Dead in
        // the state of an enemy that has already died.
        Dead->SetHitPoint(0.0f);
        Director->HandleAllyDied(Dead);
        EXPECT_EQ(Speaking(), C.bExpectLine ? Ally : nullptr);
        if (C.bExpectLine)
        {
            EXPECT_EQ(Director->GetCurrentVoiceTag(), FGameplayTag(TAG_Voice_AllyDied));
        }
        // Without this, the living Ally of one case would stand at the same place in the next one
        // and could answer for it. The casts give the list a single element type, and the null
        // check covers the cases without a room.
        for (AActor* Actor : {static_cast<AActor*>(Dead), static_cast<AActor*>(Ally),
                              static_cast<AActor*>(Corpse), static_cast<AActor*>(CaseRoom)})
        {
            if (Actor)
            {
                Actor->Destroy();
            }
        }
    }
}

TEST_F(EnemyVoiceDirectorTest, TheKillingLineGoesToTheNearestEnemyElseTheHeaviestKiller)
{
    AVoiceDirectorTestEnemy* FarEnemy = Spawn(FVector(900.0, 0.0, 0.0));
    AVoiceDirectorTestEnemy* NearDeadEnemy = Spawn(FVector(100.0, 0.0, 0.0));
    NearDeadEnemy->SetHitPoint(0.0f);
    // Light, at 50, is the nearest killer of all but not an enemy, so the first call below shows
    // that enemies are preferred before distance is compared.
    auto* Light =
        Game.World()->SpawnActor<AVoiceDirectorTestKiller>(FVector(50.0, 0.0, 0.0), FRotator::ZeroRotator);
    auto* Heavy =
        Game.World()->SpawnActor<AVoiceDirectorTestKiller>(FVector(800.0, 0.0, 0.0), FRotator::ZeroRotator);
    USoundSubtitleSetAsset* KillerLines = NewObject<USoundSubtitleSetAsset>();
    KillerLines->SoundSubtitles.Add(MakeLine(Sound, TEXT("Fall!")));
    Light->KillingSoundSubtitleSetAsset = KillerLines;
    Light->KillingDialogueWeight = 1.0f;
    Heavy->KillingSoundSubtitleSetAsset = KillerLines;
    // Among killers that are not enemies the weight decides: Heavy, with 3 at a distance of 800,
    // beats Light, with 1 at a distance of 50.
    Heavy->KillingDialogueWeight = 3.0f;

    // The hold of an earlier line does not keep the killing line back, and it cuts that line.
    ASSERT_TRUE(Director->PlayVoiceLine(FarEnemy, MakeLine(Sound, TEXT("Halt")), TAG_Voice_Greeting));
    EXPECT_TRUE(Director->PlayKillingDialogue({Light, FarEnemy, Heavy, NearDeadEnemy}));
    EXPECT_EQ(Speaking(), NearDeadEnemy) << "enemies first, the dead allowed";
    EXPECT_EQ(Director->GetCurrentVoiceTag(), FGameplayTag(TAG_Voice_PlayerKilled));
    // A single subtitle is left, so the text of the interrupted greeting was removed together with
    // its sound.
    ASSERT_EQ(Subtitles->GetSubtitles().Num(), 1);

    EXPECT_TRUE(Director->PlayKillingDialogue({Light, Heavy}));
    EXPECT_EQ(Speaking(), Heavy) << "the highest weight, not the nearest";

    // An enemy whose own killing line has no sound plays nothing; the other killers are not asked.
    AVoiceDirectorTestEnemy* Mute = Spawn(FVector(100.0, 0.0, 0.0));
    USoundSubtitleSetAsset* Soundless = NewObject<USoundSubtitleSetAsset>();
    Soundless->SoundSubtitles.Add(MakeLine(nullptr, TEXT("...")));
    // Adding under an existing key replaces its value, so this enemy loses the shared set for this
    // tag only and keeps its other lines.
    Mute->VoiceLines.Add(TAG_Voice_PlayerKilled, Soundless);
    // Mute is picked as the nearest enemy before its line is looked at. When the line cannot
    // start, the call returns false although Heavy has one that could.
    EXPECT_FALSE(Director->PlayKillingDialogue({Mute, Heavy}));
    EXPECT_FALSE(Director->PlayKillingDialogue({}));
}

TEST_F(EnemyVoiceDirectorTest, ACutsceneSilencesGreetingsButLetsTheKillingLineFinish)
{
    UCutSceneManager* Cutscenes = UCutSceneManager::Get(Game.World());
    ASSERT_NE(Cutscenes, nullptr);
    AVoiceDirectorTestEnemy* Speaker = Spawn(FVector(100.0, 0.0, 0.0));
    AVoiceDirectorTestEnemy* Other = Spawn(FVector(200.0, 0.0, 0.0), Room);

    ASSERT_TRUE(Director->PlayVoiceLine(Speaker, MakeLine(Sound, TEXT("Halt")), TAG_Voice_Greeting));
    // The test plays the part of the cutscene manager by hand. The flag changes before the event
    // is sent, so a listener that reads it sees the new state; the end of a cutscene keeps the
    // same order.
    Cutscenes->bIsPlaying = true;
    Cutscenes->OnCutsceneStarted.Broadcast(CutsceneContext());
    EXPECT_EQ(Speaking(), nullptr) << "a greeting stops";

    Cutscenes->bIsPlaying = false;
    Cutscenes->OnCutsceneFinished.Broadcast();
    ASSERT_TRUE(Director->PlayKillingDialogue({Speaker}));
    Cutscenes->bIsPlaying = true;
    Cutscenes->OnCutsceneStarted.Broadcast(CutsceneContext());
    EXPECT_EQ(Speaking(), Speaker) << "the killing line plays on";
    EXPECT_FALSE(Director->PlayKillingDialogue({Speaker})) << "none starts during a cutscene";

    // Requests made during the cutscene wait without a window until it ends.
    Director->StopCurrentVoiceLine();
    PassHold();
    // Other belongs to Room, so RoomGroup can show its request. Speaker has no room and would land
    // in the group under null.
    Director->RequestGreetingVoice(Other, false, false);
    Game.AdvanceSeconds(1.0);
    EXPECT_EQ(RoomGroup().PendingRequests.Num(), 1);
    EXPECT_EQ(Speaking(), nullptr);
    Cutscenes->bIsPlaying = false;
    Cutscenes->OnCutsceneFinished.Broadcast();
    // The gather window starts when the cutscene ends, not when the request was made, so a full
    // window has to pass before the greeting is heard.
    Game.AdvanceSeconds(Config->GetEnemyVoiceGatherWindow() + 0.05);
    EXPECT_EQ(Speaking(), Other);

    // A cutscene starting inside a window keeps the requests and drops the window.
    PassHold();
    // Other has just spoken at stage -1 and would be refused there. Moving on to stage 0 lets its
    // next request be queued.
    Room->CurrentWaveIndex = 0;
    Director->RequestGreetingVoice(Other, false, false);
    Cutscenes->bIsPlaying = true;
    Cutscenes->OnCutsceneStarted.Broadcast(CutsceneContext());
    Game.AdvanceSeconds(1.0);
    EXPECT_EQ(RoomGroup().PendingRequests.Num(), 1);
    Cutscenes->bIsPlaying = false;
}

TEST_F(EnemyVoiceDirectorTest, ForgettingASpeakerDropsItsRecordsAndRequestsOnly)
{
    AVoiceDirectorTestEnemy* A = Spawn(FVector(100.0, 0.0, 0.0), Room);
    AVoiceDirectorTestEnemy* B = Spawn(FVector(200.0, 0.0, 0.0), Room);
    AVoiceDirectorTestEnemy* C = Spawn(FVector(300.0, 0.0, 0.0), Room);
    Director->RequestGreetingVoice(A, false, false);
    Game.AdvanceSeconds(Config->GetEnemyVoiceGatherWindow() + 0.05);
    PassHold();
    // Stage -1 is greeted once A has spoken. At stage 0 all three can queue by notify, A included,
    // because its record is for -1.
    Room->CurrentWaveIndex = 0;
    Director->RequestGreetingVoice(B, false, false);
    Director->RequestGreetingVoice(A, false, false);
    Director->RequestGreetingVoice(C, false, false);
    ASSERT_EQ(RoomGroup().PendingRequests.Num(), 3);

    // A's request sits between those of B and C. Removing it must leave the other two in their
    // order, which the index checks below rely on.
    Director->ForgetSpeaker(A);
    EXPECT_FALSE(RoomGroup().SpokenStages.Contains(A));
    ASSERT_EQ(RoomGroup().PendingRequests.Num(), 2);
    EXPECT_EQ(RoomGroup().PendingRequests[0].Speaker.Get(), B);
    EXPECT_EQ(RoomGroup().PendingRequests[1].Speaker.Get(), C);
    EXPECT_TRUE(RoomGroup().GreetedStages.Contains(-1)) << "the room's greeted stages stay";
    // Null is accepted and matches nothing: the count is still 2 after the refused request below.
    Director->ForgetSpeaker(nullptr);

    // The pool-drawn enemy may greet again at the stage it spoke at, by perception only: a notify
    // finds the stage greeted.
    Room->CurrentWaveIndex = -1;
    Director->RequestGreetingVoice(A, false, false);
    EXPECT_EQ(RoomGroup().PendingRequests.Num(), 2);
    Director->RequestGreetingVoice(A, true, false);
    EXPECT_EQ(RoomGroup().PendingRequests.Num(), 3);

    // Drops the room's group as a whole, with its greeted and spoken stages as well as its three
    // pending requests, so the lookup returns null as it did before the first request.
    Director->ResetVoiceRequests();
    EXPECT_EQ(Director->FindGroup(Room), nullptr);
    Game.AdvanceSeconds(1.0);
    EXPECT_EQ(Speaking(), nullptr) << "the cleared window never fires";
}

TEST_F(EnemyVoiceDirectorTest, TheGreetingNotifyAsksForTheWearingEnemyOnly)
{
    UNotifyRequestEnemyVoice* Notify = NewObject<UNotifyRequestEnemyVoice>();
    EXPECT_EQ(Notify->GetNotifyName(), TEXT("Request Enemy Greeting"));
    AVoiceDirectorTestEnemy* Enemy = Spawn(FVector(100.0, 0.0, 0.0));
    // The notify finds its enemy through the owner of the mesh. The player's mesh has an owner
    // that is not an enemy and the next call has no mesh, so neither queues anything.
    Notify->Notify(Player->GetMesh(), nullptr, FAnimNotifyEventReference());
    Notify->Notify(nullptr, nullptr, FAnimNotifyEventReference());
    EXPECT_TRUE(Director->FindGroup(nullptr)->PendingRequests.IsEmpty());
    Notify->Notify(Enemy->GetMesh(), nullptr, FAnimNotifyEventReference());
    ASSERT_EQ(Director->FindGroup(nullptr)->PendingRequests.Num(), 1);
    const VoiceRequest& Request = Director->FindGroup(nullptr)->PendingRequests[0];
    EXPECT_EQ(Request.Speaker.Get(), Enemy);
    // Both flags are false, which makes this the kind of request that is refused once its stage
    // has been greeted.
    EXPECT_FALSE(Request.bFromPerception);
    EXPECT_FALSE(Request.bIsPreCombat);
    Notify->MarkAsGarbage();
}
