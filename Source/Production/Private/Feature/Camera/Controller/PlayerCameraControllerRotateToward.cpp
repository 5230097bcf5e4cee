/*
 * Blends the control rotation from a stored start to a stored target. BeginRotateToward fixes both
 * ends and the rate, and each Update raises the alpha by the rate times the frame time until it
 * reaches 1. Since every step is computed from the stored start, changes made to the control
 * rotation in between are overwritten. The bone camera uses this to turn back after a detach.
 */
#include "Feature/Camera/Controller/PlayerCameraControllerRotateToward.h"

#include "Feature/Camera/PlayerCameraComponent.h"
#include "GameFramework/PlayerController.h"
#include "Math/UnrealMathUtility.h"
#include "UObject/Reflection.h"

#include <cmath>

DEFINE_LOG_CATEGORY_STATIC(LogPlayerCameraRotateToward, Log, All);

IMPLEMENT_CLASS(UPlayerCameraControllerRotateToward, "/Script/Production")
{
    constexpr EPropertyFlags Runtime = CPF_BlueprintVisible | CPF_Transient;
    REFLECT_PROPERTY(Class, bRotating, Runtime);
    REFLECT_PROPERTY(Class, Params, Runtime);
    REFLECT_PROPERTY(Class, StartRotation, Runtime);
    REFLECT_PROPERTY(Class, BlendRate, Runtime);
    REFLECT_PROPERTY(Class, BlendAlpha, Runtime);
    REFLECT_PROPERTY(Class, DefaultRotateSpeed, CPF_Edit | CPF_BlueprintVisible);
}

bool UPlayerCameraControllerRotateToward::IsActive() const
{
    return bRotating;
}

void UPlayerCameraControllerRotateToward::BeginRotateToward(const PlayerCameraRotateTowardParams& InParams,
                                                            const FRotator& From)
{
    Params = InParams;
    bRotating = true;
    BlendAlpha = 0.0f;
    BlendRate = Params.bOverrideRotateSpeed ? Params.RotateSpeed : DefaultRotateSpeed;
    // Negative, infinite and not-a-number rates fall back to the default. A rate of 0 is accepted
    // and holds the view at the start.
    if (!(BlendRate >= 0.0f) || !std::isfinite(BlendRate))
    {
        UE_LOG(LogPlayerCameraRotateToward, Warning, TEXT("%s: rotate speed %f is not a speed; %f is used"),
               *GetName(), BlendRate, DefaultRotateSpeed);
        BlendRate = DefaultRotateSpeed;
    }
    StartRotation = From;
}

void UPlayerCameraControllerRotateToward::Update(float DeltaTime)
{
    UPlayerCameraControllerBase::Update(DeltaTime);
    const UPlayerCameraComponent* Camera = GetPlayerCameraComponent();
    APlayerController* Controller = Camera && Camera->GetCharacterPlayer() ? Camera->GetControllerPlayer() : nullptr;
    if (!IsActive() || !Controller)
    {
        return;
    }
    const FRotator& Target = Params.TargetControlRotation;
    // Each axis takes the shorter way: from yaw 350 to 10 the difference is 20, so an alpha of 0.5
    // gives 360, the same heading as 0.
    const FRotator Rotation(
        StartRotation.Pitch + BlendAlpha * FRotator::NormalizeAxis(Target.Pitch - StartRotation.Pitch),
        StartRotation.Yaw + BlendAlpha * FRotator::NormalizeAxis(Target.Yaw - StartRotation.Yaw),
        StartRotation.Roll + BlendAlpha * FRotator::NormalizeAxis(Target.Roll - StartRotation.Roll));
    // The alpha is tested before it grows, so the first update writes the start and the last one
    // writes the exact target. With a rate of 2 and frames of 0.25 seconds the alphas are 0, 0.5
    // and 1, and the third update ends the turn.
    if (BlendAlpha >= 1.0f)
    {
        bRotating = false;
    }
    else
    {
        BlendAlpha = FMath::Clamp(BlendAlpha + DeltaTime * BlendRate, 0.0f, 1.0f);
    }
    Controller->SetControlRotation(Rotation);
}

void UPlayerCameraControllerRotateToward::ProcessLookInput(const FVector2D& Input2D)
{
    (void)Input2D;
    // Unlike rotate-behind there is no threshold: the first look input passed in stops the turn,
    // and the view stays where it had got to.
    bRotating = false;
}
