/*
 * Runs whole NPC conversations in a ticking world and checks the order of their steps: the
 * interaction, a delayed turn toward the player, the start of the dialogue once the turn is done,
 * and the turn back after the session ends. The test NPC writes its dialogue events, with its yaw
 * at that moment, into a log owned by the running test. Tests place the player at an angle around
 * the NPC, begin an interaction and move time on with Advance, so their waits follow from turn
 * speed, delay and montage length. Others check defaults, the prompt, the conditions for
 * interacting and the choice of montage without playing a conversation through.
 */
#include "Feature/NPC/CharacterNPCBase.h"

#include "Animation/AnimMontage.h"
#include "Components/BoxComponent.h"
#include "Components/CapsuleComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/World.h"
#include "Feature/Character/CharacterMovementComponentBase.h"
#include "Feature/Interactable/WidgetInteractComponent.h"
#include "Feature/NPC/AnimInstanceCharacterNPCBase.h"
#include "Feature/Narrative/Dialogue/DialogueComponent.h"
#include "Feature/Narrative/Dialogue/FSMDialogueStateMachine.h"
#include "Feature/Narrative/Subtitle/SubtitleSubsystem.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/UI/HUD/WidgetInteractableNPC.h"
#include "GameFramework/PlayerController.h"
#include "Kismet/GameplayStatics.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

namespace
{
// Points to the Events array of the running fixture and is null between tests. The NPC's handlers
// know nothing of the fixture, so they reach the log through this pointer.
TArray<FString>* GDialogueLog = nullptr;

class ATalkingTestNPC : public ACharacterNPCBase
{
    DECLARE_CLASS(ATalkingTestNPC, ACharacterNPCBase)
public:
    ATalkingTestNPC()
    {
        // These are set in the constructor because they must be in place when the NPC is spawned:
        // the prompt widget and the name on it are expected right afterwards. Turning in place is
        // off by default, and the turn tests need it.
        GetMesh()->SetAnimInstanceClass(UAnimInstanceCharacterNPCBase::StaticClass());
        InteractWidgetClass = UWidgetInteractableNPC::StaticClass();
        DialogueComponent->CharacterName = FText::FromString(TEXT("Old Li"));
        DialogueComponent->StateMachineClass = UFSMDialogueStateMachine::StaticClass();
        bEnableTurnInPlace = true;
    }
    // Records the dialogue's life events with the NPC's yaw at the time.
    void RecordInitialized() { Record(TEXT("initialized")); }
    void RecordStarted() { Record(TEXT("started")); }
    void RecordEnded() { Record(TEXT("ended")); }

private:
    // Writes entries such as "started@-90". The event name comes first so that Started can match
    // it by prefix, and the yaw is rounded to whole degrees so that a tiny turning error does not
    // change the text.
    void Record(const TCHAR* Event)
    {
        if (GDialogueLog)
        {
            GDialogueLog->Add(FString::Printf(TEXT("%s@%.0f"), Event, GetActorRotation().Yaw));
        }
    }
};

// A floor with its top at z 0, an NPC at the origin facing +X, and the possessed player 300 units
// away on the floor, idle and walking. The world ticks at 60 frames a second.
class CharacterNPCBaseTest : public ::testing::Test
{
protected:
    static constexpr double Step = 1.0 / 60.0;
    static constexpr double Distance = 300.0;

    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        GDialogueLog = &Events;
        AActor* Floor = Game.World()->SpawnActor<AActor>();
        UBoxComponent* Box = NewObject<UBoxComponent>(Floor);
        Floor->SetRootComponent(Box);
        // The box is 10 units high to each side of its centre, so a centre at z -10 puts its top
        // at z 0.
        Box->SetBoxExtent(FVector(5000.0, 5000.0, 10.0));
        Box->SetCollisionProfileName(FName(TEXT("BlockAll")));
        // A component made with NewObject takes part in the world only once it is registered.
        Box->RegisterComponent();
        Box->SetWorldLocation(FVector(0.0, 0.0, -10.0));

        NPC = Game.World()->SpawnActor<ATalkingTestNPC>();
        ASSERT_NE(NPC, nullptr);
        // Without gravity the NPC stays at the origin, from which the player's distance and angle
        // are measured.
        NPC->GetCharacterMovement()->GravityScale = 0.0f;
        NPC->DialogueComponent->OnDialogueSessionInitialized.AddDynamic(NPC,
                                                                        &ATalkingTestNPC::RecordInitialized);
        NPC->DialogueComponent->OnDialogueSessionStarted.AddDynamic(NPC, &ATalkingTestNPC::RecordStarted);
        NPC->DialogueComponent->OnDialogueSessionEnded.AddDynamic(NPC, &ATalkingTestNPC::RecordEnded);

        Player = Game.World()->SpawnActor<ACharacterPlayerBase>();
        ASSERT_NE(Player, nullptr);
        // Must come before PlacePlayer, which sets the yaw through the player's controller and
        // would find none.
        UGameplayStatics::GetPlayerController(Game.World(), 0)->Possess(Player);
        Player->GetCharacterMovementComponentBase()->GroundCollisionChannels = {ECC_WorldStatic};
        PlacePlayer(0.0);
    }
    void TearDown() override
    {
        // Events is declared after Game and so is destroyed before it. Clearing the pointer here
        // keeps an event raised while the world shuts down from writing into a destroyed array.
        GDialogueLog = nullptr;
        for (UObject* Object : Garbage)
        {
            Object->MarkAsGarbage();
        }
    }

    // The player stands Distance away from the NPC along Yaw, facing yaw 0.
    void PlacePlayer(double Yaw)
    {
        const double HalfHeight = Player->GetCapsuleComponent()->GetScaledCapsuleHalfHeight();
        // Yaw 0 puts the player at (300, 0), yaw 90 at (0, 300). The capsule's lower end starts 1
        // unit above the floor, so the player does not begin inside it.
        Player->SetActorLocation(FRotator(0.0, Yaw, 0.0).Vector() * Distance +
                                 FVector(0.0, 0.0, HalfHeight + 1.0));
        SetPlayerYaw(0.0);
        // Set on every placement, because a test case may have left the player falling.
        Player->GetCharacterMovement()->SetMovementMode(MOVE_Walking);
    }
    // The possessed player takes its yaw from its controller.
    void SetPlayerYaw(double Yaw)
    {
        Player->GetController()->SetControlRotation(FRotator(0.0, Yaw, 0.0));
        // The actor is turned as well, because some checks follow at once, with no tick in which
        // the controller's yaw could reach it.
        Player->SetActorRotation(FRotator(0.0, Yaw, 0.0));
    }
    UAnimMontage* MakeMontage(float Length)
    {
        UAnimMontage* Montage = NewObject<UAnimMontage>();
        Garbage.Add(Montage);
        Montage->SequenceLength = Length;
        // With no blend times the montage lasts its full Length. A blend-out would begin before
        // the end, and with it the dialogue, which waits for that moment.
        Montage->BlendIn.SetBlendTime(0.0f);
        Montage->BlendOut.SetBlendTime(0.0f);
        // The section has no successor, so the montage plays once and does not loop.
        Montage->AddSection(FName(TEXT("Default")), 0.0f, NAME_None);
        return Montage;
    }
    void Advance(double Seconds) { Game.AdvanceSeconds(Seconds); }
    bool Started() const
    {
        return Events.ContainsByPredicate([](const FString& Event)
                                          { return Event.StartsWith(TEXT("started")); });
    }
    double NPCYaw() const { return NPC->GetActorRotation().Yaw; }
    double PlayerYaw() const { return Player->GetActorRotation().Yaw; }

    FEngineTestFixture Game;
    ATalkingTestNPC* NPC = nullptr;
    ACharacterPlayerBase* Player = nullptr;
    TArray<UObject*> Garbage;
    TArray<FString> Events;
};
} // namespace

IMPLEMENT_CLASS(ATalkingTestNPC, "/Script/ProductionTests")
{
    // AddDynamic binds a handler through its reflected name, so a handler bound in SetUp needs its
    // entry here.
    REFLECT_FUNCTION(Class, RecordInitialized);
    REFLECT_FUNCTION(Class, RecordStarted);
    REFLECT_FUNCTION(Class, RecordEnded);
}

// Spawns the base class itself, since ATalkingTestNPC changes some of these values in its
// constructor. The turn tests take their timing from two of them: 200 degrees a second and a delay
// of 0.5 s.
TEST_F(CharacterNPCBaseTest, ComponentsAndDefaultsAreTheTunedOnes)
{
    const ACharacterNPCBase* Plain = Game.World()->SpawnActor<ACharacterNPCBase>();
    ASSERT_NE(Plain, nullptr);
    ASSERT_NE(Plain->InteractCapsuleComponent, nullptr);
    EXPECT_EQ(Plain->InteractCapsuleComponent->GetFName(), FName(TEXT("InteractCapsuleComponent")));
    EXPECT_EQ(Plain->InteractCapsuleComponent->GetCollisionProfileName(), FName(TEXT("Interactor")));
    EXPECT_EQ(Plain->InteractCapsuleComponent->GetAttachParent(), Plain->GetRootComponent());
    ASSERT_NE(Plain->InteractWidgetComponent, nullptr);
    EXPECT_EQ(Plain->InteractWidgetComponent->GetFName(), FName(TEXT("InteractWidgetComponent")));
    ASSERT_NE(Plain->DialogueComponent, nullptr);
    EXPECT_EQ(Plain->DialogueComponent->GetFName(), FName(TEXT("DialogueComponent")));
    EXPECT_EQ(Plain->LookAtTargetTriggerBoxComponent->GetCollisionProfileName(),
              FName(TEXT("TriggerBoxPreset")));
    EXPECT_EQ(Plain->InteractWidget, nullptr) << "no widget without a widget class";
    EXPECT_EQ(Plain->SpeakSocketName, FName(TEXT("SpeakSocket")));
    EXPECT_EQ(Plain->LookAtTargetBoneName, FName(TEXT("Head_Jnt")));
    EXPECT_FALSE(Plain->bEnableTurnInPlace);
    EXPECT_FALSE(Plain->bUseRootMotion);
    EXPECT_EQ(Plain->TurnInPlaceDefaultRotateSpeed, 200.0f);
    EXPECT_EQ(Plain->TurnInPlaceDelay, 0.5f);
    EXPECT_EQ(Plain->LookAtTargetHeadAlphaTarget, 1.0f);
    EXPECT_EQ(Plain->LookAtTargetBodyAlphaTarget, 0.0f);
    EXPECT_EQ(Plain->LookAtTargetHeightOffset, 50.0f);
    EXPECT_EQ(Plain->LookAtTargetInterpDuration, 1.0f);
    EXPECT_TRUE(Plain->bKeepLookAtDuringDialogue);
}

TEST_F(CharacterNPCBaseTest, ThePromptShowsTheSpeakersNameAndFollowsTheHover)
{
    ASSERT_NE(NPC->InteractWidget, nullptr);
    EXPECT_TRUE(NPC->InteractWidget->GetNPCNameText().EqualTo(FText::FromString(TEXT("Old Li"))));
    EXPECT_EQ(NPC->InteractWidgetComponent->GetWidget(), NPC->InteractWidget);
    // Hidden first, so that the visible prompt afterwards is the work of the hover start.
    NPC->OnHoverStopInteract(nullptr, Player);
    EXPECT_FALSE(NPC->InteractWidgetComponent->IsVisible());
    NPC->OnHoverStartInteract(nullptr, Player);
    EXPECT_TRUE(NPC->InteractWidgetComponent->IsVisible());
}

TEST_F(CharacterNPCBaseTest, CanInteractNeedsTheInteractorFacingAndNoDialogueOrTalkBlocker)
{
    PlacePlayer(0.0);
    SetPlayerYaw(180.0); // facing the NPC
    EXPECT_TRUE(NPC->CanInteract(Player, 45.0f));
    SetPlayerYaw(0.0); // its back to the NPC
    EXPECT_FALSE(NPC->CanInteract(Player, 45.0f));
    // Facing the NPC again, so that the refusals below come from the blocker or the dialogue
    // alone.
    SetPlayerYaw(180.0);

    USubtitleSubsystem* Subtitles = USubtitleSubsystem::GetSubtitleSubsystem(NPC);
    ASSERT_NE(Subtitles, nullptr);
    AActor* Blocker = Game.World()->SpawnActor<AActor>();
    Subtitles->RegisterNPCTalkBlocker(Blocker);
    EXPECT_FALSE(NPC->CanInteract(Player, 45.0f));
    Subtitles->UnregisterNPCTalkBlocker(Blocker);
    EXPECT_TRUE(NPC->CanInteract(Player, 45.0f));
    Subtitles->RegisterNPCTalkBlocker(Blocker);
    Blocker->Destroy(); // a blocker that is gone blocks no more
    Game.Tick(Step);
    EXPECT_TRUE(NPC->CanInteract(Player, 45.0f));

    NPC->OnBeginInteract(Player);
    // The NPC counts as in dialogue from the interaction on, before any turn is made or the
    // session has started.
    EXPECT_TRUE(NPC->IsInDialogue());
    EXPECT_FALSE(NPC->CanInteract(Player, 45.0f));
}

TEST_F(CharacterNPCBaseTest, TheConversationStartsOnlyForAnIdlePlayerOnTheGround)
{
    struct FCase
    {
        const char* Name;
        void (*Prepare)(ACharacterPlayerBase&);
        bool bStarts;
    };
    // Each case changes one thing about an otherwise idle player. The idle case must stay last: it
    // begins a conversation, and the NPC would take no other after it.
    const FCase Cases[] = {
        {"Attacking", [](ACharacterPlayerBase& P) { P.CurrentStateType = EFSMPlayerStateType::Attacking; },
         false},
        {"Jumping", [](ACharacterPlayerBase& P) { P.bIsJumping = true; }, false},
        {"Sprinting", [](ACharacterPlayerBase& P) { P.SetIsSprinting(true); }, false},
        {"Falling", [](ACharacterPlayerBase& P) { P.GetCharacterMovement()->SetMovementMode(MOVE_Falling); },
         false},
        {"IdleOnTheGround", [](ACharacterPlayerBase&) {}, true},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        PlacePlayer(0.0);
        // Undoes what the previous case prepared; PlacePlayer has already put the player back to
        // walking.
        Player->CurrentStateType = EFSMPlayerStateType::Idle;
        Player->bIsJumping = false;
        Player->SetIsSprinting(false);
        Case.Prepare(*Player);
        NPC->OnBeginInteract(Player);
        EXPECT_EQ(NPC->IsInDialogue(), Case.bStarts);
        // Only the initialized event can be in the log, since no time passes here and the start
        // waits for the NPC's turn step.
        EXPECT_EQ(Events.Num(), Case.bStarts ? 1 : 0);
    }
    // A second interaction while in dialogue does not start it again.
    NPC->OnBeginInteract(Player);
    EXPECT_EQ(Events.Num(), 1);
}

TEST_F(CharacterNPCBaseTest, TurnsWithoutAPlayableMontageGoByHandOverTheWholeYaw)
{
    struct FCase
    {
        const char* Name;
        double PlayerYaw;
        float RightMontageLength; // < 0: no right montage
        bool bUseRootMotion;
    };
    // -90 and 90 (zero-length montage) lie in the montage band; 20 needs no montage; 170 and -170
    // would take a turn-around montage, and none is set. Without a montage root motion turns
    // nothing, so the hand turns all of it either way.
    const FCase Cases[] = {
        {"LeftWithoutMontage", -90.0, -1.0f, false},
        {"LeftWithoutMontageButRootMotion", -90.0, -1.0f, true},
        {"Small", 20.0, -1.0f, false},
        {"AroundWithoutMontage", 170.0, -1.0f, false},
        {"AroundLeftWithoutMontage", -170.0, -1.0f, true},
        {"ZeroLengthMontage", 90.0, 0.0f, true},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        // Emptied for each case, so that index 1 below is this case's started event.
        Events.Reset();
        NPC->SetActorRotation(FRotator::ZeroRotator);
        NPC->bUseRootMotion = Case.bUseRootMotion;
        // A negative length stands for no montage at all, while 0 gives a montage that exists but
        // has nothing to play. Both must end in a turn by hand.
        NPC->TurnRightInPlaceMontage =
            Case.RightMontageLength >= 0.0f ? MakeMontage(Case.RightMontageLength) : nullptr;
        PlacePlayer(Case.PlayerYaw);
        // At the default 200 degrees a second, 90 degrees take 0.45 s and 170 degrees 0.85 s.
        const double TurnSeconds = FMath::Abs(Case.PlayerYaw) / 200.0;

        NPC->OnBeginInteract(Player);
        ASSERT_TRUE(NPC->IsInDialogue());
        // Stops one frame short of the delay, the last moment at which the NPC must not have
        // moved.
        Advance(NPC->TurnInPlaceDelay - Step);
        EXPECT_NEAR(NPCYaw(), 0.0, 1e-3) << "the turn waits for its delay";
        Advance(TurnSeconds * 0.5);
        EXPECT_TRUE(NPC->IsTurning());
        EXPECT_FALSE(Started());
        // The second half of the turn, plus one frame for the one held back above and two for
        // rounding to whole frames.
        Advance(TurnSeconds * 0.5 + 3.0 * Step);
        EXPECT_FALSE(NPC->IsTurning());
        EXPECT_NEAR(NPCYaw(), Case.PlayerYaw, 0.01);
        // The difference is normalized because the same direction can read differently: for a
        // player at 170 the sum is 350 while its yaw reads -10, and the -360 between them becomes
        // 0.
        EXPECT_NEAR(FRotator::NormalizeAxis(PlayerYaw() - (Case.PlayerYaw + 180.0)), 0.0, 0.01)
            << "the player turns to face the NPC";
        ASSERT_EQ(Events.Num(), 2);
        // The yaw stored in the entry shows that the turn was complete at the very moment the
        // dialogue started, not just by the time of this check.
        EXPECT_EQ(Events[1], FString::Printf(TEXT("started@%.0f"), Case.PlayerYaw))
            << "the dialogue starts when the turn is done";

        NPC->DialogueComponent->EndDialogueSession();
        EXPECT_TRUE(NPC->IsInDialogue()) << "in dialogue until the NPC is back at its post";
        // The way back has no delay: the turn time and a few frames are all it gets.
        Advance(TurnSeconds + 3.0 * Step);
        EXPECT_FALSE(NPC->IsInDialogue());
        EXPECT_NEAR(NPCYaw(), 0.0, 0.01);
        EXPECT_NEAR(FRotator::NormalizeAxis(PlayerYaw() - (Case.PlayerYaw + 180.0)), 0.0, 0.01)
            << "the player does not turn back";
    }
}

TEST_F(CharacterNPCBaseTest, ATurnMontageTurnsTheBandAndTheRestGoesByHand)
{
    struct FCase
    {
        const char* Name;
        bool bUseRootMotion;
        double ManualYaw;
    };
    // The player 100 degrees to the right: the right montage plays (1 s); with root motion it turns
    // 90 and the hand turns 10 over its length, without it the hand turns all 100.
    const FCase Cases[] = {{"RootMotion", true, 10.0}, {"NoRootMotion", false, 100.0}};
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        Events.Reset();
        NPC->SetActorRotation(FRotator::ZeroRotator);
        NPC->bUseRootMotion = Case.bUseRootMotion;
        // Without a delay the montage is started within OnBeginInteract, so it can be checked
        // before any tick.
        NPC->TurnInPlaceDelay = 0.0f;
        NPC->TurnRightInPlaceMontage = MakeMontage(1.0f);
        PlacePlayer(100.0);

        NPC->OnBeginInteract(Player);
        UAnimInstance* Anim = NPC->GetAnimInstanceCharacterNPCBase();
        EXPECT_TRUE(Anim->Montage_IsPlaying(NPC->TurnRightInPlaceMontage));
        Advance(0.5);
        // The hand turn is spread over the 1 s montage, so half of it is done after 0.5 s. The
        // tolerance is one frame's share, 100 / 60 or about 1.7 degrees in the second case.
        EXPECT_NEAR(NPCYaw(), Case.ManualYaw * 0.5, Case.ManualYaw * Step + 1e-3);
        EXPECT_FALSE(Started());
        Advance(0.5 + 2.0 * Step);
        // The test montage has a length but carries no motion of its own, so only the hand's share
        // shows in the yaw: 10 degrees with root motion, 100 without.
        EXPECT_NEAR(NPCYaw(), Case.ManualYaw, 0.01);
        ASSERT_EQ(Events.Num(), 2);
        EXPECT_TRUE(Events[1].StartsWith(TEXT("started"))) << "the montage's blend-out starts the dialogue";
        NPC->DialogueComponent->EndDialogueSession();
        // Leaves time to return to the post, at most 100 degrees or 0.5 s. Until then the NPC is
        // still in dialogue and would not take the next case's interaction.
        Advance(1.0);
    }
}

// Up to 45 degrees no montage is chosen, up to and including 135 a left or right one that turns
// 90, and beyond that a turn-around of 180. The hand gets what the montage leaves over: 46 - 90 =
// -44, 135 - 90 = 45, -150 + 180 = 30. With only a left turn-around set, 150 becomes 150 - 360 =
// -210, which leaves -210 + 180 = -30.
TEST_F(CharacterNPCBaseTest, TheTurnMontageChoiceFollowsTheYawBands)
{
    NPC->TurnLeftInPlaceMontage = MakeMontage(1.0f);
    NPC->TurnRightInPlaceMontage = MakeMontage(1.0f);
    NPC->TurnAroundLeftInPlaceMontage = MakeMontage(2.0f);
    NPC->bUseRootMotion = true;
    struct FCase
    {
        double Yaw;
        UAnimMontage* Montage;
        double YawDelta, ManualYaw;
    };
    const FCase Cases[] = {
        {45.0, nullptr, 45.0, 45.0},
        {46.0, NPC->TurnRightInPlaceMontage, 46.0, -44.0},
        {135.0, NPC->TurnRightInPlaceMontage, 135.0, 45.0},
        {-100.0, NPC->TurnLeftInPlaceMontage, -100.0, -10.0},
        {-150.0, NPC->TurnAroundLeftInPlaceMontage, -150.0, 30.0},
        // No right turn-around: the left one turns the long way round.
        {150.0, NPC->TurnAroundLeftInPlaceMontage, -210.0, -30.0},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Yaw);
        float YawDelta = 0.0f, ManualYaw = 0.0f, Rate = 0.0f;
        // Starting from yaw 10 and not 0 shows that the choice depends on the difference between
        // the rotations, not on the target yaw.
        UAnimMontage* Montage = NPC->SelectTurnInPlaceMontage(
            FRotator(0.0, 10.0, 0.0), FRotator(0.0, 10.0 + Case.Yaw, 0.0), YawDelta, ManualYaw, Rate);
        EXPECT_EQ(Montage, Case.Montage);
        EXPECT_NEAR(YawDelta, Case.YawDelta, 1e-3);
        EXPECT_NEAR(ManualYaw, Case.ManualYaw, 1e-3);
        // With a montage the hand's speed is set so that both finish together: 44 degrees over 1
        // s, or 30 degrees over 2 s at 15 a second. Without one the default speed applies.
        const double Expected = Montage ? FMath::Abs(Case.ManualYaw) / Montage->GetPlayLength() : 200.0;
        EXPECT_NEAR(Rate, Expected, 1e-3);
    }
}

TEST_F(CharacterNPCBaseTest, AConversationEndedBeforeTheTurnDoesNotStartAgain)
{
    struct FCase
    {
        const char* Name;
        double EndAfterSeconds; // within the delay, during the hand turn, during the montage
        bool bMontage;
    };
    // The delay ends at 0.5 s. The 90 degree turn by hand then runs until 0.95 s and the montage
    // until 1.5 s, so 0.6 s falls inside both.
    const FCase Cases[] = {
        {"DuringTheDelay", 0.25, false}, {"DuringTheHandTurn", 0.6, false}, {"DuringTheMontage", 0.6, true}};
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        Events.Reset();
        NPC->SetActorRotation(FRotator::ZeroRotator);
        NPC->TurnRightInPlaceMontage = Case.bMontage ? MakeMontage(1.0f) : nullptr;
        PlacePlayer(90.0);
        NPC->OnBeginInteract(Player);
        Advance(Case.EndAfterSeconds);
        NPC->DialogueComponent->EndDialogueSession();
        // Longer than the rest of the delay, turn or montage plus the way back. A start still
        // pending from the broken-off turn would have shown up in the log by now.
        Advance(2.0);
        EXPECT_FALSE(Started());
        EXPECT_FALSE(NPC->IsInDialogue());
        EXPECT_FALSE(NPC->IsTurning());
        EXPECT_NEAR(NPCYaw(), 0.0, 0.01) << "back at its post";
    }
}
