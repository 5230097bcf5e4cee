// USkeletalMeshComponent: the character mesh stand-in: a skinned mesh that runs an anim instance
// (montages, notifies, root motion) or plays one animation by itself.
//
// Rules a caller must know:
// - The anim instance is made from AnimClass when the component registers (or when the class is
//   set on a registered component) and initialised then; its begin play runs with the
//   component's.
// - The tick (TG_PrePhysics) advances the animation by the frame's delta (already scaled by the
//   owner's custom time dilation) times GlobalAnimRateScale, unless bPauseAnims: montage events
//   queued since the last frame, the anim
//   instance's update (montages, then the update hooks), the single played animation, the
//   post-pose callbacks (OnBoneTransformsFinalizedMC, the post-evaluate hooks), then the anim
//   instance's queued montage events. When the owner is a character and this is its mesh, the
//   frame's root motion then goes, in world space and times the character's translation scale,
//   to its movement (TG_DuringPhysics), which moves it in the same frame.
// - VisibilityBasedAnimTickOption decides what ticks while the component is not seen (not
//   visible, or hidden with its owner): everything with AlwaysTickPose*, only montages with
//   OnlyTickMontages*, nothing but the queued events with OnlyTickPoseWhenRendered.
#pragma once

#include "Animation/AnimNotifyTimeline.h"
#include "Components/SkinnedMeshComponent.h"
#include "Delegates/Delegate.h"

class UAnimInstance;
class UAnimationAsset;
class UAnimSequenceBase;

enum class EVisibilityBasedAnimTickOption : uint8
{
    AlwaysTickPoseAndRefreshBones,
    AlwaysTickPose,
    OnlyTickMontagesAndRefreshBonesWhenPlayingMontages,
    OnlyTickMontagesWhenNotRendered,
    OnlyTickPoseWhenRendered,
};
DECLARE_ENUM(EVisibilityBasedAnimTickOption)

namespace EAnimationMode
{
enum Type : uint8
{
    AnimationBlueprint,
    AnimationSingleNode,
    AnimationCustomMode,
};
}

DECLARE_MULTICAST_DELEGATE(FOnBoneTransformsFinalizedMultiCast);

class ENGINE_API USkeletalMeshComponent : public USkinnedMeshComponent
{
    DECLARE_CLASS(USkeletalMeshComponent, USkinnedMeshComponent)
public:
    USkeletalMeshComponent();
    explicit USkeletalMeshComponent(const FObjectInitializer& ObjectInitializer);

    void SetSkeletalMesh(USkeletalMesh* NewMesh, bool bReinitPose = true)
    {
        SetSkinnedAssetAndUpdate(NewMesh, bReinitPose);
    }
    USkeletalMesh* GetSkeletalMeshAsset() const { return GetSkinnedAsset(); }

    // The animation class content assigns.
    UClass* AnimClass = nullptr;
    float GlobalAnimRateScale = 1.0f;
    bool bPauseAnims = false;
    bool bEnableUpdateRateOptimizations = false;
    EVisibilityBasedAnimTickOption VisibilityBasedAnimTickOption =
        EVisibilityBasedAnimTickOption::AlwaysTickPose;
    EAnimationMode::Type AnimationMode = EAnimationMode::AnimationBlueprint;
    FOnBoneTransformsFinalizedMultiCast OnBoneTransformsFinalizedMC;
    // The running anim instance (GetAnimInstance) and the single played animation: held here so
    // that collection clears them; set them through the functions below.
    UAnimInstance* AnimScriptInstance = nullptr;
    UAnimSequenceBase* SingleNodeAnimation = nullptr;

    // ---- Anim instance -------------------------------------------------------------------------
    void SetAnimInstanceClass(UClass* NewClass);
    UClass* GetAnimClass() const { return AnimClass; }
    UAnimInstance* GetAnimInstance() const { return AnimScriptInstance; }
    // Makes and initialises the anim instance when there is a class and none yet.
    bool InitializeAnimScriptInstance(bool bForceReinit = false);
    // Whether the component counts as seen for the visibility-based tick option.
    bool IsRenderedForAnimation() const;

    // ---- One animation played by itself --------------------------------------------------------
    void PlayAnimation(UAnimationAsset* NewAnimToPlay, bool bLooping);
    void SetAnimation(UAnimationAsset* NewAnimToPlay);
    void Play(bool bLooping);
    void Stop();
    bool IsPlaying() const;
    void SetPosition(float InPos, bool bFireNotifies = true);
    float GetPosition() const { return SingleNodePosition; }
    void SetPlayRate(float Rate) { SingleNodePlayRate = Rate; }
    float GetPlayRate() const { return SingleNodePlayRate; }
    UAnimSequenceBase* GetSingleNodeAnimation() const { return SingleNodeAnimation; }

    // ---- Root motion ---------------------------------------------------------------------------
    bool IsPlayingRootMotion() const;
    // The root motion gathered by the animation since the last call, then cleared.
    FRootMotionMovementParams ConsumeRootMotion();
    // A root-motion step of the mesh's component space as a world-space step: the translation turned
    // and scaled by the component's transform, the rotation turned into world axes.
    FTransform ConvertLocalRootMotionToWorld(const FTransform& LocalRootMotionTransform) const;

    // ---- Cloth --------------------------------------------------------------------------------
    // Headless: the cloth simulation is state only. A component has as many clothing simulation
    // instances as its mesh has clothing assets (or as SetNumClothingSimulations says).
    bool IsClothingSimulationSuspended() const { return bClothingSimulationSuspended; }
    void SuspendClothingSimulation() { bClothingSimulationSuspended = true; }
    // Clears the flag and makes the next cloth update teleport.
    void ResumeClothingSimulation()
    {
        bClothingSimulationSuspended = false;
        bPendingClothTeleport = true;
    }
    void ForceClothNextUpdateTeleport() { bPendingClothTeleport = true; }
    bool IsClothTeleportPending() const { return bPendingClothTeleport; }
    int32 GetNumClothingSimulations() const { return NumClothingSimulations; }
    void SetNumClothingSimulations(int32 Count) { NumClothingSimulations = Count; }

    // ---- Frame ---------------------------------------------------------------------------------
    // One animation step with the given delta (the tick calls it).
    void TickAnimation(float DeltaTime);

    void OnRegister() override;
    void OnUnregister() override;
    void BeginPlay() override;
    void TickComponent(float DeltaTime, ELevelTick TickType,
                       FActorComponentTickFunction* ThisTickFunction) override;
    void BeginDestroy() override;

private:
    bool bClothingSimulationSuspended = false;
    bool bPendingClothTeleport = false;
    int32 NumClothingSimulations = 0;
    class FSingleNodeSink;
    void AdvanceSingleNode(float DeltaTime);
    // The owning character's movement takes this frame's root motion in world space (times the
    // character's translation scale).
    void HandRootMotionToCharacter();
    void ClearAnimScriptInstance();

    float SingleNodePosition = 0.0f;
    float SingleNodePlayRate = 1.0f;
    bool bSingleNodePlaying = false;
    bool bSingleNodeLooping = false;
    // Raised when the single played animation or its position changes; a walk under another value stops.
    uint32 SingleNodeSerial = 0;
    FAnimNotifyTimeline SingleNodeTimeline;
    FRootMotionMovementParams SingleNodeRootMotion;
};
