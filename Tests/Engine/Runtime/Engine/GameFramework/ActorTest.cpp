/*
 * Checks how actors live and die in a running test world, from spawning and naming through
 * ownership, attachment and components to life span, construction and reset. Every test gets its
 * own game fixture and starts with an empty event log. A typical test spawns recording actors,
 * acts on them and then reads either the engine's state or the shared log, whose "Label:Event"
 * lines prove the order of calls. Labels therefore have to be in place before the engine makes its
 * first call on an actor, and the log is emptied again wherever the spawn events would get in the
 * way.
 */
#include "../EngineTestTypes.h"

#include "Components/SceneComponent.h"
#include "Engine/Level.h"
#include "Engine/World.h"
#include "UObject/GeneratedClassBuilder.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

// An actor class content may not place: spawning it must fail.
class AEngineTestAbstractActor : public AActor
{
    DECLARE_CLASS(AEngineTestAbstractActor, AActor)
};

// The CLASS_Abstract flag is what the "abstract" case of SpawnRefusesBadRequestsWithAReason
// depends on; without it the spawn would have no reason to fail.
IMPLEMENT_CLASS(AEngineTestAbstractActor, "/Script/EngineTests", CLASS_Abstract) {}

// An actor whose construction step records itself and makes a component of the step's own.
class AEngineTestConstructedActor : public ARecordingComponentActor
{
    DECLARE_CLASS(AEngineTestConstructedActor, ARecordingComponentActor)
public:
    // The component of the latest construction, null until OnConstruction has run. Each run
    // overwrites it, so a test that wants to look at the earlier component has to keep its pointer
    // first.
    URecordingComponent* Made = nullptr;

    void OnConstruction(const FTransform& Transform) override
    {
        ARecordingComponentActor::OnConstruction(Transform);
        // Recorded before the component is made, so the log shows the construction ahead of the
        // "Made:BeginPlay" that registering may set off.
        RecordEngineTestEvent(Label, TEXT("OnConstruction"));
        Made = NewObject<URecordingComponent>(this);
        // Set before RegisterComponent, which can begin play at once; a later label would leave
        // that event under the default "Component".
        Made->Label = TEXT("Made");
        // Marks the component as the construction's own, which is how a rerun knows to destroy it.
        // NewObject does not do this: the component Other in the rerun test goes without the mark
        // and stays.
        Made->CreationMethod = EComponentCreationMethod::UserConstructionScript;
        Made->RegisterComponent();
    }
};

IMPLEMENT_CLASS(AEngineTestConstructedActor, "/Script/EngineTests") {}

namespace
{
// Shared ground of the tests: a game of their own, its world, and a spawn helper that names actors
// for the log.
class FActorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A failed assertion here makes the test framework skip the test body, so no test runs
        // with a null World.
        ASSERT_TRUE(Game.IsReady());
        World = Game.World();
        // Drops whatever was recorded while the game came up, so that tests can compare the whole
        // log and not just its end.
        GEngineTestEvents.Reset();
    }

    // Spawns a T whose events carry Label from the first one on. The label is set in the callback
    // that runs before initialisation, because PostInitializeComponents and BeginPlay are already
    // recorded inside SpawnActor. T must derive from ARecordingActor, as the cast in the callback
    // is unchecked.
    template <class T>
    T* SpawnLabelled(const TCHAR* Label, const FTransform& Transform = FTransform::Identity)
    {
        FActorSpawnParameters Params;
        Params.CustomPreSpawnInitalization = [Label](AActor* Actor)
        { static_cast<ARecordingActor*>(Actor)->Label = Label; };
        return World->SpawnActor<T>(T::StaticClass(), Transform, Params);
    }

    FEngineTestFixture Game;
    // Taken from Game in SetUp; null before that.
    UWorld* World = nullptr;
};
} // namespace

// The component keeps its default label, so its lines tell themselves apart from those of "Owner".
// On both ways the actor's own event is logged first and the component's follows, and Destroyed
// comes only after both have ended play.
TEST_F(FActorTest, ComponentsBeginAndEndPlayWithinTheirActor)
{
    ARecordingComponentActor* Actor = SpawnLabelled<ARecordingComponentActor>(TEXT("Owner"));
    ASSERT_NE(Actor, nullptr);
    Actor->Destroy();
    const TArray<FString> Expected = {
        TEXT("Owner:PostInitializeComponents"),
        TEXT("Owner:BeginPlay"),
        TEXT("Component:BeginPlay"),
        TEXT("Owner:EndPlay(Destroyed)"),
        TEXT("Component:EndPlay(Destroyed)"),
        TEXT("Owner:Destroyed"),
    };
    EXPECT_EQ(GEngineTestEvents.Events, Expected) << *GEngineTestEvents.Join();
    // Destroy marks the actor and takes it out of the level at once, while the memory stays until
    // a garbage collection. No frame has run since, so the pointer can still be asked.
    EXPECT_TRUE(Actor->IsActorBeingDestroyed());
    EXPECT_FALSE(IsValid(Actor));
    EXPECT_FALSE(World->PersistentLevel->Actors.Contains(Actor));
}

TEST_F(FActorTest, DeferredSpawnWaitsForFinishSpawningAndTakesItsTransform)
{
    const FTransform First(FRotator::ZeroRotator, FVector(1.0, 2.0, 3.0));
    ARecordingComponentActor* Actor =
        World->SpawnActorDeferred<ARecordingComponentActor>(ARecordingComponentActor::StaticClass(), First);
    ASSERT_NE(Actor, nullptr);
    EXPECT_TRUE(GEngineTestEvents.Events.IsEmpty()) << "nothing initialises before FinishSpawning";
    EXPECT_FALSE(Actor->HasActorBegunPlay());
    EXPECT_FALSE(Actor->HasActorFinishedSpawning());
    // Early enough for every event, since the empty log above shows that none has been recorded
    // yet.
    Actor->Label = TEXT("Deferred");

    const FTransform Final(FRotator(0.0, 90.0, 0.0), FVector(10.0, 0.0, 0.0));
    // The final transform replaces the first one and is not added to it: the location becomes (10,
    // 0, 0), not (11, 2, 3). The yaw of 90 degrees turns the forward vector from X to Y.
    Actor->FinishSpawning(Final);
    EXPECT_TRUE(Actor->HasActorBegunPlay());
    EXPECT_TRUE(Actor->GetActorLocation().Equals(FVector(10.0, 0.0, 0.0)));
    EXPECT_TRUE(Actor->GetActorForwardVector().Equals(FVector(0.0, 1.0, 0.0), 1e-6));
    const TArray<FString> Expected = {TEXT("Deferred:PostInitializeComponents"), TEXT("Deferred:BeginPlay"),
                                      TEXT("Component:BeginPlay")};
    EXPECT_EQ(GEngineTestEvents.Events, Expected) << *GEngineTestEvents.Join();

    // The log stays at the three events of the first call, so neither initialisation nor BeginPlay
    // runs twice.
    Actor->FinishSpawning(First);
    EXPECT_EQ(GEngineTestEvents.Num(), 3) << "a second FinishSpawning does nothing";
}

TEST_F(FActorTest, SpawnRefusesBadRequestsWithAReason)
{
    FActorSpawnParameters Named;
    Named.Name = FName(TEXT("Unique"));
    // This actor stays alive for the whole test and holds the name that the last case and the
    // Requested spawn ask for.
    ASSERT_NE(World->SpawnActor<ARecordingActor>(Named), nullptr);

    struct FSpawnCase
    {
        const char* Name;
        UClass* Class;
        FName ActorName;
        // Part of the log text that must appear, so each refusal is tied to its own reason and not
        // just to a null result.
        const char* Message;
    };
    const FSpawnCase Cases[] = {
        {"no class", nullptr, NAME_None, "no class was specified"},
        {"not an actor", UEngineTestLatentTarget::StaticClass(), NAME_None, "is not an actor class"},
        {"abstract", AEngineTestAbstractActor::StaticClass(), NAME_None, "is abstract"},
        {"name in use", ARecordingActor::StaticClass(), FName(TEXT("Unique")), "is already in use"},
    };
    for (const FSpawnCase& Case : Cases)
    {
        // Without this a message of an earlier case could satisfy the check of a later one.
        Game.Log().Clear();
        FActorSpawnParameters Params;
        // NAME_None leaves the choice of name to the world, so only the "name in use" case can
        // collide.
        Params.Name = Case.ActorName;
        EXPECT_EQ(World->SpawnActor(Case.Class, nullptr, Params), nullptr) << Case.Name;
        EXPECT_TRUE(Game.Log().Contains(Case.Message)) << Case.Name << ": " << *Game.Log().Text();
    }

    FActorSpawnParameters Requested;
    Requested.Name = FName(TEXT("Unique"));
    // In this mode the name is a wish: when it is taken, the spawn goes through under another
    // name, where the default mode above returned null.
    Requested.NameMode = ESpawnActorNameMode::Requested;
    AActor* Renamed = World->SpawnActor<ARecordingActor>(Requested);
    ASSERT_NE(Renamed, nullptr);
    EXPECT_NE(Renamed->GetFName(), FName(TEXT("Unique")));
}

TEST_F(FActorTest, NameOfADestroyedActorIsFreeForTheNextSpawnAtOnce)
{
    FActorSpawnParameters Params;
    Params.Name = FName(TEXT("Reused"));
    AActor* First = World->SpawnActor<ARecordingActor>(Params);
    ASSERT_NE(First, nullptr);
    First->Destroy();
    // No frame runs between Destroy and this spawn, so Destroy itself has to give the name up.
    // With the name still held, the default name mode would return null here.
    AActor* Second = World->SpawnActor<ARecordingActor>(Params);
    ASSERT_NE(Second, nullptr);
    EXPECT_EQ(Second->GetFName(), FName(TEXT("Reused")));
}

// The two scales are multiplied axis by axis: the template root's (2, 1, 1) and the spawn's (1, 3,
// 1) give (2, 3, 1). Each differs from 1 on another axis, so losing either one would show.
TEST_F(FActorTest, SpawnScaleMultipliesWithTheTemplatesRootScale)
{
    ARecordingComponentActor* Template = SpawnLabelled<ARecordingComponentActor>(TEXT("Template"));
    Template->GetRootComponent()->SetRelativeScale3D(FVector(2.0, 1.0, 1.0));
    FActorSpawnParameters Params;
    Params.Template = Template;
    const FTransform Transform(FRotator::ZeroRotator, FVector::ZeroVector, FVector(1.0, 3.0, 1.0));
    AActor* Copy = World->SpawnActor<ARecordingComponentActor>(ARecordingComponentActor::StaticClass(),
                                                               Transform, Params);
    ASSERT_NE(Copy, nullptr);
    EXPECT_TRUE(Copy->GetActorScale3D().Equals(FVector(2.0, 3.0, 1.0)));
    EXPECT_NE(Copy->GetRootComponent(), Template->GetRootComponent()) << "the copy has its own components";
}

TEST_F(FActorTest, OwnerInstigatorAndTags)
{
    ARecordingActor* Owner = SpawnLabelled<ARecordingActor>(TEXT("Owner"));
    ARecordingActor* Owned = SpawnLabelled<ARecordingActor>(TEXT("Owned"));
    Owned->SetOwner(Owner);
    EXPECT_EQ(Owned->GetOwner(), Owner);
    EXPECT_TRUE(Owner->GetChildren().Contains(Owned));
    // Owned already belongs to Owner, so this would close a loop. The call is refused and Owner
    // stays without an owner.
    Owner->SetOwner(Owned);
    EXPECT_EQ(Owner->GetOwner(), nullptr) << "no ownership cycles";
    Owner->Destroy();
    EXPECT_EQ(Owned->GetOwner(), nullptr) << "a destroyed owner lets go";

    Owned->Tags.Add(FName(TEXT("Enemy")));
    // FName compares without regard to case, so "enemy" finds the tag added as "Enemy". NAME_None
    // matches no tag.
    EXPECT_TRUE(Owned->ActorHasTag(FName(TEXT("enemy"))));
    EXPECT_FALSE(Owned->ActorHasTag(NAME_None));
}

TEST_F(FActorTest, AttachmentFollowsSocketsAndRules)
{
    ARecordingComponentActor* Parent = SpawnLabelled<ARecordingComponentActor>(
        TEXT("Parent"), FTransform(FRotator(0.0, 90.0, 0.0), FVector(100.0, 0.0, 0.0)));
    USceneComponent* ParentRoot = Parent->GetRootComponent();
    // The socket lies 10 units along the parent's own X axis. The parent is turned by 90 degrees,
    // so the offset points along world Y and the socket ends up at (100, 0, 0) + (0, 10, 0) =
    // (100, 10, 0).
    ParentRoot->SetSocketTransform(FName(TEXT("Hand")), FTransform(FVector(10.0, 0.0, 0.0)));
    EXPECT_TRUE(ParentRoot->DoesSocketExist(FName(TEXT("Hand"))));
    EXPECT_TRUE(ParentRoot->GetSocketLocation(FName(TEXT("Hand"))).Equals(FVector(100.0, 10.0, 0.0), 1e-6));
    EXPECT_TRUE(ParentRoot->GetSocketLocation(FName(TEXT("Missing"))).Equals(FVector(100.0, 0.0, 0.0), 1e-6))
        << "an unknown socket answers the component itself";

    ARecordingComponentActor* Child =
        SpawnLabelled<ARecordingComponentActor>(TEXT("Child"), FTransform(FVector(0.0, 0.0, 50.0)));
    // Snapping discards the child's own location, including its height of 50.
    ASSERT_TRUE(Child->AttachToComponent(ParentRoot, FAttachmentTransformRules::SnapToTargetNotIncludingScale,
                                         FName(TEXT("Hand"))));
    EXPECT_EQ(Child->GetAttachParentActor(), Parent);
    EXPECT_TRUE(Child->GetActorLocation().Equals(FVector(100.0, 10.0, 0.0), 1e-6));
    // The relative location is measured from the socket and not from the parent's root, hence zero
    // and not (10, 0, 0).
    EXPECT_TRUE(Child->GetRootComponent()->GetRelativeLocation().Equals(FVector::ZeroVector));

    Parent->SetActorLocation(FVector(200.0, 0.0, 0.0));
    EXPECT_TRUE(Child->GetActorLocation().Equals(FVector(200.0, 10.0, 0.0), 1e-6)) << "children follow";

    // The child keeps the place it was carried to and does not return to where it was spawned.
    Child->DetachFromActor(FDetachmentTransformRules::KeepWorldTransform);
    EXPECT_EQ(Child->GetAttachParentActor(), nullptr);
    EXPECT_TRUE(Child->GetActorLocation().Equals(FVector(200.0, 10.0, 0.0), 1e-6));

    ARecordingComponentActor* Kept =
        SpawnLabelled<ARecordingComponentActor>(TEXT("Kept"), FTransform(FVector(0.0, 0.0, 50.0)));
    Kept->AttachToActor(Parent, FAttachmentTransformRules::KeepWorldTransform);
    EXPECT_TRUE(Kept->GetActorLocation().Equals(FVector(0.0, 0.0, 50.0), 1e-6));
    TArray<AActor*> Attached;
    Parent->GetAttachedActors(Attached);
    // Only Kept is listed, which also shows that detaching took Child off the parent's list.
    EXPECT_EQ(Attached, TArray<AActor*>({Kept}));
    // Kept hangs below ParentRoot, so attaching ParentRoot to it would make each the other's
    // parent.
    EXPECT_FALSE(ParentRoot->AttachToComponent(Kept->GetRootComponent(),
                                               FAttachmentTransformRules::KeepWorldTransform))
        << "no attachment loops";
}

TEST_F(FActorTest, ComponentsAreFoundByClassAndNameAndLateOnesBeginPlay)
{
    ARecordingComponentActor* Actor = SpawnLabelled<ARecordingComponentActor>(TEXT("Owner"));
    EXPECT_EQ(Actor->FindComponentByClass<URecordingComponent>(), Actor->Recorder);
    EXPECT_EQ(Actor->FindComponentByName<URecordingComponent>(FName(TEXT("Recorder"))), Actor->Recorder);
    TArray<USceneComponent*> SceneComponents;
    Actor->GetComponents(SceneComponents);
    // The typed query filters by class: Recorder is no scene component, so Root alone is left.
    EXPECT_EQ(SceneComponents, TArray<USceneComponent*>({Actor->Root}));

    GEngineTestEvents.Reset();
    // The actor is already in play. Creating the component changes nothing yet; registering it
    // begins its play at once, without waiting for a frame.
    URecordingComponent* Late = NewObject<URecordingComponent>(Actor, FName(TEXT("Late")));
    Late->Label = TEXT("Late");
    EXPECT_FALSE(Late->HasBegunPlay()) << "not registered yet";
    Late->RegisterComponent();
    EXPECT_TRUE(Late->HasBegunPlay());
    Late->ComponentTags.Add(FName(TEXT("Extra")));
    EXPECT_EQ(Actor->FindComponentByTag<URecordingComponent>(FName(TEXT("Extra"))), Late);
    // Ends the component's play with the reason Destroyed and takes it out of the actor's lookups,
    // while the actor itself plays on.
    Late->DestroyComponent();
    EXPECT_EQ(Actor->FindComponentByName(FName(TEXT("Late"))), nullptr);
    const TArray<FString> Expected = {TEXT("Late:BeginPlay"), TEXT("Late:EndPlay(Destroyed)")};
    EXPECT_EQ(GEngineTestEvents.Events, Expected) << *GEngineTestEvents.Join();
}

TEST_F(FActorTest, LifeSpanDestroysTheActorOnWorldTime)
{
    FActorSpawnParameters Params;
    // Set before the spawn is finished, because the countdown starts from this value when the
    // actor begins play.
    Params.CustomPreSpawnInitalization = [](AActor* Actor) { Actor->InitialLifeSpan = 1.0f; };
    AActor* Actor = World->SpawnActor<ARecordingActor>(Params);
    // The actor goes away during the test, so a weak pointer tells whether it still exists. The
    // raw pointer is read only after Weak has been found valid.
    const TWeakObjectPtr<AActor> Weak(Actor);
    Game.AdvanceSeconds(0.5);
    ASSERT_TRUE(Weak.IsValid());
    EXPECT_NEAR(Actor->GetLifeSpan(), 0.5f, 1e-4);
    // The two halves add up to the full life span of 1.0 second, which is when the actor must be
    // gone.
    Game.AdvanceSeconds(0.5);
    EXPECT_FALSE(Weak.IsValid());
}

TEST_F(FActorTest, DestroyedDelegateReachesReflectedHandlers)
{
    ARecordingActor* Watcher = SpawnLabelled<ARecordingActor>(TEXT("Watcher"));
    ARecordingActor* Watched = SpawnLabelled<ARecordingActor>(TEXT("Watched"));
    // AddDynamic binds through reflection, so the handler has to be a function the class makes
    // known there.
    Watched->OnDestroyed.AddDynamic(Watcher, &ARecordingActor::HandleActorDestroyed);
    GEngineTestEvents.Reset();
    Watched->Destroy();
    // Looks for one line only, since the log also holds the watched actor's own end events.
    EXPECT_TRUE(GEngineTestEvents.Contains(TEXT("Watcher:SawDestroyed Watched")));
}

TEST_F(FActorTest, HiddenAndTickSwitches)
{
    ARecordingActor* Actor = SpawnLabelled<ARecordingActor>(TEXT("Actor"));
    EXPECT_FALSE(Actor->IsHidden());
    Actor->SetActorHiddenInGame(true);
    EXPECT_TRUE(Actor->IsHidden());
    // Hiding leaves ticking alone; the two switches are independent.
    EXPECT_TRUE(Actor->IsActorTickEnabled());
    Actor->SetActorTickEnabled(false);
    EXPECT_FALSE(Actor->IsActorTickEnabled());
    Game.TickFrames(2);
    // No frame ran before ticking was switched off, so zero means that both frames passed the
    // actor by.
    EXPECT_EQ(Actor->TickCount, 0);
}

TEST_F(FActorTest, RerunningConstructionReplacesOnlyWhatTheConstructionMade)
{
    AEngineTestConstructedActor* Actor = SpawnLabelled<AEngineTestConstructedActor>(TEXT("Built"));
    ASSERT_NE(Actor, nullptr);
    URecordingComponent* First = Actor->Made;
    ASSERT_NE(First, nullptr);
    // Registered before the log is emptied, so its BeginPlay does not count among the expected
    // events.
    URecordingComponent* Other = NewObject<URecordingComponent>(Actor);
    Other->RegisterComponent();
    GEngineTestEvents.Reset();

    Actor->RerunConstructionScripts();
    EXPECT_FALSE(IsValid(First));
    EXPECT_FALSE(Actor->GetComponents().Contains(First));
    EXPECT_TRUE(IsValid(Other)) << "made after the construction, the component stays";
    EXPECT_TRUE(IsValid(Actor->Recorder)) << "made by the class, the component stays";
    ASSERT_TRUE(IsValid(Actor->Made));
    EXPECT_NE(Actor->Made, First);
    EXPECT_TRUE(Actor->Made->HasBegunPlay()) << "the new one joins the play its actor is in";
    // The old component ends play before the construction runs again, and the new one begins
    // afterwards. Recorder and Other do not appear, so they were not restarted either.
    const TArray<FString> Expected = {TEXT("Made:EndPlay(Destroyed)"), TEXT("Built:OnConstruction"),
                                      TEXT("Made:BeginPlay")};
    EXPECT_EQ(GEngineTestEvents.Events, Expected) << *GEngineTestEvents.Join();

    // An actor still waiting for FinishSpawning is not constructed early.
    AEngineTestConstructedActor* Deferred = World->SpawnActorDeferred<AEngineTestConstructedActor>(
        AEngineTestConstructedActor::StaticClass(), FTransform::Identity);
    ASSERT_NE(Deferred, nullptr);
    GEngineTestEvents.Reset();
    // Nothing may happen here: constructing now would come before the caller has set the actor up,
    // and FinishSpawning would construct it again.
    Deferred->RerunConstructionScripts();
    EXPECT_EQ(Deferred->Made, nullptr);
    EXPECT_TRUE(GEngineTestEvents.Events.IsEmpty()) << *GEngineTestEvents.Join();
}

TEST_F(FActorTest, ResetRaisesTheContentsResetEvent)
{
    // Builds a class at run time that derives from ARecordingActor and answers the K2_OnReset
    // event with a lambda, as a content class would.
    FGeneratedClassBuilder Builder(ARecordingActor::StaticClass(), TEXT("BP_ResetRecorder_C"));
    ASSERT_TRUE(Builder.Override(TEXT("K2_OnReset"), [](ARecordingActor* Self)
                                 { RecordEngineTestEvent(Self->Label, TEXT("OnReset")); }));
    UClass* Class = Builder.Finish();
    ARecordingActor* Scripted =
        Cast<ARecordingActor>(World->SpawnActor(Class, nullptr, FActorSpawnParameters()));
    ARecordingActor* Native = SpawnLabelled<ARecordingActor>(TEXT("Native"));
    ASSERT_NE(Scripted, nullptr);
    Scripted->Label = TEXT("Scripted");
    GEngineTestEvents.Reset();
    Scripted->Reset();
    Native->Reset();
    // Both actors were reset, but only the class that overrides the event leaves a line.
    EXPECT_EQ(GEngineTestEvents.Events, TArray<FString>({TEXT("Scripted:OnReset")}))
        << *GEngineTestEvents.Join();
}
