/*
 * Checks the order in which actors and components tick within a frame, and how that order reacts
 * to prerequisites, tick groups, intervals, spawning and destruction. The tests spawn labelled
 * recording actors, run whole frames through the fixture game and compare the events those actors
 * append to the global GEngineTestEvents list. Because that list is shared, it is cleared just
 * before the frames under test, or setup events would mix with the ticks. Where nothing else
 * decides, the expected order within a group is the order of registration, so the order of the
 * Spawn calls matters in these tests.
 */
#include "../EngineTestTypes.h"

#include "Engine/World.h"

#include <gtest/gtest.h>

namespace
{
class FTickOrderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        World = Game.World();
    }

    // Label, group and interval are written in the pre-spawn callback, so they are in place before
    // the actor's tick function is registered. A test that wants a later change makes it on the
    // returned actor. The cast holds because the callback is only used to spawn an
    // ARecordingActor.
    ARecordingActor* Spawn(const TCHAR* Label, ETickingGroup Group = TG_PrePhysics, float Interval = 0.0f)
    {
        FActorSpawnParameters Params;
        Params.CustomPreSpawnInitalization = [Label, Group, Interval](AActor* Actor)
        {
            ARecordingActor* Recorder = static_cast<ARecordingActor*>(Actor);
            Recorder->Label = Label;
            Recorder->PrimaryActorTick.TickGroup = Group;
            Recorder->PrimaryActorTick.TickInterval = Interval;
        };
        return World->SpawnActor<ARecordingActor>(Params);
    }

    // Clearing the list first drops events left by spawning or by an earlier frame. Each call
    // moves the game on by one frame, so two calls in a test compare successive frames.
    TArray<FString> TicksOfOneFrame()
    {
        GEngineTestEvents.Reset();
        Game.TickFrames(1);
        return GEngineTestEvents.Filter(TEXT(""));
    }

    FEngineTestFixture Game;
    UWorld* World = nullptr;
};
} // namespace

TEST_F(FTickOrderTest, PrerequisiteRunsFirstWhateverTheSpawnOrder)
{
    // Spawned in the reverse of the dependency order, so registration order alone would give C, B,
    // A and could not pass the first check.
    ARecordingActor* C = Spawn(TEXT("C"));
    ARecordingActor* B = Spawn(TEXT("B"));
    ARecordingActor* A = Spawn(TEXT("A"));
    C->AddTickPrerequisiteActor(B);
    B->AddTickPrerequisiteActor(A);
    const TArray<FString> Expected = {TEXT("A:Tick"), TEXT("B:Tick"), TEXT("C:Tick")};
    EXPECT_EQ(TicksOfOneFrame(), Expected);

    C->RemoveTickPrerequisiteActor(B);
    B->RemoveTickPrerequisiteActor(A);
    const TArray<FString> SpawnOrder = {TEXT("C:Tick"), TEXT("B:Tick"), TEXT("A:Tick")};
    EXPECT_EQ(TicksOfOneFrame(), SpawnOrder) << "removing the prerequisites restores the registration order";
}

TEST_F(FTickOrderTest, PrerequisiteInALaterGroupPullsTheDependentIntoThatGroup)
{
    ARecordingActor* Early = Spawn(TEXT("Early"), TG_PrePhysics);
    ARecordingActor* Late = Spawn(TEXT("Late"), TG_PostPhysics);
    Spawn(TEXT("Other"), TG_PrePhysics);
    // Late cannot run before post-physics, so Early has to wait there behind it although its own
    // group is pre-physics. Other shows that the rest of the early group stays where it was.
    Early->AddTickPrerequisiteActor(Late);
    const TArray<FString> Expected = {TEXT("Other:Tick"), TEXT("Late:Tick"), TEXT("Early:Tick")};
    EXPECT_EQ(TicksOfOneFrame(), Expected);
}

TEST_F(FTickOrderTest, ComponentTicksAfterItsOwnerInTheSameGroup)
{
    FActorSpawnParameters Params;
    Params.CustomPreSpawnInitalization = [](AActor* Actor)
    {
        ARecordingComponentActor* Owner = static_cast<ARecordingComponentActor*>(Actor);
        Owner->Label = TEXT("Owner");
        Owner->Recorder->Label = TEXT("Component");
        // Same group as its owner: still after it.
        Owner->Recorder->PrimaryComponentTick.TickGroup = TG_PrePhysics;
    };
    ARecordingComponentActor* Owner = World->SpawnActor<ARecordingComponentActor>(Params);
    ASSERT_NE(Owner, nullptr);
    const TArray<FString> Expected = {TEXT("Owner:Tick"), TEXT("Component:Tick")};
    EXPECT_EQ(TicksOfOneFrame(), Expected);
}

TEST_F(FTickOrderTest, CycleOfPrerequisitesStillTicksEveryoneAndWarns)
{
    ARecordingActor* A = Spawn(TEXT("A"));
    ARecordingActor* B = Spawn(TEXT("B"));
    A->AddTickPrerequisiteActor(B);
    B->AddTickPrerequisiteActor(A);
    // Only the number of ticks is checked, since neither order could satisfy both prerequisites.
    EXPECT_EQ(TicksOfOneFrame().Num(), 2);
    EXPECT_TRUE(Game.Log().Contains("form a cycle"));
}

TEST_F(FTickOrderTest, IntervalTicksOncePerIntervalWithTheTimeSinceLastTick)
{
    struct FIntervalCase
    {
        float Interval;
        int32 Frames;
        int32 ExpectedTicks;
    };
    // At 60 frames a second; the first tick comes at the first frame.
    const FIntervalCase Cases[] = {
        {0.0f, 30, 30}, {0.5f, 30, 1}, {0.5f, 31, 2}, {0.25f, 60, 4}, {0.001f, 10, 10},
    };
    // With 0.5 s at 60 frames a second the ticks fall on frames 1 and 31, so 30 frames give one
    // tick and 31 give two. With 0.25 s they fall on frames 1, 16, 31 and 46, four in 60 frames.
    // An interval of 0.001 s is shorter than a frame and still gives one tick a frame, not
    // several.
    for (const FIntervalCase& Case : Cases)
    {
        ARecordingActor* Actor = Spawn(TEXT("Interval"), TG_PrePhysics, Case.Interval);
        Actor->bRecordTicks = false;
        Game.TickFrames(Case.Frames);
        EXPECT_EQ(Actor->TickCount, Case.ExpectedTicks)
            << "interval " << Case.Interval << ", frames " << Case.Frames;
        // A first tick has no earlier tick to measure from, and with intervals shorter than a
        // frame the delta is not the interval, so both are left out.
        if (Case.Interval >= 0.25f && Actor->TickCount > 1)
        {
            EXPECT_NEAR(Actor->LastDeltaTime, Case.Interval, 1e-4)
                << "the delta of an interval tick is the interval";
        }
        // Ends this case's actor, so it does not go on ticking through the cases that follow.
        Actor->Destroy();
    }
}

TEST_F(FTickOrderTest, DisabledTickFunctionsDoNotRunAndEnablingResumesThem)
{
    ARecordingActor* Actor = Spawn(TEXT("A"));
    Actor->SetActorTickEnabled(false);
    EXPECT_TRUE(TicksOfOneFrame().IsEmpty());
    Actor->SetActorTickEnabled(true);
    EXPECT_EQ(TicksOfOneFrame().Num(), 1);
}

TEST_F(FTickOrderTest, TickGroupChangedAfterRegistrationTakesEffectNextFrame)
{
    ARecordingActor* Moved = Spawn(TEXT("Moved"), TG_PrePhysics);
    Spawn(TEXT("Stays"), TG_DuringPhysics);
    // Going through the setter makes the change count in the very next frame, unlike a direct
    // write to the field, which the next test covers.
    Moved->SetTickGroup(TG_PostPhysics);
    const TArray<FString> Expected = {TEXT("Stays:Tick"), TEXT("Moved:Tick")};
    EXPECT_EQ(TicksOfOneFrame(), Expected);
}

TEST_F(FTickOrderTest, TickGroupWrittenDirectlyAfterRegistrationMovesOnceTheFunctionHasRunInItsOldGroup)
{
    ARecordingActor* Moved = Spawn(TEXT("Moved"), TG_PrePhysics);
    Spawn(TEXT("Stays"), TG_DuringPhysics);
    Moved->PrimaryActorTick.TickGroup = TG_PostPhysics;
    const TArray<FString> OldOrder = {TEXT("Moved:Tick"), TEXT("Stays:Tick")};
    EXPECT_EQ(TicksOfOneFrame(), OldOrder) << "the write is found when the function runs";
    const TArray<FString> NewOrder = {TEXT("Stays:Tick"), TEXT("Moved:Tick")};
    EXPECT_EQ(TicksOfOneFrame(), NewOrder);
}

TEST_F(FTickOrderTest, ActorDestroyedDuringItsOwnTickFinishesTheTickSafelyAndIsFreedAtFrameEnd)
{
    ARecordingActor* Doomed = Spawn(TEXT("Doomed"));
    Spawn(TEXT("After"));
    // A weak pointer does not keep the actor alive, so it can show when the object is really
    // freed.
    const TWeakObjectPtr<ARecordingActor> Weak(Doomed);
    int32 TicksSeenAfterDestroy = 0;
    Doomed->OnTickDo = [&TicksSeenAfterDestroy](ARecordingActor& Self)
    {
        Self.Destroy();
        // Still readable: the memory stays until the frame ends.
        TicksSeenAfterDestroy = Self.TickCount;
    };
    GEngineTestEvents.Reset();
    Game.TickFrames(1);
    EXPECT_EQ(TicksSeenAfterDestroy, 1);
    // The whole event list is compared, not just ticks: EndPlay and Destroyed come inside Doomed's
    // own tick, before After gets its turn.
    const TArray<FString> Expected = {TEXT("Doomed:Tick"), TEXT("Doomed:EndPlay(Destroyed)"),
                                      TEXT("Doomed:Destroyed"), TEXT("After:Tick")};
    EXPECT_EQ(GEngineTestEvents.Events, Expected) << *GEngineTestEvents.Join();
    EXPECT_FALSE(Weak.IsValid());
    // Passing true would also return an object that is marked for destruction but still in memory,
    // so null here means it has been collected.
    EXPECT_EQ(Weak.Get(true), nullptr) << "freed by the end-of-frame collection";
    Game.TickFrames(1);
}

TEST_F(FTickOrderTest, ActorSpawnedDuringATickStartsTickingInLaterGroupsOrTheNextFrame)
{
    ARecordingActor* Spawner = Spawn(TEXT("Spawner"), TG_PrePhysics);
    Spawner->OnTickDo = [this](ARecordingActor& Self)
    {
        // Limits the spawning to the first frame; otherwise the second frame would add another
        // pair.
        if (Self.TickCount == 1)
        {
            Spawn(TEXT("SpawnedLate"), TG_PostPhysics);
            Spawn(TEXT("SpawnedEarly"), TG_PrePhysics);
        }
    };
    GEngineTestEvents.Reset();
    Game.TickFrames(2);
    TArray<FString> Ticks;
    for (const FString& Event : GEngineTestEvents.Filter(TEXT("Spawned")))
    {
        if (Event.EndsWith(":Tick"))
        {
            Ticks.Add(Event);
        }
    }
    // In frame 1 the post-physics group is still to come, so SpawnedLate ticks at once, while
    // SpawnedEarly has missed its group. In frame 2 both tick, the early one first.
    const TArray<FString> Expected = {TEXT("SpawnedLate:Tick"), TEXT("SpawnedEarly:Tick"),
                                      TEXT("SpawnedLate:Tick")};
    EXPECT_EQ(Ticks, Expected) << *FString::Join(Ticks, ", ");
}

TEST_F(FTickOrderTest, SpawnsAndDestroysBetweenFramesGiveTheOrderOfAFullRebuild)
{
    ARecordingActor* First = Spawn(TEXT("First"));
    ARecordingActor* Doomed = Spawn(TEXT("Doomed"));
    Spawn(TEXT("Late"), TG_PostPhysics);
    Game.TickFrames(1);
    ARecordingActor* Dependent = Spawn(TEXT("Dependent"));
    Dependent->AddTickPrerequisiteActor(First);
    Game.TickFrames(1);
    Doomed->Destroy();
    Spawn(TEXT("Newest"));
    FActorSpawnParameters Params;
    Params.CustomPreSpawnInitalization = [](AActor* Actor)
    {
        ARecordingComponentActor* Owner = static_cast<ARecordingComponentActor*>(Actor);
        Owner->Label = TEXT("Owner");
        Owner->Recorder->Label = TEXT("Component");
    };
    ASSERT_NE(World->SpawnActor<ARecordingComponentActor>(Params), nullptr);
    // This order comes from single additions and one removal made between frames, and is kept to
    // compare with the rebuilt one.
    const TArray<FString> InPlace = TicksOfOneFrame();

    // Adding and removing a prerequisite rebuilds the whole order.
    First->AddTickPrerequisiteActor(Dependent);
    // For a moment First and Dependent wait for each other. Undoing it before a frame runs leaves
    // the same dependencies as before, so the two orders can be compared.
    First->RemoveTickPrerequisiteActor(Dependent);
    const TArray<FString> Rebuilt = TicksOfOneFrame();
    EXPECT_EQ(InPlace, Rebuilt) << *FString::Join(InPlace, ", ") << " / " << *FString::Join(Rebuilt, ", ");
    // The component runs in its own (later) group, the post-physics actor last.
    const TArray<FString> Expected = {TEXT("First:Tick"), TEXT("Dependent:Tick"), TEXT("Newest:Tick"),
                                      TEXT("Owner:Tick"), TEXT("Component:Tick"), TEXT("Late:Tick")};
    EXPECT_EQ(Rebuilt, Expected) << *FString::Join(Rebuilt, ", ");
}

TEST_F(FTickOrderTest, PrerequisiteRegisteredAfterItsDependentStillRunsFirst)
{
    ARecordingActor* Prerequisite = Spawn(TEXT("Prerequisite"));
    ARecordingActor* Dependent = Spawn(TEXT("Dependent"));
    // Dependent can still name an unregistered function as its prerequisite; it does not wait for
    // it and ticks alone.
    Prerequisite->PrimaryActorTick.UnRegisterTickFunction();
    Dependent->AddTickPrerequisiteActor(Prerequisite);
    const TArray<FString> Alone = {TEXT("Dependent:Tick")};
    EXPECT_EQ(TicksOfOneFrame(), Alone);

    // Registering now puts Prerequisite after Dependent in registration order, so only the link
    // made earlier can bring it to the front.
    Prerequisite->PrimaryActorTick.RegisterTickFunction(World);
    const TArray<FString> Expected = {TEXT("Prerequisite:Tick"), TEXT("Dependent:Tick")};
    EXPECT_EQ(TicksOfOneFrame(), Expected);
}

TEST_F(FTickOrderTest, DestroyedPrerequisiteReleasesItsDependentToItsOwnGroup)
{
    ARecordingActor* Dependent = Spawn(TEXT("Dependent"), TG_PrePhysics);
    ARecordingActor* Late = Spawn(TEXT("Late"), TG_PostPhysics);
    Spawn(TEXT("Other"), TG_PrePhysics);
    Dependent->AddTickPrerequisiteActor(Late);
    const TArray<FString> Pulled = {TEXT("Other:Tick"), TEXT("Late:Tick"), TEXT("Dependent:Tick")};
    EXPECT_EQ(TicksOfOneFrame(), Pulled);

    Late->Destroy();
    // With Late gone, Dependent returns to pre-physics and to its place by registration, ahead of
    // Other.
    const TArray<FString> Released = {TEXT("Dependent:Tick"), TEXT("Other:Tick")};
    EXPECT_EQ(TicksOfOneFrame(), Released);
}
