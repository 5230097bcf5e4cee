// The presentation tasks on an enemy under its AI controller: the dialog line (shown at once or
// waited for, its own end only, clearing first, voiced at the enemy or its target), the cutscene
// (refused or played, pausing the room's other members) and the music parameters.
#include "Feature/EnemyBehavior/Task/BTTPresentationTasks.h"
#include "EnemyTaskTreeTestSupport.h"

#include "Audio/SoundBase.h"
#include "Components/AudioComponent.h"
#include "Data/DataTable.h"
#include "Feature/Encounter/CombatRoom/CombatRoom.h"
#include "Feature/EnemyAI/Command/CommandBase.h"
#include "Feature/Narrative/Cutscene/CutSceneData.h"
#include "Feature/Narrative/Cutscene/CutSceneManager.h"
#include "Kismet/GameplayStatics.h"
#include "MovieScene/MovieScene.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectIterator.h"

// Counts the cutscene pauses a member was told.
class UPresentationTasksTestListener : public UObject
{
    DECLARE_CLASS(UPresentationTasksTestListener, UObject)
public:
    // A running total that is not reset, so a later check also covers the runs before it in the
    // same test.
    int32 Pauses = 0;
    // Each command the member is sent arrives here. Only one that casts to the cutscene pause adds
    // to the count; any other type adds 0.
    void OnCommand(UCommandBase* InCommand)
    {
        Pauses += Cast<UCommandPauseMainStateByCutscene>(InCommand) ? 1 : 0;
    }
};
IMPLEMENT_CLASS(UPresentationTasksTestListener, "/Script/ProductionTests")
{
    // Dynamic delegates call their handler through reflection, so OnCommand has to be registered
    // here for the binding in MakeRoom to reach it.
    REFLECT_FUNCTION(Class, OnCommand, {"InCommand"});
}

namespace
{
class BTTPresentationTasksTest : public FEnemyTaskTreeTest
{
protected:
    // The base goes first because World is read right after it. A missing subtitle subsystem fails
    // fatally here, which keeps the test body from running with a null Subtitles.
    void SetUp() override
    {
        FEnemyTaskTreeTest::SetUp();
        Subtitles = USubtitleSubsystem::GetSubtitleSubsystem(World);
        ASSERT_NE(Subtitles, nullptr);
    }
    // Looks only at the lines listed right now, so false can mean a line that has ended or was
    // cleared as well as one that was never shown.
    bool Shows(const TCHAR* Text) const
    {
        return Subtitles->GetSubtitles().ContainsByPredicate([Text](const SubtitleData& Line)
                                                             { return Line.Text.ToString() == Text; });
    }
    // The one second set here is what the waiting test's time steps are measured against.
    static void SetLine(UBTTPlayDialog& Task, const TCHAR* Text, bool bWait)
    {
        Task.SubtitleText = FText::FromString(Text);
        Task.SubtitleDuration = 1.0f;
        Task.bShouldWaitSubtitleEnded = bWait;
    }
    // The enemy and two more members of one room, each listening for commands.
    ACombatRoom* MakeRoom()
    {
        ACombatRoom* Room = World->SpawnActor<ACombatRoom>();
        for (const FVector& Location : {FVector(600, 0, 100), FVector(-600, 0, 100)})
        {
            auto* Member = World->SpawnActor<AEnemyTaskTestEnemy>(Location, FRotator::ZeroRotator);
            Member->DormancyComp->SetDormancyDisabled(true);
            Others.Add(Member);
        }
        // The enemy comes first, so Listeners[0] is the enemy's and Listeners[1] and [2] belong to
        // the others; the cutscene test relies on that order. The cast gives the braced list one
        // element type, without which it could not be deduced.
        for (ACharacterAIBase* Member : {static_cast<ACharacterAIBase*>(Enemy), Others[0], Others[1]})
        {
            // The link is made both ways: the member points to the room and the room lists the
            // member.
            Member->CombatRoomReference = Room;
            Room->SpawnedMembers.Add(Member);
            // One listener per member keeps the counts apart, so a test can tell who was paused
            // and who was not.
            auto* Listener = Keep(NewObject<UPresentationTasksTestListener>());
            Member->OnExecuteCommand.AddUniqueDynamic(Listener, &UPresentationTasksTestListener::OnCommand);
            Listeners.Add(Listener);
        }
        return Room;
    }

    USubtitleSubsystem* Subtitles = nullptr;
    TArray<ACharacterAIBase*> Others;
    TArray<UPresentationTasksTestListener*> Listeners;
};
} // namespace

TEST_F(BTTPresentationTasksTest, ADialogLineSucceedsAtOnceOrWaitsForItsOwnEnd)
{
    // The result is read with no time advanced in between, and the line is still on screen:
    // without the wait flag, success does not depend on the line ending.
    Start<UBTTPlayDialog>([](UBTTPlayDialog& Task) { SetLine(Task, TEXT("at once"), false); });
    EXPECT_EQ(Result(), TEXT("Succeeded"));
    EXPECT_TRUE(Shows(TEXT("at once")));

    // The finished run is aborted before another task is started; the other tests keep this order
    // between their runs too.
    Abort();
    // This line lasts 0.2 s against the waited line's 1 s, so it ends while the task is still
    // waiting.
    Subtitles->ShowSubtitle(FText(), FText::FromString(TEXT("another")), ESubtitlePriority::Ambient, 0, 0.2f);
    UBTTPlayDialog* Waiting = Start<UBTTPlayDialog>([](UBTTPlayDialog& Task) { SetLine(Task, TEXT("waited"), true); });
    EXPECT_EQ(Result(), TEXT("Running"));
    // The task keeps a handle to the line it showed, which lets it tell that line's end from
    // another's.
    ASSERT_TRUE(Waiting->GetShownSubtitle().IsValid());
    // At 0.5 s the 0.2 s line is gone and the waited one has about half a second left.
    Game.AdvanceSeconds(0.5);
    EXPECT_FALSE(Shows(TEXT("another")));
    EXPECT_EQ(Result(), TEXT("Running")) << "another line's end is not this task's";
    // 0.5 + 0.6 = 1.1 s, just past the waited line's one second.
    Game.AdvanceSeconds(0.6);
    EXPECT_FALSE(Shows(TEXT("waited")));
    EXPECT_EQ(Result(), TEXT("Succeeded"));
}

TEST_F(BTTPresentationTasksTest, ADialogLineClearsByItsRuleFirstAndIsVoicedAtTheEnemyOrItsTarget)
{
    // With ten seconds to run, this line cannot expire during the test, so its absence later can
    // only come from clearing.
    Subtitles->ShowSubtitle(FText(), FText::FromString(TEXT("old")), ESubtitlePriority::Cutscene, 9, 10.0f);
    USoundBase* Sound = Keep(NewObject<USoundBase>());
    Sound->Duration = 2.0f;
    // Both runs share this setup, so the only thing that moves the sound between them is whether
    // the enemy has an attacking target.
    const auto Voiced = [&](UBTTPlayDialog& Task)
    {
        SetLine(Task, TEXT("voiced"), false);
        Task.SubtitleWeightResolve = ESubtitleWeightResolve::ClearAll;
        Task.Sound = Sound;
        Task.bSpawnSoundAtPlayerLocation = true;
    };
    // The task hands out no audio component, so the sound is found by walking all live ones and
    // matching both the asset and the playing state.
    const auto SoundLocation = [&]() -> FVector
    {
        for (TObjectIterator<UAudioComponent> It; It; ++It)
        {
            if (It->Sound == Sound && It->IsPlaying())
            {
                return It->GetComponentLocation();
            }
        }
        // Nothing found gives a point far outside the level, so the location checks fail instead
        // of matching by chance.
        return FVector(1e9);
    };

    Start<UBTTPlayDialog>(Voiced);
    EXPECT_EQ(Result(), TEXT("Succeeded"));
    EXPECT_FALSE(Shows(TEXT("old"))) << "ClearAll clears before the line";
    EXPECT_TRUE(Shows(TEXT("voiced")));
    EXPECT_TRUE(SoundLocation().Equals(Enemy->GetActorLocation(), 1.0)) << "no target: at the enemy";

    Subtitles->ClearAllSubtitles();
    AActor* Target = AddBox(FVector(900, 300, 50), FVector(10, 10, 10));
    // The target is set before the task starts, since the voice location is decided when the line
    // is played. The box stands away from the enemy, so the two places cannot be confused within
    // the tolerance of 1.
    Enemy->SetAttackingTarget(Target);
    Abort();
    Start<UBTTPlayDialog>(Voiced);
    EXPECT_TRUE(SoundLocation().Equals(Target->GetActorLocation(), 1.0)) << "at the enemy's target";
}

TEST_F(BTTPresentationTasksTest, ACutscenePausesTheRoomsOtherMembersOnlyWhenItStarted)
{
    MakeRoom();
    UCutSceneManager* Cutscenes = UCutSceneManager::Get(World);
    ASSERT_NE(Cutscenes, nullptr);

    // A task with no table set fails, unlike the refused table below, which succeeds.
    Start<UBTTPlayCutscene>();
    EXPECT_EQ(Result(), TEXT("Failed")) << "no table";

    // The table is valid but its row type is the plain base row, so it holds no cutscene to play
    // and the request is refused.
    UDataTable* NotCutscenes = Keep(NewObject<UDataTable>());
    NotCutscenes->SetRowStruct(FTableRowBase::StaticStruct());
    Abort();
    Start<UBTTPlayCutscene>([&](UBTTPlayCutscene& Task) { Task.CutScene = NotCutscenes; });
    EXPECT_EQ(Result(), TEXT("Succeeded")) << "a refused cutscene counts as done";
    // Neither attempt so far started a cutscene, so nobody may have been paused, the enemy
    // included.
    for (const UPresentationTasksTestListener* Listener : Listeners)
    {
        EXPECT_EQ(Listener->Pauses, 0);
    }

    // The 1.0 given here is the length in seconds that the measured run time is compared with at
    // the end.
    UDataTable* Table = MakeCutsceneTable(TEXT("Cutscene"), 1.0);
    Abort();
    Start<UBTTPlayCutscene>([&](UBTTPlayCutscene& Task) { Task.CutScene = Table; });
    EXPECT_EQ(Result(), TEXT("Running"));
    EXPECT_TRUE(Cutscenes->IsCutscenePlaying());
    EXPECT_EQ(Cutscenes->LastRequestedCutsceneContext.RequestActor.Get(), Enemy)
        << "the request names the enemy";
    EXPECT_EQ(Listeners[0]->Pauses, 0) << "the requesting enemy is not paused";
    // Exactly 1 rather than at least 1: the count runs from the start of the test, so a pause sent
    // twice or by an earlier refusal would show.
    EXPECT_EQ(Listeners[1]->Pauses, 1);
    EXPECT_EQ(Listeners[2]->Pauses, 1);
    // The limit of 3 s leaves room beyond the one-second cutscene, so a task that ends late is
    // caught by the time check below.
    const double Seconds = TickUntilDone(3.0);
    EXPECT_EQ(Result(), TEXT("Succeeded"));
    EXPECT_NEAR(Seconds, 1.0, 0.05);
}

TEST_F(BTTPresentationTasksTest, MusicTriggersSetsAndEasesReachTheTrack)
{
    UGameAudioSubsystem* Audio = UGameAudioSubsystem::GetGameAudioSubsystem(World);
    ASSERT_NE(Audio, nullptr);
    USoundBase* Music = Keep(NewObject<USoundBase>());
    // Long enough that the track cannot run out while the test advances the clock.
    Music->Duration = 600.0f;
    UAudioComponent* Track = UGameplayStatics::SpawnSound2D(World, Music);
    // The task is given no track; it reaches this one through the audio subsystem, so it must be
    // in place before the first start.
    Audio->AudioBackgroundMusic = Track;
    const FName Layer(TEXT("Layer"));

    // Only the name is set, because firing a trigger is the default mode.
    Start<UBTTaskSetBGMetaMusicTrigger>([&](UBTTaskSetBGMetaMusicTrigger& Task) { Task.TriggerName = Layer; });
    EXPECT_EQ(Result(), TEXT("Succeeded"));
    EXPECT_EQ(Track->GetTriggerParameterCount(Layer), 1);

    const auto SetFloat = [&](float Duration)
    {
        // Layer and Duration are copied in because the returned lambda is called after SetFloat
        // has returned, when its parameter no longer exists.
        return [Layer, Duration](UBTTaskSetBGMetaMusicTrigger& Task)
        {
            Task.MetaMusicMode = EMetaMusicMode::SetFloatParameter;
            Task.TriggerName = Layer;
            Task.TargetFloatValue = 4.0f;
            Task.bLerpFloat = true;
            Task.LerpStartValue = 2.0f;
            Task.LerpDuration = Duration;
        };
    };
    Abort();
    Start<UBTTaskSetBGMetaMusicTrigger>(SetFloat(0.0f));
    EXPECT_FLOAT_EQ(Track->GetFloatParameter(Layer), 4.0f) << "an ease of no length sets the target at once";

    // The previous run left 4.0, the very value the last check wants. From 0 it can only be
    // reached again if the ease writes it.
    Track->SetFloatParameter(Layer, 0.0f);
    Abort();
    Start<UBTTaskSetBGMetaMusicTrigger>(SetFloat(1.0f));
    EXPECT_EQ(Result(), TEXT("Succeeded")) << "the ease runs on in the audio service";
    // The ease goes from 2 to 4, so 3.0 is its midpoint: just after the start the value must still
    // be in the lower half. Advancing 1.1 s then passes the full second.
    EXPECT_LT(Track->GetFloatParameter(Layer), 3.0f);
    Game.AdvanceSeconds(1.1);
    EXPECT_FLOAT_EQ(Track->GetFloatParameter(Layer), 4.0f);

    // This task is never run; only its description is read. Values not set here, such as the lerp
    // start of 0.00 and duration of 1.00, come from the class defaults, so changing a default
    // changes the expected text.
    auto* Task = Keep(NewObject<UBTTaskSetBGMetaMusicTrigger>());
    Task->TriggerName = Layer;
    EXPECT_EQ(Task->GetStaticDescription(), TEXT("Trigger Type: FireTrigger\n\nTrigger Name: Layer"));
    Task->MetaMusicMode = EMetaMusicMode::SetFloatParameter;
    Task->TargetFloatValue = 0.5f;
    EXPECT_EQ(Task->GetStaticDescription(),
              TEXT("Trigger Type: SetFloatParameter\n\nTrigger Name: Layer\n\nTarget Value: 0.50"));
    // With easing on, the single target line is replaced by the start, target, duration and easing
    // lines.
    Task->bLerpFloat = true;
    Task->LerpEasing = EMetaMusicEasing::EaseInOut;
    EXPECT_EQ(Task->GetStaticDescription(),
              TEXT("Trigger Type: SetFloatParameter\n\nTrigger Name: Layer\n\nLerp Start Value:0.00\nLerp "
                   "Target Value:0.50\nLerp Duration: 1.00\nEasing Type: EaseInOut"));
}
