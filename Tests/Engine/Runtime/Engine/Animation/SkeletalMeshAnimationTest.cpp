/*
 * Checks what a skeletal mesh component does around its anim instance: placing sockets, running
 * the update hooks, obeying pause and visibility, playing a single animation and gathering root
 * motion. Some tests tick the whole game through TickFrames; others call Mesh->TickAnimation
 * directly, so that no character movement takes the root motion first. Counters, positions and
 * root motion carry over within a test, so the loops over cases measure differences, restart the
 * montage or consume what was gathered.
 */
#include "AnimTestTypes.h"

#include "../../Core/AllocationCounter.h"
#include "Engine/SkeletalMesh.h"
#include "Engine/World.h"
#include "UObject/UObjectGlobals.h"

namespace
{
class FSkeletalMeshAnimationTest : public FAnimTestBase
{
};
} // namespace

// A socket's place is its offset carried through each parent bone up to the component, then
// through the component into the world. Weapon adds 5 to the hand's 10 along the spine's turned X
// axis, giving Y 15 at the spine's height of 50.
TEST_F(FSkeletalMeshAnimationTest, SocketsFollowTheirBoneChainAndTheComponent)
{
    USkeletalMesh* Asset = NewObject<USkeletalMesh>();
    Assets.Add(Asset);
    ASSERT_TRUE(Asset->AddBone(FName(TEXT("root")), FTransform::Identity));
    ASSERT_TRUE(Asset->AddBone(FName(TEXT("spine")), FName(TEXT("root")),
                               FTransform(FRotator(0.0, 90.0, 0.0), FVector(0.0, 0.0, 50.0))));
    ASSERT_TRUE(
        Asset->AddBone(FName(TEXT("hand")), FName(TEXT("spine")), FTransform(FVector(10.0, 0.0, 0.0))));
    // A refused bone must leave the skeleton as it was: hand is still expected under spine below.
    EXPECT_FALSE(Asset->AddBone(FName(TEXT("hand")), FName(TEXT("root")), FTransform::Identity))
        << "name taken";
    EXPECT_FALSE(Asset->AddBone(FName(TEXT("foot")), FName(TEXT("leg")), FTransform::Identity))
        << "unknown parent";
    Asset->AddSocket(FName(TEXT("Weapon")), FName(TEXT("hand")), FTransform(FVector(5.0, 0.0, 0.0)));
    Mesh->SetSkeletalMesh(Asset);

    EXPECT_EQ(Mesh->GetParentBone(FName(TEXT("hand"))), FName(TEXT("spine")));
    EXPECT_EQ(Mesh->GetSocketBoneName(FName(TEXT("Weapon"))), FName(TEXT("hand")));
    struct FSocketCase
    {
        const TCHAR* Name;
        FVector ComponentSpace;
    };
    // The spine's yaw of 90 turns what hangs below it: +X becomes +Y.
    const FSocketCase Cases[] = {
        {TEXT("root"), FVector(0, 0, 0)},
        {TEXT("spine"), FVector(0, 0, 50)},
        {TEXT("hand"), FVector(0, 10, 50)},
        {TEXT("Weapon"), FVector(0, 15, 50)},
    };
    for (const FSocketCase& Case : Cases)
    {
        EXPECT_TRUE(Mesh->GetSocketTransform(FName(Case.Name), RTS_Component)
                        .GetTranslation()
                        .Equals(Case.ComponentSpace))
            << Case.Name;
        // Adding the component location is enough only while the actor is not rotated; the turned
        // case follows after the loop.
        EXPECT_TRUE(Mesh->GetSocketLocation(FName(Case.Name))
                        .Equals(Mesh->GetComponentLocation() + Case.ComponentSpace, 1e-6))
            << Case.Name;
    }

    // The sockets are read without a tick in between, so they have to follow the actor at once. A
    // yaw of 90 takes the Weapon offset (0, 15, 50) to (-15, 0, 50).
    Character->SetActorRotation(FRotator(0.0, 90.0, 0.0));
    Character->SetActorLocation(FVector(100.0, 0.0, 100.0));
    EXPECT_TRUE(Mesh->GetSocketLocation(FName(TEXT("Weapon")))
                    .Equals(Mesh->GetComponentLocation() + FVector(-15.0, 0.0, 50.0), 1e-6));
    const FQuat WeaponRotation = Mesh->GetSocketTransform(FName(TEXT("Weapon"))).GetRotation();
    EXPECT_TRUE(WeaponRotation.Equals(FRotator(0.0, 180.0, 0.0).Quaternion(), 1e-6))
        << "bone and actor yaw add up";
    EXPECT_TRUE(Mesh->GetSocketLocation(FName(TEXT("Unknown"))).Equals(Mesh->GetComponentLocation()))
        << "an unknown socket answers the component";

    // Hiding works down the chain, never up: hand goes with spine, root stays visible. Showing
    // spine again brings hand back.
    Mesh->HideBoneByName(FName(TEXT("spine")), PBO_None);
    EXPECT_TRUE(Mesh->IsBoneHiddenByName(FName(TEXT("hand")))) << "bones below a hidden bone are hidden";
    EXPECT_FALSE(Mesh->IsBoneHiddenByName(FName(TEXT("root"))));
    Mesh->UnHideBoneByName(FName(TEXT("spine")));
    EXPECT_FALSE(Mesh->IsBoneHiddenByName(FName(TEXT("hand"))));
}

// The hooks are counted per game tick: one update, one post-evaluate and one finalized broadcast
// for each of three frames.
TEST_F(FSkeletalMeshAnimationTest, TheAnimInstanceRunsItsHooksInTheMeshTick)
{
    EXPECT_EQ(Anim->GetOwningComponent(), Mesh);
    EXPECT_EQ(Anim->GetOwningActor(), Character);
    EXPECT_EQ(Anim->TryGetPawnOwner(), Character);
    EXPECT_EQ(Anim->Inits, 1);
    EXPECT_EQ(Anim->BeginPlays, 1) << "a class set on a playing mesh begins play at once";
    // Setting the class again must not rebuild the instance, which would lose its running montages
    // and counters.
    Mesh->SetAnimInstanceClass(UTestAnimInstance::StaticClass());
    EXPECT_EQ(Mesh->GetAnimInstance(), Anim) << "the same class keeps its instance";
    int32 Finalized = 0;
    Mesh->OnBoneTransformsFinalizedMC.AddLambda([&Finalized] { ++Finalized; });
    TickFrames(3);
    EXPECT_EQ(Anim->Updates, 3);
    EXPECT_EQ(Anim->PostEvaluates, 3);
    EXPECT_EQ(Finalized, 3);
    Mesh->bPauseAnims = true;
    TickFrames(2);
    EXPECT_EQ(Anim->Updates, 3) << "paused animation does not update";
    Mesh->bPauseAnims = false;
    // The lambda holds a reference to the local Finalized, so it is removed before that variable
    // goes out of scope.
    Mesh->OnBoneTransformsFinalizedMC.Clear();
}

// Update hooks and montage time are separate: OnlyTickMontagesWhenNotRendered stops the first but
// lets the second run. The hidden actor stands in for a mesh that is not rendered.
TEST_F(FSkeletalMeshAnimationTest, VisibilityBasedTickOptionDecidesWhatRunsWhileHidden)
{
    struct FVisibilityCase
    {
        EVisibilityBasedAnimTickOption Option;
        bool bUpdates;
        bool bMontageMoves;
    };
    const FVisibilityCase Cases[] = {
        {EVisibilityBasedAnimTickOption::AlwaysTickPoseAndRefreshBones, true, true},
        {EVisibilityBasedAnimTickOption::AlwaysTickPose, true, true},
        {EVisibilityBasedAnimTickOption::OnlyTickMontagesWhenNotRendered, false, true},
        {EVisibilityBasedAnimTickOption::OnlyTickPoseWhenRendered, false, false},
    };
    UAnimMontage* Montage = MakeMontage(TEXT("Hidden"), 10.0f);
    Character->SetActorHiddenInGame(true);
    for (const FVisibilityCase& Case : Cases)
    {
        Mesh->VisibilityBasedAnimTickOption = Case.Option;
        // Starts again at 0, so a position above 0 proves movement in this case and not in an
        // earlier one.
        Anim->Montage_Play(Montage);
        // The counter runs on through all cases, so only its growth counts.
        const int32 UpdatesBefore = Anim->Updates;
        TickFrames(4);
        EXPECT_EQ(Anim->Updates > UpdatesBefore, Case.bUpdates) << static_cast<int32>(Case.Option);
        EXPECT_EQ(Anim->Montage_GetPosition(Montage) > 0.0f, Case.bMontageMoves)
            << static_cast<int32>(Case.Option);
    }
    Character->SetActorHiddenInGame(false);
    Mesh->VisibilityBasedAnimTickOption = EVisibilityBasedAnimTickOption::AlwaysTickPose;
}

// Looping wraps the position and fires the notify on each pass; a single play holds at the last
// position and stops.
TEST_F(FSkeletalMeshAnimationTest, ASinglePlayedAnimationLoopsOrStopsAndFiresItsNotifies)
{
    UAnimSequence* Sequence = MakeSequence(0.5f);
    // This local hides the frame time, also called Step, that other tests here pass to
    // TickAnimation.
    UTestRecordNotify* Step = MakeNotify(TEXT("Step"));
    Sequence->AddNotify(0.25f, Step);
    Mesh->PlayAnimation(Sequence, true);
    EXPECT_EQ(Mesh->GetSingleNodeAnimation(), Sequence);
    // The 81st frame is needed: 1.25 s is exactly 80 frames, and an event on a frame boundary
    // fires in the frame that starts there. The position is 1.265625 less two loops of 0.5.
    TickFrames(81); // 1.265625 s: 0.25, 0.75 and 1.25 crossed
    EXPECT_EQ(Step->Count, 3);
    EXPECT_TRUE(Mesh->IsPlaying());
    EXPECT_FLOAT_EQ(Mesh->GetPosition(), 0.265625f);

    Mesh->PlayAnimation(Sequence, false);
    TickSeconds(1.0);
    EXPECT_FALSE(Mesh->IsPlaying()) << "a single play stops at the end";
    EXPECT_FLOAT_EQ(Mesh->GetPosition(), 0.5f);
}

// The mode decides whether the montage's root movement is gathered at all. Half of the one-second
// sequence is played, so half of (100, 0, 40) is expected, height included.
TEST_F(FSkeletalMeshAnimationTest, RootMotionIsGatheredByModeFromTheRootMotionMontage)
{
    struct FModeCase
    {
        ERootMotionMode::Type Mode;
        bool bGathers;
    };
    const FModeCase Cases[] = {
        {ERootMotionMode::RootMotionFromMontagesOnly, true},
        {ERootMotionMode::RootMotionFromEverything, true},
        {ERootMotionMode::IgnoreRootMotion, false},
        {ERootMotionMode::NoRootMotionExtraction, false},
    };
    UAnimSequence* Forward = MakeSequence(1.0f, {FVector(0, 0, 0), FVector(100, 0, 40)});
    UAnimMontage* Montage = MakeMontage(TEXT("Dash"), 1.0f);
    Montage->AddSegment(Forward);
    for (const FModeCase& Case : Cases)
    {
        Anim->SetRootMotionMode(Case.Mode);
        Anim->Montage_Play(Montage);
        // The mesh alone (no character movement takes it): the root motion waits to be consumed.
        for (int32 Frame = 0; Frame < 32; ++Frame)
        {
            // Adds one frame's root movement to what is already waiting; 32 frames of 1/64 s make
            // 0.5 s.
            Mesh->TickAnimation(static_cast<float>(Step));
        }
        const FRootMotionMovementParams RootMotion = Mesh->ConsumeRootMotion();
        EXPECT_EQ(RootMotion.bHasRootMotion, Case.bGathers) << static_cast<int32>(Case.Mode);
        if (Case.bGathers)
        {
            EXPECT_TRUE(RootMotion.GetTranslation().Equals(FVector(50, 0, 20), 1e-4))
                << static_cast<int32>(Case.Mode);
        }
        // Consuming empties the store, which also keeps one mode's motion out of the next case.
        EXPECT_FALSE(Mesh->ConsumeRootMotion().bHasRootMotion) << "consumed once";
    }
    Anim->SetRootMotionMode(ERootMotionMode::RootMotionFromMontagesOnly);
}

// The translation turns with the actor, so at yaw 90 a step of 100 along X becomes 100 along Y,
// with height 10 unchanged. The step's own yaw of 30 does not bend its translation.
TEST_F(FSkeletalMeshAnimationTest, LocalRootMotionTurnsWithTheComponentIntoWorldSpace)
{
    struct FTurnCase
    {
        double ActorYaw;
        FVector Expected;
    };
    const FTurnCase Cases[] = {
        {0.0, FVector(100, 0, 10)},
        {90.0, FVector(0, 100, 10)},
        {180.0, FVector(-100, 0, 10)},
        {-90.0, FVector(0, -100, 10)},
    };
    const FTransform Local(FRotator(0.0, 30.0, 0.0), FVector(100, 0, 10));
    for (const FTurnCase& Case : Cases)
    {
        Character->SetActorRotation(FRotator(0.0, Case.ActorYaw, 0.0));
        const FTransform World = Mesh->ConvertLocalRootMotionToWorld(Local);
        EXPECT_TRUE(World.GetTranslation().Equals(Case.Expected, 1e-6)) << Case.ActorYaw;
        // The rotation is a change, not a facing. Adding the actor's yaw to it would give 120 in
        // the second case instead of 30.
        EXPECT_NEAR(World.GetRotation().Rotator().Yaw, 30.0, 1e-6) << "a yaw step stays a yaw step";
    }
}

// Counts heap allocations over two full loops, then checks the event counts so that a timeline
// that fired nothing could not pass.
TEST_F(FSkeletalMeshAnimationTest, AdvancingAMontageWithNotifiesAllocatesNothingPerFrame)
{
    UAnimMontage* Montage = MakeMontage(TEXT("Steady"), 1.0f);
    // Default follows itself, so the one-second montage loops every 64 frames and never ends.
    Montage->CompositeSections[0].NextSectionName = FName(TEXT("Default"));
    UTestRecordNotify* First = MakeNotify(TEXT("First"));
    UTestRecordNotify* Second = MakeNotify(TEXT("Second"));
    UTestRecordNotifyState* Window = MakeNotifyState(TEXT("Window"));
    // With no recorder the notifies still count but build no log strings, whose allocations would
    // be counted against the timeline. The state and the anim instance are detached for the same
    // reason.
    for (UObject* Recording : {static_cast<UObject*>(First), static_cast<UObject*>(Second)})
    {
        static_cast<UTestRecordNotify*>(Recording)->Recorder = nullptr;
    }
    Window->Recorder = nullptr;
    Montage->AddNotify(0.1f, First);
    Montage->AddNotify(0.6f, Second);
    Montage->AddNotifyState(0.3f, 0.4f, Window);
    Montage->AddSegment(MakeSequence(1.0f, {FVector(0, 0, 0), FVector(100, 0, 0)}));
    Anim->Recorder = nullptr;
    Anim->Montage_Play(Montage);
    // One frame runs before counting starts, so work done once at the start of a play is left out.
    // It reaches only 1/64 s, short of the first notify at 0.1, so the counts below are
    // unaffected.
    Mesh->TickAnimation(static_cast<float>(Step));

    uint64 Allocations = 0;
    {
        FScopedAllocationCount Count;
        // Two loops of the looping section: every notify, state begin, tick and end, and root motion.
        for (int32 Frame = 0; Frame < 128; ++Frame)
        {
            Mesh->TickAnimation(static_cast<float>(Step));
            Mesh->ConsumeRootMotion();
        }
        // Read while the counter is still in scope; the expectations come afterwards, so nothing
        // they allocate is counted.
        Allocations = Count.Num();
    }
    EXPECT_EQ(Allocations, 0u);
    EXPECT_EQ(First->Count, 2);
    EXPECT_EQ(Second->Count, 2);
    EXPECT_EQ(Window->Begins, 2);
    EXPECT_EQ(Window->Ends, 2);
}
