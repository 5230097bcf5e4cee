/*
 * Plays montages on a character standing in a small world and checks when each one starts, ends,
 * and reports its end. Callbacks write short strings into a shared Events list, so a test can
 * compare both the number and the order of reports after advancing the world's time. One-shot
 * plays come first, including plays from a state machine at spawn, the recovery point and the play
 * rate and root motion scales. The loop montage tests follow, driven mostly by a table of triggers
 * and actions. Montages are built in code with zero blend times, so that ends fall on exact times.
 */
#include "Animation/AnimMontage.h"
#include "Animation/AnimSequence.h"
#include "Authoring/SMGeneratedClassBuilder.h"
#include "Blueprint/SMBlueprintGeneratedClass.h"
#include "Component/SMStateMachineComponent.h"
#include "Components/BoxComponent.h"
#include "Components/CapsuleComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/World.h"
#include "Feature/Character/AnimInstanceCharacterBase.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/Character/CharacterMontageTypes.h"
#include "Feature/Character/CharacterMovementComponentBase.h"
#include "Feature/Character/Component/CharacterLoopMontageComponent.h"
#include "Feature/Character/Component/CharacterMoveToTargetComponent.h"
#include "Feature/Character/Component/CharacterPlayMontageComponent.h"
#include "Feature/Character/RootMotionScale.h"
#include "Feature/CombatNotify/MontageControl/NotifyRecovery.h"
#include "Feature/CombatNotify/NotifyLoopMontageEnd.h"
#include "Feature/GameCore/ProductionGameplayTags.h"
#include "Feature/StateMachine/FSMStateMachineBase.h"
#include "Feature/StateMachine/FSMStateNodeBase.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

namespace
{
class AMontageTestCharacter : public ACharacterBase
{
    DECLARE_CLASS(AMontageTestCharacter, ACharacterBase)
public:
    // The anim instance class is set in the constructor, so each character of this class has an
    // anim instance from the start. A plain ACharacterBase is used elsewhere as the counterexample
    // without one.
    AMontageTestCharacter() { GetMesh()->SetAnimInstanceClass(UAnimInstanceCharacterBase::StaticClass()); }
};

// A floor with its top at z 0 and a character with the game's anim instance standing on it.
class CharacterMontageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        AActor* Floor = Game.World()->SpawnActor<AActor>();
        UBoxComponent* Box = NewObject<UBoxComponent>(Floor);
        Floor->SetRootComponent(Box);
        // The extent is a half size, so a box 10 high each way and centred at z -10 has its top at
        // z 0, the height Stand relies on.
        Box->SetBoxExtent(FVector(2000.0, 2000.0, 10.0));
        Box->SetCollisionProfileName(FName(TEXT("BlockAll")));
        Box->RegisterComponent();
        Box->SetWorldLocation(FVector(0.0, 0.0, -10.0));
        Character = Game.World()->SpawnActor<AMontageTestCharacter>();
        ASSERT_NE(Character, nullptr);
        // The BlockAll profile makes the floor a WorldStatic object, so this is the channel on
        // which the movement component can find it as ground.
        Character->GetCharacterMovementComponentBase()->GroundCollisionChannels = {ECC_WorldStatic};
        Stand();
    }
    // The montages, notifies and assets are made without an owner that would clean them up. A test
    // that creates one adds it to Garbage so it is released here.
    void TearDown() override
    {
        for (UObject* Object : Garbage)
        {
            Object->MarkAsGarbage();
        }
    }

    // Places the capsule's lower end 1 above the floor, so the character starts close to the
    // ground without overlapping it. The loop table also calls this between its rows to bring the
    // character down after Lift.
    void Stand()
    {
        const double HalfHeight = Character->GetCapsuleComponent()->GetScaledCapsuleHalfHeight();
        Character->SetActorLocation(FVector(0.0, 0.0, HalfHeight + 1.0));
        Character->GetCharacterMovement()->SetMovementMode(MOVE_Walking);
    }
    // Gravity goes off before the character is raised, so it stays in the falling state at z 1000
    // however many frames are ticked. A landing then happens just when the test calls Stand.
    void Lift()
    {
        Character->DisableGravity();
        Character->GetCharacterMovement()->SetMovementMode(MOVE_Falling);
        Character->SetActorLocation(FVector(0.0, 0.0, 1000.0));
    }

    // A montage of Length seconds; with bLoop one section that loops on itself.
    UAnimMontage* MakeMontage(float Length, bool bLoop = false)
    {
        UAnimMontage* Montage = NewObject<UAnimMontage>();
        Garbage.Add(Montage);
        Montage->SequenceLength = Length;
        // With no blending a montage is over at its length, and a replaced one is gone at once. A
        // blend time would shift the moments that the tests measure.
        Montage->BlendIn.SetBlendTime(0.0f);
        Montage->BlendOut.SetBlendTime(0.0f);
        const FName Section(bLoop ? TEXT("Loop") : TEXT("Default"));
        // A section that names itself as the next one repeats without end. With NAME_None the
        // montage runs out after its single section.
        Montage->AddSection(Section, 0.0f, bLoop ? Section : NAME_None);
        return Montage;
    }

    // Makes a play record whose end is written to Events as "Label ended 0", or 1 when
    // interrupted. The callback keeps the Label pointer and not a copy of the text, so pass string
    // literals.
    CharacterPlayMontageInfo Record(UAnimMontage* Montage, const TCHAR* Label, bool bSkip = true)
    {
        CharacterPlayMontageInfo Info(Montage, NAME_None, 1.0f, bSkip);
        Info.OnEnded.BindLambda(
            [this, Label](UAnimMontage*, bool bInterrupted)
            { Events.Add(FString::Printf(TEXT("%s ended %d"), Label, bInterrupted ? 1 : 0)); });
        return Info;
    }

    FEngineTestFixture Game;
    AMontageTestCharacter* Character = nullptr;
    TArray<UObject*> Garbage;
    TArray<FString> Events;
};
} // namespace

IMPLEMENT_CLASS(AMontageTestCharacter, "/Script/ProductionTests") {}

namespace
{
// A state that keeps its character from falling off a ledge.
class UFallProofingTestState : public UFSMStateNodeBase
{
    DECLARE_CLASS(UFallProofingTestState, UFSMStateNodeBase)
protected:
    void OnStateBegin_Implementation() override
    {
        Super::OnStateBegin_Implementation();
        // Set as the state begins, so the flag already holds when a test plays a montage on a
        // character in this state.
        SetIsFallProofing(true);
    }
};
} // namespace

IMPLEMENT_CLASS(UFallProofingTestState, "/Script/ProductionTests") {}

namespace
{
// An entry state that plays its montage through the character as soon as it begins.
class UPlayAtBeginTestState : public UFSMStateNodeBase
{
    DECLARE_CLASS(UPlayAtBeginTestState, UFSMStateNodeBase)
public:
    // The state machine creates its states from their class, so the test has no instance to set
    // up. These statics carry the montage in and the played length out, and must be set before the
    // character is spawned.
    static inline UAnimMontage* Montage = nullptr;
    static inline float PlayedLength = -1.0f;

protected:
    void OnStateBegin_Implementation() override
    {
        Super::OnStateBegin_Implementation();
        ACharacterBase* Owner = Cast<ACharacterBase>(GetContext());
        // The three results can be told apart: the montage's length when it played, 0 when the
        // character refused it, and -1 when there was no owning character or the state never
        // began.
        PlayedLength = Owner ? Owner->PlayMontage(CharacterPlayMontageInfo(Montage, NAME_None, 1.0f, true),
                                                  FVector::ZeroVector)
                             : -1.0f;
    }
};
} // namespace

IMPLEMENT_CLASS(UPlayAtBeginTestState, "/Script/ProductionTests") {}

TEST_F(CharacterMontageTest, AnEntryStateThatPlaysAtSpawnPlaysThroughTheCharactersComponents)
{
    UPlayAtBeginTestState::Montage = MakeMontage(1.0f);
    UPlayAtBeginTestState::PlayedLength = -1.0f;
    FSMGeneratedClassBuilder Builder(TEXT("BP_PlayAtBeginMachine"), UFSMStateMachineBase::StaticClass());
    Builder.Entry(Builder.AddState(TEXT("Intro"), Builder.Root(), UPlayAtBeginTestState::StaticClass()));
    UClass* MachineClass = Builder.Build();
    FActorSpawnParameters Params;
    // The machine class must be known before the character starts its state machine, so it is set
    // through the pre-spawn hook. Setting it on the returned actor would be too late for a state
    // that plays at spawn. The fixture's own character runs without this machine, which is why a
    // second one is spawned.
    Params.CustomPreSpawnInitalization = [MachineClass](AActor* Actor)
    { static_cast<AMontageTestCharacter*>(Actor)->FSMComponent->StateMachineClass = MachineClass; };
    AMontageTestCharacter* Spawned = Game.World()->SpawnActor<AMontageTestCharacter>(
        AMontageTestCharacter::StaticClass(), FTransform(FVector(500.0, 0.0, 100.0)), Params);
    ASSERT_NE(Spawned, nullptr);

    EXPECT_FLOAT_EQ(UPlayAtBeginTestState::PlayedLength, 1.0f) << "the play at spawn was not lost";
    EXPECT_TRUE(Spawned->GetMesh()->GetAnimInstance()->Montage_IsPlaying(UPlayAtBeginTestState::Montage));
    // The static outlives the test while the montage is marked as garbage in TearDown, so the
    // pointer is cleared here.
    UPlayAtBeginTestState::Montage = nullptr;
}

TEST_F(CharacterMontageTest, ARootMotionMontageStartResetsTheScaleUnlessTheStateIsFallProofing)
{
    UAnimSequence* Sequence = NewObject<UAnimSequence>();
    Garbage.Add(Sequence);
    Sequence->SequenceLength = 1.0f;
    Sequence->bEnableRootMotion = true;
    // Two keys, from the origin to 100 ahead over one second. Together with bEnableRootMotion this
    // is what makes the montage count as having root motion.
    Sequence->RootMotionTrack = {FVector::ZeroVector, FVector(100.0, 0.0, 0.0)};
    UAnimMontage* RootMotion = MakeMontage(1.0f);
    RootMotion->AddSegment(Sequence);
    ASSERT_TRUE(RootMotion->HasRootMotion());
    UCharacterMovementComponentBase* Movement = Character->GetCharacterMovementComponentBase();

    // The value 0.3 differs from the normal 1.0, so a reset is visible. The plain montage must
    // leave it at 0.3 and the one with root motion must bring it back to 1.0.
    Character->SetRootMotionScale(0.3f);
    Character->PlayMontage(Record(MakeMontage(1.0f), TEXT("Plain")), FVector::ZeroVector);
    Game.TickFrames(1);
    EXPECT_FLOAT_EQ(Movement->HorizontalRootMotionScale, 0.3f) << "no root motion, no reset";
    Character->PlayMontage(Record(RootMotion, TEXT("Root")), FVector::ZeroVector);
    Game.TickFrames(1);
    EXPECT_FLOAT_EQ(Movement->HorizontalRootMotionScale, 1.0f);

    FSMGeneratedClassBuilder Builder(TEXT("BP_FallProofingMachine"), UFSMStateMachineBase::StaticClass());
    Builder.Entry(Builder.AddState(TEXT("Ledge"), Builder.Root(), UFallProofingTestState::StaticClass()));
    UClass* MachineClass = Builder.Build();
    FActorSpawnParameters Params;
    Params.CustomPreSpawnInitalization = [MachineClass](AActor* Actor)
    { static_cast<AMontageTestCharacter*>(Actor)->FSMComponent->StateMachineClass = MachineClass; };
    AMontageTestCharacter* OnLedge = Game.World()->SpawnActor<AMontageTestCharacter>(
        AMontageTestCharacter::StaticClass(), FTransform(FVector(500.0, 0.0, 100.0)), Params);
    ASSERT_NE(OnLedge, nullptr);
    // Makes sure the fall-proofing state is really the active one. Without it, the 0.3 kept below
    // could not be put down to that state.
    ASSERT_NE(Cast<UFallProofingTestState>(OnLedge->GetStateMachineBase()->GetActiveStateNode()), nullptr);
    OnLedge->SetRootMotionScale(0.3f);
    OnLedge->PlayMontage(Record(RootMotion, TEXT("Ledge")), FVector::ZeroVector);
    Game.TickFrames(1);
    EXPECT_FLOAT_EQ(OnLedge->GetCharacterMovementComponentBase()->HorizontalRootMotionScale, 0.3f);
}

// ---- One-shot montages
// ----------------------------------------------------------------------------------------

TEST_F(CharacterMontageTest, AReplacedPlayReportsOnlyWhenItsRecordAsksAndTheCurrentPlayReportsOnce)
{
    // Runs the same replacement with both values of the skip flag. The flag decides just whether
    // the replaced play reports its interruption; the play that runs to its end reports once
    // either way.
    for (const bool bSkip : {true, false})
    {
        SCOPED_TRACE(bSkip ? "skip" : "report");
        Events.Reset();
        UAnimMontage* First = MakeMontage(1.0f);
        UAnimMontage* Second = MakeMontage(0.5f);
        EXPECT_FLOAT_EQ(Character->PlayMontage(Record(First, TEXT("First"), bSkip), FVector::ZeroVector),
                        1.0f);
        EXPECT_TRUE(Character->GetLastPlayMontageInfo().bIsPlaying);
        Character->PlayMontage(Record(Second, TEXT("Second"), bSkip), FVector::ZeroVector);
        // One second covers the 0.5 of Second with room to spare, and is also long enough for
        // First to have ended on its own if it had not been replaced. A late report from First
        // would thus be caught.
        Game.AdvanceSeconds(1.0);
        const TArray<FString> Expected =
            bSkip ? TArray<FString>({TEXT("Second ended 0")})
                  : TArray<FString>({TEXT("First ended 1"), TEXT("Second ended 0")});
        EXPECT_EQ(Events, Expected) << *FString::Join(Events, TEXT(", "));
        const CharacterPlayMontageInfo Last = Character->GetLastPlayMontageInfo();
        EXPECT_EQ(Last.GetMontage(), Second);
        EXPECT_FALSE(Last.bIsPlaying);
        EXPECT_TRUE(Last.bIsRecovered);
    }
}

TEST_F(CharacterMontageTest, BadRequestsPlayNothing)
{
    // A record without a montage gives length 0 and must not become the last play, which is why
    // the last info still holds null afterwards.
    EXPECT_EQ(Character->PlayMontage(CharacterPlayMontageInfo(), FVector::ZeroVector), 0.0f);
    EXPECT_EQ(Character->PlayMontage(Record(nullptr, TEXT("None")), FVector::ZeroVector), 0.0f);
    EXPECT_EQ(Character->GetLastPlayMontageInfo().GetMontage(), nullptr);
    ACharacterBase* Plain = Game.World()->SpawnActor<ACharacterBase>();
    ASSERT_NE(Plain, nullptr);
    // The montage is good, but this character has no anim instance to play it. The play is refused
    // with 0 and the play rate falls back to 1.
    EXPECT_EQ(Plain->PlayMontage(Record(MakeMontage(1.0f), TEXT("NoAnim")), FVector::ZeroVector), 0.0f);
    EXPECT_EQ(Plain->GetAnimationPlayRate(), 1.0f) << "no anim instance";
    Game.AdvanceSeconds(0.1);
    // A refused play has not ended either, so none of the recorded callbacks may fire, even after
    // some time has passed.
    EXPECT_TRUE(Events.IsEmpty());
}

TEST_F(CharacterMontageTest, AMontageParkedAtItsRecoveryPointNoLongerCountsAsPlaying)
{
    UAnimMontage* Montage = NewObject<UAnimMontage>();
    Garbage.Add(Montage);
    Montage->SequenceLength = 2.0f;
    Montage->BlendIn.SetBlendTime(0.0f);
    Montage->BlendOut.SetBlendTime(0.0f);
    // Attack covers 0 to 1 second and Recover 1 to 2, with the recovery notify at 1.1, just inside
    // the second section.
    Montage->AddSection(FName(TEXT("Attack")), 0.0f, FName(TEXT("Recover")));
    Montage->AddSection(FName(TEXT("Recover")), 1.0f);
    auto* Recovery = NewObject<UNotifyRecovery>();
    Garbage.Add(Recovery);
    Montage->AddNotify(1.1f, Recovery);

    Character->PlayMontage(Record(Montage, TEXT("Attack")), FVector::ZeroVector);
    Game.AdvanceSeconds(0.5);
    EXPECT_TRUE(Character->IsPlayingMontage());
    // Called at about 0.5, before the recovery point, so it is just remembered. The montage goes
    // on and still counts as playing on the next frame.
    Character->StopPlayingMontage();
    Game.TickFrames(1);
    EXPECT_TRUE(Character->IsPlayingMontage()) << "stops only at the recovery point";

    // About 0.5 plus 0.7 puts the montage past the notify at 1.1, where the earlier stop request
    // takes hold. The anim instance still has the montage and the record still says playing, but
    // IsPlayingMontage already answers no.
    Game.AdvanceSeconds(0.7);
    EXPECT_FALSE(Character->IsPlayingMontage());
    EXPECT_TRUE(Character->IsAnyPlayingAnimMontage());
    EXPECT_TRUE(Character->GetLastPlayMontageInfo().bIsRecovered);
    EXPECT_TRUE(Character->GetLastPlayMontageInfo().bIsPlaying);

    // The answer depends on the section the montage is in, not just on having been parked once: a
    // jump to Attack counts as playing again, and a jump back to Recover does not.
    Character->GetAnimInstanceCharacter()->Montage_JumpToSection(FName(TEXT("Attack")), Montage);
    EXPECT_TRUE(Character->IsPlayingMontage()) << "another section plays again";
    Character->GetAnimInstanceCharacter()->Montage_JumpToSection(FName(TEXT("Recover")), Montage);
    EXPECT_FALSE(Character->IsPlayingMontage());
    // Past the recovery point the same call stops the montage within a frame. It reports as
    // interrupted, since it was stopped before its own end, and it does so once despite the two
    // stop requests.
    Character->StopPlayingMontage();
    Game.TickFrames(1);
    EXPECT_FALSE(Character->IsPlayingAnimMontage(Montage));
    EXPECT_EQ(Events, TArray<FString>({TEXT("Attack ended 1")})) << *FString::Join(Events, TEXT(", "));
}

TEST_F(CharacterMontageTest, PlayRateAndRootMotionScales)
{
    UAnimMontage* Montage = MakeMontage(2.0f);
    Character->PlayMontage(Record(Montage, TEXT("Rate")), FVector::ZeroVector);
    // The rate set on the character reaches both the anim instance's global value and the montage
    // already running, where the capture below reads 0.5.
    Character->SetAnimationPlayRate(0.5f);
    EXPECT_FLOAT_EQ(Character->GetAnimationPlayRate(), 0.5f);
    EXPECT_FLOAT_EQ(Character->GetAnimInstanceCharacter()->GlobalAnimationPlayRate, 0.5f);

    MontagePlayRateCapture Capture;
    UAnimInstance* AnimInstance = Character->GetAnimInstanceCharacter();
    EXPECT_FLOAT_EQ(CaptureMontagePlayRate(Capture, AnimInstance, Montage), 0.5f);
    // Acts as a notify that has sped the montage up to 2.0 and noted that in LastPlayRate. When
    // the capture moves to Other, it sees that the montage still runs at the noted rate and puts
    // back the captured 0.5.
    AnimInstance->Montage_SetPlayRate(Montage, 2.0f);
    Capture.LastPlayRate = 2.0f;
    UAnimMontage* Other = MakeMontage(1.0f);
    CaptureMontagePlayRate(Capture, AnimInstance, Other);
    EXPECT_FLOAT_EQ(AnimInstance->Montage_GetPlayRate(Montage), 0.5f) << "the unchanged rate is put back";

    UCharacterMovementComponentBase* Movement = Character->GetCharacterMovementComponentBase();
    auto* Scale = NewObject<URootMotionScale>();
    Garbage.Add(Scale);
    Scale->RootMotionScaleStart = 0.25f;
    Scale->bSetNotifyEnd = false;
    // The notify is called directly and not through a running timeline. Its start value goes to
    // both the horizontal and the vertical scale, and NotifyEnd returns the horizontal one to 1.0
    // although bSetNotifyEnd is off.
    Scale->NotifyBegin(Character->GetMesh(), Montage, 1.0f, FAnimNotifyEventReference());
    EXPECT_FLOAT_EQ(Movement->HorizontalRootMotionScale, 0.25f);
    EXPECT_FLOAT_EQ(Movement->VerticalRootMotionScale, 0.25f);
    Scale->NotifyEnd(Character->GetMesh(), Montage, FAnimNotifyEventReference());
    EXPECT_FLOAT_EQ(Movement->HorizontalRootMotionScale, 1.0f);
    EXPECT_EQ(Scale->GetNotifyName(), TEXT("RootMotionScale"));
}

TEST(CharacterMontageAssets, ValidityOfEachAssetKind)
{
    FEngineTestFixture Game;
    ASSERT_TRUE(Game.IsReady());
    UAnimMontage* Montage = NewObject<UAnimMontage>();
    auto* Loop = NewObject<UAnimMontageLoopWithPushBack>();
    EXPECT_FALSE(Loop->IsMontageInfoValid());
    // A montage alone is not enough yet, because the asset's default trigger is OnLanded. Changing
    // the trigger to Never makes the same asset valid without an end montage.
    Loop->Montage = Montage;
    EXPECT_FALSE(Loop->IsMontageInfoValid()) << "OnLanded needs its end montage";
    Loop->EndTrigger = ELoopMontageEndTrigger::Never;
    EXPECT_TRUE(Loop->IsMontageInfoValid());
    const LoopMontagePlayParams Never = LoopMontagePlayParams::MakeMontagePlayParams(Loop);
    EXPECT_EQ(Never.EndTrigger, ELoopMontageEndTrigger::Never);
    EXPECT_EQ(Never.EndMontage, nullptr);

    auto* Move = NewObject<UAnimMontageMoveToTarget>();
    EXPECT_FALSE(Move->IsMontageInfoValid());
    Move->MoveToTargetConfig = NewObject<UCharacterMoveToTargetConfig>();
    // This flag chooses which end part is required: a section name when it is off, a montage of
    // its own when it is on.
    Move->MoveToTargetConfig->bUseEndMontage = false;
    Move->MoveToTargetConfig->StartMontage = Montage;
    EXPECT_FALSE(Move->IsMontageInfoValid()) << "no end part";
    // No section of this name was added to the montage, so the check asks just that a name is
    // given and not that the section exists. Turning the flag on below makes the asset invalid
    // again, since no end montage is set.
    Move->MoveToTargetConfig->EndSection = FName(TEXT("End"));
    EXPECT_TRUE(Move->IsMontageInfoValid());
    Move->MoveToTargetConfig->bUseEndMontage = true;
    EXPECT_FALSE(Move->IsMontageInfoValid());

    const CharacterPlayMontageInfo A;
    const CharacterPlayMontageInfo B;
    // Even two default records get different IDs, so one play can be told from another without
    // comparing montages.
    EXPECT_NE(A.PlayID, B.PlayID);
    EXPECT_TRUE(A.bIsSkipPreviousMontageEndedEvent);
    EXPECT_EQ(A.GetMontage(), nullptr);
}

// ---- Loop montages
// -------------------------------------------------------------------------------------------

namespace
{
// The one thing a table row does to its loop once it has started. None and Land let time pass,
// while the others call into the character, the loop component or a notify.
enum class ELoopAction : uint8
{
    None,
    Land,
    Request,
    Pass,
    Event,
    StopLoop,
    Interrupt,
};

// One row of the loop table: how the loop is set up, what is done to it, and the state, reports
// and ticking expected straight after that action, before the row is reset.
struct LoopCase
{
    const char* Name;
    ELoopMontageEndTrigger Trigger;
    bool bInAir;
    float EndLength; // < 0: no end montage
    ELoopAction Action;
    int32 Times;          // passes sent, or frames ticked for None and Land
    int32 RequiredPasses; // the notify's passes
    // Used by the Event action alone. It is compared with the asset's end tag, which is the parent
    // tag in each row.
    FGameplayTag EventTag;
    ELoopMontageState ExpectedState;
    TArray<FString> ExpectedEvents;
    // Tells whether the component has to keep ticking. It is true while a loop waits for a landing
    // or an end montage runs, and false for Manual and Never loops and for finished ones.
    bool bExpectedTick;
};
} // namespace

TEST_F(CharacterMontageTest, LoopMontageEndsByItsTriggerAndReportsOnce)
{
    // The end tag of each asset. The row that sends its child TAG_Character_Type_Fire must end the
    // loop, and the row that sends the unrelated TAG_Player_Move must not.
    const FGameplayTag Parent = TAG_Character_Type;
    // The first two rows fix the timing of OnLanded for a character already on the ground: after
    // one frame it still loops, and after the second it has finished. This gives a jump started
    // from the ground a frame to leave it.
    const LoopCase Cases[] = {
        {"OnLandedNotInItsStartFrame",
         ELoopMontageEndTrigger::OnLanded,
         false,
         -1.0f,
         ELoopAction::None,
         1,
         0,
         {},
         ELoopMontageState::Looping,
         {},
         true},
        {"OnLandedTheFrameAfter",
         ELoopMontageEndTrigger::OnLanded,
         false,
         -1.0f,
         ELoopAction::None,
         2,
         0,
         {},
         ELoopMontageState::Finished,
         {TEXT("finished 0")},
         false},
        {"OnLandedInTheAirWaits",
         ELoopMontageEndTrigger::OnLanded,
         true,
         -1.0f,
         ELoopAction::None,
         5,
         0,
         {},
         ELoopMontageState::Looping,
         {},
         true},
        {"OnLandedLandsIntoTheEndMontage",
         ELoopMontageEndTrigger::OnLanded,
         true,
         1.0f,
         ELoopAction::Land,
         2,
         0,
         {},
         ELoopMontageState::Ending,
         {},
         true},
        {"ManualDoesNotTick",
         ELoopMontageEndTrigger::Manual,
         false,
         -1.0f,
         ELoopAction::None,
         3,
         0,
         {},
         ELoopMontageState::Looping,
         {},
         false},
        {"RequestWithoutEndMontage",
         ELoopMontageEndTrigger::Manual,
         false,
         -1.0f,
         ELoopAction::Request,
         1,
         0,
         {},
         ELoopMontageState::Finished,
         {TEXT("finished 0")},
         false},
        {"RequestIntoEndMontage",
         ELoopMontageEndTrigger::Manual,
         false,
         1.0f,
         ELoopAction::Request,
         1,
         0,
         {},
         ELoopMontageState::Ending,
         {},
         true},
        {"ZeroLengthEndMontageFinishesAtOnce",
         ELoopMontageEndTrigger::Manual,
         false,
         0.0f,
         ELoopAction::Request,
         1,
         0,
         {},
         ELoopMontageState::Finished,
         {TEXT("finished 0")},
         false},
        {"Passes0EndOnTheFirst",
         ELoopMontageEndTrigger::Manual,
         false,
         -1.0f,
         ELoopAction::Pass,
         1,
         0,
         {},
         ELoopMontageState::Finished,
         {TEXT("finished 0")},
         false},
        {"Passes1EndOnTheFirst",
         ELoopMontageEndTrigger::Manual,
         false,
         -1.0f,
         ELoopAction::Pass,
         1,
         1,
         {},
         ELoopMontageState::Finished,
         {TEXT("finished 0")},
         false},
        {"Passes3NotOnTheSecond",
         ELoopMontageEndTrigger::Manual,
         false,
         -1.0f,
         ELoopAction::Pass,
         2,
         3,
         {},
         ELoopMontageState::Looping,
         {},
         false},
        {"Passes3OnTheThird",
         ELoopMontageEndTrigger::Manual,
         false,
         -1.0f,
         ELoopAction::Pass,
         3,
         3,
         {},
         ELoopMontageState::Finished,
         {TEXT("finished 0")},
         false},
        {"ChildEventTagEnds",
         ELoopMontageEndTrigger::Manual,
         false,
         -1.0f,
         ELoopAction::Event,
         1,
         0,
         TAG_Character_Type_Fire,
         ELoopMontageState::Finished,
         {TEXT("finished 0")},
         false},
        {"UnrelatedEventTagIsRefused",
         ELoopMontageEndTrigger::Manual,
         false,
         -1.0f,
         ELoopAction::Event,
         1,
         0,
         TAG_Player_Move,
         ELoopMontageState::Looping,
         {},
         false},
        {"NeverIgnoresRequests",
         ELoopMontageEndTrigger::Never,
         false,
         -1.0f,
         ELoopAction::Request,
         1,
         0,
         {},
         ELoopMontageState::Looping,
         {},
         false},
        {"NeverKeepsItsCallbackOnStopLoop",
         ELoopMontageEndTrigger::Never,
         false,
         -1.0f,
         ELoopAction::StopLoop,
         1,
         0,
         {},
         ELoopMontageState::Looping,
         {},
         false},
        {"NeverEndsInterruptedWhenReplaced",
         ELoopMontageEndTrigger::Never,
         false,
         -1.0f,
         ELoopAction::Interrupt,
         1,
         0,
         {},
         ELoopMontageState::Finished,
         {TEXT("finished 1")},
         false},
        {"ManualReplacedKeepsLooping",
         ELoopMontageEndTrigger::Manual,
         false,
         -1.0f,
         ELoopAction::Interrupt,
         1,
         0,
         {},
         ELoopMontageState::Looping,
         {},
         false},
        {"StopLoopHandsANewCallback",
         ELoopMontageEndTrigger::Manual,
         false,
         -1.0f,
         ELoopAction::StopLoop,
         1,
         0,
         {},
         ELoopMontageState::Finished,
         {TEXT("new 0")},
         false},
    };
    UCharacterLoopMontageComponent* Loop = Character->LoopMontageComponent;
    // All rows share one character and one loop component, so each row has to leave the component
    // idle. The Events list and the character's position are set afresh at the start of each row
    // for the same reason.
    for (const LoopCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        Events.Reset();
        Stand();
        if (Case.bInAir)
        {
            Lift();
        }
        auto* Asset = NewObject<UAnimMontageLoopWithPushBack>();
        Garbage.Add(Asset);
        Asset->Montage = MakeMontage(1.0f, true);
        Asset->EndTrigger = Case.Trigger;
        // A length of 0 still makes an end montage, which must finish at once, while a negative
        // length means there is none. Both Request rows end as Finished, but by different paths.
        Asset->EndMontage = Case.EndLength >= 0.0f ? MakeMontage(Case.EndLength) : nullptr;
        Asset->EndEventTag = Parent;
        LoopMontagePlayParams Params = LoopMontagePlayParams::MakeMontagePlayParams(Asset);
        Params.OnLoopFinished.BindLambda(
            [this](bool bInterrupted)
            { Events.Add(FString::Printf(TEXT("finished %d"), bInterrupted ? 1 : 0)); });
        ASSERT_TRUE(Character->PlayLoopMontage(Params));
        ASSERT_EQ(Loop->GetLoopState(), ELoopMontageState::Looping);
        EXPECT_TRUE(Character->IsPlayingLoopMontage());

        switch (Case.Action)
        {
        case ELoopAction::None:
            Game.TickFrames(Case.Times);
            break;
        case ELoopAction::Land:
            // One frame in the air comes first so that the loop is past its start frame and has
            // seen the character off the ground. After that the character is put down and the
            // landing can be noticed.
            Game.TickFrames(1);
            Stand();
            Game.TickFrames(Case.Times);
            break;
        case ELoopAction::Request:
            Character->RequestLoopMontageEnd();
            break;
        case ELoopAction::Pass:
        {
            auto* Notify = NewObject<UNotifyLoopMontageEnd>();
            Garbage.Add(Notify);
            Notify->RequiredPasses = Case.RequiredPasses;
            for (int32 Pass = 0; Pass < Case.Times; ++Pass)
            {
                // Each direct call stands for one pass of the loop over its notify. With
                // RequiredPasses at 3, two calls leave it looping and the third ends it, while 0
                // and 1 both end it on the first call.
                Notify->Notify(Character->GetMesh(), Asset->Montage, FAnimNotifyEventReference());
            }
            EXPECT_EQ(Loop->GetLoopPassCount(), Case.Times);
            break;
        }
        case ELoopAction::Event:
            // The return value must agree with the outcome: true when the tag ended the loop,
            // false when it was refused.
            EXPECT_EQ(Character->SendLoopMontageEndEvent(Case.EventTag),
                      Case.ExpectedState != ELoopMontageState::Looping);
            break;
        case ELoopAction::StopLoop:
        {
            FOnLoopMontageFinished NewCallback;
            NewCallback.BindLambda([this](bool bInterrupted)
                                   { Events.Add(FString::Printf(TEXT("new %d"), bInterrupted ? 1 : 0)); });
            // When accepted, the new callback takes the place of the one from the params, so the
            // Manual row reports "new 0" and no "finished". A Never loop refuses and carries on,
            // and neither callback is called.
            EXPECT_EQ(Loop->StopLoopMontage(MoveTemp(NewCallback)),
                      Case.Trigger != ELoopMontageEndTrigger::Never);
            break;
        }
        case ELoopAction::Interrupt:
            // Replaces the loop's montage with a one-shot. A Never loop lives by its montage, so
            // it finishes as interrupted, while a Manual loop stays in its looping state until it
            // is asked to end. The frame ticked after it gives the change time to arrive.
            Character->PlayMontage(CharacterPlayMontageInfo(MakeMontage(2.0f), NAME_None, 1.0f, true),
                                   FVector::ZeroVector);
            Game.TickFrames(1);
            break;
        }
        EXPECT_EQ(Loop->GetLoopState(), Case.ExpectedState);
        EXPECT_EQ(Events, Case.ExpectedEvents) << *FString::Join(Events, TEXT(", "));
        EXPECT_EQ(Loop->IsComponentTickEnabled(), Case.bExpectedTick);
        // Puts the component back to Idle from whatever state the row ended in, and does so
        // silently. The extra frame and the repeated comparison catch a callback that would fire
        // late.
        Character->StopLoopMontage(true);
        EXPECT_EQ(Loop->GetLoopState(), ELoopMontageState::Idle);
        EXPECT_FALSE(Loop->IsComponentTickEnabled());
        Game.TickFrames(1);
        EXPECT_EQ(Events, Case.ExpectedEvents) << "nothing after the reset";
    }
}

TEST_F(CharacterMontageTest, EndingRunsOutOnTheTimerAndStopLoopMontageThereTakesTheNewCallback)
{
    auto* Asset = NewObject<UAnimMontageLoopWithPushBack>();
    Garbage.Add(Asset);
    Asset->Montage = MakeMontage(1.0f, true);
    Asset->EndTrigger = ELoopMontageEndTrigger::Manual;
    Asset->EndMontage = MakeMontage(0.5f);
    LoopMontagePlayParams Params = LoopMontagePlayParams::MakeMontagePlayParams(Asset);
    Params.OnLoopFinished.BindLambda([this](bool bInterrupted)
                                     { Events.Add(FString::Printf(TEXT("old %d"), bInterrupted ? 1 : 0)); });
    ASSERT_TRUE(Character->PlayLoopMontage(Params));
    UCharacterLoopMontageComponent* Loop = Character->LoopMontageComponent;
    // The loop part and the end part are separate plays with separate IDs. The request must
    // therefore change the current ID as well as the current montage.
    const FGuid LoopPlay = Loop->GetCurrentPlayID();
    ASSERT_TRUE(Character->RequestLoopMontageEnd());
    EXPECT_FALSE(Character->RequestLoopMontageEnd()) << "already ending";
    EXPECT_EQ(Loop->GetLoopState(), ELoopMontageState::Ending);
    EXPECT_NE(Loop->GetCurrentPlayID(), LoopPlay);
    EXPECT_EQ(Loop->CurrentMontage, Asset->EndMontage);
    FOnLoopMontageFinished NewCallback;
    NewCallback.BindLambda([this](bool bInterrupted)
                           { Events.Add(FString::Printf(TEXT("new %d"), bInterrupted ? 1 : 0)); });
    // During the end montage this swaps the callback but does not cut the end short. The callback
    // from the params is dropped, so "old" must not appear in Events.
    EXPECT_TRUE(Loop->StopLoopMontage(MoveTemp(NewCallback)));
    // The end montage lasts 0.5. At 0.4 nothing may have been reported yet, and the further 0.2
    // brings the total to 0.6, past the end, where the new callback fires once.
    Game.AdvanceSeconds(0.4);
    EXPECT_TRUE(Events.IsEmpty());
    Game.AdvanceSeconds(0.2);
    EXPECT_EQ(Loop->GetLoopState(), ELoopMontageState::Finished);
    EXPECT_EQ(Events, TArray<FString>({TEXT("new 0")})) << *FString::Join(Events, TEXT(", "));
    EXPECT_FALSE(Loop->IsComponentTickEnabled());
    EXPECT_FALSE(Loop->StopLoopMontage(FOnLoopMontageFinished())) << "refused once finished";
}

TEST_F(CharacterMontageTest, ANeverEndingLoopThatDoesNotPlayFails)
{
    auto* Asset = NewObject<UAnimMontageLoopWithPushBack>();
    Garbage.Add(Asset);
    // A montage of length 0 cannot play. A loop that never ends on its own depends on its montage,
    // so the start is refused and the component stays Idle.
    Asset->Montage = MakeMontage(0.0f, true);
    Asset->EndTrigger = ELoopMontageEndTrigger::Never;
    EXPECT_FALSE(Character->PlayLoopMontage(LoopMontagePlayParams::MakeMontagePlayParams(Asset)));
    EXPECT_EQ(Character->LoopMontageComponent->GetLoopState(), ELoopMontageState::Idle);
    // Manual keeps running without a montage and ends on request.
    Asset->EndTrigger = ELoopMontageEndTrigger::Manual;
    // The params are built again from the asset so that they carry the changed trigger.
    LoopMontagePlayParams Params = LoopMontagePlayParams::MakeMontagePlayParams(Asset);
    EXPECT_TRUE(Character->PlayLoopMontage(Params));
    EXPECT_TRUE(Character->RequestLoopMontageEnd());
}
