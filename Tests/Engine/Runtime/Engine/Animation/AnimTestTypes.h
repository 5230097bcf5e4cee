// Notifies, an anim instance and a fixture for the animation tests. Everything records into the
// fixture's FAnimEventRecorder as "<frame>:<event>", so a test compares the order and the frames
// of what fired with the ones it expects.
#pragma once

#include "Animation/AnimInstance.h"
#include "Animation/AnimMontage.h"
#include "Animation/AnimNotifies/AnimNotify.h"
#include "Animation/AnimNotifies/AnimNotifyState.h"
#include "Animation/AnimSequence.h"
#include "Components/SkeletalMeshComponent.h"
#include "GameFramework/Character.h"
#include "Tests/EngineTestFixture.h"

#include <gtest/gtest.h>

struct FAnimEventRecorder
{
    FEventLog Log;
    int32 Frame = 0;

    void Add(const FString& Event) { Log.Add(FString::Printf(TEXT("%d:%s"), Frame, *Event)); }
};

class UTestRecordNotify : public UAnimNotify
{
    DECLARE_CLASS(UTestRecordNotify, UAnimNotify)
public:
    FString Label;
    FAnimEventRecorder* Recorder = nullptr;
    int32 Count = 0;
    // Called after the record, for tests that act from inside a notify.
    TFunction<void()> OnFired;

    void Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                const FAnimNotifyEventReference& EventReference) override;
};

class UTestRecordNotifyState : public UAnimNotifyState
{
    DECLARE_CLASS(UTestRecordNotifyState, UAnimNotifyState)
public:
    FString Label;
    FAnimEventRecorder* Recorder = nullptr;
    int32 Begins = 0;
    int32 Ticks = 0;
    int32 Ends = 0;
    bool bRecordTicks = false;

    void NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float TotalDuration,
                     const FAnimNotifyEventReference& EventReference) override;
    void NotifyTick(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float FrameDeltaTime,
                    const FAnimNotifyEventReference& EventReference) override;
    void NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                   const FAnimNotifyEventReference& EventReference) override;
};

// A character whose mesh sits below the capsule centre and faces along the capsule's -Y, as
// character content usually places it.
class AOffsetMeshCharacter : public ACharacter
{
    DECLARE_CLASS(AOffsetMeshCharacter, ACharacter)
public:
    AOffsetMeshCharacter();
};

class UTestAnimInstance : public UAnimInstance
{
    DECLARE_CLASS(UTestAnimInstance, UAnimInstance)
public:
    FAnimEventRecorder* Recorder = nullptr;
    int32 Inits = 0;
    int32 BeginPlays = 0;
    int32 Updates = 0;
    int32 PostEvaluates = 0;

    void NativeInitializeAnimation() override;
    void NativeBeginPlay() override { ++BeginPlays; }
    void NativeUpdateAnimation(float DeltaSeconds) override;
    void NativePostEvaluateAnimation() override;

    void HandleMontageStarted(UAnimMontage* Montage);
    void HandleMontageBlendingOut(UAnimMontage* Montage, bool bInterrupted);
    void HandleMontageEnded(UAnimMontage* Montage, bool bInterrupted);
    void HandleNotifyBegin(FName NotifyName, const FBranchingPointNotifyPayload& BranchingPointPayload);
};

// A character whose mesh runs a UTestAnimInstance, in a world stepping 1/64 s (exact in binary, so
// frame arithmetic in the tests is exact).
class FAnimTestBase : public ::testing::Test
{
protected:
    static constexpr double Step = 1.0 / 64.0;

    FAnimTestBase();
    void SetUp() override;
    void TearDown() override;

    // Ticks frames one by one, counting them in the recorder.
    void TickFrames(int32 NumFrames);
    void TickSeconds(double Seconds);

    UAnimMontage* MakeMontage(const TCHAR* Name, float Length, float BlendOut = 0.0f);
    UAnimSequence* MakeSequence(float Length, const TArray<FVector>& RootTrack = {});
    UTestRecordNotify* MakeNotify(const FString& Label);
    UTestRecordNotifyState* MakeNotifyState(const FString& Label, bool bRecordTicks = false);
    // Events without the frame prefix, for order-only checks.
    TArray<FString> EventsInOrder() const;

    FEngineTestFixture Game;
    FAnimEventRecorder Recorder;
    ACharacter* Character = nullptr;
    USkeletalMeshComponent* Mesh = nullptr;
    UTestAnimInstance* Anim = nullptr;
    TArray<UObject*> Assets;
};
