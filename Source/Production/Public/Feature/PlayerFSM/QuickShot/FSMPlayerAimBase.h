// UFSMPlayerAimBase: the player's aiming state (state type Aiming). On entry it releases the
// lock-on (remembering it), switches the camera to aiming with the aim decorator and without lag,
// shows the crosshair and picks a snap target: the pawn within SnapAimDistanceThreshold, inside the
// cone around the aim direction and on screen, nearest to the screen centre, with no obstacle
// between it and the player. While it runs, the crosshair follows what the aim ray meets, the aim
// assist pulls the view toward the snap target, the aim pose relaxes between shots and the player
// turns toward the aim point. The quick shot is the base's, blocked for DelayTimeAfterQuickShot
// after entry; AimBulletTime toggles the aim bullet time.
//
// Rules a caller must know:
// - The aim assist runs only with a snap target and the game's aim-assist setting on; it ends
//   after AimMagnetDuration, on look input above InputThresholdDisableAimFollow, or once aligned
//   unless the selected projectile type is in QuickshotStanceAimFollowTypes.
// - At end the lock-on comes back: the remembered target while it lives, else the next target when
//   the game's auto-lock-next setting is on (only when the player had a lock at entry and has
//   none now).
#pragma once

#include "Animation/AnimTypes.h"
#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"
#include "Feature/Camera/PlayerCameraDecoratorTypes.h"
#include "Feature/Camera/PlayerCameraTypes.h"
#include "Feature/GameCore/Types/SkillTypes.h"
#include "Feature/PlayerFSM/FSMPlayerQuickShotBase.h"
#include "UObject/WeakObjectPtr.h"

class AActor;
class ACharacterBase;
class UPlayerCameraComponent;

class PRODUCTION_API UFSMPlayerAimBase : public UFSMPlayerQuickShotBase
{
    DECLARE_CLASS(UFSMPlayerAimBase, UFSMPlayerQuickShotBase)
public:
    UFSMPlayerAimBase();

    float DelayTimeAfterQuickShot = 0.5f;
    bool bUseCustomAimCameraParams = false;
    PlayerCameraAimParams AimCameraParams;
    float AimTurnInterpSpeed = 10.0f;
    float AimTurnMinDistance = 50.0f;
    float AimRelaxDelay = 4.0f;
    float AimRelaxDuration = 3.0f;
    float AimMagnetStrength = 5.0f;
    float AimMagnetStrengthOnTarget = 50.0f;
    TSet<EQuickShotProjectileType> QuickshotStanceAimFollowTypes;
    float AimMagnetDuration = 1.0f;
    float InputThresholdDisableAimFollow = 0.01f;
    float SnapAimDistanceThreshold = 1000.0f;
    float SnapAimConeDegreeThreshold = 90.0f;
    TArray<ECollisionChannel> ObstacleAimAssistObjectChannels;
    bool bShowDebug = false;
    TWeakObjectPtr<ACharacterPlayerBase> CharacterPlayer;
    TWeakObjectPtr<UPlayerCameraComponent> CameraComponent;

    void OnInputAimBulletTime(const FInputActionInstance& InputActionInstance);

    void OnAfterQuickShot() override;
    bool IsAimState() const override { return true; }

    AActor* GetSnapTarget() const { return SnapTarget.Get(); }
    bool IsAimAssistActive() const { return bAimAssistActive; }
    float GetRelaxTimer() const { return RelaxTimer; }
    const PlayerCameraDecoratorHandle& GetCameraDecoratorHandle() const { return CameraDecoratorHandle; }
    // The snap target as the search finds it now (null when none).
    AActor* FindSnapTarget() const;

protected:
    void OnStateInitialized_Implementation() override;
    void OnStateBegin_Implementation() override;
    void OnStateUpdate_Implementation(float DeltaSeconds) override;
    void OnStateEnd_Implementation() override;
    void OnStateShutdown_Implementation() override;

private:
    void UpdateAimAssist(ACharacterPlayerBase& Owner, UPlayerCameraComponent& Camera, bool bOnTarget,
                         float DeltaSeconds);
    void UpdateRelax(ACharacterPlayerBase& Owner, float DeltaSeconds);
    void TurnTowardAimPoint(ACharacterPlayerBase& Owner, const FVector& AimPoint, float DeltaSeconds);
    void RestoreLockTarget(ACharacterPlayerBase& Owner);
    bool IsAimAssistSettingOn() const;

    bool bHadLockTarget = false;
    TWeakObjectPtr<ACharacterBase> LockTargetAtEntry;
    bool bSavedRotateDesiredMovement = true;
    ERootMotionMode::Type SavedRootMotionMode = ERootMotionMode::RootMotionFromMontagesOnly;
    PlayerCameraDecoratorHandle CameraDecoratorHandle;
    float RelaxTimer = 0.0f;
    TWeakObjectPtr<AActor> SnapTarget;
    bool bAimAssistActive = false;
    float AimAssistTime = 0.0f;
    FInputHandlerId AimBulletTimeHandle;
};
