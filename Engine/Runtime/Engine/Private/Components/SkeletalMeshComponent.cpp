/*
 * Drives the animation of a skeletal mesh from two sources: an anim instance created from
 * AnimClass, and one directly played animation with its own position and notify timeline. Each
 * tick updates these sources as visibility and the tick option allow, dispatches queued events,
 * and passes extracted root motion to the owning character's movement component. The single
 * animation adds its root motion to the anim instance, so both sources leave through the same
 * consume step. SingleNodeSerial ties the notify callbacks to the playback state: it rises when
 * the animation or position is set, which lets a walk in progress notice the change and stop.
 */
#include "Components/SkeletalMeshComponent.h"

#include "Animation/AnimInstance.h"
#include "Animation/AnimNotifies/AnimNotify.h"
#include "Animation/AnimNotifies/AnimNotifyState.h"
#include "Animation/AnimSequenceBase.h"
#include "GameFramework/Actor.h"
#include "GameFramework/Character.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

IMPLEMENT_ENUM(EVisibilityBasedAnimTickOption, "/Script/Engine")
{
    Enum.Value(EVisibilityBasedAnimTickOption::AlwaysTickPoseAndRefreshBones, "AlwaysTickPoseAndRefreshBones",
               "Always Tick Pose and Refresh Bones");
    Enum.Value(EVisibilityBasedAnimTickOption::AlwaysTickPose, "AlwaysTickPose", "Always Tick Pose");
    Enum.Value(EVisibilityBasedAnimTickOption::OnlyTickMontagesAndRefreshBonesWhenPlayingMontages,
               "OnlyTickMontagesAndRefreshBonesWhenPlayingMontages",
               "Only Tick Montages and Refresh Bones When Playing Montages");
    Enum.Value(EVisibilityBasedAnimTickOption::OnlyTickMontagesWhenNotRendered,
               "OnlyTickMontagesWhenNotRendered", "Only Tick Montages When Not Rendered");
    Enum.Value(EVisibilityBasedAnimTickOption::OnlyTickPoseWhenRendered, "OnlyTickPoseWhenRendered",
               "Only Tick Pose When Rendered");
}

IMPLEMENT_CLASS(USkeletalMeshComponent, "/Script/Engine")
{
    REFLECT_PROPERTY(Class, AnimClass);
    REFLECT_PROPERTY(Class, GlobalAnimRateScale);
    REFLECT_PROPERTY(Class, bPauseAnims);
    REFLECT_PROPERTY(Class, VisibilityBasedAnimTickOption);
    // The two transient properties hold runtime state, which CPF_Transient keeps out of saved
    // data.
    REFLECT_PROPERTY(Class, AnimScriptInstance, CPF_Transient);
    REFLECT_PROPERTY(Class, SingleNodeAnimation, CPF_Transient);
}

// Delivers the notifies of the single played animation.
class USkeletalMeshComponent::FSingleNodeSink : public IAnimNotifySink
{
public:
    // Remembers the animation at construction, so end callbacks sent while the animation is being
    // replaced still name the outgoing one.
    explicit FSingleNodeSink(USkeletalMeshComponent& InMesh)
        : Mesh(InMesh), Animation(InMesh.SingleNodeAnimation)
    {
    }

    void FireNotify(const FAnimNotifyEvent& Event) override
    {
        // An event without a Notify object is skipped here; the state callbacks below instead have
        // the precondition that NotifyStateClass is set.
        if (Event.Notify)
        {
            Event.Notify->Notify(&Mesh, Animation, FAnimNotifyEventReference(&Event, Animation));
        }
    }
    void FireNotifyStateBegin(const FAnimNotifyEvent& Event) override
    {
        Event.NotifyStateClass->NotifyBegin(&Mesh, Animation, Event.GetDuration(),
                                            FAnimNotifyEventReference(&Event, Animation));
    }
    void FireNotifyStateTick(const FAnimNotifyEvent& Event, float FrameDeltaTime) override
    {
        Event.NotifyStateClass->NotifyTick(&Mesh, Animation, FrameDeltaTime,
                                           FAnimNotifyEventReference(&Event, Animation));
    }
    void FireNotifyStateEnd(const FAnimNotifyEvent& Event) override
    {
        Event.NotifyStateClass->NotifyEnd(&Mesh, Animation, FAnimNotifyEventReference(&Event, Animation));
    }
    // A callback that changes the played animation or its position ends the walk.
    bool ShouldStopWalk() const override
    {
        return Mesh.SingleNodeAnimation != Animation || Mesh.SingleNodeSerial != Serial;
    }

private:
    USkeletalMeshComponent& Mesh;
    UAnimSequenceBase* Animation;
    // Initialised through Mesh, so it has to stay declared after Mesh: members are built in
    // declaration order. Code that raises SingleNodeSerial must do so before it builds its own
    // sink, or that sink would report a stop at once.
    uint32 Serial = Mesh.SingleNodeSerial;
};

USkeletalMeshComponent::USkeletalMeshComponent()
{
    PrimaryComponentTick.bCanEverTick = true;
    PrimaryComponentTick.TickGroup = TG_PrePhysics;
}

USkeletalMeshComponent::USkeletalMeshComponent(const FObjectInitializer& ObjectInitializer)
    : USkinnedMeshComponent(ObjectInitializer)
{
    PrimaryComponentTick.bCanEverTick = true;
    PrimaryComponentTick.TickGroup = TG_PrePhysics;
}

// ---- Anim instance -------------------------------------------------------------------------------

void USkeletalMeshComponent::SetAnimInstanceClass(UClass* NewClass)
{
    // Setting the same class again keeps the running instance and its state. If the instance has
    // been cleared, the same class goes on to build a new one.
    if (NewClass == AnimClass && AnimScriptInstance)
    {
        return;
    }
    AnimClass = NewClass;
    // Before registration only the class is stored; OnRegister then creates the instance from it.
    // Passing null on a registered component removes the current instance.
    if (IsRegistered())
    {
        InitializeAnimScriptInstance(true);
    }
}

void USkeletalMeshComponent::ClearAnimScriptInstance()
{
    if (AnimScriptInstance)
    {
        AnimScriptInstance->MarkAsGarbage();
        AnimScriptInstance = nullptr;
    }
}

// Returns true only when a new instance was made. With bForceReinit the old instance is discarded
// before the class is checked, so a null or unsuitable class leaves the component with no
// instance.
bool USkeletalMeshComponent::InitializeAnimScriptInstance(bool bForceReinit)
{
    if (AnimScriptInstance && !bForceReinit)
    {
        return false;
    }
    ClearAnimScriptInstance();
    if (!AnimClass || !AnimClass->IsChildOf(UAnimInstance::StaticClass()))
    {
        if (AnimClass)
        {
            UE_LOG(LogAnimation, Warning, TEXT("%s: the anim class %s is not an anim instance class"),
                   *GetName(), *AnimClass->GetName());
        }
        return false;
    }
    AnimScriptInstance = NewObject<UAnimInstance>(this, AnimClass);
    if (!AnimScriptInstance)
    {
        return false;
    }
    AnimScriptInstance->InitializeAnimation();
    // A component already in play has had its BeginPlay call, so a late instance must be started
    // here. An instance created earlier is started by the component's BeginPlay instead.
    if (HasBegunPlay())
    {
        AnimScriptInstance->BeginPlay();
    }
    return true;
}

// Judged from the visibility flag and the owner's hidden flag, not from what was actually drawn.
// Without an owner, the component's own flag decides.
bool USkeletalMeshComponent::IsRenderedForAnimation() const
{
    const AActor* Owner = GetOwner();
    return IsVisible() && !(Owner && Owner->IsHidden());
}

void USkeletalMeshComponent::OnRegister()
{
    USkinnedMeshComponent::OnRegister();
    // Passing false lets an instance survive a re-registration; OnUnregister leaves it in place
    // for the same reason.
    InitializeAnimScriptInstance(false);
}

void USkeletalMeshComponent::OnUnregister()
{
    USkinnedMeshComponent::OnUnregister();
}

void USkeletalMeshComponent::BeginPlay()
{
    USkinnedMeshComponent::BeginPlay();
    if (AnimScriptInstance)
    {
        AnimScriptInstance->BeginPlay();
    }
}

void USkeletalMeshComponent::BeginDestroy()
{
    AnimScriptInstance = nullptr;
    USkinnedMeshComponent::BeginDestroy();
}

// ---- Single played animation -----------------------------------------------------------------------

void USkeletalMeshComponent::SetAnimation(UAnimationAsset* NewAnimToPlay)
{
    // An asset that is not a UAnimSequenceBase casts to null and is treated as no animation.
    // Choosing the animation already set returns early, so its position and open notify states
    // carry on.
    UAnimSequenceBase* Sequence = Cast<UAnimSequenceBase>(NewAnimToPlay);
    if (Sequence == SingleNodeAnimation)
    {
        return;
    }
    // Raised before the sink is built: a walk already under way holds the old number and stops,
    // while this sink holds the new one and can deliver the end callbacks.
    ++SingleNodeSerial;
    FSingleNodeSink Sink(*this);
    // Open notify states must end while the old animation is still set, because the timeline is
    // pointed at another notify list below.
    SingleNodeTimeline.EndAll(Sink);
    AnimationMode = EAnimationMode::AnimationSingleNode;
    SingleNodeAnimation = Sequence;
    SingleNodePosition = 0.0f;
    bSingleNodePlaying = false;
    SingleNodeTimeline.Reset(Sequence ? &Sequence->Notifies : nullptr);
}

void USkeletalMeshComponent::PlayAnimation(UAnimationAsset* NewAnimToPlay, bool bLooping)
{
    SetAnimation(NewAnimToPlay);
    Play(bLooping);
}

void USkeletalMeshComponent::Play(bool bLooping)
{
    bSingleNodeLooping = bLooping;
    // Without an animation the flag stays false, so PlayAnimation with an unusable asset does not
    // report playing.
    bSingleNodePlaying = SingleNodeAnimation != nullptr;
}

void USkeletalMeshComponent::Stop()
{
    bSingleNodePlaying = false;
}

bool USkeletalMeshComponent::IsPlaying() const
{
    return bSingleNodePlaying;
}

void USkeletalMeshComponent::SetPosition(float InPos, bool bFireNotifies)
{
    if (!SingleNodeAnimation)
    {
        return;
    }
    // Keeps the position inside the animation: with a play length of 2, a request for 5 becomes 2
    // and a request for -1 becomes 0.
    const float NewPosition = FMath::Clamp(InPos, 0.0f, SingleNodeAnimation->GetPlayLength());
    ++SingleNodeSerial;
    FSingleNodeSink Sink(*this);
    // Notifies are walked only on a forward move. A backward move, a move to the same place or a
    // silent one ends the open states and fires nothing in between. Neither path extracts root
    // motion.
    if (bFireNotifies && NewPosition > SingleNodePosition)
    {
        SingleNodeTimeline.Advance(SingleNodePosition, NewPosition, false, 0.0f, Sink);
    }
    else
    {
        SingleNodeTimeline.EndAll(Sink);
    }
    SingleNodePosition = NewPosition;
}

// Moves the single animation by DeltaTime scaled with both play rates, in pieces cut at the end of
// the animation. With length 1.0, position 0.9 and 0.25 left while looping, the first step runs
// 0.9 to 1.0, the position wraps to 0 and the second step runs 0 to 0.15. A zero or negative
// scaled time skips the loop, and just the open states are ticked.
void USkeletalMeshComponent::AdvanceSingleNode(float DeltaTime)
{
    UAnimSequenceBase* Animation = SingleNodeAnimation;
    if (!Animation || !bSingleNodePlaying)
    {
        return;
    }
    const float Length = Animation->GetPlayLength();
    float Remaining = DeltaTime * SingleNodePlayRate * Animation->RateScale;
    FSingleNodeSink Sink(*this);
    // A loop per step; a very long frame over a short loop stops after a bounded number of them.
    for (int32 Step = 0; Remaining > 0.0f && Step < 256; ++Step)
    {
        const float Target = FMath::Min(SingleNodePosition + Remaining, Length);
        const bool bReachesEnd = Target >= Length;
        // On a false result nothing more is written, so a position or animation chosen by a
        // callback is not overwritten by this walk.
        if (!SingleNodeTimeline.Advance(SingleNodePosition, Target, bReachesEnd && !bSingleNodeLooping,
                                        DeltaTime, Sink))
        {
            return;
        }
        // Extracted per step, so a wrap adds the ranges 0.9 to 1.0 and 0 to 0.15 rather than one
        // range running backwards.
        SingleNodeRootMotion.Accumulate(Animation->ExtractRootMotionFromRange(SingleNodePosition, Target));
        Remaining -= Target - SingleNodePosition;
        SingleNodePosition = Target;
        if (!bReachesEnd)
        {
            break;
        }
        // An animation with no length also stops here even when looping, since wrapping it would
        // consume no time.
        if (!bSingleNodeLooping || Length <= 0.0f)
        {
            bSingleNodePlaying = false;
            SingleNodeTimeline.EndAll(Sink);
            return;
        }
        // States open at the loop point are closed before the wrap, so none stays open across the
        // jump back to zero.
        SingleNodeTimeline.EndAll(Sink);
        SingleNodePosition = 0.0f;
    }
    SingleNodeTimeline.TickOpenStates(DeltaTime, Sink);
}

// ---- Root motion -----------------------------------------------------------------------------------

bool USkeletalMeshComponent::IsPlayingRootMotion() const
{
    // Needs both a mode that extracts root motion and a montage instance that supplies it. Root
    // motion from the single animation does not count here.
    return AnimScriptInstance && AnimScriptInstance->RootMotionMode != ERootMotionMode::IgnoreRootMotion &&
           AnimScriptInstance->RootMotionMode != ERootMotionMode::NoRootMotionExtraction &&
           AnimScriptInstance->GetRootMotionMontageInstance() != nullptr;
}

FRootMotionMovementParams USkeletalMeshComponent::ConsumeRootMotion()
{
    FRootMotionMovementParams Result;
    if (AnimScriptInstance)
    {
        Result = AnimScriptInstance->ConsumeExtractedRootMotion(1.0f);
    }
    return Result;
}

// Turns a movement in the component's own axes into world axes. The translation takes the
// component's rotation and scale but not its location: with a yaw of 90 degrees and unit scale, 10
// along local X becomes 10 along world Y. The rotation is wrapped between the component rotation
// and its inverse, which gives the same turn expressed about world axes.
FTransform
USkeletalMeshComponent::ConvertLocalRootMotionToWorld(const FTransform& LocalRootMotionTransform) const
{
    const FTransform& ComponentToWorld = GetComponentTransform();
    const FVector WorldTranslation =
        ComponentToWorld.TransformVector(LocalRootMotionTransform.GetTranslation());
    const FQuat ComponentRotation = ComponentToWorld.GetRotation();
    const FQuat WorldRotation =
        ComponentRotation * LocalRootMotionTransform.GetRotation() * ComponentRotation.Inverse();
    return FTransform(WorldRotation, WorldTranslation);
}

// ---- Frame -----------------------------------------------------------------------------------------

void USkeletalMeshComponent::TickAnimation(float DeltaTime)
{
    const float AnimDelta = bPauseAnims ? 0.0f : DeltaTime * GlobalAnimRateScale;
    const bool bRendered = IsRenderedForAnimation();
    // Unrendered meshes are split three ways: the two AlwaysTickPose options still run the full
    // update, OnlyTickPoseWhenRendered runs nothing, and the remaining two options advance
    // montages alone.
    const bool bTickPose =
        bRendered || VisibilityBasedAnimTickOption == EVisibilityBasedAnimTickOption::AlwaysTickPose ||
        VisibilityBasedAnimTickOption == EVisibilityBasedAnimTickOption::AlwaysTickPoseAndRefreshBones;
    const bool bTickMontages = bTickPose || VisibilityBasedAnimTickOption !=
                                                EVisibilityBasedAnimTickOption::OnlyTickPoseWhenRendered;
    // Events queued since the last frame (plays and stops made outside the tick) come first, so a
    // montage's started event precedes the notifies of its first frame.
    if (AnimScriptInstance)
    {
        AnimScriptInstance->DispatchQueuedAnimEvents();
    }
    if (!bPauseAnims && AnimScriptInstance)
    {
        if (bTickPose)
        {
            AnimScriptInstance->UpdateAnimation(AnimDelta);
        }
        else if (bTickMontages)
        {
            AnimScriptInstance->UpdateMontagesOnly(AnimDelta);
        }
    }
    // The single animation has no montage-only form, so it stands still whenever the pose is not
    // ticked.
    if (!bPauseAnims && bTickPose && AnimationMode == EAnimationMode::AnimationSingleNode)
    {
        AdvanceSingleNode(AnimDelta);
        if (AnimScriptInstance && SingleNodeRootMotion.bHasRootMotion)
        {
            AnimScriptInstance->AddExtractedRootMotion(SingleNodeRootMotion.RootMotionTransform);
        }
        // Cleared even without an anim instance to take it, so motion from this frame is not added
        // to a later one.
        SingleNodeRootMotion.Clear();
    }
    if (bTickPose)
    {
        OnBoneTransformsFinalizedMC.Broadcast();
        // Tested again because code bound to the broadcast can clear or replace the instance.
        if (AnimScriptInstance)
        {
            AnimScriptInstance->PostEvaluateAnimation();
        }
    }
    if (AnimScriptInstance)
    {
        // Second dispatch, for events queued by the updates above, so they arrive this frame
        // rather than the next. It runs while paused too.
        AnimScriptInstance->DispatchQueuedAnimEvents();
    }
}

void USkeletalMeshComponent::TickComponent(float DeltaTime, ELevelTick TickType,
                                           FActorComponentTickFunction* ThisTickFunction)
{
    USkinnedMeshComponent::TickComponent(DeltaTime, TickType, ThisTickFunction);
    TickAnimation(DeltaTime);
    // Must follow TickAnimation, which extracts this frame's motion; handed over earlier, the
    // motion would reach the character a frame late.
    HandRootMotionToCharacter();
}

void USkeletalMeshComponent::HandRootMotionToCharacter()
{
    ACharacter* Character = Cast<ACharacter>(GetOwner());
    UCharacterMovementComponent* Movement = Character ? Character->GetCharacterMovement() : nullptr;
    // Only the mesh the character names as its own may move it, so additional skeletal meshes on
    // the same actor do not push it. Returning before the consume step leaves unclaimed motion
    // with the anim instance.
    if (!Movement || Character->GetMesh() != this || !AnimScriptInstance ||
        !AnimScriptInstance->HasRootMotionToConsume())
    {
        return;
    }
    const FRootMotionMovementParams Local = ConsumeRootMotion();
    FTransform World = ConvertLocalRootMotionToWorld(Local.RootMotionTransform);
    // The character's scale changes the distance travelled and leaves the turn as it is.
    World.SetTranslation(World.GetTranslation() *
                         static_cast<double>(Character->GetAnimRootMotionTranslationScale()));
    Movement->RootMotionParams.Accumulate(World);
}
