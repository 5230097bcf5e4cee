// UFixedAngleCameraComponent: the player's side of the fixed-angle camera boxes. While a box is
// active its camera gives the view, the player's yaw control rotation is CurrentYaw (blended from
// the player's yaw to the box camera's) and look input is locked; leaving blends the yaw back.
//
// Rules a caller must know:
// - The owner is the player (a character that owns a player camera); the boxes reach the component
//   through the player, which forwards their begin, end and parameter requests.
// - The two look-input counters rise once when the first box begins from idle and fall once when
//   the last blend out finishes (or a reset), however many boxes are chained; never below 0.
// - Only the active box's end counts: an end from another box changes nothing.
// - The yaw takes the shorter way round; the curves are the view-target blend's. A blend exponent of
//   0 or less (or not a number) is logged by name and 2 is used.
// - IsInFixedAngleCamera stays true for CombatCameraExitGraceTime after a finish.
// - A respawn (the player's OnRespawnPlayer, bound by name) resets at once: the view cuts back to
//   the player.
#pragma once

#include "Camera/CameraTypes.h"
#include "Components/ActorComponent.h"
#include "CoreMinimal.h"
#include "Feature/Camera/PlayerCameraTypes.h"
#include "UObject/WeakObjectPtr.h"

class ACharacter;
class ATriggerBoxFixedAngleCamera;
class IPlayerCameraOwnerInterface;
class UPlayerCameraComponent;

class PRODUCTION_API UFixedAngleCameraComponent : public UActorComponent
{
    DECLARE_CLASS(UFixedAngleCameraComponent, UActorComponent)
public:
    UFixedAngleCameraComponent();

    float CombatCameraExitGraceTime = 0.25f;

    // ---- Runtime --------------------------------------------------------------------------------
    TWeakObjectPtr<ACharacter> PlayerCharacter;
    // The box whose camera is in use, kept until the blend out finishes.
    TWeakObjectPtr<ATriggerBoxFixedAngleCamera> ActiveFixedAngleBox;
    float CurrentYaw = 0.0f;
    bool bDisabledCameraUpdate = false;
    bool bBlendingOut = false;
    float StartYaw = 0.0f;
    float TargetYaw = 0.0f;
    float BlendTime = 0.0f;
    float BlendElapsed = 0.0f;
    EViewTargetBlendFunction BlendFunction = VTBlend_Linear;
    float BlendExp = 2.0f;
    float FixedPitch = 0.0f;
    double GraceEndTime = 0.0;

    // False without a box or a player.
    bool BeginFixedAngleCamera(ATriggerBoxFixedAngleCamera* Box, float InTargetYaw, float InBlendTime,
                               EViewTargetBlendFunction InBlendFunction, float InBlendExp,
                               bool bDisableDefaultCameraUpdate);
    void EndFixedAngleCamera(ATriggerBoxFixedAngleCamera* Box, float InBlendTime,
                             EViewTargetBlendFunction InBlendFunction, float InBlendExp);
    // BaseParams with the player's applicable field-of-view and camera-lag decorators applied, for
    // the active box while no blend out runs; BaseParams otherwise.
    PlayerCameraParams GetFixedAngleCameraParams(ATriggerBoxFixedAngleCamera* Box,
                                                 const PlayerCameraParams& BaseParams, float DeltaTime);
    void FinishFixedAngleCamera();
    // Finishes and cuts the view back to the player at once.
    void ResetFixedAngleCamera();
    void SetDisableDefaultCameraUpdate(bool bDisable);
    // Bound by name to the player's OnRespawnPlayer.
    void OnPlayerRespawned();

    bool IsInFixedAngleCamera() const;
    // A box is active (or blending out): the player's yaw control rotation is CurrentYaw.
    bool HasActiveBox() const { return ActiveFixedAngleBox.IsValid(); }

    // Alpha shaped by the view-target blend Function with exponent Exp; 5 (pre-blended) and beyond
    // give 1.
    static float ShapeAlpha(EViewTargetBlendFunction Function, float Alpha, float Exp);

    void InitializeComponent() override;
    void UninitializeComponent() override;
    void TickComponent(float DeltaTime, ELevelTick TickType,
                       FActorComponentTickFunction* ThisTickFunction) override;

    // The name of the player's respawn event the component binds to.
    static constexpr const TCHAR* RespawnEventName = TEXT("OnRespawnPlayer");
    static constexpr float DefaultBlendExp = 2.0f;

private:
    IPlayerCameraOwnerInterface* GetPlayer() const;
    UPlayerCameraComponent* GetPlayerCamera() const;
    float UsableExponent(float Exp) const;
    void BindRespawn(bool bBind);
};
