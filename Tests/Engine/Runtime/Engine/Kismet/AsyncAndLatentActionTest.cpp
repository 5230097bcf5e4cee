/*
 * Tests two ways of waiting over several frames: asynchronous action objects that the game
 * instance keeps alive, and latent actions that the world's manager updates. The countdown object
 * registers on creation, counts firings of a world timer once activated and gives itself up at
 * zero, leaving its events in a shared recorder. The latent countdown counts manager updates, then
 * triggers a link on its target, and reports removal or a lost target through counters owned by
 * the test. Each test builds its own game fixture, and those that need time to pass advance it by
 * hand.
 */
#include "../EngineTestTypes.h"

#include "Engine/CancellableAsyncAction.h"
#include "Engine/GameInstance.h"
#include "Engine/LatentActionManager.h"
#include "Engine/World.h"
#include "Kismet/GameplayStatics.h"
#include "LatentActions.h"
#include "TimerManager.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

// A cancellable action that finishes after a number of world timer firings.
class UEngineTestCountdownAction : public UCancellableAsyncAction
{
    DECLARE_CLASS(UEngineTestCountdownAction, UCancellableAsyncAction)
public:
    // Creates and registers the action without starting it; the caller still has to call Activate.
    // The registration makes the game instance hold a reference, which keeps the action alive
    // while it waits. A null context leaves World empty and the action unregistered, but the
    // object is returned all the same.
    static UEngineTestCountdownAction* Start(UObject* WorldContextObject, int32 InCount)
    {
        UEngineTestCountdownAction* Action = NewObject<UEngineTestCountdownAction>();
        Action->Count = InCount;
        Action->World = WorldContextObject ? WorldContextObject->GetWorld() : nullptr;
        Action->RegisterWithGameInstance(WorldContextObject);
        return Action;
    }

    // The timer loops every 0.5 s until Step or Cancel clears it, so a count of 3 ends after 1.5
    // s. Without a world no timer could ever end the action, so it gives itself up at once.
    void Activate() override
    {
        UWorld* Target = World.Get();
        if (!Target)
        {
            SetReadyToDestroy();
            return;
        }
        // The lambda is bound weakly to the action, so a firing after the action is gone does not
        // reach Step.
        Target->GetTimerManager().SetTimer(Timer, FTimerDelegate::CreateWeakLambda(this, [this] { Step(); }),
                                           0.5f, true);
    }

    void Cancel() override
    {
        // The timer goes first, so that no step follows the cancellation. If the world is already
        // gone there is no timer left to clear, and the action still ends through the base class.
        if (UWorld* Target = World.Get())
        {
            Target->GetTimerManager().ClearTimer(Timer);
        }
        RecordEngineTestEvent(TEXT("Countdown"), TEXT("Cancelled"));
        UCancellableAsyncAction::Cancel();
    }

    // The action is created without an outer, so its world has to come from the stored pointer.
    UWorld* GetWorld() const override { return World.Get(); }

    // Firings still to come. Step decrements before it compares, so 1, 0 and negative values all
    // finish on the first firing.
    int32 Count = 0;

private:
    void Step()
    {
        // An action that has already ended neither counts nor records a second event.
        if (!ShouldBroadcastDelegates())
        {
            return;
        }
        if (--Count > 0)
        {
            return;
        }
        RecordEngineTestEvent(TEXT("Countdown"), TEXT("Finished"));
        // This call comes from a timer of that same world. The loop has to be cleared as well as
        // the action given up, since a looping timer does not stop by itself.
        World->GetTimerManager().ClearTimer(Timer);
        SetReadyToDestroy();
    }

    // Weak, so that a waiting action does not keep its world alive.
    TWeakObjectPtr<UWorld> World;
    FTimerHandle Timer;
};

IMPLEMENT_CLASS(UEngineTestCountdownAction, "/Script/EngineTests") {}

namespace
{
// Finishes after a number of updates and triggers its link.
class FCountdownLatentAction : public FPendingLatentAction
{
public:
    // Both counters must be non-null and stay alive for as long as the manager may send this
    // action a notice.
    FCountdownLatentAction(int32 InUpdates, const FLatentActionInfo& InInfo, int32* InAborted,
                           int32* InDestroyed)
        : Updates(InUpdates), Info(InInfo), Aborted(InAborted), Destroyed(InDestroyed)
    {
    }
    void UpdateOperation(FLatentResponse& Response) override
    {
        // Starting from 3 the count goes 2, 1, 0, and the third update finishes. The response
        // carries the function name, link and target; the target goes in weakly because it may be
        // destroyed meanwhile.
        Response.FinishAndTriggerIf(--Updates <= 0, Info.ExecutionFunction, Info.Linkage,
                                    FWeakObjectPtr(Info.CallbackTarget));
    }
    void NotifyActionAborted() override { ++*Aborted; }
    void NotifyObjectDestroyed() override { ++*Destroyed; }

    int32 Updates;
    FLatentActionInfo Info;
    int32* Aborted;
    int32* Destroyed;
};
} // namespace

TEST(AsyncActions, RegisteredActionLivesUntilReadyToDestroyAndIsFreedThen)
{
    FEngineTestFixture Game;
    GEngineTestEvents.Reset();
    UEngineTestCountdownAction* Action = UEngineTestCountdownAction::Start(Game.World(), 3);
    ASSERT_NE(Action, nullptr);
    EXPECT_TRUE(Game.GameInstance()->IsReferencedObject(Action));
    // Taken while the action still exists: once it is freed, the raw pointer may no longer be
    // used, but the weak one can still be asked.
    const TWeakObjectPtr<UEngineTestCountdownAction> Weak(Action);
    Action->Activate();
    EXPECT_TRUE(Action->IsActive());
    // One second brings two of the three firings, so the action must still be there; the next half
    // second brings the last.
    Game.AdvanceSeconds(1.0);
    EXPECT_TRUE(Weak.IsValid());
    Game.AdvanceSeconds(0.5);
    EXPECT_EQ(GEngineTestEvents.Events, TArray<FString>({TEXT("Countdown:Finished")}));
    EXPECT_FALSE(Weak.IsValid());
    EXPECT_FALSE(Game.GameInstance()->IsReferencedObject(Weak.Get(true)));
}

TEST(AsyncActions, CancelledActionStopsBeforeItsEnd)
{
    FEngineTestFixture Game;
    GEngineTestEvents.Reset();
    UEngineTestCountdownAction* Action = UEngineTestCountdownAction::Start(Game.World(), 3);
    Action->Activate();
    Game.AdvanceSeconds(0.5);
    Action->Cancel();
    EXPECT_FALSE(Action->IsActive());
    // Long enough for the two remaining firings, so the single event shows that cancelling stopped
    // the timer.
    Game.AdvanceSeconds(3.0);
    EXPECT_EQ(GEngineTestEvents.Events, TArray<FString>({TEXT("Countdown:Cancelled")}));
}

TEST(AsyncActions, ActionWithoutAWorldEndsQuietly)
{
    FEngineTestFixture Game;
    UEngineTestCountdownAction* Action = UEngineTestCountdownAction::Start(nullptr, 1);
    EXPECT_TRUE(Game.Log().Contains("no game instance to register with"));
    Action->Activate();
    EXPECT_TRUE(Action->IsReadyToDestroy());
}

TEST(LatentActions, ActionFinishesTriggersItsLinkAndIsFoundByTargetAndUUID)
{
    FEngineTestFixture Game;
    FLatentActionManager& Manager = Game.World()->GetLatentActionManager();
    UEngineTestLatentTarget* Target = NewObject<UEngineTestLatentTarget>();
    int32 Aborted = 0;
    int32 Destroyed = 0;
    // 42 is the link passed to OnLatentDone, 7 the id under which the manager finds the action.
    const FLatentActionInfo Info(42, 7, TEXT("OnLatentDone"), Target);
    // The manager takes ownership of the action and deletes it.
    Manager.AddNewAction(Target, Info.UUID, new FCountdownLatentAction(3, Info, &Aborted, &Destroyed));
    EXPECT_NE(Manager.FindExistingAction<FCountdownLatentAction>(Target, 7), nullptr);
    EXPECT_EQ(Manager.FindExistingAction<FCountdownLatentAction>(Target, 8), nullptr);
    Game.TickFrames(2);
    EXPECT_TRUE(Target->Linkages.IsEmpty());
    Game.TickFrames(1);
    EXPECT_EQ(Target->Linkages, TArray<int32>({42}));
    EXPECT_EQ(Manager.GetNumActionsForObject(Target), 0);
    // An ordinary finish sends neither of the two notices.
    EXPECT_EQ(Aborted + Destroyed, 0);
}

TEST(LatentActions, RemovingAndLosingTheTargetAbortTheActions)
{
    FEngineTestFixture Game;
    FLatentActionManager& Manager = Game.World()->GetLatentActionManager();
    UEngineTestLatentTarget* Removed = NewObject<UEngineTestLatentTarget>();
    UEngineTestLatentTarget* Lost = NewObject<UEngineTestLatentTarget>();
    int32 Aborted = 0;
    int32 Destroyed = 0;
    // 100 updates are far more than the test ticks, so neither action can finish by itself. Both
    // use id 1 without clashing, because ids are kept per target.
    Manager.AddNewAction(Removed, 1,
                         new FCountdownLatentAction(100, FLatentActionInfo(), &Aborted, &Destroyed));
    Manager.AddNewAction(Lost, 1, new FCountdownLatentAction(100, FLatentActionInfo(), &Aborted, &Destroyed));
    Manager.RemoveActionsForObject(Removed);
    EXPECT_EQ(Aborted, 1);
    Lost->MarkAsGarbage();
    Game.TickFrames(1);
    EXPECT_EQ(Destroyed, 1);
    EXPECT_EQ(Manager.GetNumActions(), 0);
}

TEST(LatentActions, PausedWorldHoldsItsLatentActions)
{
    FEngineTestFixture Game;
    FLatentActionManager& Manager = Game.World()->GetLatentActionManager();
    UEngineTestLatentTarget* Target = NewObject<UEngineTestLatentTarget>();
    int32 Aborted = 0;
    int32 Destroyed = 0;
    const FLatentActionInfo Info(1, 1, TEXT("OnLatentDone"), Target);
    // One update would finish this action, so three paused frames without a link show that it was
    // not updated at all.
    Manager.AddNewAction(Target, 1, new FCountdownLatentAction(1, Info, &Aborted, &Destroyed));
    ASSERT_TRUE(UGameplayStatics::SetGamePaused(Game.World(), true));
    Game.TickFrames(3);
    EXPECT_TRUE(Target->Linkages.IsEmpty());
    UGameplayStatics::SetGamePaused(Game.World(), false);
    Game.TickFrames(1);
    EXPECT_EQ(Target->Linkages.Num(), 1);
}
