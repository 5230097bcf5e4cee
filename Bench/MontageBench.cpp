// Advancing anim instances that play a looping montage with two notifies and a notify state,
// against the same anim instances with nothing playing, measured in the same run. Each benchmark
// reports the ratio as the counter RatioToIdle and the frames advanced per second.
// Bench-links: Engine

#include "Animation/AnimInstance.h"
#include "Animation/AnimMontage.h"
#include "Animation/AnimNotifies/AnimNotify.h"
#include "Animation/AnimNotifies/AnimNotifyState.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

#include <benchmark/benchmark.h>

#include <chrono>

// Times montage playback relative to idle animation updates on one set of anim instances. A
// fixture builds a looping montage carrying counting notifies, plus the requested number of
// instances. The benchmark first averages idle frames, then starts the montage on every instance
// and times the same frame routine again, so the order of those two phases is what gives the ratio
// its meaning. Both notify classes do almost nothing beyond the base call, which keeps the
// measured cost on the engine's side.
class UBenchCountingNotify : public UAnimNotify
{
    DECLARE_CLASS(UBenchCountingNotify, UAnimNotify)
public:
    // The montage owns the notify and all instances play that montage, so this total is summed
    // over instances, not kept per instance.
    int32 Count = 0;
    void Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                const FAnimNotifyEventReference& EventReference) override
    {
        UAnimNotify::Notify(MeshComp, Animation, EventReference);
        ++Count;
    }
};
IMPLEMENT_CLASS(UBenchCountingNotify, "/Script/Bench") {}

class UBenchCountingNotifyState : public UAnimNotifyState
{
    DECLARE_CLASS(UBenchCountingNotifyState, UAnimNotifyState)
public:
    int32 Count = 0;
    void NotifyTick(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float FrameDeltaTime,
                    const FAnimNotifyEventReference& EventReference) override
    {
        UAnimNotifyState::NotifyTick(MeshComp, Animation, FrameDeltaTime, EventReference);
        ++Count;
    }
};
IMPLEMENT_CLASS(UBenchCountingNotifyState, "/Script/Bench") {}

namespace
{
constexpr float FrameStep = 1.0f / 60.0f;

struct FBenchAnimation
{
    UAnimMontage* Montage = nullptr;
    TArray<UAnimInstance*> Instances;

    explicit FBenchAnimation(int32 NumInstances)
    {
        Montage = NewObject<UAnimMontage>();
        // These are raw pointers in a plain struct, which the garbage collector does not see;
        // rooting keeps the objects alive until the destructor.
        Montage->AddToRoot();
        Montage->SequenceLength = 1.0f;
        Montage->BlendIn.SetBlendTime(0.0f);
        // The section names itself as its successor, so playback wraps at 1 second, about 60
        // frames, instead of ending during the timed loop.
        Montage->AddSection(FName(TEXT("Default")), 0.0f, FName(TEXT("Default")));
        Montage->AddNotify(0.2f, NewObject<UBenchCountingNotify>(Montage));
        Montage->AddNotify(0.7f, NewObject<UBenchCountingNotify>(Montage));
        Montage->AddNotifyState(0.3f, 0.3f, NewObject<UBenchCountingNotifyState>(Montage));
        for (int32 Index = 0; Index < NumInstances; ++Index)
        {
            UAnimInstance* Instance = NewObject<UAnimInstance>();
            Instance->AddToRoot();
            Instances.Add(Instance);
        }
    }
    ~FBenchAnimation()
    {
        for (UAnimInstance* Instance : Instances)
        {
            // Unrooting must come before marking as garbage; the collection below then frees this
            // run's objects before another run builds its own.
            Instance->RemoveFromRoot();
            Instance->MarkAsGarbage();
        }
        Montage->RemoveFromRoot();
        Montage->MarkAsGarbage();
        CollectGarbage();
    }
    void Frame()
    {
        for (UAnimInstance* Instance : Instances)
        {
            // The update advances time and queues the notifies it passes; the dispatch then fires
            // them, so both belong in the timed frame.
            Instance->UpdateAnimation(FrameStep);
            Instance->DispatchQueuedAnimEvents();
        }
    }
};

using FClockType = std::chrono::steady_clock;

// Returns the mean over Frames, which must be above zero because it divides the total.
double NanosecondsPerFrame(FBenchAnimation& Animation, int32 Frames)
{
    const FClockType::time_point Start = FClockType::now();
    for (int32 Frame = 0; Frame < Frames; ++Frame)
    {
        Animation.Frame();
    }
    return std::chrono::duration<double, std::nano>(FClockType::now() - Start).count() / Frames;
}

void BM_AdvanceMontagesWithNotifies(benchmark::State& State)
{
    FBenchAnimation Animation(static_cast<int32>(State.range(0)));
    constexpr int32 BaselineFrames = 600;
    // Has to run before Montage_Play, or the baseline would include montage work.
    const double IdleNanoseconds = NanosecondsPerFrame(Animation, BaselineFrames);
    for (UAnimInstance* Instance : Animation.Instances)
    {
        Instance->Montage_Play(Animation.Montage);
    }
    const FClockType::time_point Start = FClockType::now();
    int64 Frames = 0;
    for (auto _ : State)
    {
        Animation.Frame();
        ++Frames;
    }
    // The fallback to 1 avoids dividing by zero when the loop ran no iterations.
    const double Nanoseconds =
        std::chrono::duration<double, std::nano>(FClockType::now() - Start).count() / (Frames ? Frames : 1);
    State.counters["RatioToIdle"] = IdleNanoseconds > 0.0 ? Nanoseconds / IdleNanoseconds : 0.0;
    // One frame covers all instances, so at 32 instances each count stands for 32 updates.
    State.counters["Frames"] = benchmark::Counter(static_cast<double>(Frames), benchmark::Counter::kIsRate);
}
} // namespace

BENCHMARK(BM_AdvanceMontagesWithNotifies)->Arg(1)->Arg(32)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
