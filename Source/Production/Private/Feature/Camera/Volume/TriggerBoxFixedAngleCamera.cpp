/*
 * Gives the player a fixed-angle camera while they are inside a trigger box. BeginPlay records the
 * designed lag and field of view as base values, and entering the box resets to them, tells the
 * player's camera owner and blends the view to this actor. While a player is held, Tick springs
 * the camera toward the parameters that the player supplies and moves the pivot along the tracked
 * axes. Leaving hands the view back through ExitFixedAngleCamera, which may be put off until a
 * pair animation ends or the hold time runs out.
 */
#include "Feature/Camera/Volume/TriggerBoxFixedAngleCamera.h"

#include "Camera/CameraComponent.h"
#include "Camera/SpringArmComponent.h"
#include "Components/BoxComponent.h"
#include "Feature/Camera/FixedAngleCameraComponent.h"
#include "Feature/Camera/PlayerCameraOwnerInterface.h"
#include "Feature/GameCore/GameCoreLibrary.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "UObject/Reflection.h"

#include <limits>

IMPLEMENT_CLASS(ATriggerBoxFixedAngleCamera, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    constexpr EPropertyFlags Component = CPF_Edit | CPF_BlueprintVisible | CPF_InstancedReference;
    constexpr EPropertyFlags Runtime = CPF_BlueprintVisible | CPF_Transient;
    REFLECT_PROPERTY(Class, FollowPivot, Component);
    REFLECT_PROPERTY(Class, SpringArmComp, Component);
    REFLECT_PROPERTY(Class, CameraComp, Component);
    REFLECT_PROPERTY(Class, bTrackX, Edit);
    REFLECT_PROPERTY(Class, bTrackY, Edit);
    REFLECT_PROPERTY(Class, bTrackZ, Edit);
    REFLECT_PROPERTY(Class, BlendTime, Edit);
    REFLECT_PROPERTY(Class, BlendExp, Edit);
    REFLECT_PROPERTY(Class, bDisableDefaultCameraUpdate, Edit);
    REFLECT_PROPERTY(Class, MaxPairAnimationHoldTime, Edit);
    REFLECT_PROPERTY(Class, OverlappingPlayer, Runtime);
    REFLECT_PROPERTY(Class, bPendingExit, Runtime);
    REFLECT_PROPERTY(Class, PendingExitTime, Runtime);
    REFLECT_PROPERTY(Class, PivotStartLocation, Runtime);
    REFLECT_FUNCTION(Class, ExitFixedAngleCamera, {"Player", "bImmediate"}, FUNC_BlueprintCallable);
}

namespace
{
IPlayerCameraOwnerInterface* PlayerOf(AActor* Actor)
{
    return Cast<IPlayerCameraOwnerInterface>(Actor);
}

APlayerController* ControllerOf(AActor* Actor)
{
    const APawn* Pawn = Cast<APawn>(Actor);
    return Pawn ? Cast<APlayerController>(Pawn->GetController()) : nullptr;
}

// Velocity is read and updated by the spring, so each animated value needs its own variable that
// lives on between ticks. The largest float as the last argument means that speed is in effect not
// capped.
float SpringTo(float Current, float Target, float& Velocity, float DeltaTime, float Speed)
{
    return FGameCoreLibrary::FloatSpringInterpCD(Current, Target, Velocity, DeltaTime, Speed,
                                                 std::numeric_limits<float>::max());
}
} // namespace

ATriggerBoxFixedAngleCamera::ATriggerBoxFixedAngleCamera()
{
    PrimaryActorTick.bCanEverTick = true;
    PrimaryActorTick.bStartWithTickEnabled = false;
    if (UBoxComponent* Box = Cast<UBoxComponent>(GetCollisionComponent()))
    {
        Box->SetBoxExtent(FVector(DefaultExtentX, DefaultExtentY, DefaultExtentZ), false);
    }
    FollowPivot = CreateDefaultSubobject<USceneComponent>(TEXT("FollowPivot"));
    FollowPivot->SetupAttachment(GetRootComponent());
    SpringArmComp = CreateDefaultSubobject<USpringArmComponent>(TEXT("SpringArmComp"));
    SpringArmComp->SetupAttachment(FollowPivot);
    SpringArmComp->bUsePawnControlRotation = false;
    // With inheritance off, the arm takes its own relative angles as world angles, so rotating the
    // box or the pivot does not swing the camera.
    SpringArmComp->bInheritPitch = false;
    SpringArmComp->bInheritYaw = false;
    SpringArmComp->bInheritRoll = false;
    CameraComp = CreateDefaultSubobject<UCameraComponent>(TEXT("CameraComp"));
    CameraComp->SetupAttachment(SpringArmComp, USpringArmComponent::SocketName);
}

void ATriggerBoxFixedAngleCamera::BeginPlay()
{
    ATriggerBox::BeginPlay();
    // Axes that are not tracked keep this starting coordinate in Tick.
    PivotStartLocation = FollowPivot ? FollowPivot->GetComponentLocation() : FVector::ZeroVector;
    if (SpringArmComp)
    {
        // Lag that was switched off is stored as speed 0, which a spring arm treats as no lag.
        // This has to be read before lag is forced on below, which in turn lets the player's
        // parameters bring lag in later.
        BaseCameraParams.SpringArmCameraLag.CameraLagSpeed =
            SpringArmComp->bEnableCameraLag ? SpringArmComp->CameraLagSpeed : 0.0f;
        BaseCameraParams.SpringArmCameraLag.CameraLagMaxDistance = SpringArmComp->CameraLagMaxDistance;
        SpringArmComp->bEnableCameraLag = true;
    }
    if (CameraComp)
    {
        BaseCameraParams.FieldOfView.FieldOfView = CameraComp->FieldOfView;
    }
    ResetCameraValues();
}

// Snaps the camera to the base values and clears the spring velocities, so that motion left from
// an earlier visit does not carry into the next one.
void ATriggerBoxFixedAngleCamera::ResetCameraValues()
{
    if (SpringArmComp)
    {
        SpringArmComp->CameraLagSpeed = BaseCameraParams.SpringArmCameraLag.CameraLagSpeed;
        SpringArmComp->CameraLagMaxDistance = BaseCameraParams.SpringArmCameraLag.CameraLagMaxDistance;
    }
    if (CameraComp)
    {
        CameraComp->SetFieldOfView(BaseCameraParams.FieldOfView.FieldOfView);
    }
    LagSpeedVelocity = 0.0f;
    LagMaxDistanceVelocity = 0.0f;
    FieldOfViewVelocity = 0.0f;
}

void ATriggerBoxFixedAngleCamera::NotifyActorBeginOverlap(AActor* OtherActor)
{
    ATriggerBox::NotifyActorBeginOverlap(OtherActor);
    IPlayerCameraOwnerInterface* Player = PlayerOf(OtherActor);
    // Both the camera interface and a pawn are required, because the controller that receives the
    // view is reached through the pawn.
    if (!Player || !Cast<APawn>(OtherActor))
    {
        return;
    }
    OverlappingPlayer = OtherActor;
    ResetCameraValues();
    // Coming back in during a delayed exit cancels that exit.
    bPendingExit = false;
    const float Yaw = CameraComp ? static_cast<float>(CameraComp->GetComponentRotation().Yaw) : 0.0f;
    Player->BeginCameraOwnerFixedAngle(this, Yaw, BlendTime, BlendFunction, BlendExp, bDisableDefaultCameraUpdate);
    if (APlayerController* Controller = ControllerOf(OtherActor))
    {
        Controller->SetViewTargetWithBlend(this, BlendTime, BlendFunction, BlendExp);
    }
    SetActorTickEnabled(true);
}

void ATriggerBoxFixedAngleCamera::NotifyActorEndOverlap(AActor* OtherActor)
{
    ATriggerBox::NotifyActorEndOverlap(OtherActor);
    if (!OtherActor || OverlappingPlayer.Get() != OtherActor)
    {
        return;
    }
    const IPlayerCameraOwnerInterface* Player = PlayerOf(OtherActor);
    if (Player && Player->IsCameraOwnerPlayingPairAnimation())
    {
        // OverlappingPlayer is kept and ticking goes on, so Tick can finish the exit later.
        bPendingExit = true;
        PendingExitTime = 0.0f;
        return;
    }
    ExitFixedAngleCamera(OtherActor, false);
}

void ATriggerBoxFixedAngleCamera::ExitFixedAngleCamera(AActor* Player, bool bImmediate)
{
    // An immediate exit uses a blend time of 0, which cuts to the player's view.
    const float Time = bImmediate ? 0.0f : BlendTime;
    IPlayerCameraOwnerInterface* Owner = PlayerOf(Player);
    const UFixedAngleCameraComponent* FixedAngle = Player ? Player->FindComponentByClass<UFixedAngleCameraComponent>() : nullptr;
    // Only the box whose end the player's component takes gives the view back: after entering
    // another box, leaving this one must keep the other's view.
    const bool bWasActive = FixedAngle && FixedAngle->ActiveFixedAngleBox.Get() == this && !FixedAngle->bBlendingOut;
    if (Owner)
    {
        Owner->EndCameraOwnerFixedAngle(this, Time, BlendFunction, BlendExp);
    }
    APlayerController* Controller = ControllerOf(Player);
    // A player without the fixed-angle component gives nothing to compare against, so the view is
    // returned to them in any case.
    if (Controller && (bWasActive || !FixedAngle))
    {
        Controller->SetViewTargetWithBlend(Player, Time, BlendFunction, BlendExp);
    }
    // Clearing the player ends this box's hold; a later EndPlay then finds nobody to release.
    OverlappingPlayer.Reset();
    bPendingExit = false;
    PendingExitTime = 0.0f;
    SetActorTickEnabled(false);
}

void ATriggerBoxFixedAngleCamera::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
    // A box that goes away during play must release the view first, and it does so without a blend
    // because it will not be there to blend from.
    if ((EndPlayReason == EEndPlayReason::Destroyed || EndPlayReason == EEndPlayReason::RemovedFromWorld) &&
        OverlappingPlayer.IsValid())
    {
        ExitFixedAngleCamera(OverlappingPlayer.Get(), true);
    }
    ATriggerBox::EndPlay(EndPlayReason);
}

void ATriggerBoxFixedAngleCamera::Tick(float DeltaSeconds)
{
    ATriggerBox::Tick(DeltaSeconds);
    AActor* PlayerActor = OverlappingPlayer.Get();
    IPlayerCameraOwnerInterface* Player = PlayerOf(PlayerActor);
    if (!Player)
    {
        // The player has gone without an end overlap, so the box stops ticking until someone
        // enters.
        SetActorTickEnabled(false);
        return;
    }
    const PlayerCameraParams Params = Player->GetCameraOwnerFixedAngleParams(this, BaseCameraParams, DeltaSeconds);
    const PlayerCameraParamsSpringArmCameraLag& Lag = Params.SpringArmCameraLag;
    if (SpringArmComp)
    {
        SpringArmComp->CameraLagSpeed = SpringTo(SpringArmComp->CameraLagSpeed, Lag.CameraLagSpeed, LagSpeedVelocity,
                                                 DeltaSeconds, Lag.CameraLagSpeedInterpSpeed);
        // A maximum distance of 0 means unlimited lag to the spring arm. Springing from 200 down
        // to 0 would pull the camera ever tighter and then suddenly free it, so a change to or
        // from 0 is made in one step.
        if (SpringArmComp->CameraLagMaxDistance > 0.0f && Lag.CameraLagMaxDistance > 0.0f)
        {
            SpringArmComp->CameraLagMaxDistance =
                SpringTo(SpringArmComp->CameraLagMaxDistance, Lag.CameraLagMaxDistance, LagMaxDistanceVelocity,
                         DeltaSeconds, Lag.CameraLagMaxDistanceInterpSpeed);
        }
        else
        {
            SpringArmComp->CameraLagMaxDistance = Lag.CameraLagMaxDistance;
            LagMaxDistanceVelocity = 0.0f;
        }
    }
    if (CameraComp)
    {
        CameraComp->SetFieldOfView(SpringTo(CameraComp->FieldOfView, Params.FieldOfView.FieldOfView,
                                            FieldOfViewVelocity, DeltaSeconds,
                                            Params.FieldOfView.FieldOfViewInterpSpeed));
    }
    // During a delayed exit the lag and field of view still move, but the return below leaves the
    // pivot where it last was.
    if (bPendingExit)
    {
        PendingExitTime += DeltaSeconds;
        // The hold ends with the animation or at the time limit, whichever comes first. With a
        // limit of 2 seconds it ends on the tick that brings the sum to 2 or more, and a limit of
        // 0 ends it on the first tick.
        if (!Player->IsCameraOwnerPlayingPairAnimation() || MaxPairAnimationHoldTime <= PendingExitTime)
        {
            ExitFixedAngleCamera(PlayerActor, false);
        }
        return;
    }
    if (FollowPivot)
    {
        const FVector PlayerLocation = FGameCoreLibrary::ActorLocation(PlayerActor);
        // Starts from the recorded location and replaces just the tracked axes. With a start of
        // (100, 200, 50), a player at (400, 900, 80) and bTrackX alone, the pivot goes to (400,
        // 200, 50).
        FVector Location = PivotStartLocation;
        if (bTrackX)
        {
            Location.X = PlayerLocation.X;
        }
        if (bTrackY)
        {
            Location.Y = PlayerLocation.Y;
        }
        if (bTrackZ)
        {
            Location.Z = PlayerLocation.Z;
        }
        FollowPivot->SetWorldLocation(Location);
    }
}
