/*
 * Owns the plays of montages on one skeletal mesh: each start creates an FAnimMontageInstance in
 * MontageInstances, and most other calls look up an active instance there and forward to it.
 * UpdateMontage advances the instances and moves finished ones to TerminatedInstances, while what
 * happened to them waits in QueuedMontageEvents. DispatchQueuedAnimEvents later delivers that
 * queue to listeners and only then deletes the finished instances, since queued events hold raw
 * pointers to them. Root motion gathers in ExtractedRootMotion until ConsumeExtractedRootMotion
 * takes it.
 */
#include "Animation/AnimInstance.h"

#include "Animation/AnimMontage.h"
#include "Components/SkeletalMeshComponent.h"
#include "GameFramework/Pawn.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

#include <atomic>

// Registers the members that are reachable by name. The names in braces follow the parameter order
// of the C++ signature, as in Montage_Stop with InBlendOutTime before Montage. The FUNC_Event
// entries are the ones raised through DispatchScriptEvent, so their names must stay equal to the
// strings passed there.
IMPLEMENT_CLASS(UAnimInstance, "/Script/Engine")
{
    REFLECT_PROPERTY(Class, OnMontageStarted, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnMontageEnded, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnMontageBlendingOut, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnAllMontageInstancesEnded, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnPlayMontageNotifyBegin, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnPlayMontageNotifyEnd, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, RootMotionMode);
    REFLECT_FUNCTION(Class, BlueprintInitializeAnimation, {}, FUNC_Event);
    REFLECT_FUNCTION(Class, BlueprintUpdateAnimation, {TEXT("DeltaTimeX")}, FUNC_Event);
    REFLECT_FUNCTION(Class, BlueprintBeginPlay, {}, FUNC_Event);
    REFLECT_FUNCTION(Class, BlueprintPostEvaluateAnimation, {}, FUNC_Event);
    REFLECT_FUNCTION(Class, Montage_Stop, {TEXT("InBlendOutTime"), TEXT("Montage")});
    REFLECT_FUNCTION(Class, Montage_IsPlaying, {TEXT("Montage")});
    REFLECT_FUNCTION(Class, IsAnyMontagePlaying);
    REFLECT_FUNCTION(Class, GetCurrentActiveMontage);
}

namespace
{
// Ids are unique in the process, so a stale id never finds a newer play.
std::atomic<int32> GNextMontageInstanceID{0};

// Montage events a frame usually queues; more only grows the queue once.
constexpr int32 ExpectedQueuedMontageEvents = 16;
} // namespace

// The reserved sizes only avoid early reallocations and are not limits, as all three arrays can
// grow past them.
UAnimInstance::UAnimInstance()
{
    MontageInstances.Reserve(4);
    TerminatedInstances.Reserve(4);
    QueuedMontageEvents.Reserve(ExpectedQueuedMontageEvents);
}

// Both lists own their instances. RemoveTerminatedInstances moves a pointer from one list to the
// other, so an instance sits in just one of them and is deleted once.
UAnimInstance::~UAnimInstance()
{
    for (FAnimMontageInstance* Instance : MontageInstances)
    {
        delete Instance;
    }
    for (FAnimMontageInstance* Instance : TerminatedInstances)
    {
        delete Instance;
    }
}

void UAnimInstance::BeginDestroy()
{
    // The events of a dying instance are dropped: nothing hears them any more.
    QueuedMontageEvents.Reset();
    UObject::BeginDestroy();
}

// ---- Owner -----------------------------------------------------------------------------------------

USkeletalMeshComponent* UAnimInstance::GetOwningComponent() const
{
    // The owner is found through the outer object, so an instance created under anything but a
    // skeletal mesh component has no component, and the actor, pawn and world lookups built on
    // this give null as well.
    return Cast<USkeletalMeshComponent>(GetOuter());
}

AActor* UAnimInstance::GetOwningActor() const
{
    const USkeletalMeshComponent* Mesh = GetOwningComponent();
    return Mesh ? Mesh->GetOwner() : nullptr;
}

APawn* UAnimInstance::TryGetPawnOwner() const
{
    return Cast<APawn>(GetOwningActor());
}

UWorld* UAnimInstance::GetWorld() const
{
    const USkeletalMeshComponent* Mesh = GetOwningComponent();
    return Mesh ? Mesh->GetWorld() : nullptr;
}

// ---- Life and frame ------------------------------------------------------------------------------

void UAnimInstance::InitializeAnimation()
{
    // The native hook runs before the script one, here as in the other paired hooks, so script
    // code can read what native code has just set up.
    bInitialized = true;
    NativeInitializeAnimation();
    BlueprintInitializeAnimation();
}

void UAnimInstance::BeginPlay()
{
    NativeBeginPlay();
    BlueprintBeginPlay();
}

// Montages move first, so the native and script updates already see this frame's positions and
// sections.
void UAnimInstance::UpdateAnimation(float DeltaSeconds)
{
    UpdateMontage(DeltaSeconds);
    NativeUpdateAnimation(DeltaSeconds);
    BlueprintUpdateAnimation(DeltaSeconds);
}

// Keeps montages moving, with their events and root motion, in a frame where the native and script
// updates are not run.
void UAnimInstance::UpdateMontagesOnly(float DeltaSeconds)
{
    UpdateMontage(DeltaSeconds);
}

void UAnimInstance::PostEvaluateAnimation()
{
    NativePostEvaluateAnimation();
    BlueprintPostEvaluateAnimation();
}

void UAnimInstance::BlueprintInitializeAnimation()
{
    DispatchScriptEvent(this, TEXT("BlueprintInitializeAnimation"));
}

void UAnimInstance::BlueprintUpdateAnimation(float DeltaTimeX)
{
    DispatchScriptEvent(this, TEXT("BlueprintUpdateAnimation"), DeltaTimeX);
}

void UAnimInstance::BlueprintBeginPlay()
{
    DispatchScriptEvent(this, TEXT("BlueprintBeginPlay"));
}

void UAnimInstance::BlueprintPostEvaluateAnimation()
{
    DispatchScriptEvent(this, TEXT("BlueprintPostEvaluateAnimation"));
}

// True for the two modes in which montages may deliver root motion. In other modes UpdateMontage
// passes no target to Advance, so montages still play but add nothing to ExtractedRootMotion.
bool UAnimInstance::CanExtractRootMotion() const
{
    return RootMotionMode == ERootMotionMode::RootMotionFromMontagesOnly ||
           RootMotionMode == ERootMotionMode::RootMotionFromEverything;
}

void UAnimInstance::UpdateMontage(float DeltaSeconds)
{
    // The source of root motion is chosen once, before anything advances. At most one instance
    // gets the output pointer, so two overlapping montages never add their movement together in
    // the same frame.
    const FAnimMontageInstance* RootMotionInstance =
        CanExtractRootMotion() ? GetRootMotionMontageInstance() : nullptr;
    // Plays started by notifies during this walk wait for the next frame.
    const int32 NumToAdvance = MontageInstances.Num();
    // The second bound is read again each turn, which keeps the index valid if the list gets
    // shorter while an instance advances.
    for (int32 Index = 0; Index < NumToAdvance && Index < MontageInstances.Num(); ++Index)
    {
        FAnimMontageInstance* Instance = MontageInstances[Index];
        Instance->Advance(DeltaSeconds, Instance == RootMotionInstance ? &ExtractedRootMotion : nullptr);
    }
    // Finished instances leave the list only after the walk, because taking them out inside it
    // would shift the later ones and skip one.
    RemoveTerminatedInstances();
}

// Stores the raw instance pointer and calls no listener. The instance therefore has to outlive the
// queue entry, which is why finished instances are parked in TerminatedInstances instead of being
// deleted at once.
void UAnimInstance::QueueMontageEvent(EQueuedMontageEvent Kind, FAnimMontageInstance* Instance,
                                      bool bInterrupted)
{
    QueuedMontageEvents.Add({Kind, Instance, bInterrupted});
}

void UAnimInstance::RemoveTerminatedInstances()
{
    // Walks backwards, so RemoveAt shifts only entries that were already checked. With instances 1
    // and 2 of four finished, index 2 goes first and index 1 still names the right one.
    for (int32 Index = MontageInstances.Num() - 1; Index >= 0; --Index)
    {
        if (MontageInstances[Index]->IsTerminated())
        {
            TerminatedInstances.Add(MontageInstances[Index]);
            MontageInstances.RemoveAt(Index);
        }
    }
}

void UAnimInstance::DispatchQueuedAnimEvents()
{
    // A handler that calls back into this method returns here. The outer loop is still running and
    // reads Num() on every turn, so it delivers whatever the handler queued. A nested run would
    // deliver events twice and free instances the outer loop still uses.
    if (bDispatchingEvents)
    {
        return;
    }
    bDispatchingEvents = true;
    RemoveTerminatedInstances();
    // Handlers may play and stop montages: their events join the queue and are delivered too.
    for (int32 Index = 0; Index < QueuedMontageEvents.Num(); ++Index)
    {
        // Copied, not referenced: a handler may queue another event, and the array can then
        // reallocate and leave a reference dangling.
        const FQueuedMontageEvent Event = QueuedMontageEvents[Index];
        UAnimMontage* Montage = Event.Instance->Montage;
        switch (Event.Kind)
        {
        case EQueuedMontageEvent::Started:
            OnMontageStarted.Broadcast(Montage);
            break;
        case EQueuedMontageEvent::BlendingOut:
            // The delegate bound to this one play hears the event before the listeners of the
            // whole anim instance do; Ended keeps the same order.
            Event.Instance->OnMontageBlendingOutStarted.ExecuteIfBound(Montage, Event.bInterrupted);
            OnMontageBlendingOut.Broadcast(Montage, Event.bInterrupted);
            break;
        case EQueuedMontageEvent::Ended:
            Event.Instance->OnMontageEnded.ExecuteIfBound(Montage, Event.bInterrupted);
            OnMontageEnded.Broadcast(Montage, Event.bInterrupted);
            // Handlers may have stopped or started montages just now. Finished plays are moved out
            // first, so the test below counts only live ones: if a handler started a follow-up
            // montage, the list is not empty and the "all ended" event is not sent.
            RemoveTerminatedInstances();
            if (MontageInstances.IsEmpty())
            {
                OnAllMontageInstancesEnded.Broadcast();
            }
            break;
        }
    }
    // The order matters: the queue is emptied before the instances it points to are deleted, and
    // the flag is cleared last, so no dispatch can start halfway through.
    QueuedMontageEvents.Reset();
    RemoveTerminatedInstances();
    FreeDispatchedInstances();
    bDispatchingEvents = false;
}

// Deletes the parked instances, so it may run only when no queued event refers to them. Pointers
// handed out earlier, such as the one from Montage_GetEndedDelegate, are invalid afterwards if
// their play had finished.
void UAnimInstance::FreeDispatchedInstances()
{
    for (FAnimMontageInstance* Instance : TerminatedInstances)
    {
        delete Instance;
    }
    TerminatedInstances.Reset();
}

// ---- Playing ---------------------------------------------------------------------------------------

void UAnimInstance::StopMontagesForPlay(const FAlphaBlend& BlendOut)
{
    // Each active play is stopped with the blend handed in, which is the blend-in of the new
    // montage, so the old ones fade out over the time the new one fades in.
    for (int32 Index = 0; Index < MontageInstances.Num(); ++Index)
    {
        if (MontageInstances[Index]->IsActive())
        {
            MontageInstances[Index]->Stop(BlendOut, true);
        }
    }
}

float UAnimInstance::Montage_Play(UAnimMontage* MontageToPlay, float InPlayRate,
                                  EMontagePlayReturnType::Type ReturnValueType, float InTimeToStartMontageAt,
                                  bool bStopAllMontages)
{
    // Uses the blend-in stored in the montage. A null montage gets default settings only so that
    // the call can go on to the shared check, which logs and refuses it.
    return Montage_PlayWithBlendSettings(
        MontageToPlay,
        MontageToPlay ? FMontageBlendSettings(MontageToPlay->BlendIn) : FMontageBlendSettings(), InPlayRate,
        ReturnValueType, InTimeToStartMontageAt, bStopAllMontages);
}

float UAnimInstance::Montage_PlayWithBlendSettings(UAnimMontage* MontageToPlay,
                                                   const FMontageBlendSettings& BlendInSettings,
                                                   float InPlayRate,
                                                   EMontagePlayReturnType::Type ReturnValueType,
                                                   float InTimeToStartMontageAt, bool bStopAllMontages)
{
    // Written as "not greater than 0" so that NaN is refused too; a plain "<= 0" test would let it
    // through. The returned 0 is the failure signal that PlaySlotAnimationAsDynamicMontage relies
    // on.
    if (!MontageToPlay || !(MontageToPlay->GetPlayLength() > 0.0f) || !(InPlayRate > 0.0f))
    {
        UE_LOG(LogAnimation, Warning, TEXT("%s: Montage_Play refused %s (no montage, length 0 or rate %f)"),
               *GetName(), MontageToPlay ? *MontageToPlay->GetName() : TEXT("None"), InPlayRate);
        return 0.0f;
    }
    // Has to come before the new instance joins the list, or the new play would be stopped along
    // with the others.
    if (bStopAllMontages)
    {
        StopMontagesForPlay(BlendInSettings.Blend);
    }
    // The counter is raised before use, so the first play gets id 1.
    FAnimMontageInstance* Instance = new FAnimMontageInstance(this, MontageToPlay, ++GNextMontageInstanceID);
    // A start time outside the montage is pulled to its nearest end: -1 becomes 0, and 5 in a
    // montage of 3 seconds becomes 3. The section is then looked up from the clamped value, so
    // position and section agree.
    const float Start = FMath::Clamp(InTimeToStartMontageAt, 0.0f, MontageToPlay->GetPlayLength());
    Instance->Position = Start;
    Instance->CurrentSection = MontageToPlay->GetSectionIndexFromPosition(Start);
    Instance->BlendTime = FMath::Max(0.0f, BlendInSettings.Blend.GetBlendTime());
    // With a blend time the play starts at weight 0 and fades in. Without one it has full weight
    // at once, as there is no fade that would raise it.
    Instance->Weight = Instance->BlendTime > 0.0f ? 0.0f : 1.0f;
    Instance->Play(InPlayRate);
    MontageInstances.Add(Instance);
    // Started is only queued, so the caller gets its return value and can bind delegates to the
    // play before any listener hears of it.
    QueueMontageEvent(EQueuedMontageEvent::Started, Instance, false);
    const float Length = MontageToPlay->GetPlayLength();
    const float Rate = InPlayRate * MontageToPlay->RateScale;
    // The duration counts both rates: 3 seconds at play rate 1.5 and RateScale 1 give 2. A
    // RateScale of 0 or less has no usable duration, so the plain length is returned.
    return ReturnValueType == EMontagePlayReturnType::Duration && Rate > 0.0f ? Length / Rate : Length;
}

// Wraps a plain animation in a temporary montage with one slot, one segment and one section, then
// plays it like any other. Returns null if the input is unusable or the play is refused.
UAnimMontage* UAnimInstance::PlaySlotAnimationAsDynamicMontage(UAnimSequenceBase* Asset, FName SlotNodeName,
                                                               float BlendInTime, float BlendOutTime,
                                                               float InPlayRate, int32 LoopCount,
                                                               float BlendOutTriggerTime,
                                                               float InTimeToStartMontageAt)
{
    if (!Asset || !(Asset->GetPlayLength() > 0.0f) || LoopCount < 1)
    {
        return nullptr;
    }
    // An asset that already is a montage is played as it stands; the slot name, blend times, loop
    // count and trigger time passed in are not applied to it.
    if (UAnimMontage* AsMontage = Cast<UAnimMontage>(Asset))
    {
        return Montage_Play(AsMontage, InPlayRate, EMontagePlayReturnType::MontageLength,
                            InTimeToStartMontageAt) > 0.0f
                   ? AsMontage
                   : nullptr;
    }
    UAnimMontage* Montage = NewObject<UAnimMontage>(this);
    // AddSegment also creates the first slot track, which is what makes the [0] accesses below
    // valid.
    Montage->AddSegment(Asset);
    FAnimSegment& Segment = Montage->SlotAnimTracks[0].AnimTrack.AnimSegments[0];
    Segment.LoopingCount = LoopCount;
    Montage->SlotAnimTracks[0].SlotName = SlotNodeName;
    // AddSegment measured the segment before the loop count was set, so the length is taken again:
    // 2 seconds at rate 1 looped 3 times makes 6, not 2.
    Montage->SequenceLength = Segment.GetLength();
    Montage->AddSection(FName(TEXT("Default")), 0.0f);
    Montage->BlendIn.SetBlendTime(BlendInTime);
    Montage->BlendOut.SetBlendTime(BlendOutTime);
    Montage->BlendOutTriggerTime = BlendOutTriggerTime;
    Montage->SetSkeleton(Asset->GetSkeleton());
    return Montage_Play(Montage, InPlayRate, EMontagePlayReturnType::MontageLength, InTimeToStartMontageAt) >
                   0.0f
               ? Montage
               : nullptr;
}

// ---- Stopping and moving ---------------------------------------------------------------------------

void UAnimInstance::Montage_Stop(float InBlendOutTime, const UAnimMontage* Montage)
{
    // The stop variants differ only in how the blend is given; all of them end in
    // Montage_StopWithBlendSettings.
    Montage_StopWithBlendSettings(FMontageBlendSettings(InBlendOutTime), Montage);
}

void UAnimInstance::Montage_StopWithBlendOut(const FAlphaBlend& BlendOut, const UAnimMontage* Montage)
{
    Montage_StopWithBlendSettings(FMontageBlendSettings(BlendOut), Montage);
}

// With a montage given, stops the first active play of it; with null, stops every active play.
void UAnimInstance::Montage_StopWithBlendSettings(const FMontageBlendSettings& BlendOutSettings,
                                                  const UAnimMontage* Montage)
{
    if (Montage)
    {
        if (FAnimMontageInstance* Instance = GetActiveInstanceForMontage(Montage))
        {
            Instance->Stop(BlendOutSettings, true);
        }
        // Returns even if no active play was found, so asking for a montage that is not running
        // never falls through to stopping all the others.
        return;
    }
    for (int32 Index = 0; Index < MontageInstances.Num(); ++Index)
    {
        if (MontageInstances[Index]->IsActive())
        {
            MontageInstances[Index]->Stop(BlendOutSettings, true);
        }
    }
}

void UAnimInstance::StopAllMontages(float BlendOut)
{
    Montage_Stop(BlendOut, nullptr);
}

// Null pauses every active play. A given montage without an active play changes nothing.
void UAnimInstance::Montage_Pause(const UAnimMontage* Montage)
{
    if (Montage)
    {
        if (FAnimMontageInstance* Instance = GetActiveInstanceForMontage(Montage))
        {
            Instance->Pause();
        }
        return;
    }
    for (FAnimMontageInstance* Instance : MontageInstances)
    {
        if (Instance->IsActive())
        {
            Instance->Pause();
        }
    }
}

// Null means the first active play, as in the calls below that take one montage. A play that is
// already running is left alone, and a paused one goes on at the rate it had.
void UAnimInstance::Montage_Resume(const UAnimMontage* Montage)
{
    FAnimMontageInstance* Instance =
        Montage ? GetActiveInstanceForMontage(Montage) : GetActiveMontageInstance();
    if (Instance && !Instance->IsPlaying())
    {
        Instance->Play(Instance->GetPlayRate());
    }
}

// Jumps to the start of the section; Montage_JumpToSectionsEnd makes the same call with true to
// reach its end.
void UAnimInstance::Montage_JumpToSection(FName SectionName, const UAnimMontage* Montage)
{
    FAnimMontageInstance* Instance =
        Montage ? GetActiveInstanceForMontage(Montage) : GetActiveMontageInstance();
    if (Instance)
    {
        Instance->JumpToSectionName(SectionName, false);
    }
}

void UAnimInstance::Montage_JumpToSectionsEnd(FName SectionName, const UAnimMontage* Montage)
{
    FAnimMontageInstance* Instance =
        Montage ? GetActiveInstanceForMontage(Montage) : GetActiveMontageInstance();
    if (Instance)
    {
        Instance->JumpToSectionName(SectionName, true);
    }
}

// Changes the section order of the running play only. The request goes to the instance, so without
// an active one it is dropped and not kept for a later play.
void UAnimInstance::Montage_SetNextSection(FName SectionNameToChange, FName NextSection,
                                           const UAnimMontage* Montage)
{
    FAnimMontageInstance* Instance =
        Montage ? GetActiveInstanceForMontage(Montage) : GetActiveMontageInstance();
    if (Instance)
    {
        Instance->SetNextSectionName(SectionNameToChange, NextSection);
    }
}

FName UAnimInstance::Montage_GetCurrentSection(const UAnimMontage* Montage) const
{
    const FAnimMontageInstance* Instance =
        Montage ? GetActiveInstanceForMontage(Montage) : GetActiveMontageInstance();
    return Instance ? Instance->GetCurrentSection() : NAME_None;
}

void UAnimInstance::Montage_SetPlayRate(const UAnimMontage* Montage, float NewPlayRate)
{
    FAnimMontageInstance* Instance =
        Montage ? GetActiveInstanceForMontage(Montage) : GetActiveMontageInstance();
    if (Instance)
    {
        Instance->SetPlayRate(NewPlayRate);
    }
}

// 0 also means that no active play was found. The position and blend time getters answer in the
// same way, so check Montage_IsActive first where the difference matters.
float UAnimInstance::Montage_GetPlayRate(const UAnimMontage* Montage) const
{
    const FAnimMontageInstance* Instance =
        Montage ? GetActiveInstanceForMontage(Montage) : GetActiveMontageInstance();
    return Instance ? Instance->GetPlayRate() : 0.0f;
}

float UAnimInstance::Montage_GetPosition(const UAnimMontage* Montage) const
{
    const FAnimMontageInstance* Instance =
        Montage ? GetActiveInstanceForMontage(Montage) : GetActiveMontageInstance();
    return Instance ? Instance->GetPosition() : 0.0f;
}

void UAnimInstance::Montage_SetPosition(const UAnimMontage* Montage, float NewPosition)
{
    FAnimMontageInstance* Instance =
        Montage ? GetActiveInstanceForMontage(Montage) : GetActiveMontageInstance();
    if (Instance)
    {
        Instance->SetPosition(NewPosition);
    }
}

float UAnimInstance::Montage_GetBlendTime(const UAnimMontage* Montage) const
{
    const FAnimMontageInstance* Instance =
        Montage ? GetActiveInstanceForMontage(Montage) : GetActiveMontageInstance();
    return Instance ? Instance->GetBlendTime() : 0.0f;
}

// ---- Queries ---------------------------------------------------------------------------------------

bool UAnimInstance::Montage_IsActive(const UAnimMontage* Montage) const
{
    return (Montage ? GetActiveInstanceForMontage(Montage) : GetActiveMontageInstance()) != nullptr;
}

// Narrower than Montage_IsActive: a play can be active without playing, which is the state
// Montage_Resume looks for.
bool UAnimInstance::Montage_IsPlaying(const UAnimMontage* Montage) const
{
    const FAnimMontageInstance* Instance =
        Montage ? GetActiveInstanceForMontage(Montage) : GetActiveMontageInstance();
    return Instance && Instance->IsPlaying();
}

// Looks at every play that is not terminated, so one that is stopped but still blending out is
// found too. With no such play the answer is true. Null is compared like any other pointer and
// does not stand for the first active montage.
bool UAnimInstance::Montage_GetIsStopped(const UAnimMontage* Montage) const
{
    for (const FAnimMontageInstance* Instance : MontageInstances)
    {
        if (Instance->Montage == Montage && !Instance->IsTerminated())
        {
            return Instance->IsStopped();
        }
    }
    return true;
}

bool UAnimInstance::IsAnyMontagePlaying() const
{
    // Asks for an active play, so one that is active but not advancing counts as well.
    return GetActiveMontageInstance() != nullptr;
}

UAnimMontage* UAnimInstance::GetCurrentActiveMontage() const
{
    const FAnimMontageInstance* Instance = GetActiveMontageInstance();
    return Instance ? Instance->Montage : nullptr;
}

// New plays are added at the end of the list, so the first match is the oldest active one.
FAnimMontageInstance* UAnimInstance::GetActiveMontageInstance() const
{
    for (FAnimMontageInstance* Instance : MontageInstances)
    {
        if (Instance->IsActive())
        {
            return Instance;
        }
    }
    return nullptr;
}

// The same montage can be in the list several times, for example when an earlier play is still
// blending out. The IsActive test passes over such entries to reach the play that callers mean to
// control.
FAnimMontageInstance* UAnimInstance::GetActiveInstanceForMontage(const UAnimMontage* Montage) const
{
    for (FAnimMontageInstance* Instance : MontageInstances)
    {
        if (Instance->Montage == Montage && Instance->IsActive())
        {
            return Instance;
        }
    }
    return nullptr;
}

// Finds stopped plays as well, until they are terminated. Null therefore means that the play with
// this id has finished or never belonged to this anim instance.
FAnimMontageInstance* UAnimInstance::GetMontageInstanceForID(int32 MontageInstanceID) const
{
    for (FAnimMontageInstance* Instance : MontageInstances)
    {
        if (Instance->GetInstanceID() == MontageInstanceID && !Instance->IsTerminated())
        {
            return Instance;
        }
    }
    return nullptr;
}

FAnimMontageInstance* UAnimInstance::GetRootMotionMontageInstance() const
{
    for (FAnimMontageInstance* Instance : MontageInstances)
    {
        // A play that is stopped but was not interrupted still moves the character while it blends
        // out. An interrupted one loses that right at once, so the montage that replaced it can
        // take over.
        const bool bMoves =
            !Instance->IsTerminated() && !(Instance->IsStopped() && Instance->IsInterrupted());
        if (bMoves && Instance->Montage->HasRootMotion())
        {
            return Instance;
        }
    }
    return nullptr;
}

// Binds to the current play, not to the montage asset, so it must be called after each start.
// Without an active play the delegate is not stored anywhere.
void UAnimInstance::Montage_SetEndDelegate(FOnMontageEnded& InOnMontageEnded, UAnimMontage* Montage)
{
    FAnimMontageInstance* Instance =
        Montage ? GetActiveInstanceForMontage(Montage) : GetActiveMontageInstance();
    if (Instance)
    {
        Instance->OnMontageEnded = InOnMontageEnded;
    }
}

void UAnimInstance::Montage_SetBlendingOutDelegate(FOnMontageBlendingOutStarted& InOnMontageBlendingOut,
                                                   UAnimMontage* Montage)
{
    FAnimMontageInstance* Instance =
        Montage ? GetActiveInstanceForMontage(Montage) : GetActiveMontageInstance();
    if (Instance)
    {
        Instance->OnMontageBlendingOutStarted = InOnMontageBlendingOut;
    }
}

// The pointer leads into the instance itself and dies with it, so use it at once and do not store
// it.
FOnMontageEnded* UAnimInstance::Montage_GetEndedDelegate(UAnimMontage* Montage)
{
    FAnimMontageInstance* Instance =
        Montage ? GetActiveInstanceForMontage(Montage) : GetActiveMontageInstance();
    return Instance ? &Instance->OnMontageEnded : nullptr;
}

// ---- Root motion -----------------------------------------------------------------------------------

FRootMotionMovementParams UAnimInstance::ConsumeExtractedRootMotion(float Alpha)
{
    // Taking the motion also clears it, so each movement is applied once. A second call before the
    // next update gets an empty result.
    FRootMotionMovementParams Result = ExtractedRootMotion;
    ExtractedRootMotion.Clear();
    if (Result.bHasRootMotion && Alpha != 1.0f)
    {
        // Alpha scales only the translation: at 0.5 a step of 100 units becomes 50, while the
        // rotation stays whole.
        Result.RootMotionTransform.SetTranslation(Result.GetTranslation() * static_cast<double>(Alpha));
    }
    return Result;
}

// Entry for root motion that does not come from montages. It is taken only in
// RootMotionFromEverything; montage motion reaches the same accumulator through Advance.
void UAnimInstance::AddExtractedRootMotion(const FTransform& RootMotion)
{
    if (RootMotionMode == ERootMotionMode::RootMotionFromEverything)
    {
        ExtractedRootMotion.Accumulate(RootMotion);
    }
}
