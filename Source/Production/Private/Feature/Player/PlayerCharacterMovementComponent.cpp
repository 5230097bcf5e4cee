/*
 * Holds one set of jump and air values for each player movement mode and copies the chosen set
 * into the engine's own movement fields. InitializeComponent loads the sets from the player's data
 * row and then applies the walking set; later changes go through SetMovementPropertiesMode.
 * PhysFalling can also take the owner's time dilation out of a fall, which
 * UPlayerAimBulletTimeComponent switches on and off.
 */
#include "Feature/Player/PlayerCharacterMovementComponent.h"

#include "Feature/GameCore/CharacterDataAsset.h"
#include "Feature/GameCore/GameCoreLibrary.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "UObject/Reflection.h"

DEFINE_LOG_CATEGORY_STATIC(LogPlayerMovement, Log, All);

IMPLEMENT_ENUM(EPlayerMovementMode, "/Script/Production")
{
    Enum.Value(EPlayerMovementMode::Walk, "Walk");
    Enum.Value(EPlayerMovementMode::Sprint, "Sprint");
    Enum.Value(EPlayerMovementMode::StepOnEnemy, "StepOnEnemy");
}

IMPLEMENT_CLASS(UPlayerCharacterMovementComponent, "/Script/Production")
{
    // The sets are shown to content but come from the data row.
    REFLECT_PROPERTY(Class, WalkMovementProperties, CPF_VisibleAnywhere | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, SprintMovementProperties, CPF_VisibleAnywhere | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, StepOnEnemyHeadMovementProperties, CPF_VisibleAnywhere | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, CurrentPlayerSprintMode, CPF_VisibleAnywhere | CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, SetMovementPropertiesMode, {"JumpMode", "Ratio"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, ResetJumpProperties, {"Ratio"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, GetCurrentPlayerMovementMode, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
}

UPlayerCharacterMovementComponent::UPlayerCharacterMovementComponent()
{
    // Without this flag the engine does not call InitializeComponent, and the data row would never
    // be loaded.
    bWantsInitializeComponent = true;
}

UPlayerCharacterMovementComponent::UPlayerCharacterMovementComponent(
    const FObjectInitializer& ObjectInitializer)
    : UPlayerCharacterMovementComponent()
{
    (void)ObjectInitializer;
}

void UPlayerCharacterMovementComponent::SetMovementPropertiesMode(EPlayerMovementMode JumpMode, float Ratio)
{
    // Records the requested mode itself. A value other than Sprint or StepOnEnemy uses the walking
    // set.
    CurrentPlayerSprintMode = JumpMode;
    const PlayerAirMovementProperties* Set = &WalkMovementProperties;
    if (JumpMode == EPlayerMovementMode::Sprint)
    {
        Set = &SprintMovementProperties;
    }
    else if (JumpMode == EPlayerMovementMode::StepOnEnemy)
    {
        Set = &StepOnEnemyHeadMovementProperties;
    }
    // Ratio scales the jump velocity and nothing else: 1.5 with a set value of 600 gives 900. It
    // is applied to the set's value, not to the current one, so repeated calls do not add up.
    JumpZVelocity = Ratio * Set->JumpZVelocity;
    // The set's air speed goes into MaxWalkSpeed, so choosing a mode changes that limit on the
    // ground as well.
    MaxWalkSpeed = Set->AirWalkSpeed;
    AirControl = Set->AirControl;
    AirControlBoostMultiplier = Set->AirControlBootsMultiplier;
    AirControlBoostVelocityThreshold = Set->AirControlBootsVelocityThreshold;
}

void UPlayerCharacterMovementComponent::ResetJumpProperties(float Ratio)
{
    SetMovementPropertiesMode(EPlayerMovementMode::Walk, Ratio);
}

void UPlayerCharacterMovementComponent::InitializeComponent()
{
    Super::InitializeComponent();
    // Loading has to come first, because the reset copies the walking set into the live fields. If
    // loading fails, the reset applies the defaults instead.
    LoadMovementPropertiesFromRow();
    ResetJumpProperties(1.0f);
}

// Returns false and leaves the sets untouched if the owner is not a player, or the config or the
// row is missing. A missing row also logs a warning. On success the sets are replaced, but the
// live jump and air fields keep their values until the next SetMovementPropertiesMode.
bool UPlayerCharacterMovementComponent::LoadMovementPropertiesFromRow()
{
    const ACharacterPlayerBase* Player = Cast<ACharacterPlayerBase>(GetOwner());
    const UCharacterDataAsset* Config = Player ? FGameCoreLibrary::GetCharacterConfig() : nullptr;
    if (!Config)
    {
        return false;
    }
    const FName RowName = Player->GetCharacterConfigID();
    const PlayerDataTable* Row = Config->GetDataRow<PlayerDataTable>(
        EDataTableConfigType::Player, RowName, TEXT("UPlayerCharacterMovementComponent"));
    if (!Row)
    {
        UE_LOG(LogPlayerMovement, Warning,
               TEXT("%s: no player data row '%s'; the movement keeps its default jump and air values"),
               *Player->GetName(), *RowName.ToString());
        return false;
    }
    WalkMovementProperties = Row->WalkMovementProperties;
    SprintMovementProperties = Row->SprintMovementProperties;
    StepOnEnemyHeadMovementProperties = Row->StepOnEnemyHeadMovementProperties;
    // Written straight to the live field, since the rotation rate is the same for all modes.
    RotationRate.Yaw = Row->MovementControlRotationRate;
    return true;
}

void UPlayerCharacterMovementComponent::PhysFalling(float DeltaTime)
{
    const AActor* Owner = GetOwner();
    // A missing owner gives 0, which skips the compensation and also avoids a division by zero.
    const float Dilation = Owner ? Owner->CustomTimeDilation : 0.0f;
    if (bAirTimeDilationCompensation && Dilation > 0.0f)
    {
        // The frame time arrives already scaled by the owner's CustomTimeDilation, and dividing
        // undoes that: 0.008 s at a dilation of 0.5 becomes 0.016 s. The world's dilation stays
        // in, so the fall still slows down with the world.
        DeltaTime /= Dilation;
    }
    Super::PhysFalling(DeltaTime);
}
