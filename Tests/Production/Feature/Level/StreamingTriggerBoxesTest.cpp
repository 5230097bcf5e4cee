// The streaming trigger boxes: what each queues on the level script, in which order and with which
// settings, when it goes away, and that nothing but the player sets them off.
#include "Components/BoxComponent.h"
#include "Engine/World.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/Level/LevelStreamingQueueComponent.h"
#include "Feature/Level/LoadAndUnloadLevelTriggerBox.h"
#include "Feature/Level/LoadStreamLevelTriggerBox.h"
#include "Feature/Level/UnLoadStreamLevelTriggerBox.h"
#include "Feature/Loading/LoadingCheckerSubsystem.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "LevelTestSupport.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
// Kept at file scope so that the tests can read the count without asking the listener; SetUp
// zeroes it for each test.
int32 GLoadSuccesses = 0;

class ULoadSuccessListener : public UObject
{
    DECLARE_CLASS(ULoadSuccessListener, UObject)
public:
    void HandleLoadSuccess() { ++GLoadSuccesses; }
};

// Starts the main test map and brings it to rest, so that whatever appears in the queue afterwards
// comes from the box under test. Each test spawns a configured box away from the player, moves an
// actor into it and reads the queue before ticking.
class StreamingTriggerBoxesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GLoadSuccesses = 0;
        ASSERT_TRUE(Game.Start());
        Script = Game.LevelScript();
        Player = Game.Player();
        ASSERT_NE(Script, nullptr);
        ASSERT_NE(Player, nullptr);
        Game.TickFrames(2);
        const ULoadingCheckerSubsystem* Gate = ULoadingCheckerSubsystem::Get(Game.World());
        // Waits for the loading check to finish, at most 600 frames. Without a gate the loop is
        // skipped.
        for (int32 Frame = 0; Gate && Frame < 600 && !Gate->IsFinished(); ++Frame)
        {
            Game.TickFrames(1);
        }
        // With movement off, the character stays exactly where a test puts it. Home is read
        // afterwards and serves as the spot outside every box.
        Player->GetCharacterMovement()->DisableMovement();
        Home = Player->GetActorLocation();
        Queue = Script->GetStreamingQueueComponent();
        ASSERT_TRUE(Queue->GetQueue().IsEmpty());
        Listener = NewObject<ULoadSuccessListener>();
    }
    void TearDown() override { Listener->MarkAsGarbage(); }

    // Spawning is deferred so that SetUpBox can fill in the lists and flags before the actor
    // finishes spawning. The extent is a half size: the box reaches from 900 to 1100 units along X
    // from Home, so a player at Home is outside.
    template <class T> T* SpawnBox(const std::function<void(T&)>& SetUpBox)
    {
        const FTransform Where(Home + FVector(1000.0, 0.0, 0.0));
        T* Box = Game.World()->SpawnActorDeferred<T>(T::StaticClass(), Where);
        Cast<UBoxComponent>(Box->GetCollisionComponent())->SetBoxExtent(FVector(100.0));
        SetUpBox(*Box);
        Box->FinishSpawning(Where);
        return Box;
    }
    // A destroyed actor may be freed by the frame's collection: ask through a weak pointer.
    static bool Alive(const TWeakObjectPtr<AActor>& Actor) { return Actor.IsValid(); }
    // Teleports the actor to the centre of the box. The box reacts within this call, which is why
    // the tests check the queue without a tick.
    void Enter(AActor& Actor, const AActor& Box) { Actor.SetActorLocation(Box.GetActorLocation()); }
    // The part of a queue entry that the boxes decide, with the level as its package name. The
    // defaulted comparison lets a whole queue be checked against a literal list, order included.
    struct FQueued
    {
        FString Level;
        ELevelLoadOperation Operation;
        float Delay;
        bool bCollectGarbage;
        bool operator==(const FQueued& Other) const = default;
    };
    TArray<FQueued> Queued() const
    {
        TArray<FQueued> Out;
        for (const FLevelToLoad& Entry : Queue->GetQueue())
        {
            Out.Add({Entry.LevelToLoad.GetLongPackageName(), Entry.LoadOperation, Entry.DelayLoadUnLoad,
                     Entry.bCollectGarbage});
        }
        return Out;
    }

    FLevelTestGame Game;
    ALevelScriptActorBase* Script = nullptr;
    ACharacterPlayerBase* Player = nullptr;
    ULevelStreamingQueueComponent* Queue = nullptr;
    ULoadSuccessListener* Listener = nullptr;
    FVector Home = FVector::ZeroVector;
};
} // namespace

IMPLEMENT_CLASS(ULoadSuccessListener, "/Script/ProductionTests")
{
    REFLECT_FUNCTION(Class, HandleLoadSuccess, {});
}

TEST_F(StreamingTriggerBoxesTest, ALoadBoxQueuesItsLevelsInOrderBlockingInputAndGoes)
{
    auto* Box = SpawnBox<ALoadStreamLevelTriggerBox>(
        [](ALoadStreamLevelTriggerBox& B) {
            B.LevelToLoads = {LevelRef(LevelTestMaps::SubA), LevelRef(LevelTestMaps::SubB)};
        });
    // Spawned 500 units to the side, clear of the box, so that only the move below brings the
    // enemy in.
    auto* Enemy =
        Game.World()->SpawnActor<ACharacterBase>(Home + FVector(0.0, 500.0, 0.0), FRotator::ZeroRotator);
    ASSERT_NE(Enemy, nullptr);
    Enter(*Enemy, *Box);
    EXPECT_TRUE(Queue->GetQueue().IsEmpty()) << "an enemy does nothing";
    EXPECT_TRUE(Alive(Box));

    Enter(*Player, *Box);
    // The box set neither delay nor garbage collection, so 0.5 s and true are its defaults.
    EXPECT_EQ(Queued(), TArray<FQueued>({{LevelTestMaps::SubA, ELevelLoadOperation::Load, 0.5f, true},
                                         {LevelTestMaps::SubB, ELevelLoadOperation::Load, 0.5f, true}}));
    EXPECT_TRUE(Player->IsAllInputDisabled());
    // No frame has run since the box was destroyed, so the raw pointer can still be turned into a
    // weak one here. Tests that tick first take the weak pointer beforehand.
    EXPECT_FALSE(Alive(Box));
    ASSERT_TRUE(Game.TickUntilQueueIdle());
    EXPECT_FALSE(Player->IsAllInputDisabled());
}

TEST_F(StreamingTriggerBoxesTest, ALoadBoxWaitingForSuccessStaysUntilTheQueueDrains)
{
    auto* Box = SpawnBox<ALoadStreamLevelTriggerBox>(
        [](ALoadStreamLevelTriggerBox& B)
        {
            B.LevelToLoads = {LevelRef(LevelTestMaps::SubA)};
            B.bDestroyAfterLoadSuccess = true;
        });
    Box->OnLoadSuccessDelegate.AddDynamic(Listener, &ULoadSuccessListener::HandleLoadSuccess);
    const TWeakObjectPtr<AActor> WeakBox(Box);
    Enter(*Player, *Box);
    // One frame is far less than the default delay of 0.5 s, so the load is still queued and
    // neither the success nor the removal may have happened.
    Game.TickFrames(1);
    EXPECT_TRUE(Alive(WeakBox));
    EXPECT_EQ(GLoadSuccesses, 0);
    ASSERT_TRUE(Game.TickUntilQueueIdle());
    EXPECT_EQ(GLoadSuccesses, 1);
    EXPECT_FALSE(Alive(WeakBox));

    // With nothing to load it waits for a success that only another request brings.
    auto* Waiting = SpawnBox<ALoadStreamLevelTriggerBox>([](ALoadStreamLevelTriggerBox& B)
                                                         { B.bDestroyAfterLoadSuccess = true; });
    const TWeakObjectPtr<AActor> WeakWaiting(Waiting);
    // Boxes share one spawn point and the player still stands on it. Going back to Home first
    // makes the next Enter a move from outside to inside.
    Player->SetActorLocation(Home);
    Enter(*Player, *Waiting);
    Game.TickFrames(60);
    EXPECT_TRUE(Alive(WeakWaiting));
    // The box listens for the queue's success, not for levels of its own, so this unrelated load
    // of SubB releases it.
    Script->OnLoadLevel(LevelRef(LevelTestMaps::SubB), ELevelLoadOperation::Load, Player, false, 0.0f, false);
    ASSERT_TRUE(Game.TickUntilQueueIdle());
    EXPECT_FALSE(Alive(WeakWaiting));
}

TEST_F(StreamingTriggerBoxesTest, AnUnloadBoxQueuesItsUnloadsAndGoesEvenWithNothingQueued)
{
    // Loads SubA first so that the box has a level to unload; the queue must be idle again before
    // its content is compared.
    Script->OnLoadLevel(LevelRef(LevelTestMaps::SubA), ELevelLoadOperation::Load, Player, false, 0.0f, false);
    ASSERT_TRUE(Game.TickUntilQueueIdle());
    auto* Box = SpawnBox<AUnLoadStreamLevelTriggerBox>(
        [](AUnLoadStreamLevelTriggerBox& B) { B.LevelToUnLoads = {LevelRef(LevelTestMaps::SubA)}; });
    Enter(*Player, *Box);
    EXPECT_EQ(Queued(), TArray<FQueued>({{LevelTestMaps::SubA, ELevelLoadOperation::Unload, 0.5f, true}}));
    EXPECT_TRUE(Player->IsAllInputDisabled());
    EXPECT_FALSE(Alive(Box));
    ASSERT_TRUE(Game.TickUntilQueueIdle());

    // An empty list does not keep this box alive: it goes as soon as the player enters, without
    // waiting for the queue.
    auto* Empty = SpawnBox<AUnLoadStreamLevelTriggerBox>([](AUnLoadStreamLevelTriggerBox&) {});
    Player->SetActorLocation(Home);
    Enter(*Player, *Empty);
    EXPECT_FALSE(Alive(Empty));
}

TEST_F(StreamingTriggerBoxesTest, ALoadAndUnloadBoxQueuesLoadsUnloadsHidesNeverBlocksAndDestroysItsActors)
{
    Script->OnLoadLevel(LevelRef(LevelTestMaps::SubB), ELevelLoadOperation::Load, Player, false, 0.0f, false);
    ASSERT_TRUE(Game.TickUntilQueueIdle());
    AActor* Doomed = Game.World()->SpawnActor<AActor>();
    auto* Box = SpawnBox<ALoadAndUnloadLevelTriggerBox>(
        [&](ALoadAndUnloadLevelTriggerBox& B)
        {
            B.LevelToLoads = {LevelRef(LevelTestMaps::SubA)};
            B.LevelToUnLoads = {LevelRef(LevelTestMaps::SubB)};
            B.LevelToHides = {LevelRef(LevelTestMaps::Linked)};
            // Both values differ from the defaults of 0.5 s and true seen in the other boxes, so
            // the entries below prove that the box's own settings are passed on.
            B.LoadUnloadDelayTime = 0.25f;
            B.bCollectGarbage = false;
            // The second reference resolves to no actor. It must be skipped without keeping the
            // first actor or the box alive.
            B.ActorsToDestroy = {
                TSoftObjectPtr<AActor>(Doomed),
                TSoftObjectPtr<AActor>(FSoftObjectPath(TEXT("/Game/Maps/Nowhere.Nowhere:Gone")))};
        });
    Enter(*Player, *Box);
    // The order is fixed: loads, then unloads, then hides, whichever list was filled first.
    EXPECT_EQ(Queued(), TArray<FQueued>({{LevelTestMaps::SubA, ELevelLoadOperation::Load, 0.25f, false},
                                         {LevelTestMaps::SubB, ELevelLoadOperation::Unload, 0.25f, false},
                                         {LevelTestMaps::Linked, ELevelLoadOperation::Hide, 0.25f, false}}));
    EXPECT_FALSE(Player->IsAllInputDisabled());
    EXPECT_FALSE(Alive(Doomed));
    EXPECT_FALSE(Alive(Box));
    // Nothing in this test loads Linked, yet its hide entry must not keep the queue from draining.
    ASSERT_TRUE(Game.TickUntilQueueIdle());

    // All lists empty: the actors and the box still go.
    AActor* Other = Game.World()->SpawnActor<AActor>();
    auto* Empty = SpawnBox<ALoadAndUnloadLevelTriggerBox>(
        [&](ALoadAndUnloadLevelTriggerBox& B) { B.ActorsToDestroy = {TSoftObjectPtr<AActor>(Other)}; });
    Player->SetActorLocation(Home);
    Enter(*Player, *Empty);
    EXPECT_FALSE(Alive(Other));
    EXPECT_FALSE(Alive(Empty));
}
