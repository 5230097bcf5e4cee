/*
 * Tests quick-time events on two levels: the execution objects alone, with presses and time fed in
 * by hand, and then the component on a spawned player, with injected input and real frames. A
 * recorder bound to the component's four delegates turns begin, click and end into log lines, and
 * the tests compare the whole sequence. A component test begins an event, may press the button and
 * then calls EndQTE, which settles the result, applies a penalty and requests a cutscene. The
 * later tests cover what surrounds this: player input, the duration, saved outcomes, the widget
 * and the prompt notify.
 */
#include "Feature/Combat/QTEComponent.h"

#include "Blueprint/UserWidget.h"
#include "Data/DataTable.h"
#include "Engine/World.h"
#include "EnhancedInputLocalPlayerSubsystem.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/Combat/QTEExecution.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Narrative/Cutscene/CutSceneManager.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "Feature/Player/Controller/Widget/WidgetPlayerQuicktime.h"
#include "Feature/Player/Controller/Widget/WidgetQTE.h"
#include "Feature/Player/Notify/NotifyPlayerWidgetQuicktime.h"
#include "Feature/Save/MainSaveGame.h"
#include "InputAction.h"
#include "MovieScene/MovieScene.h"
#include "Tests/EngineTestFixture.h"
#include "Tests/EventLog.h"
#include "UObject/Package.h"
#include "UObject/Reflection.h"

#include "../Player/Input/PlayerInputTestSupport.h"

#include <gtest/gtest.h>

// Writes what the QTE component reports, one line each, in order.
class UQTEEventRecorder : public UObject
{
    DECLARE_CLASS(UQTEEventRecorder, UObject)
public:
    void HandleBegin(UQTEExecutionBase* QTEObject)
    {
        (void)QTEObject;
        Log->Add(TEXT("Begin"));
    }
    void HandleClicked(UQTEExecutionBase* QTEObject, EQTEResult Result)
    {
        (void)QTEObject;
        Log->Add(TEXT("Click:") + UEnum::GetDisplayValueAsString(Result));
    }
    // Updates are counted and not logged, because their number depends on how many frames a test
    // runs and would make the expected sequences brittle. The last maximum time is kept for the
    // duration test.
    void HandleUpdate(UQTEExecutionBase* QTEObject, float CurrentTimeSection, float MaxTimeSection)
    {
        (void)QTEObject;
        (void)CurrentTimeSection;
        LastMaxTime = MaxTimeSection;
        ++Updates;
    }
    void HandleEnd(UQTEExecutionBase* QTEObject, EQTEResult Result)
    {
        (void)QTEObject;
        Log->Add(TEXT("End:") + UEnum::GetDisplayValueAsString(Result));
    }
    // Not owned, and used by the handlers without a check, so it must be set before the first
    // broadcast. The fixture sets it before binding.
    FEventLog* Log = nullptr;
    // Starts below any real duration, so an expected 0 can be told apart from no update having
    // arrived.
    float LastMaxTime = -1.0f;
    int32 Updates = 0;
};
IMPLEMENT_CLASS(UQTEEventRecorder, "/Script/ProductionTests")
{
    // Dynamic delegates find their target by function name through reflection, so every handler
    // bound in SetUp has to be registered here with its parameter names.
    REFLECT_FUNCTION(Class, HandleBegin, {"QTEObject"});
    REFLECT_FUNCTION(Class, HandleClicked, {"QTEObject", "Result"});
    REFLECT_FUNCTION(Class, HandleUpdate, {"QTEObject", "CurrentTimeSection", "MaxTimeSection"});
    REFLECT_FUNCTION(Class, HandleEnd, {"QTEObject", "Result"});
}

namespace
{
std::string Joined(const TArray<FString>& Lines)
{
    // Joining the lines lets one comparison check content, count and order, and a std::string is
    // printed as readable text when it fails.
    return FString::Join(Lines, " ").ToStdString();
}

// ---- The executions on their own ------------------------------------------------------------

TEST(QTEExecution, RepetitiveScoreMustEndStrictlyAboveTheGoal)
{
    struct FCase
    {
        int32 Presses;
        float DecaySeconds;
        EQTEResult Expected;
    };
    // RepetitiveMax 10 and ratio 0.5: the goal is a score of 5.
    const FCase Cases[] = {
        {5, 0.0f, EQTEResult::Fail},                                     // exactly on the goal
        {6, 0.9f, EQTEResult::Success},                                  // 5.1
        {6, 1.0f, EQTEResult::Fail},                                     // back on the goal
        {0, 0.0f, EQTEResult::Fail},    {30, 0.0f, EQTEResult::Success}, // no upper bound
    };
    for (const FCase& Case : Cases)
    {
        UQTEExecutionRepetitive* Execution = NewObject<UQTEExecutionRepetitive>();
        Execution->RepetitiveMax = 10.0f;
        Execution->RepetitiveGoalRatio = 0.5f;
        // An execution may run without an owner. Finish then still settles the result, even for
        // the failing cases, with no character to take a penalty.
        Execution->SetOwnerCharacter(nullptr);
        for (int32 Press = 0; Press < Case.Presses; ++Press)
        {
            Execution->OnButtonPressed();
        }
        // Each press adds 1 and the default decay takes 1 a second: 6 presses less 0.9 s leave
        // 5.1, above the goal of 5, while a full second leaves exactly 5 and fails.
        Execution->TickExecution(Case.DecaySeconds);
        // Read before Finish, so the live answer is compared with the final result and the two
        // cannot drift apart.
        const bool bInGoal = Execution->IsInGoal();
        Execution->Finish();
        EXPECT_EQ(Execution->GetResult(), Case.Expected) << Case.Presses << " presses, " << Case.DecaySeconds;
        EXPECT_EQ(bInGoal, Case.Expected == EQTEResult::Success) << Case.Presses << " presses";
        // Progression is not capped at 1: 30 presses against a maximum of 10 give 3.
        EXPECT_FLOAT_EQ(Execution->GetProgression(), Execution->GetScore() / 10.0f);
        Execution->MarkAsGarbage();
    }
}

TEST(QTEExecution, RepetitiveScoreDecaysToZeroAndProgressionIsZeroWithoutAMaximum)
{
    UQTEExecutionRepetitive* Execution = NewObject<UQTEExecutionRepetitive>();
    Execution->RepetitiveMax = 0.0f;
    Execution->DecreaseScoreSpeed = 2.0f;
    Execution->OnButtonPressed();
    Execution->OnButtonPressed();
    // Two presses make 2, and half a second at a speed of 2 takes away 1. The 10 s that follow
    // would take 20 more, which shows the floor at 0.
    Execution->TickExecution(0.5f);
    EXPECT_FLOAT_EQ(Execution->GetScore(), 1.0f);
    Execution->TickExecution(10.0f);
    EXPECT_FLOAT_EQ(Execution->GetScore(), 0.0f) << "the score stops at 0";
    // Raises the score above 0 again, so the progression of 0 below comes from the missing maximum
    // and not from an empty score.
    Execution->OnButtonPressed();
    EXPECT_FLOAT_EQ(Execution->GetProgression(), 0.0f) << "no division by a maximum of 0";
    Execution->SetOwnerCharacter(nullptr);
    EXPECT_FLOAT_EQ(Execution->GetScore(), 0.0f) << "a new owner starts from 0";
    Execution->MarkAsGarbage();
}

TEST(QTEExecution, FailurePenaltyKeepsOneHitPointAndNeverHeals)
{
    FEngineTestFixture Game;
    ASSERT_TRUE(Game.IsReady());
    struct FCase
    {
        float HitPoint;
        float Penalty;
        bool bPressed;
        float Expected;
    };
    // A penalty of 150 on 100 hit points would give -50 and is held at 1. The limit only stops the
    // fall: 0.5 stays 0.5 and is not lifted to 1.
    const FCase Cases[] = {
        {100.0f, 30.0f, false, 70.0f},   {100.0f, 150.0f, false, 1.0f},
        {0.5f, 150.0f, false, 0.5f},                                     // already below 1: not raised
        {100.0f, -50.0f, false, 100.0f}, {100.0f, 150.0f, true, 100.0f}, // a success costs nothing
    };
    for (const FCase& Case : Cases)
    {
        ACharacterBase* Character = Game.World()->SpawnActor<ACharacterBase>();
        ASSERT_NE(Character, nullptr);
        // Leaves room above 100. If a penalty of -50 healed, the character would show 150, where a
        // maximum of 100 would have hidden the mistake.
        Character->HitPoint.SetMaxValue(200.0f);
        Character->SetHitPoint(Case.HitPoint);
        UQTEExecutionSingle* Execution = NewObject<UQTEExecutionSingle>();
        Execution->PenaltyDamage = Case.Penalty;
        // The owner has to be set before Finish, which is where a failure takes its penalty from
        // the character.
        Execution->SetOwnerCharacter(Character);
        if (Case.bPressed)
        {
            Execution->OnButtonPressed();
        }
        Execution->Finish();
        EXPECT_EQ(Execution->GetResult(), Case.bPressed ? EQTEResult::Success : EQTEResult::Fail);
        EXPECT_FLOAT_EQ(Character->GetHitPoint(), Case.Expected) << Case.HitPoint << " less " << Case.Penalty;
        Execution->MarkAsGarbage();
        Character->Destroy();
    }
}

// ---- The component on the player --------------------------------------------------------------

class QTEComponentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Game.Start());
        Player = Game.SpawnPlayer();
        ASSERT_NE(Player, nullptr);
        ASSERT_TRUE(Game.TickUntilGateFinished());
        QTE = Player->QTEComponent;
        ASSERT_NE(QTE, nullptr);
        Player->HitPoint.SetMaxValue(200.0f);
        Player->SetHitPoint(100.0f);
        // An action made for this test, so no asset is needed and the presses come from injected
        // input alone.
        Button = NewObject<UInputAction>(Player, FName(TEXT("IA_QTETest")));
        Recorder = NewObject<UQTEEventRecorder>(Player);
        Recorder->Log = &Log;
        // All four handlers go to one recorder, so the lines in Log keep the order in which the
        // component broadcast them.
        QTE->OnQTEBegin.AddUniqueDynamic(Recorder, &UQTEEventRecorder::HandleBegin);
        QTE->OnQTEButtonClicked.AddUniqueDynamic(Recorder, &UQTEEventRecorder::HandleClicked);
        QTE->OnQTEUpdate.AddUniqueDynamic(Recorder, &UQTEEventRecorder::HandleUpdate);
        QTE->OnQTEEnd.AddUniqueDynamic(Recorder, &UQTEEventRecorder::HandleEnd);
        Manager = UCutSceneManager::Get(Game.World());
        ASSERT_NE(Manager, nullptr);
    }

    // One press of the button: held for a frame, then let go for a frame.
    void Press()
    {
        // The released frame separates one press from the next, so calling this three times in a
        // row counts as three presses and not as one long hold.
        Game.InputSubsystem()->InjectInputForAction(Button, FInputActionValue(true));
        Game.TickFrames(2);
    }
    // The default penalty of 150 is more than the 100 hit points the player starts with, so an
    // event that fails without its own penalty leaves 1.
    QTE_Single Single(float Penalty = 150.0f) const
    {
        QTE_Single Context;
        Context.InputAction = Button;
        Context.PenaltyDamage = Penalty;
        return Context;
    }
    UDataTable* MakeCutsceneTable(const TCHAR* Name, const TCHAR* SequenceName)
    {
        UDataTable* Table = NewObject<UDataTable>(Player, FName(Name));
        Table->SetRowStruct(CutSceneData::StaticStruct());
        CutSceneData Row;
        // The names matter: the id that a saved cutscene is looked up by is built from table, row
        // and sequence, as in "DT_QTELose.Row_1.LS_Lose".
        Row.LevelSequence = NewObject<ULevelSequence>(Table, FName(SequenceName));
        Table->AddRow(FName(TEXT("Row_1")), Row);
        return Table;
    }

    FPlayerInputGame Game;
    FEventLog Log;
    ACharacterPlayerBase* Player = nullptr;
    UQTEComponent* QTE = nullptr;
    UInputAction* Button = nullptr;
    UQTEEventRecorder* Recorder = nullptr;
    UCutSceneManager* Manager = nullptr;
};

TEST_F(QTEComponentTest, SingleQTETakesItsFirstPressAndFailsWithoutOne)
{
    struct FCase
    {
        int32 Presses;
        float Penalty;
        TArray<FString> Expected;
        float HitPoint;
    };
    // The case with 3 presses expects the same log as the case with 1, because the first press
    // settles a single event and later ones report nothing. Without a press, the failure is
    // decided only at the end: 100 less 150 is held at 1, and 100 less 30 leaves 70.
    const FCase Cases[] = {
        {0, 150.0f, {TEXT("Begin"), TEXT("End:Fail")}, 1.0f},
        {0, 30.0f, {TEXT("Begin"), TEXT("End:Fail")}, 70.0f},
        {1, 150.0f, {TEXT("Begin"), TEXT("Click:Success"), TEXT("End:Success")}, 100.0f},
        {3, 150.0f, {TEXT("Begin"), TEXT("Click:Success"), TEXT("End:Success")}, 100.0f},
    };
    for (const FCase& Case : Cases)
    {
        Log.Reset();
        // A failed case costs hit points, so they are restored before each round.
        Player->SetHitPoint(100.0f);
        QTE->BeginQTESingle(Single(Case.Penalty));
        ASSERT_TRUE(QTE->IsInQTEMode());
        // Half a second of waiting neither fails the event nor closes it, and a press after it
        // still counts.
        Game.TickFrames(30);
        for (int32 Press = 0; Press < Case.Presses; ++Press)
        {
            // The loop variable hides the method of the same name, so the call needs "this".
            this->Press();
        }
        // Also needed for the next round, because a begin is ignored while an event is still
        // running.
        QTE->EndQTE();
        EXPECT_FALSE(QTE->IsInQTEMode());
        EXPECT_EQ(Joined(Log.Events), Joined(Case.Expected)) << Case.Presses << " presses";
        EXPECT_FLOAT_EQ(Player->GetHitPoint(), Case.HitPoint) << Case.Presses << " presses";
    }
    Log.Reset();
    Press();
    EXPECT_TRUE(Log.Events.IsEmpty()) << "the button is unbound after the end";
}

TEST_F(QTEComponentTest, RepetitiveQTECountsEveryPressUntilItsEnd)
{
    QTE_Repetitive Context;
    Context.InputAction = Button;
    Context.RepetitiveMax = 4.0f;
    Context.RepetitiveGoalRatio = 0.5f;
    // Without decay the frames spent on pressing cost nothing, so the score is exactly 3 and the
    // progression 3 / 4 = 0.75.
    Context.DecreaseScoreSpeed = 0.0f;
    QTE->BeginQTERepetitive(Context);
    for (int32 Press = 0; Press < 3; ++Press)
    {
        this->Press();
    }
    // Read before EndQTE, while CurrentExecute is still the running execution.
    const UQTEExecutionRepetitive* Execution = Cast<UQTEExecutionRepetitive>(QTE->CurrentExecute);
    ASSERT_NE(Execution, nullptr);
    EXPECT_FLOAT_EQ(Execution->GetProgression(), 0.75f);
    QTE->EndQTE();
    // Each click reports None because a repetitive event has no result until it ends. The end is a
    // success since 3 is above the goal of 4 * 0.5 = 2.
    const TArray<FString> Expected = {TEXT("Begin"), TEXT("Click:None"), TEXT("Click:None"),
                                      TEXT("Click:None"), TEXT("End:Success")};
    EXPECT_EQ(Joined(Log.Events), Joined(Expected));
}

TEST_F(QTEComponentTest, BeginIsIgnoredWhileOneRunsAndEndWithoutOneDoesNothing)
{
    QTE->EndQTE();
    EXPECT_TRUE(Log.Events.IsEmpty());
    QTE->BeginQTESingle(Single());
    UQTEExecutionBase* First = QTE->CurrentExecute;
    QTE_Repetitive Second;
    // An empty context is enough here, since the call must be turned away before its content
    // matters. Comparing the pointer shows that the first execution was not replaced.
    QTE->BeginQTERepetitive(Second);
    EXPECT_EQ(QTE->CurrentExecute, First) << "the second begin is ignored";
    Game.Runs().GetLoop().AdvanceSeconds(60.0);
    EXPECT_TRUE(QTE->IsInQTEMode()) << "only script ends a QTE";
    EXPECT_GT(Recorder->Updates, 0);
    QTE->EndQTE();
    // The ignored begin leaves no trace: there is one Begin and one End, although two events were
    // asked for.
    const TArray<FString> Expected = {TEXT("Begin"), TEXT("End:Fail")};
    EXPECT_EQ(Joined(Log.Events), Joined(Expected));
}

TEST_F(QTEComponentTest, InputIsSwitchedOnDuringTheQTEAndRestoredAfter)
{
    for (const bool bDisabledBefore : {false, true})
    {
        ASSERT_TRUE(Player->IsEnableAllInput());
        if (bDisabledBefore)
        {
            Player->DisableAllInput();
        }
        QTE->BeginQTESingle(Single());
        // The player must be able to press the button even if a cutscene or script had switched
        // input off, so input is on in both rounds while the event runs.
        EXPECT_TRUE(Player->IsEnableAllInput()) << "disabled before: " << bDisabledBefore;
        QTE->EndQTE();
        // The end restores what was found at the beginning and does not simply leave input on. A
        // player disabled before is disabled again.
        EXPECT_EQ(Player->IsEnableAllInput(), !bDisabledBefore);
        if (bDisabledBefore)
        {
            // The restored state of this round is "off", so the test has to undo its own
            // DisableAllInput.
            Player->EnableAllInput();
        }
    }
}

TEST_F(QTEComponentTest, DurationComesFromTheSectionAndTheNewestCutscenesFrameRate)
{
    struct FCase
    {
        bool bSection;
        bool bPlaying;
        int32 Numerator;
        int32 Denominator;
        float Expected;
    };
    // The section spans 120 - 30 = 90 frames, which is 3 s at 30/1 and also at 60/2. The duration
    // is 0 when the section is missing, when no cutscene plays, or when the rate is 0, where
    // dividing would have no meaning.
    const FCase Cases[] = {
        {false, true, 30, 1, 0.0f}, {true, false, 30, 1, 0.0f}, {true, true, 30, 1, 3.0f},
        {true, true, 60, 2, 3.0f},  {true, true, 0, 1, 0.0f},
    };
    UMovieSceneSection* Section = NewObject<UMovieSceneSection>(Player);
    Section->StartFrame = 30;
    Section->EndFrame = 120;
    ULevelSequence* Sequence = NewObject<ULevelSequence>(Player);
    Sequence->MovieScene = NewObject<UMovieScene>(Sequence);
    CutSceneData Older;
    CutSceneData Newest;
    Newest.LevelSequence = Sequence;
    // Older has no sequence and so no frame rate, which means the 3 s can come only from Newest.
    // The index set below is 2, one past the last entry and not the position of Newest.
    Manager->CutsceneDataArray = {Older, Newest};
    Manager->CurrentCutsceneIndex = 2;
    for (const FCase& Case : Cases)
    {
        Manager->bIsPlaying = Case.bPlaying;
        Sequence->MovieScene->DisplayRate = {Case.Numerator, Case.Denominator};
        QTE_Single Context = Single();
        if (Case.bSection)
        {
            Context.SceneSection = Section;
        }
        QTE->BeginQTESingle(Context);
        // The duration reaches the recorder only through the update event, so at least one frame
        // must pass before the check.
        Game.TickFrames(1);
        EXPECT_FLOAT_EQ(Recorder->LastMaxTime, Case.Expected)
            << Case.bSection << Case.bPlaying << " " << Case.Numerator << "/" << Case.Denominator;
        QTE->EndQTE();
    }
    // The playing flag was set by hand, with no real cutscene to clear it, so the manager is put
    // back to idle here.
    Manager->bIsPlaying = false;
    Manager->CutsceneDataArray.Reset();
}

TEST_F(QTEComponentTest, ResultCutscenePlaysFromALoadedTableAndSavingRecordsTheOtherOutcome)
{
    UProductionGameInstance* Instance = Game.Runs().GameInstance();
    ASSERT_NE(Instance, nullptr);
    // The recorded cutscene ids are kept with the save data, so the instance is given a save
    // object before any outcome is saved.
    Instance->CurrentSaveGameData = NewObject<UMainSaveGame>(Instance);
    UDataTable* SuccessTable = MakeCutsceneTable(TEXT("DT_QTEWin"), TEXT("LS_Win"));
    UDataTable* FailTable = MakeCutsceneTable(TEXT("DT_QTELose"), TEXT("LS_Lose"));

    // A table that is not loaded plays nothing; the end still runs.
    QTE_Single Unloaded = Single();
    Unloaded.FailCutScene =
        TSoftObjectPtr<UDataTable>(FSoftObjectPath(TEXT("/Game/Missing/DT_None.DT_None")));
    // Comparing the request count before and after shows that the missing table led to no request
    // at all, whatever the manager had been asked for earlier.
    const int32 RequestsBefore = Manager->CutsceneRequestCount;
    QTE->BeginQTESingle(Unloaded);
    QTE->EndQTE();
    EXPECT_EQ(Manager->CutsceneRequestCount, RequestsBefore);
    EXPECT_FALSE(QTE->IsInQTEMode());

    QTE->MovieSceneSequencePlaybackContext.bIsSaveUniqueID = true;
    QTE_Single Context = Single();
    Context.SuccessCutScene = SuccessTable;
    Context.FailCutScene = FailTable;
    QTE->BeginQTESingle(Context);
    Press();
    QTE->EndQTE();
    EXPECT_EQ(Manager->LastRequestedCutSceneTable.Get(), SuccessTable);
    EXPECT_TRUE(Manager->LastRequestedCutsceneContext.bIsUseLastActorAsRequestActor);
    // The press won, so the success table was played and the id of the failure's cutscene is the
    // one saved.
    EXPECT_TRUE(Instance->HasCutsceneUniqueID(FName(TEXT("DT_QTELose.Row_1.LS_Lose"))))
        << "the outcome not played is recorded";

    // An override context of the failure plays without saving.
    Context.bIsOverrideFailLSSetting = true;
    // The override replaces the component's own playback context as a whole, including
    // bIsSaveUniqueID set above. Nothing is saved for this failure, although the component still
    // has saving switched on.
    Context.FailCutsceneContext.bIsForceStopAllPreviousCutscene = true;
    // Clears the id recorded by the win, so the check below speaks only of the failed run.
    Instance->ClearCutsceneSaveData();
    QTE->BeginQTESingle(Context);
    QTE->EndQTE();
    EXPECT_EQ(Manager->LastRequestedCutSceneTable.Get(), FailTable);
    EXPECT_TRUE(Manager->LastRequestedCutsceneContext.bIsForceStopAllPreviousCutscene);
    EXPECT_FALSE(Instance->HasCutsceneUniqueID(FName(TEXT("DT_QTEWin.Row_1.LS_Win"))));
    QTE->MovieSceneSequencePlaybackContext.bIsSaveUniqueID = false;
}

TEST_F(QTEComponentTest, WidgetListensToThePlayersQTEAndTheNotifyShowsThePrompt)
{
    AControllerPlayerBase* Controller = Game.Controller();
    ASSERT_NE(Controller, nullptr);
    UWidgetQTE* Widget = CreateWidget<UWidgetQTE>(Controller);
    ASSERT_NE(Widget, nullptr);
    // The bindings are checked once the widget is on the viewport, and no event is begun, so the
    // widget must listen from the start and not wait for the first one.
    Widget->AddToViewport();
    // Bindings are looked up by object and function name, so renaming one of the widget's handlers
    // breaks the matching check.
    EXPECT_TRUE(QTE->OnQTEBegin.Contains(Widget, FName(TEXT("OnQTEBegin"))));
    EXPECT_TRUE(QTE->OnQTEEnd.Contains(Widget, FName(TEXT("OnQTEEnd"))));
    EXPECT_TRUE(QTE->OnQTEButtonClicked.Contains(Widget, FName(TEXT("OnQTEButtonClicked"))));
    EXPECT_TRUE(QTE->OnQTEUpdate.Contains(Widget, FName(TEXT("OnQTEUpdate"))));
    Widget->RemoveFromParent();

    UNotifyPlayerWidgetQuicktime* Notify = NewObject<UNotifyPlayerWidgetQuicktime>();
    Notify->QuicktimeType = EPlayerWidgetQuicktimeType::QiDrain;
    // The notify shows its prompt through the controller's widget, so one is created if the
    // controller does not have it yet.
    if (!Controller->WidgetPlayerQuicktime)
    {
        Controller->WidgetPlayerQuicktime = CreateWidget<UWidgetPlayerQuicktime>(Controller);
    }
    // Begin and end are called directly, without a montage. The prompt is observed through the
    // lines it leaves in the run's log, one for showing and one for hiding.
    Notify->NotifyBegin(Player->GetMesh(), nullptr, 1.0f, FAnimNotifyEventReference());
    EXPECT_TRUE(Game.Runs().Log().Contains(TEXT("QiDrain prompt shown")));
    Notify->NotifyEnd(Player->GetMesh(), nullptr, FAnimNotifyEventReference());
    EXPECT_TRUE(Game.Runs().Log().Contains(TEXT("QiDrain prompt hidden")));
}
} // namespace
