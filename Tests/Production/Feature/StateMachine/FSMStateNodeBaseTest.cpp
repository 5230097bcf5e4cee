/*
 * Runs state nodes on a real character in a small world and checks the fall-proof probe at a
 * ledge, the temporary collision settings, the end of a montage state and a node whose owner is no
 * character. SpawnCharacter builds a one-state machine class and gives it to the character before
 * the spawn finishes, so the machine is already running when a test fetches its node through
 * ActiveState. The tests then set velocity, flags and step sizes by hand and call the update
 * themselves, which keeps the results independent of frame time. Stopping the machine runs the
 * state's shutdown, whose restoring work is checked as well.
 */
#include "Feature/StateMachine/FSMStateNodeBase.h"
#include "Animation/AnimMontage.h"
#include "Authoring/SMGeneratedClassBuilder.h"
#include "Blueprint/SMBlueprintGeneratedClass.h"
#include "Blueprint/SMBlueprintUtils.h"
#include "Component/SMStateMachineComponent.h"
#include "Components/BoxComponent.h"
#include "Components/CapsuleComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/World.h"
#include "Feature/Character/AnimInstanceCharacterBase.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/Character/CharacterMovementComponentBase.h"
#include "Feature/StateMachine/FSMAnimMontageState.h"
#include "Feature/StateMachine/FSMStateMachineBase.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

namespace
{
class AFallProofTestCharacter : public ACharacterBase
{
    DECLARE_CLASS(AFallProofTestCharacter, ACharacterBase)
public:
    // Montages play through the mesh's anim instance, so the montage test needs a character whose
    // mesh has an anim class.
    AFallProofTestCharacter() { GetMesh()->SetAnimInstanceClass(UAnimInstanceCharacterBase::StaticClass()); }
};
} // namespace

IMPLEMENT_CLASS(AFallProofTestCharacter, "/Script/ProductionTests") {}

namespace
{
// A high floor with its top at z 0 for x up to 20 (the ledge), and a lower floor beyond it.
class FSMStateNodeBaseTest : public ::testing::Test
{
protected:
    // A fatal failure here skips the test body, so the tests use Game.World() without checking it
    // again.
    void SetUp() override { ASSERT_TRUE(Game.IsReady()); }

    // Extent holds half sizes, so the top of the box is Centre.Z + Extent.Z: a centre at -10 with
    // an extent of 10 puts the walking surface at z 0.
    AActor* SpawnBox(const FVector& Centre, const FVector& Extent)
    {
        AActor* Floor = Game.World()->SpawnActor<AActor>();
        UBoxComponent* Box = NewObject<UBoxComponent>(Floor);
        Floor->SetRootComponent(Box);
        Box->SetBoxExtent(Extent);
        Box->SetCollisionProfileName(FName(TEXT("BlockAll")));
        Box->RegisterComponent();
        Box->SetWorldLocation(Centre);
        return Floor;
    }

    // A character on the high floor at X whose machine runs one state of StateClass.
    AFallProofTestCharacter* SpawnCharacter(UClass* StateClass, TFunction<void(USMNodeInstance&)> Edit,
                                            double X)
    {
        // The counter gives every built class its own name, since the table tests build one
        // machine class per case within the same fixture.
        FSMGeneratedClassBuilder Builder(*FString::Printf(TEXT("BP_FallProof%d"), ++Built),
                                         UFSMStateMachineBase::StaticClass());
        const FSMNodeHandle State = Builder.AddState(TEXT("Active"), Builder.Root(), StateClass);
        // The edit goes to the state's template before Build, so the node the machine creates
        // already has these values when it begins.
        Builder.Entry(State).EditTemplate(State, MoveTemp(Edit));
        UClass* MachineClass = Builder.Build();
        FActorSpawnParameters Params;
        // The machine starts during the spawn, so its class has to be set from the pre-spawn
        // callback; setting it on the returned character would come too late for that start.
        Params.CustomPreSpawnInitalization = [MachineClass](AActor* Actor)
        { static_cast<AFallProofTestCharacter*>(Actor)->FSMComponent->StateMachineClass = MachineClass; };
        AFallProofTestCharacter* Character = Game.World()->SpawnActor<AFallProofTestCharacter>(
            AFallProofTestCharacter::StaticClass(), FTransform(FVector(X, 0.0, 200.0)), Params);
        // Limits ground detection to the channel of the BlockAll boxes, which are world static.
        Character->GetCharacterMovementComponentBase()->GroundCollisionChannels = {ECC_WorldStatic};
        const double HalfHeight = Character->GetCapsuleComponent()->GetScaledCapsuleHalfHeight();
        // The spawn at z 200 keeps the capsule clear of the floor until its half height can be
        // read. The feet then end up at z 1, just above the high floor.
        Character->SetActorLocation(FVector(X, 0.0, HalfHeight + 1.0));
        return Character;
    }

    // Gives null when the character has no machine, so callers assert on the result before using
    // it.
    static UFSMStateNodeBase* ActiveState(const ACharacterBase* Character)
    {
        const UFSMStateMachineBase* Machine = Character->GetStateMachineBase();
        return Machine ? Machine->GetActiveStateNode() : nullptr;
    }

    FEngineTestFixture Game;
    int32 Built = 0;
};
} // namespace

TEST_F(FSMStateNodeBaseTest, FallProofingStopsOnlyWhereTheProbeFindsNoGround)
{
    struct FCase
    {
        const char* Name;
        FVector Velocity;
        // Value given to SetIsFallProofing before the update. It matters for a character standing
        // still, which probes only if the flag is already set.
        bool bPresetFlag;
        float StartZOffset; // feet height at begin minus feet height now
        bool bUseFeet;
        bool bOverrideLength;
        double LowerFloorTop;
        double CharacterX;
        bool bExpectStop;
    };
    // The high floor ends at x 20 and the base probe length is 100. A lower floor at -120 is out
    // of reach, but a character that has risen 30 since begin probes 100 + 30 = 130 and finds it.
    // A floor at -80 is within reach until a drop of 30 shortens the probe to 70. Equal X and Y
    // speeds probe forward over the ledge, while (100, 300) probes sideways, where the high floor
    // continues.
    const FCase Cases[] = {
        {"LedgeWithinOffsetAhead", FVector(300.0, 0.0, 0.0), false, 0.0f, false, false, -1000.0, 0.0, true},
        {"GroundAhead", FVector(-300.0, 0.0, 0.0), false, 0.0f, false, false, -1000.0, 0.0, false},
        {"TieProbesForward", FVector(300.0, 300.0, 0.0), false, 0.0f, false, false, -1000.0, 0.0, true},
        {"MostlySidewaysProbesSideways", FVector(100.0, 300.0, 0.0), false, 0.0f, false, false, -1000.0, 0.0,
         false},
        {"StillWithFlagClearDoesNotProbe", FVector::ZeroVector, false, 0.0f, false, false, -1000.0, 0.0,
         false},
        {"StillWithFlagSetProbesForward", FVector::ZeroVector, true, 0.0f, false, false, -1000.0, 0.0, true},
        {"LowerFloorBeyondBaseLength", FVector(300.0, 0.0, 0.0), false, 0.0f, false, false, -120.0, 0.0,
         true},
        {"RisenThirtyProbesFurther", FVector(300.0, 0.0, 0.0), false, -30.0f, false, false, -120.0, 0.0,
         false},
        {"LowerFloorWithinBaseLength", FVector(300.0, 0.0, 0.0), false, 0.0f, false, false, -80.0, 0.0,
         false},
        {"DroppedThirtyProbesShorter", FVector(300.0, 0.0, 0.0), false, 30.0f, false, false, -80.0, 0.0,
         true},
        {"FeetProbeAheadFindsTheLedge", FVector(300.0, 0.0, 0.0), false, 0.0f, true, false, -1000.0, 0.0,
         true},
        {"FeetProbeAheadFindsGround", FVector(-300.0, 0.0, 0.0), false, 0.0f, true, false, -1000.0, 0.0,
         false},
        {"FeetProbePastTheLedge", FVector(300.0, 0.0, 0.0), false, 0.0f, true, false, -1000.0, 60.0, true},
        {"OverrideLengthReachesTheLowerFloor", FVector(300.0, 0.0, 0.0), false, 0.0f, false, true, -120.0,
         0.0, false},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        // Spans x -2000 to 20 with its top at z 0. The lower floor starts at the same x 20, so
        // only the height changes at the ledge.
        AActor* High = SpawnBox(FVector(-990.0, 0.0, -10.0), FVector(1010.0, 2000.0, 10.0));
        AActor* Low =
            SpawnBox(FVector(1020.0, 0.0, Case.LowerFloorTop - 10.0), FVector(1000.0, 2000.0, 10.0));
        AFallProofTestCharacter* Character = SpawnCharacter(
            UFSMStateNodeBase::StaticClass(),
            [&Case](USMNodeInstance& Template)
            {
                UFSMStateNodeBase& State = static_cast<UFSMStateNodeBase&>(Template);
                State.bFallProof = true;
                State.bIsUseFeedLocation = Case.bUseFeet;
            },
            Case.CharacterX);
        ASSERT_NE(Character, nullptr);
        Character->bOverrideExtentGroundDetectLength = Case.bOverrideLength;
        // Set in every case while only the flag varies, so the cases with a clear flag also show
        // that the value alone has no effect.
        Character->ExtentGroundDetectLengthOverride = 130.0f;
        UFSMStateNodeBase* State = ActiveState(Character);
        ASSERT_NE(State, nullptr);
        EXPECT_EQ(State->GetExtentGroundDetectLength(), Case.bOverrideLength ? 130.0f : 100.0f);
        UCharacterMovementComponentBase* Movement = Character->GetCharacterMovementComponentBase();
        Movement->Velocity = Case.Velocity;
        State->SetIsFallProofing(Case.bPresetFlag);
        // Replaces the start height with one relative to the present feet. With an offset of -30
        // the start lies 30 below the feet, which the state reads as having risen 30.
        State->SetStartFallProofingZLocation(static_cast<float>(Character->GetCharacterFeetLocation().Z) +
                                             Case.StartZOffset);
        // Called directly with no frame ticked since the spawn, so exactly the velocity and flag
        // set above decide the outcome.
        State->UpdateFloorProofing();

        EXPECT_EQ(State->IsFallProofing(), Case.bExpectStop);
        EXPECT_EQ(Movement->HorizontalRootMotionScale, Case.bExpectStop ? 0.0f : 1.0f);
        EXPECT_EQ(Movement->VerticalRootMotionScale, 1.0f);
        // Stopping clears the velocity as well as the horizontal scale; without a stop the
        // velocity is zero only if the case began that way.
        EXPECT_EQ(Movement->Velocity.IsZero(), Case.bExpectStop || Case.Velocity.IsZero());

        // Stop runs the state's shutdown, which must bring a horizontal scale of 0 back to 1. In
        // the cases that did not stop, it must leave the scale at 1.
        Character->FSMComponent->Stop();
        EXPECT_EQ(Movement->HorizontalRootMotionScale, 1.0f) << "shutdown restores the scale";
        EXPECT_EQ(Movement->VerticalRootMotionScale, 1.0f);
        Character->Destroy();
        High->Destroy();
        Low->Destroy();
        // Both floors and the character are rebuilt for each case, so a frame is run after
        // destroying them and before the next set is spawned at the same place.
        Game.TickFrames(1);
    }
}

TEST_F(FSMStateNodeBaseTest, BeginAndShutdownApplyAndUndoTheTemporaryProfileAndTheWallBypass)
{
    SpawnBox(FVector(0.0, 0.0, -10.0), FVector(2000.0, 2000.0, 10.0));
    AFallProofTestCharacter* Character = SpawnCharacter(
        UFSMStateNodeBase::StaticClass(),
        [](USMNodeInstance& Template)
        {
            UFSMStateNodeBase& State = static_cast<UFSMStateNodeBase&>(Template);
            State.bSetTemporaryCollisionProfile = true;
            State.TemporaryCollisionProfile = FName(TEXT("IgnoreAllCollision"));
            State.bBypassFallProofWallWhileActive = true;
            State.DefendState = ECharacterDefendFlag::Invulnerable;
        },
        0.0);
    ASSERT_NE(Character, nullptr);
    // The machine started at spawn, before the profile the character keeps was restored by it.
    Character->FSMComponent->Stop();
    // Read while the machine is stopped, because a running state has already put
    // IgnoreAllCollision on the capsule and that would be recorded instead.
    const FName Kept = Character->GetCapsuleComponent()->GetCollisionProfileName();
    const ECollisionChannel FallProof = Character->GetFallProofChannel();
    const ECollisionResponse Before =
        Character->GetCapsuleComponent()->GetCollisionResponseToChannel(FallProof);
    // Starting again runs the same state's begin a second time, now with known values to compare
    // against after the stop.
    Character->FSMComponent->Start();
    EXPECT_EQ(Character->GetCapsuleComponent()->GetCollisionProfileName(), FName(TEXT("IgnoreAllCollision")));
    EXPECT_EQ(Character->GetCapsuleComponent()->GetCollisionResponseToChannel(FallProof), ECR_Ignore);
    EXPECT_EQ(Character->GetDefendState({}), ECharacterDefendFlag::Invulnerable);
    Character->FSMComponent->Stop();
    EXPECT_EQ(Character->GetCapsuleComponent()->GetCollisionProfileName(), Kept);
    EXPECT_EQ(Character->GetCapsuleComponent()->GetCollisionResponseToChannel(FallProof), Before);
}

TEST_F(FSMStateNodeBaseTest, AMontageStateEndsItsAnimationAtTheFirstUpdatePastTheOffset)
{
    struct FCase
    {
        float EndTimeOffset;
        float Step;
        int32 EndingUpdate;
    };
    // Reaching the offset exactly is not yet the end. With an offset of 0.25 and steps of 0.25,
    // three updates leave 1 - 0.75 = 0.25 s and the state still runs; the fourth ends it. With an
    // offset of 0 and steps of 0.5, two updates use up the whole second and the third ends it. All
    // the values are binary fractions, so the sums are exact in float.
    const FCase Cases[] = {{0.25f, 0.25f, 4}, {0.5f, 0.125f, 5}, {0.0f, 0.5f, 3}};
    SpawnBox(FVector(0.0, 0.0, -10.0), FVector(2000.0, 2000.0, 10.0));
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.EndTimeOffset);
        UAnimMontage* Montage = NewObject<UAnimMontage>();
        Montage->SequenceLength = 1.0f;
        Montage->AddSection(FName(TEXT("Default")), 0.0f);
        AFallProofTestCharacter* Character = SpawnCharacter(
            UFSMAnimMontageState::StaticClass(),
            [Montage, &Case](USMNodeInstance& Template)
            {
                UFSMAnimMontageState& State = static_cast<UFSMAnimMontageState&>(Template);
                State.AnimMontage = Montage;
                State.EndTimeOffset = Case.EndTimeOffset;
            },
            0.0);
        ASSERT_NE(Character, nullptr);
        UFSMAnimMontageState* State = Cast<UFSMAnimMontageState>(ActiveState(Character));
        ASSERT_NE(State, nullptr);
        // The time left starts at the montage's full length and is counted down by the updates.
        EXPECT_FLOAT_EQ(State->CurrentSecond, 1.0f);
        EXPECT_TRUE(Character->IsPlayingAnimMontage(Montage));
        for (int32 Update = 1; Update <= Case.EndingUpdate; ++Update)
        {
            // Checked before every update, including the ending one, so an end that comes one
            // update early fails too.
            EXPECT_FALSE(State->IsAnimationEnd()) << "before update " << Update;
            State->OnStateUpdate(Case.Step);
        }
        EXPECT_TRUE(State->IsAnimationEnd());
        Character->FSMComponent->Stop();
        EXPECT_FALSE(Character->IsPlayingAnimMontage(Montage)) << "end stops the montage";
        Character->Destroy();
        Montage->MarkAsGarbage();
        Game.TickFrames(1);
    }
}

TEST_F(FSMStateNodeBaseTest, WithoutAGameCharacterTheHooksDoNothingAndTheGettersAnswerTheFields)
{
    FSMGeneratedClassBuilder Builder(TEXT("BP_NoCharacter"), UFSMStateMachineBase::StaticClass());
    const FSMNodeHandle State =
        Builder.AddState(TEXT("Active"), Builder.Root(), UFSMStateNodeBase::StaticClass());
    Builder.Entry(State).EditTemplate(State,
                                      [](USMNodeInstance& Template)
                                      {
                                          UFSMStateNodeBase& Node = static_cast<UFSMStateNodeBase&>(Template);
                                          Node.bFallProof = true;
                                          Node.GroundDetectOffset = 75.0f;
                                      });
    // A plain actor as the owner leaves the node without a character, which is the condition under
    // test.
    AActor* Plain = Game.World()->SpawnActor<AActor>();
    USMInstance* Machine = USMBlueprintUtils::CreateStateMachineInstance(Builder.Build(), Plain, true);
    ASSERT_NE(Machine, nullptr);
    Machine->Start();
    UFSMStateNodeBase* Node = Cast<UFSMStateNodeBase>(Machine->GetSingleActiveStateInstance(false));
    ASSERT_NE(Node, nullptr);
    EXPECT_EQ(Node->GetCharacter(), nullptr);
    EXPECT_EQ(Node->GetGroundDetectOffset(), 75.0f);
    // The flag is set so that a still character would be probed for and the flag possibly cleared;
    // its survival through both updates shows that the hooks returned without acting.
    Node->SetIsFallProofing(true);
    Node->UpdateFloorProofing();
    Machine->Update(0.1f);
    EXPECT_TRUE(Node->IsFallProofing()) << "nothing cleared it";
    Machine->Stop();
}
