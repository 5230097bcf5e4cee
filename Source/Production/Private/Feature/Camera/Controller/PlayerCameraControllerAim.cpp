/*
 * Steers the control rotation while the player camera is aiming. Activation takes the current
 * control rotation as the base, ProcessLookInput gathers scaled input, and Update turns it into
 * pitch and yaw, applies the limits and writes the result to the player controller. AimRotation is
 * the state behind this: Update overwrites the controller's pitch and yaw from it, so a turn made
 * directly on the controller is lost. AddYawInput and AddPitchInput therefore change AimRotation,
 * and the next active Update clamps and applies them.
 */
#include "Feature/Camera/Controller/PlayerCameraControllerAim.h"

#include "Feature/Camera/PlayerCameraComponent.h"
#include "Feature/Camera/PlayerCameraOwnerInterface.h"
#include "Feature/GameCore/ConfigGame.h"
#include "Feature/GameCore/ProductionGameInstanceInterface.h"
#include "GameFramework/Character.h"
#include "GameFramework/PlayerController.h"
#include "Math/UnrealMathUtility.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UPlayerCameraControllerAim, "/Script/Production")
{
    constexpr EPropertyFlags Runtime = CPF_BlueprintVisible | CPF_Transient;
    REFLECT_PROPERTY(Class, AimTraceDistance, Runtime);
    REFLECT_PROPERTY(Class, AimRotation, Runtime);
    REFLECT_PROPERTY(Class, AimBaseYaw, Runtime);
    REFLECT_PROPERTY(Class, AccumulatedLookInput, Runtime);
    REFLECT_PROPERTY(Class, bAimBased, Runtime);
    REFLECT_PROPERTY(Class, LastLookInput, Runtime);
    REFLECT_FUNCTION(Class, GetAimTraceDistance, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, SetAimTraceDistance, {"InAimTraceDistance"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, AddYawInput, {"Degrees"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, AddPitchInput, {"Degrees"}, FUNC_BlueprintCallable);
}

void UPlayerCameraControllerAim::SetAimTraceDistance(float InAimTraceDistance)
{
    // NaN fails the comparison and ends at 0.
    AimTraceDistance = InAimTraceDistance > 0.0f ? InAimTraceDistance : 0.0f;
}

void UPlayerCameraControllerAim::RebaseAim()
{
    UPlayerCameraComponent* Camera = GetPlayerCameraComponent();
    const APlayerController* Controller = Camera ? Camera->GetControllerPlayer() : nullptr;
    // Without a controller bAimBased keeps its value. When it is still false, Update and
    // AddRotation try again.
    if (!Controller)
    {
        return;
    }
    AimRotation = Controller->GetControlRotation();
    // The centre of the yaw limit. It stays fixed until the next rebase, so the allowed arc does
    // not travel with the aim.
    AimBaseYaw = AimRotation.Yaw;
    bAimBased = true;
    // Input gathered against the old base must not turn the new one.
    AccumulatedLookInput = FVector2D(0.0, 0.0);
    Camera->AimStartControlRotation = AimRotation;
}

bool UPlayerCameraControllerAim::IsActive() const
{
    const UPlayerCameraComponent* Camera = GetPlayerCameraComponent();
    return Camera && Camera->bAiming;
}

void UPlayerCameraControllerAim::OnActivated()
{
    RebaseAim();
    if (UPlayerCameraComponent* Camera = GetPlayerCameraComponent())
    {
        Camera->RequestLookAtAimTarget();
    }
    LastLookInput = FVector2D(0.0, 0.0);
}

void UPlayerCameraControllerAim::OnDeactivated()
{
    AccumulatedLookInput = FVector2D(0.0, 0.0);
    // Forces a new base the next time, because the control rotation may change while this
    // controller is inactive.
    bAimBased = false;
}

FVector2D UPlayerCameraControllerAim::ScaleBySensitivity(const FVector2D& Input2D, bool bGamepad) const
{
    const UConfigGame* Config = UConfigGame::Get();
    const IProductionGameInstance* GameInstance = IProductionGameInstance::Get();
    // Without the configuration or the game instance the input goes through unscaled instead of
    // being lost.
    if (!Config || !GameInstance)
    {
        return Input2D;
    }
    const CameraSensitivityConfig& Sensitivity =
        bGamepad ? Config->GetAimCameraSensitivityConfigController() : Config->GetAimCameraSensitivityConfigMouse();
    const int32 Horizontal = bGamepad ? GameInstance->GetAimHorizontalSensitivityController()
                                      : GameInstance->GetAimHorizontalSensitivityMouse();
    const int32 Vertical = bGamepad ? GameInstance->GetAimVerticalSensitivityController()
                                    : GameInstance->GetAimVerticalSensitivityMouse();
    // The player's setting for each axis is looked up in the config of the device in use, giving
    // one multiplier per axis.
    return FVector2D(Input2D.X * Sensitivity.GetHorizontalMultiplier(Horizontal),
                     Input2D.Y * Sensitivity.GetVerticalMultiplier(Vertical));
}

void UPlayerCameraControllerAim::ProcessLookInput(const FVector2D& Input2D)
{
    const UPlayerCameraComponent* Camera = GetPlayerCameraComponent();
    // IsActive is false for a missing camera, so it has to come first: it guards the dereference
    // after it.
    if (!IsActive() || !Camera->GetControllerPlayer())
    {
        return;
    }
    const IPlayerCameraOwnerInterface* Owner = Cast<IPlayerCameraOwnerInterface>(Camera->GetOwner());
    // An owner that does not implement the interface is treated as using the mouse.
    const FVector2D Scaled = ScaleBySensitivity(Input2D, Owner && Owner->IsCameraOwnerUsingGamepad());
    AccumulatedLookInput.X += Scaled.X;
    // Subtracted, so positive Y input lowers the pitch value.
    AccumulatedLookInput.Y -= Scaled.Y;
    // Keeps the raw input, before sensitivity.
    LastLookInput = Input2D;
}

void UPlayerCameraControllerAim::Update(float DeltaTime)
{
    UPlayerCameraControllerBase::Update(DeltaTime);
    const UPlayerCameraComponent* Camera = GetPlayerCameraComponent();
    APlayerController* Controller = Camera ? Camera->GetControllerPlayer() : nullptr;
    if (!IsActive() || !Controller)
    {
        return;
    }
    // Reached when activation found no controller to take the base from.
    if (!bAimBased)
    {
        RebaseAim();
    }
    // Input under the threshold is not thrown away: it stays in the sum and counts once either
    // axis has gathered enough. Both axes are then applied and cleared together.
    if (FMath::Abs(AccumulatedLookInput.X) > AccumulateThreshold ||
        FMath::Abs(AccumulatedLookInput.Y) > AccumulateThreshold)
    {
        // A second factor from the camera, on top of the device scaling already done in
        // ProcessLookInput.
        const double Sensitivity = Camera->GetAimLookSensitivity();
        AimRotation.Pitch += Sensitivity * AccumulatedLookInput.Y;
        AimRotation.Yaw += Sensitivity * AccumulatedLookInput.X;
        AccumulatedLookInput = FVector2D(0.0, 0.0);
    }
    const PlayerCameraAimParams& Params = Camera->AimCameraParams;
    // Sorting the two limits makes the clamp work whichever way round they were entered.
    const double PitchLow = FMath::Min(Params.AimPitchMin, Params.AimPitchMax);
    const double PitchHigh = FMath::Max(Params.AimPitchMin, Params.AimPitchMax);
    // Normalised first, as a control pitch can be stored as 350 when it means -10. With limits of
    // -60 and 60 the raw 350 would clamp to 60, while -10 stays as it is.
    AimRotation.Pitch = FMath::Clamp(FRotator::NormalizeAxis(AimRotation.Pitch), PitchLow, PitchHigh);
    // A limit of 0 or less leaves the yaw free.
    if (Params.AimYawLimit > 0.0f)
    {
        const double Limit = Params.AimYawLimit;
        // The difference is normalised so the limit holds across the 0/360 seam. With base 350 and
        // aim -5 the raw difference of -355 becomes 5, and a limit of 30 lets it pass as yaw 355.
        // With base 170 and aim 210 the offset of 40 is cut to 30, giving 200.
        const double Offset = FMath::Clamp(FRotator::NormalizeAxis(AimRotation.Yaw - AimBaseYaw), -Limit, Limit);
        AimRotation.Yaw = AimBaseYaw + Offset;
    }
    // Starting from the current rotation preserves its roll.
    FRotator Control = Controller->GetControlRotation();
    Control.Pitch = AimRotation.Pitch;
    Control.Yaw = AimRotation.Yaw;
    Controller->SetControlRotation(Control);
}

void UPlayerCameraControllerAim::AddYawInput(float Degrees)
{
    AddRotation(FRotator(0.0, Degrees, 0.0));
}

void UPlayerCameraControllerAim::AddPitchInput(float Degrees)
{
    AddRotation(FRotator(Degrees, 0.0, 0.0));
}

void UPlayerCameraControllerAim::AddRotation(const FRotator& Delta)
{
    // The controller sets the control rotation from the aim every frame, so the assist turns the aim.
    if (!bAimBased)
    {
        RebaseAim();
    }
    // Still no base means there is no controller, and the turn is dropped.
    if (!bAimBased)
    {
        return;
    }
    // Added in degrees, without the sensitivity factors or the threshold that look input goes
    // through.
    AimRotation.Pitch += Delta.Pitch;
    AimRotation.Yaw += Delta.Yaw;
}
