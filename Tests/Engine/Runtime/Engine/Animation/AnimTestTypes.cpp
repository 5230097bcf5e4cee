/*
 * Implements the recording notifies, the anim instance and the fixture that the character
 * animation tests run on. SetUp spawns a character, gives its mesh a UTestAnimInstance and points
 * that at the fixture's recorder; the Make helpers wire new notifies to the same recorder. From
 * then on montage delegates and notifies append to one log, which EventsInOrder returns without
 * frame numbers. Frames are counted only by TickFrames, so a test that ticks the game directly
 * would log events under a stale number.
 */
#include "AnimTestTypes.h"

#include "Engine/World.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

IMPLEMENT_CLASS(UTestRecordNotify, "/Script/EngineTests") {}
IMPLEMENT_CLASS(UTestRecordNotifyState, "/Script/EngineTests") {}

IMPLEMENT_CLASS(AOffsetMeshCharacter, "/Script/EngineTests") {}

AOffsetMeshCharacter::AOffsetMeshCharacter()
{
    GetMesh()->SetRelativeLocation(FVector(0.0, 0.0, -90.0));
    // A yaw of -90 turns the mesh's forward +X onto the capsule's -Y, which is what the root
    // motion test measures.
    GetMesh()->SetRelativeRotation(FRotator(0.0, -90.0, 0.0));
}

// The handlers reflected here are the ones NativeInitializeAnimation binds to the delegates. The
// names in braces follow the order of each handler's parameters, so a changed signature needs a
// change here too.
IMPLEMENT_CLASS(UTestAnimInstance, "/Script/EngineTests")
{
    REFLECT_FUNCTION(Class, HandleMontageStarted, {TEXT("Montage")});
    REFLECT_FUNCTION(Class, HandleMontageBlendingOut, {TEXT("Montage"), TEXT("bInterrupted")});
    REFLECT_FUNCTION(Class, HandleMontageEnded, {TEXT("Montage"), TEXT("bInterrupted")});
    REFLECT_FUNCTION(Class, HandleNotifyBegin, {TEXT("NotifyName"), TEXT("BranchingPointPayload")});
}

void UTestRecordNotify::Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                               const FAnimNotifyEventReference& EventReference)
{
    UAnimNotify::Notify(MeshComp, Animation, EventReference);
    ++Count;
    if (Recorder)
    {
        Recorder->Add(TEXT("Notify ") + Label);
    }
    // Runs last, so whatever the callback sets off is logged after this notify's own line.
    if (OnFired)
    {
        OnFired();
    }
}

void UTestRecordNotifyState::NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                         float TotalDuration, const FAnimNotifyEventReference& EventReference)
{
    UAnimNotifyState::NotifyBegin(MeshComp, Animation, TotalDuration, EventReference);
    ++Begins;
    if (Recorder)
    {
        // Three fixed decimals give a text that can be compared exactly: a window of 0.3 s
        // labelled Window logs "Begin Window 0.300".
        Recorder->Add(FString::Printf(TEXT("Begin %s %.3f"), *Label, TotalDuration));
    }
}

void UTestRecordNotifyState::NotifyTick(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                        float FrameDeltaTime, const FAnimNotifyEventReference& EventReference)
{
    UAnimNotifyState::NotifyTick(MeshComp, Animation, FrameDeltaTime, EventReference);
    ++Ticks;
    // Ticks counts whether or not they are logged; logging is opt-in because a line per frame
    // would crowd the order checks.
    if (Recorder && bRecordTicks)
    {
        Recorder->Add(TEXT("Tick ") + Label);
    }
}

void UTestRecordNotifyState::NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                       const FAnimNotifyEventReference& EventReference)
{
    UAnimNotifyState::NotifyEnd(MeshComp, Animation, EventReference);
    ++Ends;
    if (Recorder)
    {
        Recorder->Add(TEXT("End ") + Label);
    }
}

// Binding does not depend on Recorder, which SetUp assigns once the instance exists: the handlers
// test the pointer when they are called and drop the event while it is null.
void UTestAnimInstance::NativeInitializeAnimation()
{
    ++Inits;
    OnMontageStarted.AddDynamic(this, &UTestAnimInstance::HandleMontageStarted);
    OnMontageBlendingOut.AddDynamic(this, &UTestAnimInstance::HandleMontageBlendingOut);
    OnMontageEnded.AddDynamic(this, &UTestAnimInstance::HandleMontageEnded);
    OnPlayMontageNotifyBegin.AddDynamic(this, &UTestAnimInstance::HandleNotifyBegin);
}

void UTestAnimInstance::NativeUpdateAnimation(float /*DeltaSeconds*/)
{
    ++Updates;
}

void UTestAnimInstance::NativePostEvaluateAnimation()
{
    ++PostEvaluates;
}

void UTestAnimInstance::HandleMontageStarted(UAnimMontage* Montage)
{
    if (Recorder)
    {
        Recorder->Add(TEXT("Started ") + Montage->GetName());
    }
}

void UTestAnimInstance::HandleMontageBlendingOut(UAnimMontage* Montage, bool bInterrupted)
{
    if (Recorder)
    {
        Recorder->Add(FString::Printf(TEXT("BlendingOut %s %s"), *Montage->GetName(),
                                      bInterrupted ? TEXT("interrupted") : TEXT("normal")));
    }
}

void UTestAnimInstance::HandleMontageEnded(UAnimMontage* Montage, bool bInterrupted)
{
    if (Recorder)
    {
        Recorder->Add(FString::Printf(TEXT("Ended %s %s"), *Montage->GetName(),
                                      bInterrupted ? TEXT("interrupted") : TEXT("normal")));
    }
}

void UTestAnimInstance::HandleNotifyBegin(FName NotifyName,
                                          const FBranchingPointNotifyPayload& BranchingPointPayload)
{
    if (Recorder)
    {
        // The instance id is reduced to set or none, so the expected text does not depend on which
        // number a play was given.
        Recorder->Add(FString::Printf(TEXT("MontageNotify %s id=%s"), *NotifyName.ToString(),
                                      BranchingPointPayload.MontageInstanceID != INDEX_NONE ? TEXT("set")
                                                                                            : TEXT("none")));
    }
}

// ---- Fixture -------------------------------------------------------------------------------------

namespace
{
FEngineTestOptions AnimTestOptions()
{
    FEngineTestOptions Options;
    // Must equal FAnimTestBase::Step, which TickFrames passes to the game. That constant is
    // protected and out of reach for this free function, so the value is repeated.
    Options.FixedStep = 1.0 / 64.0;
    return Options;
}
} // namespace

FAnimTestBase::FAnimTestBase() : Game(AnimTestOptions()) {}

// A fatal failure here skips the test body but still runs TearDown, which therefore has to cope
// with a null Anim. The class is set before the instance is fetched, as the cast succeeds only for
// a UTestAnimInstance.
void FAnimTestBase::SetUp()
{
    ASSERT_TRUE(Game.IsReady());
    Character = Game.World()->SpawnActor<ACharacter>(FVector(0.0, 0.0, 100.0), FRotator::ZeroRotator);
    ASSERT_NE(Character, nullptr);
    Mesh = Character->GetMesh();
    ASSERT_NE(Mesh, nullptr);
    Mesh->SetAnimInstanceClass(UTestAnimInstance::StaticClass());
    Anim = Cast<UTestAnimInstance>(Mesh->GetAnimInstance());
    ASSERT_NE(Anim, nullptr);
    Anim->Recorder = &Recorder;
}

void FAnimTestBase::TearDown()
{
    // Recorder is declared after Game and so is destroyed before it. Clearing the pointer keeps
    // the instance from writing to a dead recorder if the world still ends montages while it shuts
    // down.
    if (Anim)
    {
        Anim->Recorder = nullptr;
    }
    for (UObject* Asset : Assets)
    {
        Asset->MarkAsGarbage();
    }
    Assets.Reset();
}

void FAnimTestBase::TickFrames(int32 NumFrames)
{
    for (int32 Frame = 0; Frame < NumFrames; ++Frame)
    {
        // Counted before the tick, so events of the first tick carry frame 1 and anything fired
        // before it, such as a start straight from a test, carries 0.
        ++Recorder.Frame;
        Game.Tick(Step);
    }
}

void FAnimTestBase::TickSeconds(double Seconds)
{
    // Adding 0.5 before the cast rounds to the nearest frame: 0.25 s is exactly 16 frames, and 0.1
    // s is 6.4 and becomes 6. This holds for times of zero and above.
    TickFrames(static_cast<int32>(Seconds / Step + 0.5));
}

// With no blend-in the montage has full weight from the start, so root motion is not scaled down
// in the first frames. The name matters because the montage events log it.
UAnimMontage* FAnimTestBase::MakeMontage(const TCHAR* Name, float Length, float BlendOut)
{
    UAnimMontage* Montage = NewObject<UAnimMontage>(nullptr, UAnimMontage::StaticClass(), FName(Name));
    Montage->SequenceLength = Length;
    Montage->BlendIn.SetBlendTime(0.0f);
    Montage->BlendOut.SetBlendTime(BlendOut);
    Montage->AddSection(FName(TEXT("Default")), 0.0f);
    Assets.Add(Montage);
    return Montage;
}

UAnimSequence* FAnimTestBase::MakeSequence(float Length, const TArray<FVector>& RootTrack)
{
    UAnimSequence* Sequence = NewObject<UAnimSequence>();
    Sequence->SequenceLength = Length;
    Sequence->RootMotionTrack = RootTrack;
    // An empty track, the default, gives a sequence without root motion.
    Sequence->bEnableRootMotion = !RootTrack.IsEmpty();
    Assets.Add(Sequence);
    return Sequence;
}

UTestRecordNotify* FAnimTestBase::MakeNotify(const FString& Label)
{
    UTestRecordNotify* Notify = NewObject<UTestRecordNotify>();
    Notify->Label = Label;
    Notify->Recorder = &Recorder;
    Assets.Add(Notify);
    return Notify;
}

UTestRecordNotifyState* FAnimTestBase::MakeNotifyState(const FString& Label, bool bRecordTicks)
{
    UTestRecordNotifyState* State = NewObject<UTestRecordNotifyState>();
    State->Label = Label;
    State->Recorder = &Recorder;
    State->bRecordTicks = bRecordTicks;
    Assets.Add(State);
    return State;
}

TArray<FString> FAnimTestBase::EventsInOrder() const
{
    TArray<FString> Result;
    for (const FString& Event : Recorder.Log.Events)
    {
        int32 Colon = INDEX_NONE;
        Event.FindChar(TEXT(':'), Colon);
        // Cuts at the first colon, so "12:Started Kick" becomes "Started Kick" and later colons
        // survive. With no colon the index is -1 and Mid(0) keeps the whole text.
        Result.Add(Event.Mid(Colon + 1));
    }
    return Result;
}
