/*
 * Runs the player's movement component inside a real game world and checks which jump and air
 * values it puts in force. The fixture builds a player table and a character data asset in memory,
 * registers both under made-up paths and points the shared game configuration at them, so a
 * spawned player finds its row by the normal lookup. The tests then compare the engine's own
 * movement fields with the set that should be active, scaled by the jump ratio. The last test
 * steps falling movement by hand under several time dilations.
 */
#include "Feature/Player/PlayerCharacterMovementComponent.h"

#include "Data/DataTable.h"
#include "Engine/World.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/GameCore/CharacterDataAsset.h"
#include "Feature/GameCore/ConfigGame.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/AssetRegistry.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
// These paths are keys in the asset registry. SetUp registers objects built in memory under them
// and TearDown has to unregister the same two.
constexpr const TCHAR* PlayerTablePath = TEXT("/Game/Data/DT_PlayerMovementTest.DT_PlayerMovementTest");
constexpr const TCHAR* DataAssetPath = TEXT("/Game/Data/DA_PlayerMovementTest.DA_PlayerMovementTest");

// A game whose character configuration holds a player table with the row "Hero": walk, sprint and
// step-off-head sets told apart by their values, and a rotation rate of 540.
class PlayerCharacterMovementTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A failed ASSERT leaves SetUp early, and gtest then skips the test body.
        ASSERT_TRUE(Game.IsReady());
        Table = NewObject<UDataTable>();
        Table->SetRowStruct(PlayerDataTable::StaticStruct());
        // The call returns the problems it met, so an empty result means the JSON was accepted.
        // The row leaves fields out on purpose: a missing one keeps the struct's default, as the
        // 500 expected of JumpAdditionalZAxisForce shows.
        ASSERT_TRUE(Table
                        ->CreateTableFromJSONString(FString(R"json([{"Name": "Hero",
                "MovementControlRotationRate": 540,
                "WalkMovementProperties": {"JumpZVelocity": 1100, "AirWalkSpeed": 610, "AirControl": 0.4,
                    "AirControlBootsMultiplier": 3, "AirControlBootsVelocityThreshold": 250,
                    "JumpAdditionalForce": 700},
                "SprintMovementProperties": {"JumpZVelocity": 1300, "AirWalkSpeed": 1200},
                "StepOnEnemyHeadMovementProperties": {"JumpZVelocity": 2500, "AirControl": 0.2}}])json"))
                        .IsEmpty());
        DataAsset = NewObject<UCharacterDataAsset>();
        DataAsset->PlayerData = TSoftObjectPtr<UDataTable>(FSoftObjectPath(PlayerTablePath));
        FAssetRegistry::Get().RegisterAsset(FSoftObjectPath(PlayerTablePath), Table);
        FAssetRegistry::Get().RegisterAsset(FSoftObjectPath(DataAssetPath), DataAsset);
        // This is the class default object, one instance shared by the whole process. The old
        // pointer is saved before it is replaced, or later tests would inherit this data asset.
        Config = GetMutableDefault<UConfigGame>();
        SavedDataAsset = Config->CharacterDataAsset;
        Config->CharacterDataAsset = TSoftObjectPtr<UCharacterDataAsset>(FSoftObjectPath(DataAssetPath));
    }
    void TearDown() override
    {
        // The configuration is put back before the assets it pointed to are unregistered and
        // marked as garbage.
        Config->CharacterDataAsset = SavedDataAsset;
        FAssetRegistry::Get().Unregister(FSoftObjectPath(DataAssetPath));
        FAssetRegistry::Get().Unregister(FSoftObjectPath(PlayerTablePath));
        DataAsset->MarkAsGarbage();
        Table->MarkAsGarbage();
    }

    // A player configured as ConfigID; its movement is initialised in the spawn.
    ACharacterPlayerBase* SpawnPlayer(FName ConfigID)
    {
        FActorSpawnParameters Parameters;
        // Construction is deferred so that CharacterConfigID can be set before FinishSpawning. The
        // movement reads its row during the spawn, and a name set afterwards would come too late.
        Parameters.bDeferConstruction = true;
        auto* Player = Cast<ACharacterPlayerBase>(
            Game.World()->SpawnActor(ACharacterPlayerBase::StaticClass(), nullptr, nullptr, Parameters));
        if (!Player)
        {
            return nullptr;
        }
        Player->CharacterConfigID = ConfigID;
        Player->FinishSpawning(FTransform(FVector(0.0, 0.0, 1000.0)));
        return Player;
    }
    static UPlayerCharacterMovementComponent* MovementOf(const ACharacterBase* Character)
    {
        // Null comes back both for a missing character and for a movement of another class, so one
        // ASSERT_NE in a test covers a failed spawn as well as a wrong component.
        return Character ? Cast<UPlayerCharacterMovementComponent>(Character->GetCharacterMovement())
                         : nullptr;
    }

    FEngineTestFixture Game;
    UConfigGame* Config = nullptr;
    TSoftObjectPtr<UCharacterDataAsset> SavedDataAsset;
    UCharacterDataAsset* DataAsset = nullptr;
    UDataTable* Table = nullptr;
};

// Compares the five engine fields that a movement set is copied into. Its checks don't stop the
// test, so one run reports each field that differs.
void ExpectAirValues(const UCharacterMovementComponent& Movement, float JumpZ, float WalkSpeed, float Control,
                     float Boost, float Threshold)
{
    EXPECT_FLOAT_EQ(Movement.JumpZVelocity, JumpZ);
    EXPECT_FLOAT_EQ(Movement.MaxWalkSpeed, WalkSpeed);
    EXPECT_FLOAT_EQ(Movement.AirControl, Control);
    EXPECT_FLOAT_EQ(Movement.AirControlBoostMultiplier, Boost);
    EXPECT_FLOAT_EQ(Movement.AirControlBoostVelocityThreshold, Threshold);
}
} // namespace

TEST_F(PlayerCharacterMovementTest, ThePlayerMovesWithItsOwnMovementAndLoadsItsRow)
{
    const ACharacterPlayerBase* Player = SpawnPlayer(FName(TEXT("Hero")));
    UPlayerCharacterMovementComponent* Movement = MovementOf(Player);
    ASSERT_NE(Movement, nullptr);
    EXPECT_FLOAT_EQ(Movement->WalkMovementProperties.JumpZVelocity, 1100.0f);
    EXPECT_FLOAT_EQ(Movement->WalkMovementProperties.JumpAdditionalForce, 700.0f);
    EXPECT_FLOAT_EQ(Movement->WalkMovementProperties.JumpAdditionalZAxisForce, 500.0f) << "left to default";
    EXPECT_FLOAT_EQ(Movement->SprintMovementProperties.AirWalkSpeed, 1200.0f);
    EXPECT_FLOAT_EQ(Movement->StepOnEnemyHeadMovementProperties.JumpZVelocity, 2500.0f);
    // The rate comes from MovementControlRotationRate in the row, not from a movement set.
    EXPECT_FLOAT_EQ(float(Movement->RotationRate.Yaw), 540.0f);
    // The walk set is in force with ratio 1.
    EXPECT_EQ(Movement->GetCurrentPlayerMovementMode(), EPlayerMovementMode::Walk);
    ExpectAirValues(*Movement, 1100.0f, 610.0f, 0.4f, 3.0f, 250.0f);
}

// Two ways of finding no row must end alike: a name the table lacks, and a configuration without a
// data asset. In both the component keeps its built-in values and still applies the walk set.
TEST_F(PlayerCharacterMovementTest, WithoutARowTheDefaultsStayAndTheWalkSetIsApplied)
{
    struct Case
    {
        const TCHAR* Label;
        const TCHAR* ConfigID;
        bool bWithConfiguration;
    };
    for (const Case& Each : {Case{TEXT("unknown row"), TEXT("Nobody"), true},
                             Case{TEXT("no configuration"), TEXT("Hero"), false}})
    {
        SCOPED_TRACE(Each.Label);
        if (!Each.bWithConfiguration)
        {
            // The pointer stays cleared for the rest of the test, so this case has to come last.
            // TearDown restores the saved one.
            Config->CharacterDataAsset = TSoftObjectPtr<UCharacterDataAsset>();
        }
        const ACharacterPlayerBase* Player = SpawnPlayer(FName(Each.ConfigID));
        const UPlayerCharacterMovementComponent* Movement = MovementOf(Player);
        ASSERT_NE(Movement, nullptr);
        EXPECT_FLOAT_EQ(Movement->SprintMovementProperties.JumpZVelocity, 2000.0f);
        EXPECT_FLOAT_EQ(Movement->StepOnEnemyHeadMovementProperties.AirControl, 0.9f);
        EXPECT_FLOAT_EQ(float(Movement->RotationRate.Yaw), 360.0f) << "the engine's rate stays";
        ExpectAirValues(*Movement, 2000.0f, 900.0f, 0.9f, 10.0f, 1000.0f);
    }
    // The message can stem from the first case alone, since the second asks for "Hero".
    EXPECT_TRUE(Game.Log().Contains(TEXT("no player data row 'Nobody'")));
}

TEST_F(PlayerCharacterMovementTest, EachModeAppliesItsSetWithTheJumpScaledByTheRatio)
{
    // An unknown row is used on purpose, so the component starts from its defaults: a sprint jump
    // of 2000 at ratio 0.5 gives the 1000 expected below.
    UPlayerCharacterMovementComponent* Movement = MovementOf(SpawnPlayer(FName(TEXT("Nobody"))));
    ASSERT_NE(Movement, nullptr);
    // The defaults: sprinting at half ratio.
    Movement->SetMovementPropertiesMode(EPlayerMovementMode::Sprint, 0.5f);
    EXPECT_EQ(Movement->GetCurrentPlayerMovementMode(), EPlayerMovementMode::Sprint);
    ExpectAirValues(*Movement, 1000.0f, 900.0f, 0.9f, 10.0f, 1000.0f);

    // The sets now get distinct jump and speed values, so a mode that picked the wrong set would
    // show. Fields not assigned keep their defaults, which is why 0.9, 10 and 1000 recur in the
    // expectations.
    Movement->WalkMovementProperties = PlayerJumpMovementProperties();
    Movement->WalkMovementProperties.JumpZVelocity = 100.0f;
    Movement->WalkMovementProperties.AirWalkSpeed = 110.0f;
    Movement->SprintMovementProperties.JumpZVelocity = 200.0f;
    Movement->SprintMovementProperties.AirWalkSpeed = 220.0f;
    Movement->StepOnEnemyHeadMovementProperties.JumpZVelocity = 300.0f;
    Movement->StepOnEnemyHeadMovementProperties.AirWalkSpeed = 330.0f;
    Movement->StepOnEnemyHeadMovementProperties.AirControl = 0.3f;
    struct Case
    {
        EPlayerMovementMode Mode;
        float Ratio;
        float JumpZ;
        float WalkSpeed;
        float Control;
    };
    // Only the jump is scaled: sprint at ratio 2 gives 200 x 2 = 400 while its speed stays 220.
    // The value 7 is no mode with a set of its own; it falls back to the walk set, yet is reported
    // back as given. A ratio of 0 is taken literally and gives no jump at all.
    const Case Cases[] = {
        {EPlayerMovementMode::Walk, 1.0f, 100.0f, 110.0f, 0.9f},
        {EPlayerMovementMode::Sprint, 2.0f, 400.0f, 220.0f, 0.9f},
        {EPlayerMovementMode::StepOnEnemy, 0.5f, 150.0f, 330.0f, 0.3f},
        {static_cast<EPlayerMovementMode>(7), 1.0f, 100.0f, 110.0f, 0.9f},
        {EPlayerMovementMode::Sprint, 0.0f, 0.0f, 220.0f, 0.9f},
    };
    for (const Case& Each : Cases)
    {
        SCOPED_TRACE(static_cast<int32>(Each.Mode));
        Movement->SetMovementPropertiesMode(Each.Mode, Each.Ratio);
        EXPECT_EQ(Movement->GetCurrentPlayerMovementMode(), Each.Mode);
        ExpectAirValues(*Movement, Each.JumpZ, Each.WalkSpeed, Each.Control, 10.0f, 1000.0f);
    }
    // The last case left sprint with a jump of 0. The reset returns to walk and takes the ratio
    // too: 100 x 3 = 300.
    Movement->ResetJumpProperties(3.0f);
    EXPECT_EQ(Movement->GetCurrentPlayerMovementMode(), EPlayerMovementMode::Walk);
    ExpectAirValues(*Movement, 300.0f, 110.0f, 0.9f, 10.0f, 1000.0f);
}

TEST_F(PlayerCharacterMovementTest, CompensatedFallingIgnoresTheOwnersTimeDilation)
{
    ACharacterPlayerBase* Player = SpawnPlayer(FName(TEXT("Hero")));
    UPlayerCharacterMovementComponent* Movement = MovementOf(Player);
    ASSERT_NE(Movement, nullptr);
    const double GravityZ = Movement->GetGravityZ();
    // With no gravity each expected speed would be 0 and the cases below could not be told apart.
    ASSERT_LT(GravityZ, 0.0);
    struct Case
    {
        bool bCompensation;
        float Dilation;
        double SimulatedSeconds;
    };
    // With compensation the step is divided by the owner's dilation: 0.016 / 2 = 0.008 and 0.016 /
    // 0.5 = 0.032. Without it the step counts as handed in. A dilation of 0 can't be divided by,
    // so there the step stays 0.016.
    const Case Cases[] = {
        {true, 2.0f, 0.008}, {false, 2.0f, 0.016}, {true, 0.0f, 0.016}, {true, 0.5f, 0.032}};
    for (const Case& Each : Cases)
    {
        SCOPED_TRACE(::testing::Message() << Each.bCompensation << " at " << Each.Dilation);
        // Height, mode and velocity are reset for each case, because the check below reads the
        // speed gained from rest in a single step.
        Player->SetActorLocation(FVector(0.0, 0.0, 1000.0));
        Movement->SetMovementMode(MOVE_Falling);
        Movement->Velocity = FVector::ZeroVector;
        Movement->bAirTimeDilationCompensation = Each.bCompensation;
        Player->CustomTimeDilation = Each.Dilation;
        // One falling step of 0.016 s handed to the movement.
        Movement->TickComponent(0.016f, LEVELTICK_All, nullptr);
        // Speed after one step from rest is gravity times the simulated time. With a gravity of
        // -980, for instance, 0.008 s would give -7.84.
        EXPECT_NEAR(Movement->Velocity.Z, GravityZ * Each.SimulatedSeconds, 1e-3);
    }
    Player->CustomTimeDilation = 1.0f;
}
