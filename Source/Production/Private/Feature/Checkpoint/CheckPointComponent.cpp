/*
 * Keeps two return points for the owning character, one for a full respawn and one for a fall, and
 * puts the character back at either. Both start at the owner's place when play begins and can be
 * moved afterwards. Respawn needs a game instance and a character as owner, and does nothing
 * without them. It moves and turns the owner, swings the camera behind it, reloads what the save
 * holds, and finishes with a health penalty after a fall or a health reset otherwise.
 */
#include "Feature/Checkpoint/CheckPointComponent.h"

#include "Feature/Camera/Controller/PlayerCameraControllerRotateBehind.h"
#include "Feature/Camera/PlayerCameraComponent.h"
#include "Feature/Camera/PlayerCameraTypes.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/Checkpoint/CheckPointOwnerInterface.h"
#include "Feature/GameCore/ProductionGameInstanceInterface.h"
#include "Feature/GameCore/Types/MainSaveGameTypes.h"
#include "Feature/Skill/PlayerCurrencyComponent.h"
#include "GameFramework/Actor.h"
#include "UObject/Reflection.h"

// Parameter names are listed by hand, so a changed signature needs its entry here changed too.
IMPLEMENT_CLASS(UCheckPointComponent, "/Script/Production")
{
    REFLECT_PROPERTY(Class, SpawnLocation, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, SpawnRotation, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, FallingSpawnLocation, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, FallingSpawnRotation, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, HealthPenaltyPercentile, CPF_Edit);
    REFLECT_FUNCTION(Class, UpdateSpawnLocation, {"NewSpawnLocation"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, UpdateSpawnRotation, {"NewSpawnRotation"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, UpdateFallingSpawnLocation, {"NewSpawnLocation"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, UpdateFallingSpawnRotation, {"NewSpawnRotation"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, Respawn, {"bRespawnToFallingRespawnPoint"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, ResetHealth, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, ProcessHealthPenalty, {}, FUNC_BlueprintCallable);
}

// Null when the component sits on something other than a character; each caller here checks for
// that before using the result.
ACharacterBase* UCheckPointComponent::GetOwnerCharacter() const
{
    return Cast<ACharacterBase>(GetOwner());
}

void UCheckPointComponent::BeginPlay()
{
    Super::BeginPlay();
    const ACharacterBase* Character = GetOwnerCharacter();
    if (!Character)
    {
        return;
    }
    // An actor's transform is that of its root component, so without one the points fall back to
    // the world origin.
    const bool bHasRoot = Character->GetRootComponent() != nullptr;
    const FVector Location = bHasRoot ? Character->GetActorLocation() : FVector::ZeroVector;
    const FRotator Rotation = bHasRoot ? Character->GetActorRotation() : FRotator::ZeroRotator;
    // Both points get the same start, so a respawn or a fall before the first update returns the
    // character to where it began.
    SpawnLocation = Location;
    SpawnRotation = Rotation;
    FallingSpawnLocation = Location;
    FallingSpawnRotation = Rotation;
}

void UCheckPointComponent::Respawn(bool bRespawnToFallingRespawnPoint)
{
    IProductionGameInstance* GameInstance = IProductionGameInstance::Get();
    ACharacterBase* Owner = GetOwnerCharacter();
    if (!GameInstance || !Owner)
    {
        return;
    }
    // The interface is optional. An owner without it is still moved, turned and healed, but the
    // charm and qi steps are skipped.
    ICheckPointOwnerInterface* PlayerOwner = Cast<ICheckPointOwnerInterface>(Owner);
    if (PlayerOwner)
    {
        PlayerOwner->ResetQiDrainCharm();
    }
    const FVector& Location = bRespawnToFallingRespawnPoint ? FallingSpawnLocation : SpawnLocation;
    const FRotator& Rotation = bRespawnToFallingRespawnPoint ? FallingSpawnRotation : SpawnRotation;
    Owner->SetActorLocation(Location);
    if (PlayerOwner)
    {
        PlayerOwner->SetActorAndDesireMovementRotation(Rotation);
    }
    else
    {
        Owner->SetActorRotation(Rotation);
    }
    // Comes after the move and the turn, because the camera has to swing behind the direction the
    // owner faces now.
    TurnCameraBehind();
    if (!bRespawnToFallingRespawnPoint)
    {
        // The qi saved with the checkpoint; before any checkpoint was taken the qi stays.
        const CheckPointData& CheckPoint = GameInstance->GetCurrentLevelProgressionSaveData().CheckPointData;
        // An ID of None means that no checkpoint has been saved, so its qi would be a mere default
        // and is not applied. A fall never gets here and keeps the current qi.
        if (PlayerOwner && !CheckPoint.UniqueID.IsNone())
        {
            PlayerOwner->SetQiValue(static_cast<int32>(CheckPoint.CurrentPlayerQi));
        }
    }
    // What was earned since the last save is lost with the respawn.
    const CharacterProgressionData& Progression = GameInstance->GetProgressionDataRef();
    UPlayerCurrencyComponent* Currency = Owner->FindComponentByClass<UPlayerCurrencyComponent>();
    // Applies to both kinds of respawn. While temporary progression is in use the currency is left
    // as it is.
    if (Currency && !Progression.bUseTemporaryProgression)
    {
        Currency->LoadFromProgression(Progression);
    }
    // Only one of the two runs: after a fall the character keeps its remaining health less the
    // penalty, otherwise its hit points are reset.
    if (bRespawnToFallingRespawnPoint)
    {
        ProcessHealthPenalty();
    }
    else
    {
        ResetHealth();
    }
}

void UCheckPointComponent::TurnCameraBehind() const
{
    const AActor* Owner = GetOwner();
    const UPlayerCameraComponent* Camera =
        Owner ? Owner->FindComponentByClass<UPlayerCameraComponent>() : nullptr;
    UPlayerCameraControllerRotateBehind* RotateBehind =
        Camera ? Camera->GetCameraControllerRotateBehind() : nullptr;
    // An owner without a camera component, or a camera without this controller, respawns with its
    // view unturned.
    if (!RotateBehind)
    {
        return;
    }
    PlayerCameraRotateBehindParams Params;
    // The speed is overridden for this one turn, the pitch is left alone, and movement input is
    // held off so that the player does not steer while the view swings round.
    Params.bOverrideRotateSpeed = true;
    Params.RotateSpeed = RespawnCameraRotateSpeed;
    Params.bRotatePitch = false;
    Params.bDisableMovementInput = true;
    Params.bOverrideInputInterruptMagnitude = false;
    Params.InputInterruptMagnitudeThreshold = RespawnCameraInputThreshold;
    RotateBehind->TriggerRotateBehind(Params, false);
}

void UCheckPointComponent::ResetHealth()
{
    if (ACharacterBase* Owner = GetOwnerCharacter())
    {
        Owner->ResetHitPoint();
    }
}

void UCheckPointComponent::ProcessHealthPenalty()
{
    ACharacterBase* Owner = GetOwnerCharacter();
    if (!Owner)
    {
        return;
    }
    // The penalty is a percentage of maximum health, not of what is left: at a maximum of 200 and
    // a setting of 15 it is 30. A character with 100 goes to 70, one with 20 stops at 1. The clamp
    // at zero keeps a negative setting from healing.
    const float Penalty = FMath::Max(Owner->GetMaxHitPoint() * HealthPenaltyPercentile * 0.01f, 0.0f);
    // A fall never kills.
    Owner->SetHitPoint(FMath::Max(Owner->GetHitPoint() - Penalty, 1.0f));
}
