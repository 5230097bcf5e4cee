/*
 * Exercises collision profiles, overlap events, swept moves and shape sizes in a test world, using
 * an actor that writes the events it receives to a shared log. The fixture's helpers spawn that
 * actor with a sphere or a box as its colliding root and bind its handlers; a test then moves it
 * and compares the log, whose order matters, with the expected lines. Spawning and placing may log
 * events too, so tests that check the log reset it after setup. Collision profiles live in one
 * shared object, so a test that loads its own restores the engine's when it is done.
 */
#include "../EngineTestTypes.h"

#include "Components/BoxComponent.h"
#include "Components/CapsuleComponent.h"
#include "Components/SphereComponent.h"
#include "Engine/CollisionProfile.h"
#include "Engine/World.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

// An actor with a sphere root that records its overlap events.
class AOverlapRecorder : public AActor
{
    DECLARE_CLASS(AOverlapRecorder, AActor)
public:
    // The sphere is the root and does the colliding by default. The box starts without collision,
    // so it adds no events until SpawnBoxRecorder switches the two around.
    AOverlapRecorder()
    {
        Sphere = CreateDefaultSubobject<USphereComponent>(FName(TEXT("Sphere")));
        RootComponent = Sphere;
        Box = CreateDefaultSubobject<UBoxComponent>(FName(TEXT("Box")));
        Box->SetupAttachment(Sphere);
        Box->SetCollisionProfileName(FName(TEXT("NoCollision")));
    }

    // Logs a line such as "Trigger:BeginOverlap Mover", with " from sweep" added when a swept move
    // found the overlap. This lets a test tell a sweep from a teleport.
    void HandleBeginOverlap(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor,
                            UPrimitiveComponent* OtherComp, int32 OtherBodyIndex, bool bFromSweep,
                            const FHitResult& SweepResult)
    {
        (void)OverlappedComponent;
        (void)OtherComp;
        (void)OtherBodyIndex;
        (void)SweepResult;
        RecordEngineTestEvent(GetName(), *(FString(TEXT("BeginOverlap ")) + GetNameSafe(OtherActor) +
                                           (bFromSweep ? TEXT(" from sweep") : TEXT(""))));
    }
    // End events carry no sweep flag, so their lines look the same however the overlap ended.
    void HandleEndOverlap(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor,
                          UPrimitiveComponent* OtherComp, int32 OtherBodyIndex)
    {
        (void)OverlappedComponent;
        (void)OtherComp;
        (void)OtherBodyIndex;
        RecordEngineTestEvent(GetName(), *(FString(TEXT("EndOverlap ")) + GetNameSafe(OtherActor)));
    }
    // Logs who was hit; both sides of a blocking hit get this call, so one blocked move can log
    // two lines.
    void HandleHit(UPrimitiveComponent* HitComponent, AActor* OtherActor, UPrimitiveComponent* OtherComp,
                   FVector NormalImpulse, const FHitResult& Hit)
    {
        (void)HitComponent;
        (void)OtherComp;
        (void)NormalImpulse;
        (void)Hit;
        RecordEngineTestEvent(GetName(), *(FString(TEXT("Hit ")) + GetNameSafe(OtherActor)));
    }
    // The actor-level event. No counterpart for its end is bound, which is why expected logs list
    // actor begins but no actor ends.
    void HandleActorBeginOverlap(AActor* OverlappedActor, AActor* OtherActor)
    {
        (void)OverlappedActor;
        RecordEngineTestEvent(GetName(), *(FString(TEXT("ActorBeginOverlap ")) + GetNameSafe(OtherActor)));
    }

    USphereComponent* Sphere = nullptr;
    UBoxComponent* Box = nullptr;
};

IMPLEMENT_CLASS(AOverlapRecorder, "/Script/EngineTests")
{
    // Dynamic delegates find these handlers by reflection, so one that is bound with AddDynamic
    // must be registered here with its parameter names in the order of its signature.
    Class.Function(
        "HandleBeginOverlap", &AOverlapRecorder::HandleBeginOverlap,
        {"OverlappedComponent", "OtherActor", "OtherComp", "OtherBodyIndex", "bFromSweep", "SweepResult"});
    REFLECT_FUNCTION(Class, HandleEndOverlap,
                     {"OverlappedComponent", "OtherActor", "OtherComp", "OtherBodyIndex"});
    REFLECT_FUNCTION(Class, HandleActorBeginOverlap, {"OverlappedActor", "OtherActor"});
    REFLECT_FUNCTION(Class, HandleHit, {"HitComponent", "OtherActor", "OtherComp", "NormalImpulse", "Hit"});
}

namespace
{
// One world for each test, plus helpers that spawn recorders. A recorder's name is the prefix of
// its log lines, so tests choose names that read well in the expected lists.
class FCollisionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        World = Game.World();
        // The log is global and outlives a test, so what an earlier test left behind is dropped
        // here.
        GEngineTestEvents.Reset();
    }

    // Spawns a recorder and binds its sphere's overlap events and the actor's begin event. The
    // handlers are bound after the spawn, so overlaps that begin while spawning are not logged.
    // Hits are bound by the two helpers below, on the component that does the colliding.
    AOverlapRecorder* SpawnRecorder(const TCHAR* Name)
    {
        FActorSpawnParameters Params;
        Params.Name = FName(Name);
        AOverlapRecorder* Actor = World->SpawnActor<AOverlapRecorder>(Params);
        Actor->Sphere->OnComponentBeginOverlap.AddDynamic(Actor, &AOverlapRecorder::HandleBeginOverlap);
        Actor->Sphere->OnComponentEndOverlap.AddDynamic(Actor, &AOverlapRecorder::HandleEndOverlap);
        Actor->OnActorBeginOverlap.AddDynamic(Actor, &AOverlapRecorder::HandleActorBeginOverlap);
        return Actor;
    }

    // A recorder whose box (extent 10) is the root and does the colliding; its sphere, attached
    // below, is switched off.
    AOverlapRecorder* SpawnBoxRecorder(const TCHAR* Name, const FVector& Location, const TCHAR* Profile)
    {
        AOverlapRecorder* Actor = SpawnRecorder(Name);
        // The sphere goes quiet first, so that the re-rooting below and the final move log nothing
        // on its behalf.
        Actor->Sphere->SetCollisionProfileName(FName(TEXT("NoCollision")));
        // The box hangs under the sphere, so it must be detached before the sphere can be attached
        // under the box; otherwise each would be the other's parent.
        Actor->Box->DetachFromComponent(FDetachmentTransformRules::KeepWorldTransform);
        Actor->SetRootComponent(Actor->Box);
        Actor->Sphere->AttachToComponent(Actor->Box, FAttachmentTransformRules::KeepRelativeTransform);
        Actor->Box->SetBoxExtent(FVector(10.0));
        Actor->Box->SetCollisionProfileName(FName(Profile));
        Actor->Box->OnComponentBeginOverlap.AddDynamic(Actor, &AOverlapRecorder::HandleBeginOverlap);
        Actor->Box->OnComponentEndOverlap.AddDynamic(Actor, &AOverlapRecorder::HandleEndOverlap);
        Actor->Box->OnComponentHit.AddDynamic(Actor, &AOverlapRecorder::HandleHit);
        // Moved last, with size, profile and handlers in place, so the recorder arrives as it will
        // be used. An overlap at the destination is logged here, which is why callers reset the
        // log afterwards.
        Actor->SetActorLocation(Location);
        return Actor;
    }

    // A recorder whose sphere (radius 50) stands at Location with the profile.
    AOverlapRecorder* SpawnSphereRecorder(const TCHAR* Name, const FVector& Location, const TCHAR* Profile)
    {
        AOverlapRecorder* Actor = SpawnRecorder(Name);
        Actor->Sphere->SetSphereRadius(50.0f);
        // The box child keeps its NoCollision profile, so the sphere is the one shape of this
        // recorder that takes part.
        Actor->Sphere->SetCollisionProfileName(FName(Profile));
        Actor->Sphere->OnComponentHit.AddDynamic(Actor, &AOverlapRecorder::HandleHit);
        Actor->SetActorLocation(Location);
        return Actor;
    }

    FEngineTestFixture Game;
    UWorld* World = nullptr;
};
} // namespace

TEST_F(FCollisionTest, ProfilesSetEnabledStateObjectTypeAndResponses)
{
    struct FProfileCase
    {
        const char* Profile;
        ECollisionEnabled::Type Enabled;
        ECollisionChannel ObjectType;
        // The channel whose response is checked, standing in for the profile's full set of
        // responses.
        ECollisionChannel Probe;
        ECollisionResponse ProbeResponse;
    };
    // Trigger appears twice because it answers differently by channel: it overlaps a pawn but
    // ignores visibility. It is also the last row, and the lines after the loop rely on the actor
    // still having that profile.
    const FProfileCase Cases[] = {
        {"NoCollision", ECollisionEnabled::NoCollision, ECC_WorldStatic, ECC_Pawn, ECR_Ignore},
        {"BlockAll", ECollisionEnabled::QueryAndPhysics, ECC_WorldStatic, ECC_Pawn, ECR_Block},
        {"OverlapAll", ECollisionEnabled::QueryOnly, ECC_WorldStatic, ECC_Pawn, ECR_Overlap},
        {"Pawn", ECollisionEnabled::QueryAndPhysics, ECC_Pawn, ECC_Visibility, ECR_Ignore},
        {"Trigger", ECollisionEnabled::QueryOnly, ECC_WorldDynamic, ECC_Pawn, ECR_Overlap},
        {"Trigger", ECollisionEnabled::QueryOnly, ECC_WorldDynamic, ECC_Visibility, ECR_Ignore},
    };
    // One actor takes the profiles in turn, so a profile that failed to replace some setting of
    // the one before would show.
    AOverlapRecorder* Actor = SpawnRecorder(TEXT("Shape"));
    for (const FProfileCase& Case : Cases)
    {
        Actor->Sphere->SetCollisionProfileName(FName(Case.Profile));
        EXPECT_EQ(Actor->Sphere->GetCollisionProfileName(), FName(Case.Profile));
        EXPECT_EQ(Actor->Sphere->GetCollisionEnabled(), Case.Enabled) << Case.Profile;
        EXPECT_EQ(Actor->Sphere->GetCollisionObjectType(), Case.ObjectType) << Case.Profile;
        EXPECT_EQ(Actor->Sphere->GetCollisionResponseToChannel(Case.Probe), Case.ProbeResponse)
            << Case.Profile;
    }
    // Overlap is what Trigger already answers on this channel, so nothing changes and the profile
    // name stays. The Block below is a real change and turns the name into the custom one.
    Actor->Sphere->SetCollisionResponseToChannel(ECC_GameTraceChannel5, ECR_Overlap);
    EXPECT_EQ(Actor->Sphere->GetCollisionProfileName(), FName(TEXT("Trigger")))
        << "an unchanged response keeps the profile";
    Actor->Sphere->SetCollisionResponseToChannel(ECC_GameTraceChannel5, ECR_Block);
    EXPECT_EQ(Actor->Sphere->GetCollisionProfileName(), UCollisionProfile::CustomCollisionProfileName);
    EXPECT_EQ(Actor->Sphere->GetCollisionResponseToChannel(ECC_GameTraceChannel5), ECR_Block);
    Actor->Sphere->SetCollisionResponseToAllChannels(ECR_Ignore);
    EXPECT_EQ(Actor->Sphere->GetCollisionResponseToChannel(ECC_GameTraceChannel5), ECR_Ignore);

    // An unknown name is logged as a warning sign but still stored: asking for the profile name
    // returns it.
    Actor->Sphere->SetCollisionProfileName(FName(TEXT("NotAProfile")));
    EXPECT_TRUE(Game.Log().Contains("no collision profile named NotAProfile"));
    EXPECT_EQ(Actor->Sphere->GetCollisionProfileName(), FName(TEXT("NotAProfile")));
}

TEST_F(FCollisionTest, ProjectProfilesAndChannelNamesComeFromConfigLines)
{
    UCollisionProfile* Profiles = UCollisionProfile::Get();
    // The first list holds profiles and the second channels. The profile refers to Weapon, which
    // is defined in the second list of the same call, so channel names have to be known before
    // profiles are read.
    EXPECT_TRUE(
        Profiles->LoadFromConfigLines({TEXT("(Name=\"TestCharacter\",CollisionEnabled=QueryAndPhysics,"
                                            "ObjectTypeName=\"Pawn\","
                                            "CustomResponses=((Channel=\"Weapon\",Response=ECR_Overlap),("
                                            "Channel=\"Camera\",Response=ECR_Ignore)))")},
                                      {TEXT("(Channel=ECC_GameTraceChannel5,DefaultResponse=ECR_Ignore,"
                                            "bTraceType=False,Name=\"Weapon\")")}));
    // Starts as a different channel, so the check below proves that FindChannel wrote the result.
    ECollisionChannel Weapon = ECC_WorldStatic;
    ASSERT_TRUE(Profiles->FindChannel(FName(TEXT("Weapon")), Weapon));
    EXPECT_EQ(Weapon, ECC_GameTraceChannel5);
    AOverlapRecorder* Actor = SpawnRecorder(TEXT("Configured"));
    Actor->Sphere->SetCollisionProfileName(FName(TEXT("TestCharacter")));
    EXPECT_EQ(Actor->Sphere->GetCollisionResponseToChannel(ECC_GameTraceChannel5), ECR_Overlap);
    EXPECT_EQ(Actor->Sphere->GetCollisionResponseToChannel(ECC_Camera), ECR_Ignore);
    EXPECT_EQ(Actor->Sphere->GetCollisionObjectType(), ECC_Pawn);

    // One entry names an unknown object channel and the other is no struct at all. The call
    // reports failure, logs the skipped entry and adds no Broken profile.
    EXPECT_FALSE(Profiles->LoadFromConfigLines(
        {TEXT("(Name=\"Broken\",ObjectTypeName=\"NoSuchChannel\")"), TEXT("not a struct")}, {}));
    EXPECT_EQ(Profiles->FindProfile(FName(TEXT("Broken"))), nullptr);
    EXPECT_TRUE(Game.Log().Contains("Skipped collision profile entry"));
    // Drops the profiles and channels loaded here, so they do not reach the tests that run later
    // in this process.
    Profiles->ReloadConfig();
    EXPECT_EQ(Profiles->FindProfile(FName(TEXT("TestCharacter"))), nullptr)
        << "the engine's presets come back";
}

TEST_F(FCollisionTest, OverlapEventsReachBothComponentsAndBothActorsOnce)
{
    AOverlapRecorder* A = SpawnRecorder(TEXT("A"));
    AOverlapRecorder* B = SpawnRecorder(TEXT("B"));
    A->Sphere->BeginComponentOverlap(B->Sphere);
    // The repeat must add nothing to the log: a pair that already overlaps does not begin again.
    A->Sphere->BeginComponentOverlap(B->Sphere);
    EXPECT_TRUE(A->IsOverlappingActor(B));
    EXPECT_TRUE(B->IsOverlappingActor(A));
    TArray<AActor*> Overlapping;
    B->GetOverlappingActors(Overlapping);
    EXPECT_EQ(Overlapping, TArray<AActor*>({A}));
    // Ending from one side ends it for both, although the other component was not told directly.
    A->Sphere->EndComponentOverlap(B->Sphere);
    EXPECT_FALSE(A->IsOverlappingActor(B));
    // Component events come first for both sides, then the actor events, with the side that began
    // the overlap ahead of the other.
    const TArray<FString> Expected = {
        TEXT("A:BeginOverlap B"),      TEXT("B:BeginOverlap A"), TEXT("A:ActorBeginOverlap B"),
        TEXT("B:ActorBeginOverlap A"), TEXT("A:EndOverlap B"),   TEXT("B:EndOverlap A"),
    };
    EXPECT_EQ(GEngineTestEvents.Events, Expected) << *GEngineTestEvents.Join();
}

TEST_F(FCollisionTest, NoOverlapEventsWithoutQueryCollisionOrOverlapEvents)
{
    AOverlapRecorder* A = SpawnRecorder(TEXT("A"));
    AOverlapRecorder* B = SpawnRecorder(TEXT("B"));
    // Switching overlap events off on one side is enough to keep the pair from overlapping.
    B->Sphere->SetGenerateOverlapEvents(false);
    A->Sphere->BeginComponentOverlap(B->Sphere);
    // Switched back on, so the next attempt can fail for one reason alone: a physics-only
    // component takes no part in queries.
    B->Sphere->SetGenerateOverlapEvents(true);
    B->Sphere->SetCollisionEnabled(ECollisionEnabled::PhysicsOnly);
    A->Sphere->BeginComponentOverlap(B->Sphere);
    EXPECT_TRUE(GEngineTestEvents.Events.IsEmpty()) << *GEngineTestEvents.Join();

    B->Sphere->SetCollisionEnabled(ECollisionEnabled::QueryOnly);
    A->Sphere->BeginComponentOverlap(B->Sphere);
    // Clears the begin events, so the end event found below must come from destroying B.
    GEngineTestEvents.Reset();
    B->Destroy();
    EXPECT_TRUE(GEngineTestEvents.Contains(TEXT("A:EndOverlap B"))) << "leaving the world ends the overlap";
    EXPECT_FALSE(A->IsOverlappingActor(B));
}

TEST_F(FCollisionTest, ShapesScaleTheirSizesWithTheWorldScale)
{
    AActor* Actor = World->SpawnActor<AOverlapRecorder>();
    USphereComponent* Sphere = Cast<AOverlapRecorder>(Actor)->Sphere;
    Sphere->SetSphereRadius(10.0f);
    // The box and the capsule are attached but not registered; their scaled sizes follow from the
    // parent's scale all the same.
    UBoxComponent* Box = NewObject<UBoxComponent>(Actor);
    Box->SetupAttachment(Sphere);
    Box->SetBoxExtent(FVector(1.0, 2.0, 3.0));
    UCapsuleComponent* Capsule = NewObject<UCapsuleComponent>(Actor);
    Capsule->SetupAttachment(Sphere);
    Capsule->SetCapsuleSize(5.0f, 20.0f);
    // Uneven on purpose, to show which axis a shape uses. The sphere takes the smallest, 10 x 2 =
    // 20, and the box takes one factor for each axis, (1 x 2, 2 x 3, 3 x 4).
    Actor->SetActorScale3D(FVector(2.0, 3.0, 4.0));

    EXPECT_FLOAT_EQ(Sphere->GetUnscaledSphereRadius(), 10.0f);
    EXPECT_FLOAT_EQ(Sphere->GetScaledSphereRadius(), 20.0f) << "the smallest axis scale";
    EXPECT_TRUE(Box->GetScaledBoxExtent().Equals(FVector(2.0, 6.0, 12.0)));
    // The capsule also uses the smallest factor for both its sizes: 5 x 2 = 10 and 20 x 2 = 40,
    // not 80 from the Z scale of 4.
    EXPECT_FLOAT_EQ(Capsule->GetScaledCapsuleRadius(), 10.0f);
    EXPECT_FLOAT_EQ(Capsule->GetScaledCapsuleHalfHeight(), 40.0f);
    // A half height of 20 with a radius of 30 would be no capsule, so it is raised to 30.
    Capsule->SetCapsuleSize(30.0f, 20.0f);
    EXPECT_FLOAT_EQ(Capsule->GetUnscaledCapsuleHalfHeight(), 30.0f)
        << "the half height is never below the radius";
}

TEST_F(FCollisionTest, ABoxMovedThroughATriggerBeginsThenEndsOverlapOnce)
{
    struct FMoveCase
    {
        const char* Name;
        bool bSweep;
        int32 Steps;
        const TCHAR* Begin;
    };
    // Twenty teleports of 20 units cannot jump over a sphere 100 wide. The single sweep covers all
    // 400 units in one move and starts and ends outside the trigger, so just the sweep can find
    // it.
    const FMoveCase Cases[] = {
        {"in small teleports", false, 20, TEXT("BeginOverlap")},
        {"in one sweep", true, 1, TEXT("BeginOverlap")},
    };
    for (const FMoveCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        AOverlapRecorder* Trigger =
            SpawnSphereRecorder(TEXT("Trigger"), FVector::ZeroVector, TEXT("Trigger"));
        AOverlapRecorder* Mover =
            SpawnBoxRecorder(TEXT("Mover"), FVector(-200.0, 0.0, 0.0), TEXT("OverlapAllDynamic"));
        GEngineTestEvents.Reset();
        for (int32 Step = 1; Step <= Case.Steps; ++Step)
        {
            // Goes from X = -200 to 200 in equal steps: with 20 steps the first lands at -180,
            // with one step it lands at 200 at once.
            Mover->SetActorLocation(FVector(-200.0 + 400.0 * Step / Case.Steps, 0.0, 0.0), Case.bSweep);
        }
        // Added to the component begin lines alone; actor events and end events have no such mark.
        const FString From = Case.bSweep ? TEXT(" from sweep") : TEXT("");
        const TArray<FString> Expected = {
            TEXT("Mover:BeginOverlap Trigger") + From, TEXT("Trigger:BeginOverlap Mover") + From,
            TEXT("Mover:ActorBeginOverlap Trigger"),   TEXT("Trigger:ActorBeginOverlap Mover"),
            TEXT("Mover:EndOverlap Trigger"),          TEXT("Trigger:EndOverlap Mover"),
        };
        EXPECT_EQ(GEngineTestEvents.Events, Expected) << *GEngineTestEvents.Join();
        EXPECT_TRUE(Mover->GetActorLocation().Equals(FVector(200.0, 0.0, 0.0)))
            << "overlaps never stop a move";
        // The next case spawns recorders under the same names, so this pair is destroyed and a
        // frame is run first.
        Trigger->Destroy();
        Mover->Destroy();
        Game.TickFrames(1);
    }
}

// A pair overlaps when either side overlaps the other and neither ignores it: a pawn that blocks
// world-dynamic objects still overlaps an overlap-only sphere, whichever side updates its overlaps.
TEST_F(FCollisionTest, ABlockingPawnOverlapsAnOverlapOnlySphereWhicheverSideUpdates)
{
    struct FPairCase
    {
        const char* Name;
        const TCHAR* MoverProfile;
        const TCHAR* StillProfile;
        // Chooses which side makes the last move, and so whose update has to find the overlap.
        bool bMoverMoves;
        bool bOverlaps;
    };
    // The first two rows are one pair of profiles updated from either side. In the last row the
    // sphere ignores pawns, and one side ignoring the other is enough to prevent an overlap.
    const FPairCase Cases[] = {
        {"the pawn walks into the sphere", TEXT("Pawn"), TEXT("OverlapAllDynamic"), true, true},
        {"the sphere is placed on the pawn", TEXT("Pawn"), TEXT("OverlapAllDynamic"), false, true},
        {"a pawn into a pawn-only trigger", TEXT("Pawn"), TEXT("OverlapOnlyPawn"), true, true},
        {"a side that ignores the other", TEXT("Pawn"), TEXT("IgnoreOnlyPawn"), true, false},
    };
    for (const FPairCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        // The two start 600 apart, so nothing overlaps before the log is reset.
        AOverlapRecorder* Still = SpawnSphereRecorder(TEXT("Still"), FVector(300.0, 0.0, 0.0), Case.StillProfile);
        AOverlapRecorder* Mover = SpawnBoxRecorder(TEXT("Mover"), FVector(-300.0, 0.0, 0.0), Case.MoverProfile);
        GEngineTestEvents.Reset();
        if (Case.bMoverMoves)
        {
            // The mover is still 300 away, so this step starts no overlap; the walk below does.
            // Its ten sweeps of 30 units end at X = 0, in the middle of the sphere.
            Still->SetActorLocation(FVector::ZeroVector);
            for (int32 Step = 1; Step <= 10; ++Step)
            {
                Mover->SetActorLocation(FVector(-300.0 + 30.0 * Step, 0.0, 0.0), true);
            }
        }
        else
        {
            // The pawn moves first, while the sphere is still at 300. The sphere's own move then
            // brings them together, so its update has to find the pawn.
            Mover->SetActorLocation(FVector::ZeroVector);
            Still->SetActorLocation(FVector(10.0, 0.0, 0.0));
        }
        EXPECT_EQ(Mover->IsOverlappingActor(Still), Case.bOverlaps);
        EXPECT_EQ(Still->IsOverlappingActor(Mover), Case.bOverlaps);
        if (Case.bOverlaps)
        {
            // Both sides refresh again: the pair stays, and ends once when the mover leaves.
            Mover->Box->UpdateOverlaps();
            Still->Sphere->UpdateOverlaps();
            EXPECT_TRUE(Mover->IsOverlappingActor(Still));
            Mover->SetActorLocation(FVector(-300.0, 0.0, 0.0));
            EXPECT_FALSE(Still->IsOverlappingActor(Mover));
            // Exactly two end lines, one for each side, so neither the refreshes above nor the
            // move away ended the pair twice.
            EXPECT_EQ(GEngineTestEvents.Events.FilterByPredicate([](const FString& Event)
                                                                  { return Event.Contains(TEXT("EndOverlap")); })
                          .Num(),
                      2)
                << *GEngineTestEvents.Join();
        }
        // Cleared away before the next case reuses the names Still and Mover.
        Still->Destroy();
        Mover->Destroy();
        Game.TickFrames(1);
    }
}

TEST_F(FCollisionTest, OverlapsEndWhenAComponentLosesQueryCollisionAndComeBackWithIt)
{
    AOverlapRecorder* Trigger = SpawnSphereRecorder(TEXT("Trigger"), FVector::ZeroVector, TEXT("Trigger"));
    AOverlapRecorder* Mover =
        SpawnBoxRecorder(TEXT("Mover"), FVector(300.0, 0.0, 0.0), TEXT("OverlapAllDynamic"));
    // Teleports into the trigger's radius of 50, so the pair overlaps before the log is reset.
    Mover->SetActorLocation(FVector(10.0, 0.0, 0.0));
    ASSERT_TRUE(Mover->IsOverlappingActor(Trigger));
    GEngineTestEvents.Reset();

    Mover->Box->SetCollisionEnabled(ECollisionEnabled::NoCollision);
    EXPECT_FALSE(Mover->IsOverlappingActor(Trigger));
    EXPECT_FALSE(Trigger->IsOverlappingActor(Mover));
    // Nothing moves here: giving the component its query collision back is enough for the overlap
    // to be found again.
    Mover->Box->SetCollisionEnabled(ECollisionEnabled::QueryOnly);
    // The actor-wide switch has to act like the component's own setting, ending the overlap when
    // turned off and beginning it again when turned on.
    Mover->SetActorEnableCollision(false);
    Mover->SetActorEnableCollision(true);
    // Two identical rounds of six lines, the first from the component's setting and the second
    // from the actor's switch. The mover leads because its state is the one that changes.
    const TArray<FString> Expected = {
        TEXT("Mover:EndOverlap Trigger"),        TEXT("Trigger:EndOverlap Mover"),
        TEXT("Mover:BeginOverlap Trigger"),      TEXT("Trigger:BeginOverlap Mover"),
        TEXT("Mover:ActorBeginOverlap Trigger"), TEXT("Trigger:ActorBeginOverlap Mover"),
        TEXT("Mover:EndOverlap Trigger"),        TEXT("Trigger:EndOverlap Mover"),
        TEXT("Mover:BeginOverlap Trigger"),      TEXT("Trigger:BeginOverlap Mover"),
        TEXT("Mover:ActorBeginOverlap Trigger"), TEXT("Trigger:ActorBeginOverlap Mover"),
    };
    EXPECT_EQ(GEngineTestEvents.Events, Expected) << *GEngineTestEvents.Join();

    GEngineTestEvents.Reset();
    // This time the other side loses its collision, through a profile change. The mover did
    // nothing itself but must still be told and must drop the trigger from its list.
    Trigger->Sphere->SetCollisionProfileName(FName(TEXT("NoCollision")));
    EXPECT_TRUE(GEngineTestEvents.Contains(TEXT("Mover:EndOverlap Trigger"))) << *GEngineTestEvents.Join();
    TArray<AActor*> Overlapping;
    Mover->GetOverlappingActors(Overlapping);
    EXPECT_TRUE(Overlapping.IsEmpty());
}

TEST_F(FCollisionTest, ABlockedSweepStopsShortRaisesHitOnBothAndCarriesChildren)
{
    AOverlapRecorder* Wall = SpawnSphereRecorder(TEXT("Wall"), FVector(100.0, 0.0, 0.0), TEXT("BlockAll"));
    AOverlapRecorder* Mover =
        SpawnBoxRecorder(TEXT("Mover"), FVector(-100.0, 0.0, 0.0), TEXT("BlockAllDynamic"));
    GEngineTestEvents.Reset();

    FHitResult Hit;
    // Starts at X = -100 and asks for 300, on the far side of the wall.
    Mover->SetActorLocation(FVector(300.0, 0.0, 0.0), true, &Hit);
    EXPECT_TRUE(Hit.bBlockingHit);
    EXPECT_EQ(Hit.GetActor(), Wall);
    // The sphere's near side is at 100 - 50 = 50 and the box reaches 10 ahead of its centre, so
    // they touch at 40; the gap of 0.1 gives 39.9.
    EXPECT_NEAR(Mover->GetActorLocation().X, 100.0 - 50.0 - 10.0 - 0.1, 0.05)
        << "stops 0.1 short of the wall";
    // The normal points from the wall back towards the mover, against the direction of travel.
    EXPECT_NEAR(Hit.Normal.X, -1.0, 1.0e-3);
    EXPECT_TRUE(Mover->Sphere->GetComponentLocation().Equals(Mover->GetActorLocation()))
        << "the attached sphere follows the root";
    const TArray<FString> Expected = {TEXT("Mover:Hit Wall"), TEXT("Wall:Hit Mover")};
    EXPECT_EQ(GEngineTestEvents.Events, Expected) << *GEngineTestEvents.Join();

    GEngineTestEvents.Reset();
    // The same Hit is passed again, so a result without a block must overwrite the earlier one.
    Mover->SetActorLocation(FVector(-100.0, 0.0, 0.0), true, &Hit);
    EXPECT_FALSE(Hit.bBlockingHit) << "moving away from a touching blocker is free";
    EXPECT_NEAR(Mover->GetActorLocation().X, -100.0, 1.0e-6);
    // Affects moves of this component alone: the wall still has its blocking profile, yet the same
    // sweep that was stopped above now reaches 300.
    Mover->Box->IgnoreActorWhenMoving(Wall, true);
    Mover->SetActorLocation(FVector(300.0, 0.0, 0.0), true, &Hit);
    EXPECT_FALSE(Hit.bBlockingHit);
    EXPECT_NEAR(Mover->GetActorLocation().X, 300.0, 1.0e-6) << "an ignored actor does not block";
    // X = 100 is the wall's own centre. Ending up inside a blocker by teleport gives neither a hit
    // nor an overlap, so the log stays empty.
    Mover->SetActorLocation(FVector(100.0, 0.0, 0.0), false, &Hit);
    EXPECT_FALSE(Hit.bBlockingHit) << "a move without a sweep goes where asked";
    EXPECT_TRUE(GEngineTestEvents.Events.IsEmpty()) << *GEngineTestEvents.Join();
}

TEST_F(FCollisionTest, AnIgnoredActorOrComponentThatIsFreedLeavesNullNotADanglingEntry)
{
    AOverlapRecorder* Wall = SpawnSphereRecorder(TEXT("Wall"), FVector(100.0, 0.0, 0.0), TEXT("BlockAll"));
    AOverlapRecorder* Post = SpawnSphereRecorder(TEXT("Post"), FVector(100.0, 200.0, 0.0), TEXT("BlockAll"));
    AOverlapRecorder* Mover =
        SpawnBoxRecorder(TEXT("Mover"), FVector(-100.0, 0.0, 0.0), TEXT("BlockAllDynamic"));
    // One entry by actor and one by component, as the two lists are stored and cleared separately.
    Mover->Box->IgnoreActorWhenMoving(Wall, true);
    Mover->Box->IgnoreComponentWhenMoving(Post->Sphere, true);

    Wall->Destroy();
    Post->Destroy();
    // Destroying an actor does not free its memory; the collection does, and after it a plain
    // pointer kept in the lists would dangle.
    CollectGarbage();

    // The entry stays in the list as null instead of being removed, so code that walks these lists
    // has to expect nulls.
    ASSERT_EQ(Mover->Box->MoveIgnoreActors.Num(), 1);
    EXPECT_EQ(Mover->Box->MoveIgnoreActors[0], nullptr) << "the freed actor is not left dangling";
    ASSERT_EQ(Mover->Box->MoveIgnoreComponents.Num(), 1);
    EXPECT_EQ(Mover->Box->MoveIgnoreComponents[0], nullptr) << "the freed component is not left dangling";
    FHitResult Hit;
    // The sweep reads both ignore lists, so this would fail on a null entry that was not skipped.
    Mover->SetActorLocation(FVector(300.0, 0.0, 0.0), true, &Hit);
    EXPECT_FALSE(Hit.bBlockingHit) << "a sweep with the null entries goes through";
    Mover->Destroy();
}

TEST_F(FCollisionTest, ATouchingBlockerStopsOnlyAMoveThatApproachesIt)
{
    // Two boxes of extent 10: the mover's face at X = -10 touches the wall's.
    AOverlapRecorder* Wall = SpawnBoxRecorder(TEXT("Wall"), FVector::ZeroVector, TEXT("BlockAll"));
    struct FCase
    {
        const char* Name;
        FVector Delta;
        bool bBlocked;
    };
    // The last move slides along the shared face: the boxes keep touching, but the distance
    // between them does not shrink, so it is free.
    const FCase Cases[] = {
        {"into the wall", FVector(50.0, 0.0, 0.0), true},
        {"away from the wall", FVector(-50.0, 0.0, 0.0), false},
        {"exactly along the wall's surface", FVector(0.0, 50.0, 0.0), false},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        // A box of extent 10 centred at -20 reaches to -10, exactly where the wall begins.
        const FVector Start(-20.0, 0.0, 0.0);
        AOverlapRecorder* Mover = SpawnBoxRecorder(TEXT("Mover"), Start, TEXT("BlockAllDynamic"));
        FHitResult Hit;
        Mover->SetActorLocation(Start + Case.Delta, true, &Hit);
        EXPECT_EQ(Hit.bBlockingHit, Case.bBlocked);
        EXPECT_EQ(Hit.GetActor() == Wall, Case.bBlocked);
        // A blocked mover stays exactly where it began: it is already in contact and is not pushed
        // back to leave a gap.
        const FVector Expected = Case.bBlocked ? Start : Start + Case.Delta;
        EXPECT_TRUE(Mover->GetActorLocation().Equals(Expected, 1.0e-6))
            << Mover->GetActorLocation().X << " " << Mover->GetActorLocation().Y;
        Mover->Destroy();
        Game.TickFrames(1);
    }
}

TEST_F(FCollisionTest, ProfileListsWithAnEmptyCustomResponsesEntryLoad)
{
    // Its destructor restores the engine's profiles at the end of the test, also when an ASSERT
    // returns early, which a plain call on the last line would miss.
    struct FRestoreProfiles
    {
        ~FRestoreProfiles() { UCollisionProfile::Get()->ReloadConfig(); }
    } Restore;
    UCollisionProfile* Profiles = UCollisionProfile::Get();
    // Both spellings of an empty list must load: nothing after the equals sign, and a pair of
    // empty brackets. Neither may spoil the fields that follow it, such as the help message.
    EXPECT_TRUE(Profiles->LoadFromConfigLines(
        {TEXT(
             "(Name=\"Projectile\",CollisionEnabled=QueryOnly,ObjectTypeName=\"Projectile\",CustomResponses=,"
             "HelpMessage=\"Preset for projectiles\",bCanModify=True)"),
         TEXT("(Name=\"Bare\",CollisionEnabled=NoCollision,ObjectTypeName=\"WorldDynamic\",CustomResponses=()"
              ")")},
        {TEXT(
            "(Channel=ECC_GameTraceChannel2,DefaultResponse=ECR_Overlap,bTraceType=False,bStaticObject=False,"
            "Name=\"Projectile\")")}));
    const FCollisionResponseTemplate* Projectile = Profiles->FindProfile(FName(TEXT("Projectile")));
    ASSERT_NE(Projectile, nullptr);
    EXPECT_EQ(Projectile->ObjectType, ECC_GameTraceChannel2);
    EXPECT_EQ(Projectile->CollisionEnabled, ECollisionEnabled::QueryOnly);
    EXPECT_EQ(Projectile->HelpMessage, TEXT("Preset for projectiles"));
    EXPECT_EQ(Projectile->ResponseToChannels.GetResponse(ECC_GameTraceChannel2), ECR_Overlap)
        << "channels keep their defaults";
    // The pawn channel is named nowhere in this profile, so it gets that channel's default, which
    // is to block.
    EXPECT_EQ(Projectile->ResponseToChannels.GetResponse(ECC_Pawn), ECR_Block);
    EXPECT_NE(Profiles->FindProfile(FName(TEXT("Bare"))), nullptr);
    EXPECT_FALSE(
        Profiles->LoadFromConfigLines({TEXT("(Name=\"Broken\",CustomResponses=((Channel=\"Pawn\")")}, {}))
        << "an unclosed list is still bad";
}

// A preset edit changes the responses it names on a preset already there, the engine's own
// included, and the edited preset decides overlaps; a bad edit changes nothing.
TEST_F(FCollisionTest, PresetEditsChangeTheNamedResponsesOfAnExistingPreset)
{
    // Restores the shared profiles on leaving the test, including after a failed ASSERT, so an
    // edited Trigger does not reach other tests.
    struct FRestoreProfiles
    {
        ~FRestoreProfiles() { UCollisionProfile::Get()->ReloadConfig(); }
    } Restore;
    UCollisionProfile* Profiles = UCollisionProfile::Get();
    // A new channel that blocks by default. The engine's Trigger preset does not mention it, so it
    // blocks this channel until it is edited.
    const TArray<FString> Channel = {
        TEXT("(Channel=ECC_GameTraceChannel5,DefaultResponse=ECR_Block,bTraceType=False,Name=\"Body\")")};
    // With an empty response list the profile blocks wherever the channel default is to block, and
    // its object type is the new channel.
    const TArray<FString> Body = {TEXT("(Name=\"TestBody\",CollisionEnabled=QueryAndPhysics,ObjectTypeName=\"Body\","
                                       "CustomResponses=)")};
    ASSERT_TRUE(Profiles->LoadFromConfigLines(Body, Channel));
    ASSERT_EQ(Profiles->FindProfile(FName(TEXT("Trigger")))->ResponseToChannels.GetResponse(ECC_GameTraceChannel5),
              ECR_Block)
        << "an engine preset takes a new channel's default";

    AOverlapRecorder* Trigger = SpawnSphereRecorder(TEXT("Trigger"), FVector::ZeroVector, TEXT("Trigger"));
    AOverlapRecorder* Walker = SpawnSphereRecorder(TEXT("Walker"), FVector(300.0, 0.0, 0.0), TEXT("TestBody"));
    Walker->SetActorLocation(FVector(20.0, 0.0, 0.0), true);
    EXPECT_FALSE(Walker->IsOverlappingActor(Trigger)) << "a blocking pair is no overlap";
    // Put back outside, so that the walk after the edit has to begin a new overlap.
    Walker->SetActorLocation(FVector(300.0, 0.0, 0.0));

    struct FEditCase
    {
        const TCHAR* Line;
        // Text expected in the log, so a case has to fail for its own reason and not for some
        // other one.
        const char* Reason;
    };
    // In the two rows with a second, faulty response the first one is valid. If edits were applied
    // as they are read, Body would already be changed when the fault is found, which the check
    // after the loop would catch.
    const FEditCase BadEdits[] = {
        {TEXT("(Name=\"NoSuchPreset\",CustomResponses=((Channel=\"Body\",Response=ECR_Overlap)))"),
         "no preset named NoSuchPreset"},
        {TEXT("(CustomResponses=((Channel=\"Body\",Response=ECR_Overlap)))"), "needs Name="},
        {TEXT("(Name=\"Trigger\",CustomResponses=((Channel=\"Body\",Response=ECR_Overlap),"
              "(Channel=\"Pawn\",Response=ECR_Sometimes)))"),
         "unknown response ECR_Sometimes"},
        {TEXT("(Name=\"Trigger\",CustomResponses=((Channel=\"Body\",Response=ECR_Overlap),"
              "(Channel=\"NoSuchChannel\",Response=ECR_Ignore)))"),
         "unknown channel NoSuchChannel"},
        {TEXT("(Name=\"Trigger\""), "not a (Key=Value,...) entry"},
    };
    for (const FEditCase& Case : BadEdits)
    {
        // Edits are the third list. The empty first two leave the loaded profile and channel in
        // place, since a later edit still finds the channel Body.
        EXPECT_FALSE(Profiles->LoadFromConfigLines({}, {}, {Case.Line})) << Case.Line;
        EXPECT_TRUE(Game.Log().Contains(Case.Reason)) << Case.Line;
    }
    // The same pointer is read before and after the good edit, which shows that the preset is
    // changed in place and not replaced by a new one.
    const FCollisionResponseTemplate* Edited = Profiles->FindProfile(FName(TEXT("Trigger")));
    EXPECT_EQ(Edited->ResponseToChannels.GetResponse(ECC_GameTraceChannel5), ECR_Block)
        << "a bad entry leaves the whole preset as it was";
    EXPECT_EQ(Edited->ResponseToChannels.GetResponse(ECC_Pawn), ECR_Overlap);

    ASSERT_TRUE(Profiles->LoadFromConfigLines(
        {}, {}, {TEXT("(Name=\"Trigger\",CustomResponses=((Channel=\"Body\",Response=ECR_Overlap)))")}));
    EXPECT_EQ(Edited->ResponseToChannels.GetResponse(ECC_GameTraceChannel5), ECR_Overlap);
    EXPECT_EQ(Edited->ResponseToChannels.GetResponse(ECC_Visibility), ECR_Ignore) << "only the named channel changes";
    EXPECT_EQ(Edited->ObjectType, ECC_WorldDynamic);
    EXPECT_EQ(Edited->CollisionEnabled, ECollisionEnabled::QueryOnly);

    // The component took its responses when the profile was last set, so the profile is set again
    // to pick up the edit.
    Trigger->Sphere->SetCollisionProfileName(FName(TEXT("Trigger")));
    Walker->SetActorLocation(FVector(20.0, 0.0, 0.0), true);
    EXPECT_TRUE(Walker->IsOverlappingActor(Trigger)) << "the edited trigger overlaps the body walking in";
    EXPECT_TRUE(GEngineTestEvents.Contains(TEXT("Trigger:BeginOverlap Walker"))) << *GEngineTestEvents.Join();

    // Reloading drops the edit together with the test's own profile and channel, so these are
    // loaded again before Trigger's response to the channel can be checked.
    Profiles->ReloadConfig();
    ASSERT_TRUE(Profiles->LoadFromConfigLines(Body, Channel));
    EXPECT_EQ(Profiles->FindProfile(FName(TEXT("Trigger")))->ResponseToChannels.GetResponse(ECC_GameTraceChannel5),
              ECR_Block)
        << "reading the configuration again drops the edit";
}

TEST_F(FCollisionTest, AnActorSpawnedInsideATriggerOverlapsItFromBeginPlay)
{
    AOverlapRecorder* Trigger = SpawnSphereRecorder(TEXT("Trigger"), FVector::ZeroVector, TEXT("Trigger"));
    // Set up before construction finishes, so that begin play finds the overlap.
    FActorSpawnParameters Params;
    Params.Name = FName(TEXT("Inside"));
    // Runs on the new actor before its construction is finished. SpawnRecorder would be too late,
    // because it changes the actor after the spawn has returned.
    Params.CustomPreSpawnInitalization = [](AActor* Actor)
    {
        AOverlapRecorder* Recorder = Cast<AOverlapRecorder>(Actor);
        Recorder->Sphere->SetSphereRadius(5.0f);
        Recorder->Sphere->SetCollisionProfileName(FName(TEXT("OverlapAllDynamic")));
    };
    const FVector Location(10.0, 0.0, 0.0);
    const FRotator Rotation = FRotator::ZeroRotator;
    // A sphere of radius 5 at X = 10 lies wholly inside the trigger's 50. No move follows the
    // spawn, so the overlap can come from nowhere but the spawn itself.
    AActor* Inside = World->SpawnActor(AOverlapRecorder::StaticClass(), &Location, &Rotation, Params);
    ASSERT_NE(Inside, nullptr);
    EXPECT_TRUE(Inside->IsOverlappingActor(Trigger));
    EXPECT_TRUE(Trigger->IsOverlappingActor(Inside));
}

TEST_F(FCollisionTest, VelocitiesAreStateThatAResettingTeleportClears)
{
    AOverlapRecorder* Actor = SpawnRecorder(TEXT("Body"));
    USphereComponent* Body = Actor->Sphere;
    Body->SetSimulatePhysics(true);
    EXPECT_TRUE(Body->IsSimulatingPhysics());
    Body->SetPhysicsLinearVelocity(FVector(10.0, 0.0, 0.0));
    // The true adds to the current velocity instead of replacing it: (10, 0, 0) and (0, 5, 0) make
    // (10, 5, 0). The angular velocity below works the same way.
    Body->SetPhysicsLinearVelocity(FVector(0.0, 5.0, 0.0), true);
    Body->SetPhysicsAngularVelocityInRadians(FVector(0.0, 0.0, 1.0));
    Body->SetPhysicsAngularVelocityInRadians(FVector(2.0, 0.0, 0.0), true);
    // Kept to show that the angular velocity does not turn the body during the ticks.
    const FQuat Rotation = Body->GetComponentQuat();
    EXPECT_EQ(Body->GetPhysicsLinearVelocity(), FVector(10.0, 5.0, 0.0));
    EXPECT_EQ(Body->GetPhysicsAngularVelocityInRadians(), FVector(2.0, 0.0, 1.0));
    Game.TickFrames(3);
    EXPECT_EQ(Body->GetPhysicsLinearVelocity(), FVector(10.0, 5.0, 0.0)) << "nothing integrates it";
    EXPECT_EQ(Body->GetPhysicsAngularVelocityInRadians(), FVector(2.0, 0.0, 1.0));
    EXPECT_TRUE(Body->GetComponentQuat().Equals(Rotation)) << "nor turns the body";

    struct FTeleportCase
    {
        ETeleportType Teleport;
        bool bKeepsVelocity;
    };
    // Only the resetting kind clears the velocities; an ordinary move and a physics teleport both
    // keep them.
    const FTeleportCase Cases[] = {{ETeleportType::None, true},
                                   {ETeleportType::TeleportPhysics, true},
                                   {ETeleportType::ResetPhysics, false}};
    for (const FTeleportCase& Case : Cases)
    {
        // Set anew for each case and with no zero part, so a velocity that reads as zero
        // afterwards was cleared by the move.
        Body->SetPhysicsLinearVelocity(FVector(1.0, 2.0, 3.0));
        Body->SetPhysicsAngularVelocityInRadians(FVector(3.0, 2.0, 1.0));
        // The first case really moves the body; the later ones ask for the place it already has.
        // The reset must therefore clear the velocities even when the location does not change.
        Body->SetWorldLocation(FVector(500.0, 0.0, 0.0), false, nullptr, Case.Teleport);
        EXPECT_EQ(Body->GetPhysicsLinearVelocity().IsZero(), !Case.bKeepsVelocity)
            << static_cast<int32>(Case.Teleport);
        EXPECT_EQ(Body->GetPhysicsAngularVelocityInRadians().IsZero(), !Case.bKeepsVelocity)
            << static_cast<int32>(Case.Teleport);
    }
}

// Setting a component to the place it already has (its actor's rotation or location, a parent
// that moves nothing) changes nothing queries find: its collision revision stays, its overlaps are
// neither ended nor begun again, and queries still find it there. Any real change counts, for the
// root and for the children it carries, except a turn that leaves a shape filling the same space
// (the sphere at the pivot).
TEST_F(FCollisionTest, AMoveToWhereAComponentStandsChangesNothingQueriesFind)
{
    AOverlapRecorder* Trigger = SpawnSphereRecorder(TEXT("Trigger"), FVector::ZeroVector, TEXT("Trigger"));
    AOverlapRecorder* Mover =
        SpawnBoxRecorder(TEXT("Mover"), FVector(10.0, 0.0, 0.0), TEXT("OverlapAllDynamic"));
    // SpawnBoxRecorder switched the sphere off; it is switched on here to serve as a colliding
    // child whose revision can be watched next to the root's.
    Mover->Sphere->SetSphereRadius(20.0f);
    Mover->Sphere->SetCollisionProfileName(FName(TEXT("OverlapAllDynamic")));
    // A turned box makes the first row stronger: setting back the rotation it has must be
    // recognised for a rotation other than zero.
    Mover->SetActorRotation(FRotator(0.0, 30.0, 0.0));
    ASSERT_TRUE(Mover->IsOverlappingActor(Trigger));
    struct FMoveCase
    {
        const char* Name;
        TFunction<void(AActor&)> Move;
        bool bMoves;
        bool bChildMoves;
    };
    // The first four rows go through different setters but end where they began. The turn alters
    // the space the box fills but not that of the sphere centred on the pivot, while the step
    // moves both.
    const FMoveCase Cases[] = {
        {"the rotation it has", [](AActor& Actor) { Actor.SetActorRotation(Actor.GetActorRotation()); }, false,
         false},
        {"the location it has", [](AActor& Actor) { Actor.SetActorLocation(Actor.GetActorLocation()); }, false,
         false},
        {"the transform it has", [](AActor& Actor) { Actor.SetActorTransform(Actor.GetActorTransform()); },
         false, false},
        {"a sweep of no length", [](AActor& Actor) { Actor.SetActorLocation(Actor.GetActorLocation(), true); },
         false, false},
        {"a turn", [](AActor& Actor) { Actor.SetActorRotation(FRotator(0.0, 45.0, 0.0)); }, true, false},
        {"a step", [](AActor& Actor) { Actor.AddActorWorldOffset(FVector(1.0, 0.0, 0.0)); }, true, true},
    };
    for (const FMoveCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        // Revisions are compared for change and not for a count, as a move may raise them by more
        // than one.
        const uint32 RootRevision = Mover->Box->GetCollisionRevision();
        const uint32 ChildRevision = Mover->Sphere->GetCollisionRevision();
        GEngineTestEvents.Reset();
        Case.Move(*Mover);
        EXPECT_EQ(Mover->Box->GetCollisionRevision() != RootRevision, Case.bMoves);
        EXPECT_EQ(Mover->Sphere->GetCollisionRevision() != ChildRevision, Case.bChildMoves);
        // Holds for the real moves too: the mover stays inside the trigger, so the pair goes on
        // without an end or a new begin.
        EXPECT_TRUE(GEngineTestEvents.Events.IsEmpty()) << *GEngineTestEvents.Join();
        EXPECT_TRUE(Mover->IsOverlappingActor(Trigger));
        TArray<FHitResult> Hits;
        const FVector At = Mover->GetActorLocation();
        // Looks down from 100 above to the mover's centre. The line also crosses other spheres
        // that enclose that centre, so the hits are searched for the box instead of reading the
        // first.
        World->LineTraceMultiByChannel(Hits, At + FVector(0.0, 0.0, 100.0), At, ECC_WorldDynamic);
        EXPECT_TRUE(Hits.ContainsByPredicate([Mover](const FHitResult& Hit)
                                             { return Hit.GetComponent() == Mover->Box; }));
    }
}

// A capsule turned about its own axis fills the same space: nothing a query finds changes (its
// revision stays, its overlaps neither end nor begin), while a tilt moves it.
TEST_F(FCollisionTest, ACapsuleTurnedAboutItsAxisChangesNothingQueriesFindATiltDoes)
{
    AOverlapRecorder* Trigger = SpawnSphereRecorder(TEXT("Trigger"), FVector::ZeroVector, TEXT("Trigger"));
    AActor* Actor = World->SpawnActor<AActor>();
    UCapsuleComponent* Capsule = NewObject<UCapsuleComponent>(Actor);
    Actor->SetRootComponent(Capsule);
    Capsule->SetCapsuleSize(20.0f, 60.0f);
    Capsule->SetCollisionProfileName(FName(TEXT("OverlapAllDynamic")));
    Capsule->RegisterComponent();
    // At X = 40 the capsule reaches in to 20, well within the trigger's radius of 50, so it
    // overlaps upright as well as tilted.
    Actor->SetActorLocation(FVector(40.0, 0.0, 0.0));
    ASSERT_TRUE(Actor->IsOverlappingActor(Trigger));
    struct FTurnCase
    {
        const char* Name;
        FRotator Rotation;
        bool bMoves;
    };
    // Rotations are absolute and follow one another, so the tilt keeps the yaw of -120 from the
    // row before and changes the pitch alone.
    const FTurnCase Cases[] = {
        {"a turn about its axis", FRotator(0.0, 70.0, 0.0), false},
        {"another turn about its axis", FRotator(0.0, -120.0, 0.0), false},
        {"a tilt", FRotator(30.0, -120.0, 0.0), true},
    };
    for (const FTurnCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        const uint32 Revision = Capsule->GetCollisionRevision();
        GEngineTestEvents.Reset();
        Actor->SetActorRotation(Case.Rotation);
        EXPECT_EQ(Capsule->GetCollisionRevision() != Revision, Case.bMoves);
        // The tilt changes the revision but not who overlaps whom. Of the two actors just the
        // trigger logs events, so an end or a new begin would appear under its name.
        EXPECT_TRUE(GEngineTestEvents.Events.IsEmpty()) << *GEngineTestEvents.Join();
        EXPECT_TRUE(Actor->IsOverlappingActor(Trigger));
    }
}
