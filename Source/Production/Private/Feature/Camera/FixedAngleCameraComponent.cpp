/*
 * Holds the player's view on the yaw handed over with a trigger box, at the pitch the player had
 * on entry. BeginFixedAngleCamera stores the box and the blend and switches ticking on; each tick
 * moves the yaw along the blend and writes it to the controller. EndFixedAngleCamera turns this
 * into a timed blend-out, and FinishFixedAngleCamera returns to idle and starts a grace time. The
 * box stays set during the blend-out, so a new begin can take over midway. InitializeComponent
 * must have found a suitable owner first.
 */
#include "Feature/Camera/FixedAngleCameraComponent.h"

#include "Engine/World.h"
#include "Feature/Camera/PlayerCameraComponent.h"
#include "Feature/Camera/PlayerCameraOwnerInterface.h"
#include "Feature/Camera/Volume/TriggerBoxFixedAngleCamera.h"
#include "GameFramework/Character.h"
#include "GameFramework/PlayerController.h"
#include "Math/UnrealMathUtility.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptDelegates.h"
#include "UObject/UnrealType.h"

#include <cmath>

DEFINE_LOG_CATEGORY_STATIC(LogFixedAngleCamera, Log, All);

IMPLEMENT_CLASS(UFixedAngleCameraComponent, "/Script/Production")
{
    constexpr EPropertyFlags Runtime = CPF_BlueprintVisible | CPF_Transient;
    REFLECT_PROPERTY(Class, CombatCameraExitGraceTime, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, PlayerCharacter, Runtime);
    REFLECT_PROPERTY(Class, ActiveFixedAngleBox, Runtime);
    REFLECT_PROPERTY(Class, CurrentYaw, Runtime);
    REFLECT_PROPERTY(Class, bDisabledCameraUpdate, Runtime);
    REFLECT_PROPERTY(Class, bBlendingOut, Runtime);
    REFLECT_PROPERTY(Class, StartYaw, Runtime);
    REFLECT_PROPERTY(Class, TargetYaw, Runtime);
    REFLECT_PROPERTY(Class, BlendTime, Runtime);
    REFLECT_PROPERTY(Class, BlendElapsed, Runtime);
    REFLECT_PROPERTY(Class, BlendExp, Runtime);
    REFLECT_PROPERTY(Class, FixedPitch, Runtime);
    REFLECT_PROPERTY(Class, GraceEndTime, Runtime);
    REFLECT_FUNCTION(Class, OnPlayerRespawned, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, IsInFixedAngleCamera, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, FinishFixedAngleCamera, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, ResetFixedAngleCamera, {}, FUNC_BlueprintCallable);
}

UFixedAngleCameraComponent::UFixedAngleCameraComponent()
{
    PrimaryComponentTick.bCanEverTick = true;
    PrimaryComponentTick.bStartWithTickEnabled = false;
    // Without this flag the engine never calls InitializeComponent, PlayerCharacter stays null and
    // each begin is refused.
    bWantsInitializeComponent = true;
}

IPlayerCameraOwnerInterface* UFixedAngleCameraComponent::GetPlayer() const
{
    return Cast<IPlayerCameraOwnerInterface>(PlayerCharacter.Get());
}

UPlayerCameraComponent* UFixedAngleCameraComponent::GetPlayerCamera() const
{
    const IPlayerCameraOwnerInterface* Player = GetPlayer();
    return Player ? Player->GetOwnerPlayerCameraComponent() : nullptr;
}

float UFixedAngleCameraComponent::ShapeAlpha(EViewTargetBlendFunction Function, float Alpha, float Exp)
{
    const float A = Alpha;
    switch (Function)
    {
    case VTBlend_Linear:
        return A;
    case VTBlend_Cubic:
        return 3.0f * A * A - 2.0f * A * A * A;
    case VTBlend_EaseIn:
        return std::pow(A, Exp);
    case VTBlend_EaseOut:
        return std::pow(A, 1.0f / Exp);
    case VTBlend_EaseInOut:
        return A < 0.5f ? 0.5f * std::pow(2.0f * A, Exp) : 1.0f - 0.5f * std::pow(2.0f - 2.0f * A, Exp);
    default:
        return 1.0f;
    }
}

float UFixedAngleCameraComponent::UsableExponent(float Exp) const
{
    // Zero would divide by zero in the ease-out curve and a negative exponent gives infinity at
    // progress 0; NaN fails the first test, infinity the second.
    if (Exp > 0.0f && std::isfinite(Exp))
    {
        return Exp;
    }
    UE_LOG(LogFixedAngleCamera, Warning, TEXT("%s: blend exponent %f is not above 0; %f is used"), *GetName(),
           Exp, DefaultBlendExp);
    return DefaultBlendExp;
}

bool UFixedAngleCameraComponent::BeginFixedAngleCamera(ATriggerBoxFixedAngleCamera* Box, float InTargetYaw,
                                                       float InBlendTime,
                                                       EViewTargetBlendFunction InBlendFunction,
                                                       float InBlendExp, bool bDisableDefaultCameraUpdate)
{
    IPlayerCameraOwnerInterface* Player = GetPlayer();
    if (!Box || !Player)
    {
        return false;
    }
    // The box also counts as active during a blend-out. The new blend then starts from the yaw
    // reached so far, keeps the pitch and does not raise the input block again.
    if (ActiveFixedAngleBox.IsValid())
    {
        StartYaw = CurrentYaw;
    }
    else
    {
        const APawn* Pawn = PlayerCharacter.Get();
        const FRotator Control = Pawn->GetControlRotation();
        StartYaw = static_cast<float>(Control.Yaw);
        FixedPitch = static_cast<float>(Control.Pitch);
        Player->RaiseCameraOwnerLookInputBlock();
    }
    ActiveFixedAngleBox = Box;
    TargetYaw = InTargetYaw;
    BlendFunction = InBlendFunction;
    BlendExp = UsableExponent(InBlendExp);
    bBlendingOut = false;
    BlendElapsed = 0.0f;
    BlendTime = InBlendTime > 0.0f ? InBlendTime : 0.0f;
    SetDisableDefaultCameraUpdate(bDisableDefaultCameraUpdate);
    // The controller gets the yaw on the next tick, but an end or a new begin before that already
    // starts from CurrentYaw.
    if (BlendTime == 0.0f)
    {
        CurrentYaw = TargetYaw;
    }
    SetComponentTickEnabled(true);
    return true;
}

void UFixedAngleCameraComponent::SetDisableDefaultCameraUpdate(bool bDisable)
{
    // The flag remembers that this component switched the camera's update off, so the end and
    // finish steps switch it back on only in that case.
    if (bDisable == bDisabledCameraUpdate || !PlayerCharacter.IsValid())
    {
        return;
    }
    if (UPlayerCameraComponent* Camera = GetPlayerCamera())
    {
        Camera->SetDisableCameraUpdate(bDisable);
    }
    bDisabledCameraUpdate = bDisable;
}

void UFixedAngleCameraComponent::TickComponent(float DeltaTime, ELevelTick TickType,
                                               FActorComponentTickFunction* ThisTickFunction)
{
    UActorComponent::TickComponent(DeltaTime, TickType, ThisTickFunction);
    if (!ActiveFixedAngleBox.IsValid())
    {
        ResetFixedAngleCamera();
        return;
    }
    // Capping the elapsed time keeps Alpha at 1 or below, and a blend time of 0 counts as complete
    // instead of dividing by zero.
    BlendElapsed = FMath::Min(BlendElapsed + DeltaTime, BlendTime);
    const float Alpha = BlendTime > 0.0f ? BlendElapsed / BlendTime : 1.0f;
    const float Shaped = ShapeAlpha(BlendFunction, Alpha, BlendExp);
    // Normalizing picks the shorter way round. From 350 to 10 the raw difference is -340, which
    // becomes 20, so half way is 360 and not 180.
    const float Difference = static_cast<float>(FRotator::NormalizeAxis(TargetYaw - StartYaw));
    CurrentYaw = StartYaw + Difference * Shaped;
    if (bBlendingOut)
    {
        // The view blend of the controller does the visible work; the yaw is not applied.
        if (Alpha >= 1.0f)
        {
            FinishFixedAngleCamera();
        }
        return;
    }
    ACharacter* Player = PlayerCharacter.Get();
    if (APlayerController* Controller = Player ? Cast<APlayerController>(Player->GetController()) : nullptr)
    {
        Controller->SetControlRotation(FRotator(FixedPitch, CurrentYaw, 0.0));
    }
    // Something switched the camera's own update back on while the box holds the view.
    UPlayerCameraComponent* Camera = GetPlayerCamera();
    if (bDisabledCameraUpdate && Camera && !Camera->IsDisableCameraUpdate())
    {
        Camera->SetDisableCameraUpdate(true);
    }
}

void UFixedAngleCameraComponent::EndFixedAngleCamera(ATriggerBoxFixedAngleCamera* Box, float InBlendTime,
                                                     EViewTargetBlendFunction InBlendFunction,
                                                     float InBlendExp)
{
    // When the player walks from one box into another that has already begun, the late end call of
    // the first box must not release the view.
    if (!ActiveFixedAngleBox.IsValid() || ActiveFixedAngleBox.Get() != Box)
    {
        return;
    }
    // The player camera has to compute its own view again from the start of the blend-out, not
    // from its end.
    if (bDisabledCameraUpdate && PlayerCharacter.IsValid())
    {
        if (UPlayerCameraComponent* Camera = GetPlayerCamera())
        {
            Camera->SetDisableCameraUpdate(false);
        }
        bDisabledCameraUpdate = false;
    }
    StartYaw = CurrentYaw;
    const APawn* Pawn = PlayerCharacter.Get();
    // Without a pawn the target equals the start, so the difference is 0 and the blend only counts
    // time.
    TargetYaw = Pawn ? static_cast<float>(Pawn->GetControlRotation().Yaw) : StartYaw;
    BlendElapsed = 0.0f;
    BlendFunction = InBlendFunction;
    BlendExp = UsableExponent(InBlendExp);
    bBlendingOut = true;
    BlendTime = InBlendTime > 0.0f ? InBlendTime : 0.0f;
    if (BlendTime > 0.0f)
    {
        SetComponentTickEnabled(true);
    }
    else
    {
        FinishFixedAngleCamera();
    }
}

void UFixedAngleCameraComponent::FinishFixedAngleCamera()
{
    // Must be read before the next two lines clear both fields. It keeps a call made from idle
    // from lowering an input block that was not raised.
    const bool bWasHolding = ActiveFixedAngleBox.IsValid() || bBlendingOut;
    ActiveFixedAngleBox.Reset();
    bBlendingOut = false;
    CurrentYaw = 0.0f;
    SetComponentTickEnabled(false);
    if (bDisabledCameraUpdate && PlayerCharacter.IsValid())
    {
        if (UPlayerCameraComponent* Camera = GetPlayerCamera())
        {
            Camera->SetDisableCameraUpdate(false);
        }
        bDisabledCameraUpdate = false;
    }
    const UWorld* World = GetWorld();
    // With a grace time of 0.5 and a finish at world time 100, IsInFixedAngleCamera stays true
    // until 100.5. Each call renews this, even one made from idle.
    GraceEndTime = (World ? World->GetTimeSeconds() : 0.0) + CombatCameraExitGraceTime;
    // The counters rose once on the way from idle; they fall once on the way back.
    if (IPlayerCameraOwnerInterface* Player = bWasHolding ? GetPlayer() : nullptr)
    {
        Player->LowerCameraOwnerLookInputBlock();
    }
}

void UFixedAngleCameraComponent::ResetFixedAngleCamera()
{
    // Runs before the cut, so the camera's own update is already allowed again when the view
    // returns to the character without a blend.
    FinishFixedAngleCamera();
    ACharacter* Player = PlayerCharacter.Get();
    if (APlayerController* Controller = Player ? Cast<APlayerController>(Player->GetController()) : nullptr)
    {
        Controller->SetViewTargetWithBlend(Player, 0.0f, VTBlend_Linear, 0.0f);
    }
}

bool UFixedAngleCameraComponent::IsInFixedAngleCamera() const
{
    if (ActiveFixedAngleBox.IsValid())
    {
        return true;
    }
    const UWorld* World = GetWorld();
    // The comparison is strict, so a grace time of 0 reads false at once after the finish.
    return World && World->GetTimeSeconds() < GraceEndTime;
}

PlayerCameraParams UFixedAngleCameraComponent::GetFixedAngleCameraParams(ATriggerBoxFixedAngleCamera* Box,
                                                                         const PlayerCameraParams& BaseParams,
                                                                         float DeltaTime)
{
    UPlayerCameraComponent* Camera = GetPlayerCamera();
    if (!Box || ActiveFixedAngleBox.Get() != Box || bBlendingOut || !Camera)
    {
        return BaseParams;
    }
    PlayerCameraParams Params = BaseParams;
    // A disabled camera returns from UpdateCamera before these two steps, so its mode would go
    // stale and leaving decorators would never expire. With the update running they are skipped,
    // as the removal time would count down twice. For the same reason, call this once per frame.
    if (Camera->IsDisableCameraUpdate())
    {
        // What the camera's own frame would do before it applies its decorators.
        if (const IPlayerCameraOwnerInterface* Player = GetPlayer())
        {
            Camera->SelectCameraMode(*Player);
        }
        Camera->TickDecoratorRemovals(DeltaTime);
    }
    // The list is sorted by AddCameraDecorator, so on the same value the later and stronger entry
    // overwrites the earlier one.
    for (const ActivePlayerCameraDecoratorData& Entry : Camera->GetActiveCameraDecorators())
    {
        if (Entry.IsDecoratorApplicable(Camera->CameraMode, Camera->bAutoTargeting, PlayerCharacter.Get()) &&
            Entry.CameraDecorator->AppliesToFixedAngleCamera())
        {
            Entry.CameraDecorator->ApplyDecorator(Params, DeltaTime, Entry.bDelayRemoving);
        }
    }
    return Params;
}

// Finds the character's respawn event by name through reflection. If the property is absent or not
// a multicast delegate, nothing is bound and no error is raised.
void UFixedAngleCameraComponent::BindRespawn(bool bBind)
{
    ACharacter* Player = PlayerCharacter.Get();
    FMulticastDelegateProperty* Property =
        Player ? CastField<FMulticastDelegateProperty>(
                     Player->GetClass()->FindPropertyByName(FName(RespawnEventName)))
               : nullptr;
    FMulticastScriptDelegate* Event =
        Property ? Property->ContainerPtrToValuePtr<FMulticastScriptDelegate>(Player) : nullptr;
    if (!Event)
    {
        return;
    }
    if (bBind)
    {
        FScriptDelegate Handler;
        // The name must match the function registered with REFLECT_FUNCTION above, because the
        // delegate looks it up by name when it fires.
        Handler.BindUFunction(this, FName(TEXT("OnPlayerRespawned")));
        Event->AddUnique(Handler);
    }
    else
    {
        Event->Remove(this, FName(TEXT("OnPlayerRespawned")));
    }
}

void UFixedAngleCameraComponent::InitializeComponent()
{
    UActorComponent::InitializeComponent();
    ACharacter* Owner = Cast<ACharacter>(GetOwner());
    // An owner that is no character or lacks the camera interface leaves this null, which turns
    // the respawn binding and BeginFixedAngleCamera into no-ops.
    PlayerCharacter = Owner && Cast<IPlayerCameraOwnerInterface>(Owner) ? Owner : nullptr;
    BindRespawn(true);
}

void UFixedAngleCameraComponent::UninitializeComponent()
{
    // A component removed while it holds the view has to give back the input block, the camera
    // update and the view target first.
    if (ActiveFixedAngleBox.IsValid() || bBlendingOut)
    {
        ResetFixedAngleCamera();
    }
    BindRespawn(false);
    UActorComponent::UninitializeComponent();
}

void UFixedAngleCameraComponent::OnPlayerRespawned()
{
    // True during a blend-out as well, so a respawn in the middle of one cuts straight to the
    // character.
    if (ActiveFixedAngleBox.IsValid())
    {
        ResetFixedAngleCamera();
    }
}
