// UPlayerCameraComponent: the player's third-person camera. Each frame it picks the camera mode,
// starts from that mode's base record, lets the active decorators and then its nine controllers
// rewrite the working record and the camera state, and eases the spring arm, the camera and the
// player camera manager toward the result with critically damped springs. It also answers the aim
// questions of the game (where the screen centre points, what the aim ray hits) and routes the
// player's look input to its controllers.
//
// Rules a caller must know:
// - It has no tick: its owner's tick calls UpdateCamera right after its own. Everything it reads of
//   the owner comes through IPlayerCameraOwnerInterface; an owner without it gets no update past the
//   lag switch and the disabled-update fade.
// - The spring arm, the camera and the lock-on component are held weakly and set by the owner; each
//   step that needs one of them, the player controller or its camera manager is skipped without it.
// - The mode is chosen again every frame: a lock-on target beats aiming, aiming beats gameplay.
// - ResetVelocity makes the next apply step snap to the targets; the frame after eases again.
// - Bad content (a negative or NaN speed, a negative or NaN blend time) is logged once by name and
//   replaced by a safe value: a spring with a bad speed jumps to its target.
// - Decorator entries apply in list order, later writes winning: a higher priority type beats a
//   lower one, within a type the smaller priority number wins, of equals the later added.
#pragma once

#include "Components/SceneComponent.h"
#include "CoreMinimal.h"
#include "Feature/Camera/PlayerCameraDecoratorTypes.h"
#include "Feature/Camera/PlayerCameraTypes.h"
#include "Math/Vector2D.h"
#include "UObject/WeakObjectPtr.h"

class AActor;
class ACharacter;
class APlayerCameraManager;
class APlayerController;
class IPlayerCameraOwnerInterface;
class UActorComponent;
class UCameraComponent;
class UPlayerCameraControllerAim;
class UPlayerCameraControllerAttachBone;
class UPlayerCameraControllerAutoTarget;
class UPlayerCameraControllerBase;
class UPlayerCameraControllerGameplay;
class UPlayerCameraControllerIncludeTarget;
class UPlayerCameraControllerLockTarget;
class UPlayerCameraControllerLookAtActor;
class UPlayerCameraControllerRotateBehind;
class UPlayerCameraControllerRotateToward;
class USpringArmComponent;

class PRODUCTION_API UPlayerCameraComponent : public USceneComponent
{
    DECLARE_CLASS(UPlayerCameraComponent, USceneComponent)
public:
    // The lag speed at which the spring arm's location lag is practically off.
    static constexpr float LagOffSpeed = 1000.0f;
    // The spring speed at which a view-pitch override fades while the update is disabled.
    static constexpr float DisabledViewPitchFadeSpeed = 5.0f;
    // A spring result this close to its target takes the target.
    static constexpr float SnapTolerance = 0.001f;
    // The aim trace length without an aim controller.
    static constexpr float DefaultAimTraceDistance = 1000000.0f;
    // The on-screen diagnostic of two rotating controllers at once.
    static constexpr int32 RotateOverlapMessageKey = 777;
    static constexpr float RotateOverlapMessageSeconds = 5.0f;

    UPlayerCameraComponent();
    explicit UPlayerCameraComponent(const FObjectInitializer& ObjectInitializer);

    // ---- Parts of the owner (set by it) ---------------------------------------------------------
    TWeakObjectPtr<USpringArmComponent> SpringArmComponent;
    TWeakObjectPtr<UCameraComponent> CameraComponent;
    TWeakObjectPtr<UActorComponent> LockTargetComponent;

    // ---- Tuning ---------------------------------------------------------------------------------
    // The base records of the gameplay mode, of the lock-on mode and auto-targeting, of the aim mode.
    PlayerCameraParams BaseGameplayCameraParams;
    PlayerCameraParams BaseLockTargetCameraParams;
    PlayerCameraParams BaseAimModeParams;
    PlayerCameraAimParams AimCameraParams;
    // The object types the aim trace looks for, and those it classifies as quick-shot interactables
    // and as obstacles (a type in both lists is an interactable).
    TArray<ECollisionChannel> AimTraceObjectChannels;
    TArray<ECollisionChannel> QuickShotInteractableChannels;
    TArray<ECollisionChannel> ObstacleChannels;
    // Aim hits between the camera and the player are skipped.
    bool bIgnoreCloserTraceTarget = false;
    PlayerCameraAutoTargetParams CameraAutoTargetParams;
    TArray<PlayerCameraDecoratorParams> DefaultAttachBoneCameraDecorators;
    PlayerCameraIncludeTargetParams IncludeTargetParams;

    // ---- Decorators -----------------------------------------------------------------------------
    // The active entries, in the order the passes apply them.
    TArray<ActivePlayerCameraDecoratorData> ActiveCameraDecorators;
    // Adds the entry under a fresh handle and re-sorts the list (stable: ascending type, then
    // descending priority number); an entry without decorator is refused (invalid handle). A
    // decorator that allows no mode and a negative delayed removal time are logged (the time counts
    // as 0).
    PlayerCameraDecoratorHandle AddCameraDecorator(const PlayerCameraDecoratorData& Data);
    // A decorator instance pushed with the State priority type.
    PlayerCameraDecoratorHandle AddCameraDecorator(UPlayerCameraDecoratorBase* Decorator);
    // Adds each entry in order; the result holds the handles of the added ones only.
    TArray<PlayerCameraDecoratorHandle> AddCameraDecorators(const TArray<PlayerCameraDecoratorData>& Data);
    // Removes the entries of the handle at once, or starts their delayed removal when they ask
    // for one; an unknown handle changes nothing.
    void RemoveCameraDecorator(const PlayerCameraDecoratorHandle& CameraDecoratorHandle);
    void RemoveCameraDecorators(const TArray<PlayerCameraDecoratorHandle>& Handles);
    // Drops every entry whose delayed removal is running, with the entries sharing its handle.
    void ClearDelayRemoves();
    // Step 6 of the update: drops the entries whose decorator is gone, counts down the delayed
    // removal of the leaving entries equal to the top entry (largest type, then smallest number)
    // and drops every other leaving entry at once.
    void TickDecoratorRemovals(float DeltaTime);
    const TArray<ActivePlayerCameraDecoratorData>& GetActiveCameraDecorators() const
    {
        return ActiveCameraDecorators;
    }
    TArray<PlayerCameraDecoratorParams> GetDefaultAttachBoneCameraDecorators() const
    {
        return DefaultAttachBoneCameraDecorators;
    }

    // ---- Controllers (made by the constructor, in update order) ---------------------------------
    UPlayerCameraControllerGameplay* CameraControllerGameplay = nullptr;
    UPlayerCameraControllerAutoTarget* CameraControllerAutoTarget = nullptr;
    UPlayerCameraControllerLockTarget* CameraControllerLockTarget = nullptr;
    UPlayerCameraControllerAttachBone* CameraControllerAttachBone = nullptr;
    UPlayerCameraControllerRotateToward* CameraControllerRotateToward = nullptr;
    UPlayerCameraControllerRotateBehind* CameraControllerRotateBehind = nullptr;
    UPlayerCameraControllerAim* CameraControllerAim = nullptr;
    UPlayerCameraControllerIncludeTarget* CameraControllerIncludeTarget = nullptr;
    UPlayerCameraControllerLookAtActor* CameraControllerLookAtActor = nullptr;
    // The nine in update order, filled at begin play.
    TArray<TWeakObjectPtr<UPlayerCameraControllerBase>> CameraControllers;
    UPlayerCameraControllerGameplay* GetCameraControllerGameplay() const { return CameraControllerGameplay; }
    UPlayerCameraControllerAutoTarget* GetCameraControllerAutoTarget() const
    {
        return CameraControllerAutoTarget;
    }
    UPlayerCameraControllerLockTarget* GetCameraControllerLockTarget() const
    {
        return CameraControllerLockTarget;
    }
    UPlayerCameraControllerAttachBone* GetCameraControllerAttachBone() const
    {
        return CameraControllerAttachBone;
    }
    UPlayerCameraControllerRotateToward* GetCameraControllerRotateToward() const
    {
        return CameraControllerRotateToward;
    }
    UPlayerCameraControllerRotateBehind* GetCameraControllerRotateBehind() const
    {
        return CameraControllerRotateBehind;
    }
    UPlayerCameraControllerAim* GetCameraControllerAim() const { return CameraControllerAim; }
    UPlayerCameraControllerIncludeTarget* GetCameraControllerIncludeTarget() const
    {
        return CameraControllerIncludeTarget;
    }

    // ---- Runtime state --------------------------------------------------------------------------
    EPlayerCameraMode CameraMode = EPlayerCameraMode::Gameplay;
    // The auto-target condition holds this frame (only in the gameplay mode).
    bool bAutoTargeting = false;
    // The working record of this frame: the base record, then the decorators.
    PlayerCameraParams CurrentCameraParams;
    PlayerCameraState CameraState;
    // The control rotation when aiming last started.
    FRotator AimStartControlRotation = FRotator::ZeroRotator;
    bool bAiming = false;
    bool bDisableCameraUpdate = false;
    // The last value given to SetDisableCameraLag, and its blend.
    bool bCameraLagDisabled = false;
    bool bCameraLagBlendActive = false;
    float SavedCameraLagSpeed = 0.0f;
    float CameraLagBlendTime = 0.0f;
    float CameraLagBlendElapsed = 0.0f;
    // The world point the view turns to at the next apply step.
    FVector PendingLookAtLocation = FVector::ZeroVector;
    bool bPendingLookAt = false;

    // ---- The frame ------------------------------------------------------------------------------
    // The per-frame update, called by the owner's tick.
    void UpdateCamera(float DeltaTime);
    // The base record of the current mode (the lock-on record while auto-targeting).
    PlayerCameraParams GetBaseCameraParams() const;
    // Step 2 of the update: the mode (a lock-on target beats aiming, aiming beats gameplay) and, in
    // the gameplay mode, the auto-target condition. Also run for a fixed-angle box's camera while the
    // update is off.
    void SelectCameraMode(const IPlayerCameraOwnerInterface& Player);
    // Zeroes every spring velocity; the next apply step snaps to the targets.
    void ResetVelocity();
    void SetDisableCameraUpdate(bool bIsDisable);
    bool IsDisableCameraUpdate() const { return bDisableCameraUpdate; }
    // Disabling raises the arm's lag speed linearly to LagOffSpeed over InterpTime and then switches
    // the location lag off; enabling switches it on at once and brings the speed back down from
    // LagOffSpeed to the speed saved by the last disable.
    void SetDisableCameraLag(bool bIsDisable, float InterpTime);
    bool IsCameraLagDisabled() const { return bCameraLagDisabled; }
    bool IsLockTargetCameraMoveAllowed() const { return CurrentCameraParams.AngleSoftLimit.bAllowCameraMove; }

    // ---- Look input and the view ----------------------------------------------------------------
    // The raw look value of the owner's look handler, to every controller in update order.
    void ProcessLookInput(const FVector2D& Input2D);
    // The owner's view rotation with the view-pitch override blended in (weights above 1 count as 1).
    FRotator ApplyViewPitchOverride(const FRotator& ViewRotation) const;
    // Clears the auto-target controller's suppression of its pull.
    void ResumeAutoTargetRotation();

    // ---- Aiming ---------------------------------------------------------------------------------
    void SetAiming(bool bNewAiming);
    bool IsAiming() const { return bAiming; }
    void SetAimCameraParams(const PlayerCameraAimParams& Params) { AimCameraParams = Params; }
    PlayerCameraAimParams GetAimCameraParams() const { return AimCameraParams; }
    // The ray through the viewport's centre; false, with the camera's location (or zero) and the
    // control rotation (or the camera's forward, or +X), when it cannot be deprojected.
    bool GetAimRay(FVector& OutOrigin, FVector& OutDirection) const;
    // What the aim ray rests on within the aim trace distance, its position (the ray's end without
    // a qualifying hit) and the hit actor (the last one considered without a qualifying hit).
    EAimTargetType ResolveAimTarget(FVector& OutPosition, AActor*& OutHitCharacter) const;
    // The position alone.
    FVector ResolveAimTarget() const;
    // The aim controller's look multiplier.
    float GetAimLookSensitivity() const;
    // The view turns to the resolved aim point at the next apply step.
    void RequestLookAtAimTarget();
    // The view points at the actor until ClearLookAtActor (its look-at controller holds it).
    void SetLookAtActor(AActor* Actor);
    void ClearLookAtActor();

    // ---- Access ---------------------------------------------------------------------------------
    UCameraComponent* GetCameraComponent() const;
    USpringArmComponent* GetSpringArmComponent() const;
    UActorComponent* GetLockTargetComponent() const;
    // The owner when it is a character that owns a player camera.
    ACharacter* GetCharacterPlayer() const;
    // That owner's controller when it is a player controller.
    APlayerController* GetControllerPlayer() const;

    void BeginPlay() override;
    void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

private:
    void CreateControllers();
    IPlayerCameraOwnerInterface* GetCameraOwner() const;

    // The steps of the update.
    void UpdateCameraLagBlend(float DeltaTime);
    void ApplyDecoratorPass(float DeltaTime, bool bSecondPass);
    void ApplyCameraState(float DeltaTime);
    void ApplySpringArmLag(float DeltaTime);
    void ApplySpringArmOffsets(float DeltaTime, float LeftRightSpeed);
    void ApplyCamera(float DeltaTime);
    void ApplyViewPitchLimits(APlayerCameraManager& CameraManager, float DeltaTime);
    void ApplyLookInput(APlayerController& Controller);
    void ApplyPendingLookAt(APlayerController* Controller);
    void SnapCameraState(APlayerCameraManager& CameraManager);
    void UpdateViewPitchOverride(const PlayerCameraParamsViewPitch& ViewPitchRecord, float DeltaTime);

    // One spring step toward Target; a bad speed (negative or NaN) or target is logged once under
    // Name and the value jumps to the target (or stays, for a bad target) with its velocity zeroed.
    float Spring(float Current, float Target, float& Velocity, float DeltaTime, float InterpSpeed,
                 const TCHAR* Name);
    bool IsUsableSpeed(float InterpSpeed, const TCHAR* Name);
    void WarnOnce(const TCHAR* Name, const FString& Message);

    // The names of the values already warned about.
    TSet<FName> WarnedValues;
};
