/*
 * Drives a small player state machine through the two states that take over the player's
 * animation: one plays a montage pair with a partner, the other forces a montage on the player
 * alone. Each test first broadcasts a request on a delegate of the player and then fires the
 * notify event that enters the state, because the state works with the latest request it finds on
 * entry. The tests then read which montages play, the two movement-prevention counters and the
 * state's end flag. A second event leads back to Idle, where the counters must be zero again.
 */
#include "../PlayerFSMTestSupport.h"
#include "Animation/AnimMontage.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/World.h"
#include "Feature/Character/AnimInstanceCharacterBase.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/Player/Animation/AnimInstancePlayerBase.h"
#include "Feature/PlayerFSM/FSMPlayerStateMachineBase.h"
#include "Feature/PlayerFSM/Locomotion/FSMPlayerIdleState.h"
#include "Feature/PlayerFSM/Pair/FSMPlayerPairAnimationStates.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

namespace
{
// A partner able to play its half of a pair. The constructor gives the mesh the anim instance
// class, without which the pair has nothing to play the target montage on.
class APairPartner : public ACharacterBase
{
    DECLARE_CLASS(APairPartner, ACharacterBase)
public:
    APairPartner() { GetMesh()->SetAnimInstanceClass(UAnimInstanceCharacterBase::StaticClass()); }
};

// A partner without an anim instance of the game's.
class APlainPartner : public ACharacterBase
{
    DECLARE_CLASS(APlainPartner, ACharacterBase)
};

constexpr const TCHAR* PairEvent = TEXT("Pair");
constexpr const TCHAR* ForceEvent = TEXT("Force");
constexpr const TCHAR* LeaveEvent = TEXT("Leave");

// Idle, the external pair state and the forced-montage state, entered from Idle by "Pair" and
// "Force" and left back to Idle by "Leave".
class FSMPlayerPairStatesTest : public ::testing::Test
{
protected:
    // The graph has to be complete before SpawnPlayer, which builds the machine class from the
    // builder. The asserts stop a test here, before its body could use a null Player.
    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        FSMGeneratedClassBuilder Builder(TEXT("BP_PairStatesGraph"),
                                         UFSMPlayerStateMachineBase::StaticClass());
        const FSMNodeHandle Idle =
            Builder.AddState(TEXT("Idle"), Builder.Root(), UFSMPlayerIdleState::StaticClass());
        Builder.Entry(Idle);
        const FSMNodeHandle Pair =
            Builder.AddState(TEXT("Pair"), Builder.Root(), UFSMPlayerExternalPairAnimation::StaticClass());
        const FSMNodeHandle Force =
            Builder.AddState(TEXT("Force"), Builder.Root(), UFSMPlayerForcePlayAnimMontage::StaticClass());
        FPlayerFSMGame::AddEventTransition(Builder, Idle, Pair, PairEvent);
        FPlayerFSMGame::AddEventTransition(Builder, Idle, Force, ForceEvent);
        // Both states share one leave event. The active state decides which of the two transitions
        // is taken, so a test leaves either state in the same way.
        FPlayerFSMGame::AddEventTransition(Builder, Pair, Idle, LeaveEvent);
        FPlayerFSMGame::AddEventTransition(Builder, Force, Idle, LeaveEvent);
        Player = Game.SpawnPlayer(Builder);
        ASSERT_NE(Player, nullptr);
    }

    template <class T = APairPartner> T* SpawnPartner()
    {
        T* Partner =
            Game.Fixture().World()->template SpawnActor<T>(FVector(150.0, 0.0, 100.0), FRotator::ZeroRotator);
        // Without gravity the partner keeps its place in the air, however many seconds a test lets
        // pass.
        Partner->DisableGravity();
        return Partner;
    }
    // Reads one slot of the player's notify counters. A slot that does not exist gives -1, which
    // no expected count equals, so a missing counter fails the check instead of passing as zero.
    int32 Counter(EPlayerNotifyType Type) const
    {
        const TArray<uint8>& Counters = Player->GetNotifyCharacter();
        const int32 Index = static_cast<int32>(Type);
        return Counters.IsValidIndex(Index) ? Counters[Index] : -1;
    }
    // The count is compared exactly: a state that raised a counter twice on entry would show 2
    // instead of 1, and one that forgot to lower it on exit would show 1 instead of 0.
    void ExpectMovementHeld(int32 Count, const char* Where) const
    {
        EXPECT_EQ(Counter(EPlayerNotifyType::PreventDesiredMovement), Count) << Where;
        EXPECT_EQ(Counter(EPlayerNotifyType::PreventInputMovement), Count) << Where;
    }
    // A null montage or a mesh without an anim instance counts as not playing, so callers may pass
    // a partner that has none.
    static bool IsPlaying(const ACharacterBase* Character, const UAnimMontage* Montage)
    {
        const UAnimInstance* AnimInstance = Character->GetMesh()->GetAnimInstance();
        return Montage && AnimInstance && AnimInstance->Montage_IsPlaying(Montage);
    }
    // The cast gives null when a state of another class is active, so asserting that the result is
    // not null also proves which state was entered.
    template <class T> T* Active() const { return Cast<T>(FPlayerFSMGame::ActiveState(Player)); }

    FPlayerFSMGame Game;
    ARecordingPlayer* Player = nullptr;
};
} // namespace

IMPLEMENT_CLASS(APairPartner, "/Script/ProductionTests") {}
IMPLEMENT_CLASS(APlainPartner, "/Script/ProductionTests") {}

// Two requests arrive before the state is entered, and the second replaces the first, partner and
// montages alike.
TEST_F(FSMPlayerPairStatesTest, TheExternalPairPlaysTheLatestRequestAndEndsOncePerPair)
{
    APairPartner* First = SpawnPartner();
    APairPartner* Latest = SpawnPartner();
    PairAnimParams Old;
    Old.SelfMontage = Game.MakeMontage(1.0f);
    Old.TargetMontage = Game.MakeMontage(1.0f);
    PairAnimParams Request;
    Request.SelfMontage = Game.MakeMontage(1.0f);
    // The halves differ in length so that they end at different times, 0.5 s and 1.0 s. An end
    // reported per montage would count to 2.
    Request.TargetMontage = Game.MakeMontage(0.5f);
    Player->OnPlayExternalPairAnimation.Broadcast(First, Old);
    Player->OnPlayExternalPairAnimation.Broadcast(Latest, Request);

    Game.FireEvent(Player, PairEvent);
    UFSMPlayerExternalPairAnimation* State = Active<UFSMPlayerExternalPairAnimation>();
    ASSERT_NE(State, nullptr);
    EXPECT_EQ(Player->GetCurrentStateType(), EFSMPlayerStateType::PairAnimation);
    int32 Ended = 0;
    State->GetAnimationEndedEvent().AddLambda([&Ended] { ++Ended; });
    EXPECT_TRUE(IsPlaying(Player, Request.SelfMontage));
    EXPECT_TRUE(IsPlaying(Latest, Request.TargetMontage));
    EXPECT_FALSE(IsPlaying(First, Old.TargetMontage));
    ExpectMovementHeld(1, "during the pair");

    // 1.5 s lies beyond both ends, so a second report would have arrived by now.
    Game.Fixture().AdvanceSeconds(1.5);
    EXPECT_EQ(Ended, 1) << "both montages ended, the pair reported once";
    EXPECT_TRUE(State->IsAnimationEnded());

    Game.FireEvent(Player, LeaveEvent);
    ExpectMovementHeld(0, "after the pair");
    // Leaving clears the end flag, so the next entry does not begin as already ended.
    EXPECT_FALSE(State->IsAnimationEnded());
    // A pair finished after the state ended does not reach it.
    Player->GetPairAnimationComponent()->OnFinishPairAnimation.Broadcast(Latest);
    EXPECT_EQ(Ended, 1);
}

// Each row takes away one thing a pair needs. The state is still entered and still holds movement,
// but it starts neither a pair nor a countdown to its end, so just the leave event gets the player
// out.
TEST_F(FSMPlayerPairStatesTest, AnIncompletePairPlaysNothingAndNeverEndsByItself)
{
    APairPartner* Partner = SpawnPartner();
    APlainPartner* Plain = SpawnPartner<APlainPartner>();
    UAnimMontage* Self = Game.MakeMontage(0.5f);
    UAnimMontage* Target = Game.MakeMontage(0.5f);
    struct FCase
    {
        const char* Name;
        ACharacterBase* Partner;
        UAnimMontage* Self;
        UAnimMontage* Target;
    };
    const FCase Cases[] = {
        {"NoPartner", nullptr, Self, Target},
        {"PartnerWithoutAnimInstance", Plain, Self, Target},
        {"NoSelfMontage", Partner, nullptr, Target},
        {"NoTargetMontage", Partner, Self, nullptr},
    };
    for (const FCase& Case : Cases)
    {
        PairAnimParams Request;
        Request.SelfMontage = Case.Self;
        Request.TargetMontage = Case.Target;
        Player->OnPlayExternalPairAnimation.Broadcast(Case.Partner, Request);
        Game.FireEvent(Player, PairEvent);
        UFSMPlayerExternalPairAnimation* State = Active<UFSMPlayerExternalPairAnimation>();
        ASSERT_NE(State, nullptr) << Case.Name;
        EXPECT_FALSE(Player->IsPlayingPairAnimation()) << Case.Name;
        // This looks for the outer Self and not Case.Self, which is null in NoSelfMontage and
        // would make the check pass whatever the player plays.
        EXPECT_FALSE(IsPlaying(Player, Self)) << Case.Name;
        ExpectMovementHeld(1, Case.Name);
        // Twice the 0.5 s length of the montages: an end raised by either of them would show by
        // now.
        Game.Fixture().AdvanceSeconds(1.0);
        EXPECT_FALSE(State->IsAnimationEnded()) << Case.Name;
        // Brings the machine back to Idle, the one state the next row's pair event leads out of.
        Game.FireEvent(Player, LeaveEvent);
        ExpectMovementHeld(0, Case.Name);
    }
}

// The state remembers the last montage but uses up its transform. Entering twice on one broadcast
// therefore plays the montage twice and moves the player once.
TEST_F(FSMPlayerPairStatesTest, AForcedMontageTakesTheTransformOnlyFromAFreshRequest)
{
    ForcePlayAnimMontageParams Request;
    Request.AnimMontage = Game.MakeMontage(2.0f);
    Request.bSetTransform = true;
    // Keeps the player's own height, so that the placement changes X and Y and leaves the player
    // standing on the floor.
    const FVector Placed(300.0, 200.0, Player->GetActorLocation().Z);
    Request.Transform = FTransform(FRotator(0.0, 90.0, 0.0), Placed);
    Player->OnForcePlayAnimMontageEvent.Broadcast(Request);

    Game.FireEvent(Player, ForceEvent);
    ASSERT_NE(Active<UFSMPlayerForcePlayAnimMontage>(), nullptr);
    EXPECT_TRUE(IsPlaying(Player, Request.AnimMontage));
    EXPECT_NEAR(Player->GetActorLocation().X, Placed.X, 1.0);
    EXPECT_NEAR(Player->GetActorLocation().Y, Placed.Y, 1.0);
    EXPECT_NEAR(Player->GetActorRotation().Yaw, 90.0, 0.1);
    ExpectMovementHeld(1, "during the forced montage");
    Game.FireEvent(Player, LeaveEvent);
    ExpectMovementHeld(0, "after the forced montage");

    // 500 cm from the placed spot in X and 200 cm in Y, far beyond the tolerance of 1 cm, so a
    // transform applied again could not go unnoticed.
    const FVector Elsewhere(-200.0, 0.0, Player->GetActorLocation().Z);
    Player->SetActorLocation(Elsewhere);
    Game.FireEvent(Player, ForceEvent);
    EXPECT_TRUE(IsPlaying(Player, Request.AnimMontage)) << "the last montage again";
    EXPECT_NEAR(Player->GetActorLocation().X, Elsewhere.X, 1.0) << "no transform without a new request";
    EXPECT_NEAR(Player->GetActorLocation().Y, Elsewhere.Y, 1.0);
    Game.FireEvent(Player, LeaveEvent);
}

// A forced montage has to advance even when the mesh is not rendered. The state switches the
// mesh's tick option for as long as it is active and puts the earlier one back.
TEST_F(FSMPlayerPairStatesTest, AHiddenPlayerStillAnimatesItsForcedMontage)
{
    USkeletalMeshComponent* Mesh = Player->GetMesh();
    // Under this option a mesh that is not rendered does not tick its pose, so the montage of a
    // hidden player would stand still.
    Mesh->VisibilityBasedAnimTickOption = EVisibilityBasedAnimTickOption::OnlyTickPoseWhenRendered;
    Player->SetActorHiddenInGame(true);
    ForcePlayAnimMontageParams Request;
    Request.AnimMontage = Game.MakeMontage(2.0f);
    Player->OnForcePlayAnimMontageEvent.Broadcast(Request);

    Game.FireEvent(Player, ForceEvent);
    EXPECT_EQ(Mesh->VisibilityBasedAnimTickOption,
              EVisibilityBasedAnimTickOption::AlwaysTickPoseAndRefreshBones);
    const UAnimInstance* AnimInstance = Mesh->GetAnimInstance();
    const float Before = AnimInstance->Montage_GetPosition(Request.AnimMontage);
    Game.Fixture().AdvanceSeconds(0.5);
    // Half a second at normal rate moves the montage by about 0.5 s; asking for more than 0.4 s
    // leaves room for frame rounding. The 2 s montage cannot end in between.
    EXPECT_GT(AnimInstance->Montage_GetPosition(Request.AnimMontage), Before + 0.4f);

    Game.FireEvent(Player, LeaveEvent);
    // The value to come back is the one set before entry, which differs from the one the state
    // uses.
    EXPECT_EQ(Mesh->VisibilityBasedAnimTickOption, EVisibilityBasedAnimTickOption::OnlyTickPoseWhenRendered);
    Player->SetActorHiddenInGame(false);
}
