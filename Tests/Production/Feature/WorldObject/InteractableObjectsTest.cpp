// The interactable bases, the switch, the sealed path and the costume changer: the use's walk onto
// the mark, its end by the use montage (or at once without one), what is saved, the switch's
// toggles, the central activator's count of used activators, the changer's cycle.
#include "Animation/AnimMontage.h"
#include "Components/ArrowComponent.h"
#include "Components/CapsuleComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Components/WidgetComponent.h"
#include "Engine/World.h"
#include "Feature/Attackable/InteractableActorBase.h"
#include "Feature/Character/AnimInstanceCharacterBase.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Interactable/WidgetInteractComponent.h"
#include "Feature/Narrative/Cutscene/CutSceneManager.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/WorldObject/InteractableInterfaceActorBase.h"
#include "Feature/WorldObject/InteractableSwitchActor.h"
#include "Feature/WorldObject/SealedPathCentralActivator.h"
#include "Feature/WorldObject/SealedPathDoor.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "MovieScene/MovieScene.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
// Every handler and test actor below writes to this one log, so a test can compare a whole array
// and check the order of events as well as their presence. It is a global because the engine
// creates the listener and the actors, and they hold no pointer to the fixture. SetUp and TearDown
// both empty it, so nothing leaks from one test to the next.
FEventLog GObjectEvents;

// Records the events of a world object as "<what> <value>".
class UObjectEventListener : public UObject
{
    // A dynamic delegate finds its target by function name, so each handler here also needs its
    // REFLECT_FUNCTION line in the IMPLEMENT_CLASS block below. A new handler has to be added in
    // both places.
    DECLARE_CLASS(UObjectEventListener, UObject)
public:
    void HandleInteracted() { GObjectEvents.Add(TEXT("interacted")); }
    void HandleFinished() { GObjectEvents.Add(TEXT("finished")); }
    void HandleLoadSave() { GObjectEvents.Add(TEXT("loaded as used")); }
    void HandleSwitch(bool bIsSwitchOn)
    {
        GObjectEvents.Add(bIsSwitchOn ? TEXT("switch on") : TEXT("switch off"));
    }
    void HandleSwitchFinished(bool bIsSwitchOn)
    {
        GObjectEvents.Add(bIsSwitchOn ? TEXT("switch finished on") : TEXT("switch finished off"));
    }
};

// A central activator that records its update events.
class ATestCentralActivator : public ASealedPathCentralActivator
{
    // The entry reads "update <any changed> <completed>": "update 1 0" is a newly counted
    // activator with others still to come, "update 1 1" is the one that completes the set.
    DECLARE_CLASS(ATestCentralActivator, ASealedPathCentralActivator)
public:
    void OnUpdateActivatorEvent_Implementation(bool bAnyChanged, bool bCompleted) override
    {
        GObjectEvents.Add(FString::Printf(TEXT("update %d %d"), int32(bAnyChanged), int32(bCompleted)));
    }
};

class ATestSealedPathDoor : public ASealedPathDoor
{
    // Logs what the door learned about its central activator when it finished loading. The tests
    // can so read the result from the log right after FinishSpawning.
    DECLARE_CLASS(ATestSealedPathDoor, ASealedPathDoor)
public:
    void OnFinishedLoadSave_Implementation(bool bIsInteracted) override
    {
        GObjectEvents.Add(bIsInteracted ? TEXT("door: used") : TEXT("door: not used"));
    }
};

// Sets up one player at the origin, looking along +X, and spawns the objects straight ahead of it.
// googletest builds a new fixture object for each test, so each test gets its own Game and its own
// player.
class InteractableObjectsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes googletest skip the test body, so the tests can use Game,
        // the game instance and Player without checking them again.
        ASSERT_TRUE(Game.IsReady());
        ASSERT_NE(IProductionGameInstance::Get(), nullptr);
        GObjectEvents.Reset();
        Listener = NewObject<UObjectEventListener>();
        Player = Game.World()->SpawnActor<ACharacterPlayerBase>(
            ACharacterPlayerBase::StaticClass(), FVector(0.0, 0.0, 100.0), FRotator::ZeroRotator);
        ASSERT_NE(Player, nullptr);
        // No ground here: the player stays where the walk puts it.
        Player->GetCharacterMovement()->DisableMovement();
        // An empty montage that serves only as an identity: the tests broadcast its end by hand
        // instead of playing it.
        Montage = NewObject<UAnimMontage>();
    }
    void TearDown() override
    {
        // Delegates hold their targets weakly, so an object that outlives the test body no longer
        // calls this listener once it is marked.
        Listener->MarkAsGarbage();
        GObjectEvents.Reset();
    }

    // An object 300 cm before the player, its mark 100 cm before it, 50 cm to the side, turned
    // to face +Y; the object is set up before its begin play.
    template <class T> T* Spawn(const std::function<void(T&)>& SetUpObject = {}, FName ID = NAME_None)
    {
        const FTransform Where(FVector(300.0, 0.0, 100.0));
        // The deferred spawn holds back begin play until FinishSpawning. The identifier, the mark
        // and the flags must be in place by then, because begin play is where a saved use is
        // restored.
        T* Object = Game.World()->SpawnActorDeferred<T>(T::StaticClass(), Where);
        // With NAME_None the object makes up its own identifier. A test that reloads an object
        // passes a fixed name, so that the second object finds the save entry of the first.
        Object->UniqueID = ID;
        // The object is not rotated, so the offsets simply add up: (300, 0, 100) plus (-100, 50,
        // -50) puts the mark at (200, 50, 50) in the world.
        Object->ArrowInterpComp->SetRelativeLocation(FVector(-100.0, 50.0, -50.0));
        Object->ArrowInterpComp->SetRelativeRotation(FRotator(0.0, 90.0, 0.0));
        // An empty std::function converts to false; calling it would throw.
        if (SetUpObject)
        {
            SetUpObject(*Object);
        }
        Object->FinishSpawning(Where);
        // These two are bound only after begin play, so the log misses whatever they raise during
        // loading. A test that wants an event from begin play has to bind it in SetUpObject, as
        // the reload test does with OnLoadSaveEvent.
        Object->OnInteractedEvent.AddDynamic(Listener, &UObjectEventListener::HandleInteracted);
        Object->OnFinishedInteractedAnim.AddDynamic(Listener, &UObjectEventListener::HandleFinished);
        return Object;
    }
    void GiveThePlayerAnAnimInstance()
    {
        // The use montage's end arrives through the anim instance. Tests that set PlayerAnimAnim
        // call this first, then assert that GetAnimInstanceCharacter is not null.
        Player->GetMesh()->SetAnimInstanceClass(UAnimInstanceCharacterBase::StaticClass());
        Player->GetMesh()->InitializeAnimScriptInstance();
    }
    // The use from the press to the end of the walk (1 s at 60 frames a second, then one frame);
    // then the player is put back where it started, looking at the objects.
    void Use(AInteractableInterfaceActorBase& Object)
    {
        // Calls the object directly, without a search for the nearest interactable, so several
        // objects can stand in the same place without getting in each other's way. CanInteract is
        // not asked either: a test that cares about it calls it separately.
        IInteractableInterface::Execute_OnBeginInteract(&Object, Player);
        Game.TickFrames(62);
        // Without this the player would stay at (200, 50) facing yaw 90, while the object at (300,
        // 0) lies at about yaw -27. That is some 117 degrees off, and a later CanInteract with a
        // 45 degree cone would fail for the wrong reason.
        Player->SetActorLocationAndRotation(FVector(0.0, 0.0, 100.0), FRotator::ZeroRotator);
    }
    UProductionGameInstance* GameInstance() const { return Game.GameInstanceAs<UProductionGameInstance>(); }
    // Asks the save data of the current level and not the object, so it tells a use that was
    // stored from one that only set the object's own state.
    bool IsSaved(FName ID) const { return GameInstance()->HasObjectInCurrentLevelProgressionSaveData(ID); }

    FEngineTestFixture Game{FEngineTestOptions::WithGameInstance(UProductionGameInstance::StaticClass())};
    UObjectEventListener* Listener = nullptr;
    ACharacterPlayerBase* Player = nullptr;
    UAnimMontage* Montage = nullptr;
};
} // namespace

IMPLEMENT_CLASS(UObjectEventListener, "/Script/ProductionTests")
{
    // The braces list the parameter names in the order of the handler's signature; the two switch
    // handlers take one bool, the others nothing.
    REFLECT_FUNCTION(Class, HandleInteracted, {});
    REFLECT_FUNCTION(Class, HandleFinished, {});
    REFLECT_FUNCTION(Class, HandleLoadSave, {});
    REFLECT_FUNCTION(Class, HandleSwitch, {"bIsSwitchOn"});
    REFLECT_FUNCTION(Class, HandleSwitchFinished, {"bIsSwitchOn"});
}
// The bodies are empty because these classes only override virtual functions and bind no handler
// of their own.
IMPLEMENT_CLASS(ATestCentralActivator, "/Script/ProductionTests") {}
IMPLEMENT_CLASS(ATestSealedPathDoor, "/Script/ProductionTests") {}

TEST_F(InteractableObjectsTest, ConstructionNamesTheObjectOnceAndSetsUpItsComponents)
{
    auto* Object = Spawn<AInteractableInterfaceActorBase>();
    const FString ID = Object->UniqueID.ToString();
    // The expected form is "<map>_<actor>_" followed by 32 hexadecimal digits. The prefix is built
    // from the live names, so the test does not depend on how the engine numbers its actors.
    const FString Prefix = Game.World()->GetMapName() + TEXT("_") + Object->GetName() + TEXT("_");
    ASSERT_TRUE(ID.StartsWith(*Prefix, ESearchCase::CaseSensitive)) << *ID;
    const FString Digits = ID.Mid(Prefix.Len());
    EXPECT_EQ(Digits.Len(), 32);
    for (int32 Index = 0; Index < Digits.Len(); ++Index)
    {
        EXPECT_TRUE(FChar::IsHexDigit(char(Digits[Index]))) << *Digits;
    }
    // Construction can run more than once for the same actor. If a second run made a new
    // identifier, the object would lose its link to what was saved under the old one.
    Object->OnConstruction(Object->GetActorTransform());
    EXPECT_EQ(Object->UniqueID.ToString(), ID) << "an identifier once set stays";
    Object->GenerateUniqueID();
    // The generated part is read back alone, without map and actor name, hence exactly 32
    // characters.
    EXPECT_EQ(Object->GetGeneratedUniqueID().ToString().Len(), 32);

    EXPECT_EQ(Object->GetRootComponent()->GetName(), TEXT("RootScene"));
    EXPECT_EQ(Object->InteractCollision->GetName(), TEXT("InteractCollisionComp"));
    EXPECT_EQ(Object->HighlightWidgetComp->GetName(), TEXT("HighlightWidgetInteractComp"));
    EXPECT_EQ(Object->HighlightWidgetComp->GetDrawSize(), FVector2D(32.0, 32.0));
    EXPECT_EQ(Object->HighlightWidgetComp->GetPivot(), FVector2D(0.5, 0.5));
    EXPECT_FALSE(Object->HighlightWidgetComp->IsVisible()) << "hidden at begin play";
    EXPECT_TRUE(Object->IsLoadSaveReady());
}

TEST_F(InteractableObjectsTest, TheWalkPutsThePlayersFeetOnTheMarkFacingIt)
{
    auto* Object = Spawn<AInteractableInterfaceActorBase>();
    // The actor's location is the middle of its capsule, not its feet. The distance is measured
    // before the walk, so the check below can tell whether the feet, and not the middle, were put
    // on the mark.
    const double FeetAbove = Player->GetActorLocation().Z - Player->GetCharacterFeetLocation().Z;
    IInteractableInterface::Execute_OnBeginInteract(Object, Player);
    EXPECT_FALSE(Player->IsEnableAllInput());
    // Half of the one-second walk: still moving, and no event may have been raised yet.
    Game.TickFrames(30);
    EXPECT_TRUE(Object->IsInterpolating());
    EXPECT_TRUE(GObjectEvents.Events.IsEmpty());
    // This makes 61 frames, one more than the 60 of the walk, so the player has arrived whatever
    // the rounding of the frame times. The end of the use is checked one frame later, at the 62nd.
    Game.TickFrames(31);
    const FVector Mark = Object->ArrowInterpComp->GetComponentLocation();
    const FVector Feet = Player->GetCharacterFeetLocation();
    EXPECT_TRUE(Feet.Equals(Mark, 0.01))
        << Feet.X << " " << Feet.Y << " " << Feet.Z << " vs " << Mark.X << " " << Mark.Y << " " << Mark.Z;
    EXPECT_NEAR(Player->GetActorLocation().Z - Mark.Z, FeetAbove, 0.01);
    // The yaw is that of the arrow component, which Spawn turned by 90 degrees; the player does
    // not end up looking at the object itself.
    EXPECT_NEAR(Player->GetActorRotation().Yaw, 90.0, 0.01);
    Game.TickFrames(1);
    EXPECT_FALSE(Object->IsInterpolating());
    EXPECT_EQ(GObjectEvents.Events, TArray<FString>({TEXT("interacted"), TEXT("finished")}))
        << "no montage: the use ends at once";
}

TEST_F(InteractableObjectsTest, AWalkOfNoDurationMovesNothingAndTheUseBeginsNextFrame)
{
    // The duration is set before begin play through the set-up function, like the other options.
    auto* Object = Spawn<AInteractableInterfaceActorBase>([](AInteractableInterfaceActorBase& O)
                                                          { O.InterpTimePlayerLocation = 0.0f; });
    const FVector Start = Player->GetActorLocation();
    IInteractableInterface::Execute_OnBeginInteract(Object, Player);
    Game.TickFrames(1);
    // The player is not snapped to the mark (200, 50, 50) either: with no duration the walk is
    // left out altogether. The use still takes a second frame to begin, so both events are missing
    // after the first.
    EXPECT_TRUE(Player->GetActorLocation().Equals(Start, 0.01));
    EXPECT_TRUE(GObjectEvents.Events.IsEmpty());
    Game.TickFrames(1);
    EXPECT_EQ(GObjectEvents.Events, TArray<FString>({TEXT("interacted"), TEXT("finished")}));
}

TEST_F(InteractableObjectsTest, OnlyTheUseMontagesEndSavesAndGivesTheInputBack)
{
    GiveThePlayerAnAnimInstance();
    UAnimInstanceCharacterBase* AnimInstance = Player->GetAnimInstanceCharacter();
    ASSERT_NE(AnimInstance, nullptr);
    // With a montage set, the end of the walk raises only "interacted"; "finished", the save and
    // the input wait for the montage's end.
    auto* Object = Spawn<AInteractableInterfaceActorBase>([this](AInteractableInterfaceActorBase& O)
                                                          { O.PlayerAnimAnim = Montage; });
    Use(*Object);
    EXPECT_EQ(GObjectEvents.Events, TArray<FString>({TEXT("interacted")}));
    EXPECT_TRUE(Object->IsInteracting());
    // A cone of 180 degrees lets any direction pass, so the refusal can only come from the object
    // having been used.
    EXPECT_FALSE(IInteractableInterface::Execute_CanInteract(Object, Player, 180.0f)) << "used";

    // The anim instance reports the end of any montage, so the object has to compare it with its
    // own. If it did not, an unrelated animation would save the use and free the input too early.
    AnimInstance->OnMontageEnded.Broadcast(NewObject<UAnimMontage>(), false);
    EXPECT_FALSE(Player->IsEnableAllInput());
    EXPECT_FALSE(IsSaved(Object->UniqueID));

    AnimInstance->OnMontageEnded.Broadcast(Montage, false);
    EXPECT_TRUE(Player->IsEnableAllInput());
    EXPECT_TRUE(IsSaved(Object->UniqueID));
    EXPECT_FALSE(Object->IsInteracting());
    EXPECT_EQ(GObjectEvents.Events, TArray<FString>({TEXT("interacted"), TEXT("finished")}));
    // The anim instance outlives the use. Were the object still bound, each later play of the same
    // montage would finish the use again and add a third entry.
    AnimInstance->OnMontageEnded.Broadcast(Montage, false);
    EXPECT_EQ(GObjectEvents.Num(), 2) << "the binding is gone";
}

TEST_F(InteractableObjectsTest, WhatAUseSavesAndWhatAReloadRestores)
{
    struct FCase
    {
        const char* Name;
        bool bIsSave;
        bool bIsRetriggerable;
        bool bExpectSaved;
        bool bExpectUsableAgain;
    };
    // The unsaved object is spent for as long as it lives, but its reload starts fresh. The
    // retriggerable one is saved and reloads as used, and yet can be used again at once.
    const FCase Cases[] = {
        {"Saved", true, false, true, false},
        {"Unsaved", false, false, false, false},
        {"Retriggerable", true, true, true, true},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        // Each case has its own name, such as "Object_Saved", because the save data lives through
        // the whole loop and a shared name would carry one case's use into the next.
        const FName ID(FString(TEXT("Object_")) + Case.Name);
        const auto SetUpObject = [&Case](AInteractableInterfaceActorBase& O)
        {
            O.bIsSave = Case.bIsSave;
            O.bIsRetriggerable = Case.bIsRetriggerable;
        };
        auto* Object = Spawn<AInteractableInterfaceActorBase>(SetUpObject, ID);
        // The same question is asked before and after the use, so a later refusal is due to the
        // use and not to the player's position or direction.
        EXPECT_TRUE(IInteractableInterface::Execute_CanInteract(Object, Player, 45.0f));
        Use(*Object);
        EXPECT_EQ(IsSaved(ID), Case.bExpectSaved);
        EXPECT_EQ(IInteractableInterface::Execute_CanInteract(Object, Player, 45.0f),
                  Case.bExpectUsableAgain);
        IInteractableInterface::Execute_OnEndInteract(Object, Player);
        EXPECT_EQ(Object->WidgetInteractComp->IsVisible(), Case.bIsRetriggerable)
            << "the prompt after leaving";

        // The same object in a reloaded level.
        GObjectEvents.Reset();
        // The first object still exists here. The two share nothing but the identifier, so
        // whatever the second one knows about the use must come from the save data.
        auto* Reloaded = Spawn<AInteractableInterfaceActorBase>(
            [&](AInteractableInterfaceActorBase& O)
            {
                SetUpObject(O);
                // Bound inside the set-up function because the event is raised during
                // FinishSpawning; bound afterwards it would never be seen.
                O.OnLoadSaveEvent.AddDynamic(Listener, &UObjectEventListener::HandleLoadSave);
            },
            ID);
        EXPECT_EQ(Reloaded->IsInteracted(), Case.bExpectSaved);
        EXPECT_EQ(GObjectEvents.Events.Contains(TEXT("loaded as used")), Case.bExpectSaved);
        // Both stand in the same place, so they are removed before the next case spawns its own
        // pair there.
        Object->Destroy();
        Reloaded->Destroy();
        GObjectEvents.Reset();
    }
}

TEST_F(InteractableObjectsTest, ANonPlayerBeginsNothingAndTheOverrideSetupHasItsOwnCone)
{
    auto* Object = Spawn<AInteractableInterfaceActorBase>();
    // A plain actor is not a player character, so the call must leave the object neither used nor
    // walking.
    AActor* Stranger = Game.World()->SpawnActor<AActor>();
    IInteractableInterface::Execute_OnBeginInteract(Object, Stranger);
    EXPECT_FALSE(Object->IsInteracted());
    EXPECT_FALSE(Object->IsInterpolating());

    // The player looks 70 degrees away from the object: outside a 45 degree cone (F.D > 0.5).
    Player->SetActorRotation(FRotator(0.0, 70.0, 0.0));
    // The object lies along +X, so at yaw 70 the dot product is cos 70, about 0.34, which is below
    // the 0.5 asked for.
    EXPECT_FALSE(IInteractableInterface::Execute_CanInteract(Object, Player, 45.0f));
    // From here on the object's own angle replaces the 45 that the caller passes: 90 lets the 70
    // degrees through, 30 does not.
    Object->bIsOverrideInteractSetup = true;
    Object->OverrideInteractDegree = 90.0f;
    EXPECT_TRUE(IInteractableInterface::Execute_CanInteract(Object, Player, 45.0f));
    Object->OverrideInteractDegree = 30.0f;
    EXPECT_FALSE(IInteractableInterface::Execute_CanInteract(Object, Player, 45.0f));
    Object->bIsIgnoreInteractDegree = true;
    // Without the angle test the interactor is not needed, so even a null one is accepted.
    EXPECT_TRUE(IInteractableInterface::Execute_CanInteract(Object, nullptr, 45.0f));
}

TEST_F(InteractableObjectsTest, ASwitchFlipsAtTheMarkAndIsSavedOnExactlyWhileItIsOn)
{
    GiveThePlayerAnAnimInstance();
    UAnimInstanceCharacterBase* AnimInstance = Player->GetAnimInstanceCharacter();
    ASSERT_NE(AnimInstance, nullptr);
    const FName ID(TEXT("Lever"));
    auto* Lever = Spawn<AInteractableSwitchActor>(
        [this](AInteractableSwitchActor& O)
        {
            O.PlayerAnimAnim = Montage;
            // A switch must be usable again after each use, or it could be turned on but never
            // off.
            O.bIsRetriggerable = true;
        },
        ID);
    // The switch has its own pair of events, which carry the new state. The base events are still
    // bound by Spawn, so the log below also shows which of those a switch raises.
    Lever->OnInteractedSwitch.AddDynamic(Listener, &UObjectEventListener::HandleSwitch);
    Lever->OnFinishedInteractableSwitchAnim.AddDynamic(Listener, &UObjectEventListener::HandleSwitchFinished);

    Use(*Lever);
    EXPECT_TRUE(Lever->IsSwitchedOn());
    EXPECT_FALSE(IsSaved(ID)) << "saved only when the animation ends";
    AnimInstance->OnMontageEnded.Broadcast(Montage, false);
    EXPECT_TRUE(IsSaved(ID));
    Use(*Lever);
    EXPECT_FALSE(Lever->IsSwitchedOn());
    // The second argument says that the montage was interrupted. An interrupted use ends like a
    // complete one: the switch stays off and its save entry is removed.
    AnimInstance->OnMontageEnded.Broadcast(Montage, true);
    EXPECT_FALSE(IsSaved(ID));
    // At each end the base's "finished" comes before the switch's own event. Two uses give six
    // entries, none of them "interacted".
    EXPECT_EQ(GObjectEvents.Events,
              TArray<FString>({TEXT("switch on"), TEXT("finished"), TEXT("switch finished on"),
                               TEXT("switch off"), TEXT("finished"), TEXT("switch finished off")}))
        << "the base's interacted event is not raised by switches: " << *GObjectEvents.Join();

    // Saved on: a reloaded switch starts on.
    Use(*Lever);
    // The third use turns the lever on again, which puts its name back into the save data for the
    // reload to find.
    AnimInstance->OnMontageEnded.Broadcast(Montage, false);
    auto* Reloaded = Spawn<AInteractableSwitchActor>([](AInteractableSwitchActor&) {}, ID);
    EXPECT_TRUE(Reloaded->IsSwitchedOn());
    EXPECT_TRUE(Reloaded->IsInteracted());
}

TEST_F(InteractableObjectsTest, TheCentralActivatorOpensOnceEveryActivatorIsSaved)
{
    UCutSceneManager* Cutscenes = UCutSceneManager::Get(Game.World());
    ASSERT_NE(Cutscenes, nullptr);
    // Three separate objects, so that a pointer comparison shows which of the sequences the
    // central activator asked for.
    ULevelSequence* DefaultSequence = NewObject<ULevelSequence>();
    ULevelSequence* LastSequence = NewObject<ULevelSequence>();
    ULevelSequence* CentralSequence = NewObject<ULevelSequence>();
    TArray<AInteractableInterfaceActorBase*> Activators;
    for (const TCHAR* Name : {TEXT("Brazier1"), TEXT("Brazier2"), TEXT("Brazier3")})
    {
        Activators.Add(
            Spawn<AInteractableInterfaceActorBase>([](AInteractableInterfaceActorBase&) {}, FName(Name)));
    }
    // Deliberately left out of the Activators list; it is bound by hand further down to show that
    // an update alone counts nothing.
    auto* Unsaved = Spawn<AInteractableInterfaceActorBase>(
        [](AInteractableInterfaceActorBase& O) { O.bIsSave = false; }, FName(TEXT("Brazier4")));
    auto* Central = Spawn<ATestCentralActivator>(
        [&](ATestCentralActivator& O)
        {
            // The list has to be filled before begin play, since the expected count of 3 is
            // checked right after the spawn, with no update in between.
            O.Activators = Activators;
            O.Activators.Add(nullptr);
            O.DefaultActivateLevelSequence = DefaultSequence;
            O.LastActivateLevelSequence = LastSequence;
            // Only the last sequence gets a play rate of its own, so the check for 2.0 below also
            // proves that the settings travel with the right sequence.
            O.LastActivateLSSettings.PlayRate = 2.0f;
            O.CentralActivateLevelSequence = CentralSequence;
        },
        FName(TEXT("Central")));
    EXPECT_EQ(Central->GetActivatorConditionNum(), 3) << "the empty entry is skipped";
    // Bound after the listener, so the log is expected to show "finished" before "update".
    Unsaved->OnFinishedInteractedAnim.AddDynamic(Central, &ASealedPathCentralActivator::UpdateActivator);

    GObjectEvents.Reset();
    Use(*Unsaved);
    EXPECT_EQ(GObjectEvents.Events,
              TArray<FString>({TEXT("interacted"), TEXT("finished"), TEXT("update 0 0")}))
        << "an unsaved activator never counts";
    EXPECT_EQ(Cutscenes->InstantSequenceRequestCount, 0);

    // The first two of three activators each ask for the default sequence. The count is checked
    // after the loop, so an update that asked twice or not at all would show.
    for (int32 Index = 0; Index < 2; ++Index)
    {
        Use(*Activators[Index]);
        EXPECT_EQ(Cutscenes->LastInstantLevelSequence.Get(), DefaultSequence);
    }
    EXPECT_EQ(Cutscenes->InstantSequenceRequestCount, 2);
    EXPECT_TRUE(Cutscenes->LastInstantSequenceContext.bIsSkipOtherCutSceneInBuffer);
    // Two of three are saved, so the central activator is still closed. The player stands in front
    // of it again after Use, so direction is not the reason.
    EXPECT_FALSE(IInteractableInterface::Execute_CanInteract(Central, Player, 45.0f));

    GObjectEvents.Reset();
    Use(*Activators[2]);
    // Only the last entry is compared, as the use's own events come before it in the log.
    EXPECT_EQ(GObjectEvents.Events.Last(), TEXT("update 1 1"));
    EXPECT_EQ(Cutscenes->LastInstantLevelSequence.Get(), LastSequence);
    EXPECT_EQ(Cutscenes->LastInstantSequenceContext.LSSettings.PlayRate, 2.0f);
    EXPECT_EQ(Central->GetActivatorInteractedNum(), 3);
    EXPECT_TRUE(IInteractableInterface::Execute_CanInteract(Central, Player, 45.0f));

    // Its own use saves it (a switch switched on) and plays the central sequence; the door reads it.
    Use(*Central);
    EXPECT_EQ(Cutscenes->LastInstantLevelSequence.Get(), CentralSequence);
    // Two default sequences, one last sequence and one central sequence make four; the unsaved
    // object added none.
    EXPECT_EQ(Cutscenes->InstantSequenceRequestCount, 4);
    EXPECT_TRUE(IsSaved(Central->UniqueID));
    GObjectEvents.Reset();
    // Spawned deferred because the door looks at its central activator while it finishes spawning,
    // so the pointer has to be set before that.
    auto* Door = Game.World()->SpawnActorDeferred<ATestSealedPathDoor>(ATestSealedPathDoor::StaticClass(),
                                                                       FTransform::Identity);
    Door->CentralActivator = Central;
    Door->FinishSpawning(FTransform::Identity);
    EXPECT_EQ(GObjectEvents.Events, TArray<FString>({TEXT("door: used")}));
}

TEST_F(InteractableObjectsTest, ACentralActivatorWithoutActivatorsOpensAtTheFirstUpdate)
{
    auto* Central = Spawn<ATestCentralActivator>();
    // An empty list does not open the object by itself: it stays closed until something calls
    // UpdateActivator.
    EXPECT_FALSE(IInteractableInterface::Execute_CanInteract(Central, Player, 45.0f));
    GObjectEvents.Reset();
    Central->UpdateActivator();
    // Nothing changed, hence the 0, but none of none is a complete set, hence the 1.
    EXPECT_EQ(GObjectEvents.Events, TArray<FString>({TEXT("update 0 1")}));
    EXPECT_TRUE(IInteractableInterface::Execute_CanInteract(Central, Player, 45.0f));

    auto* Door = Game.World()->SpawnActorDeferred<ATestSealedPathDoor>(ATestSealedPathDoor::StaticClass(),
                                                                       FTransform::Identity);
    Door->CentralActivator = Central;
    GObjectEvents.Reset();
    Door->FinishSpawning(FTransform::Identity);
    // Open is not the same as used. The central activator could now be used but has not been, and
    // the door reports only the use.
    EXPECT_EQ(GObjectEvents.Events, TArray<FString>({TEXT("door: not used")}));
}

TEST_F(InteractableObjectsTest, TheAttackableInteractableNeedsAQiDrainTargetUnlessItIgnoresIt)
{
    auto* Prop = Game.World()->SpawnActorDeferred<AInteractableActorBase>(
        AInteractableActorBase::StaticClass(), FTransform(FVector(200.0, 200.0, 100.0)));
    // The turn towards the prop is the visible sign that a use began, so the yaw tells an accepted
    // call from a refused one.
    Prop->bIsForcePlayerRotateToActor = true;
    Prop->FinishSpawning(FTransform(FVector(200.0, 200.0, 100.0)));
    ASSERT_FALSE(Player->HasQiDrainTarget());
    IInteractableInterface::Execute_OnBeginInteract(Prop, Player);
    EXPECT_NEAR(Player->GetActorRotation().Yaw, 0.0, 0.01) << "no qi-drain target: nothing happens";
    Prop->bIgnoreSoftTarget = true;
    IInteractableInterface::Execute_OnBeginInteract(Prop, Player);
    // The prop is at (200, 200) from the player at the origin, and the angle of equal X and Y is
    // 45 degrees.
    EXPECT_NEAR(Player->GetActorRotation().Yaw, 45.0, 0.01);
    Prop->OverrideInteractDegree = 30.0f;
    // The player now looks straight at the prop, so its own 30 degrees are enough, even though the
    // caller passes 0.
    EXPECT_TRUE(IInteractableInterface::Execute_CanInteract(Prop, Player, 0.0f))
        << "the interactor's cone is not used";
    Player->SetActorRotation(FRotator(0.0, -45.0, 0.0));
    // At yaw -45 the prop is 90 degrees away: outside its own 30, and the caller's 180 does not
    // widen that.
    EXPECT_FALSE(IInteractableInterface::Execute_CanInteract(Prop, Player, 180.0f));
    Prop->bIsIgnoreInteractDegree = true;
    EXPECT_TRUE(IInteractableInterface::Execute_CanInteract(Prop, Player, 0.0f));
}
