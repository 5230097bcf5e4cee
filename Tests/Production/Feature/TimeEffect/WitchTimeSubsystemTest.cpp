/*
 * Checks the witch-time subsystem, which slows the world through a slow-time request made in its
 * own name while the player keeps a separate rate. A listener records each state broadcast, and
 * the tests compare that record with the world's and actors' dilations. Starting needs a player
 * character, so the tests call SpawnPlayer before StartWitchTime. The tuning comes from the
 * constructor, from ApplyPlayerTuning or from the player's data row.
 */
#include "Data/CurveFloat.h"
#include "Data/DataTable.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/GameCore/CharacterDataAsset.h"
#include "Feature/GameCore/ConfigGame.h"
#include "Feature/GameCore/Types/CharacterDataTypes.h"
#include "NiagaraComponent.h"
#include "TimeEffectTestSupport.h"
#include "UObject/AssetRegistry.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

// Records the witch-time broadcasts.
class UWitchTimeListener : public UObject
{
    DECLARE_CLASS(UWitchTimeListener, UObject)
public:
    // Keeps every broadcast in order, so a repeated or missing one shows up in the comparison.
    void HandleStateChanged(bool bActive) { States.Add(bActive); }
    TArray<bool> States;
};
IMPLEMENT_CLASS(UWitchTimeListener, "/Script/ProductionTests")
{
    // Dynamic delegates call their handler by its reflected name, so the binding in SetUp depends
    // on this registration.
    REFLECT_FUNCTION(Class, HandleStateChanged, {"bActive"});
}

namespace
{
class WitchTimeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Time.Game.IsReady());
        WitchTime = Time.WitchTime();
        ASSERT_NE(WitchTime, nullptr);
        Listener = NewObject<UWitchTimeListener>();
        // Bound before a test acts, so the record starts with the first broadcast.
        WitchTime->OnWitchTimeStateChanged.AddUniqueDynamic(Listener,
                                                            &UWitchTimeListener::HandleStateChanged);
    }

    FTimeGame Time;
    UWitchTimeSubsystem* WitchTime = nullptr;
    UWitchTimeListener* Listener = nullptr;
};
} // namespace

TEST_F(WitchTimeTest, LastsItsDurationInRealTimeAndTheNextTickAnnouncesTheEnd)
{
    EXPECT_FLOAT_EQ(WitchTime->GetGlobalDilation(), 0.1f) << "constructor tuning without a player row";
    WitchTime->StartWitchTime(2.0f);
    EXPECT_TRUE(Listener->States.IsEmpty()) << "no player character: nothing starts";

    ACharacterPlayerBase* Player = Time.SpawnPlayer();
    WitchTime->StartWitchTime(2.0f);
    EXPECT_TRUE(WitchTime->IsWitchTimeActive());
    Time.Game.AdvanceSeconds(1.0);
    WitchTime->StartWitchTime(2.0f);
    EXPECT_EQ(Listener->States, TArray<bool>({true})) << "a restart sends no second true";
    Time.Game.TickFrames(1);
    EXPECT_FLOAT_EQ(Time.WorldDilation(), 0.1f);
    EXPECT_FLOAT_EQ(Player->CustomTimeDilation, 10.0f);

    // Starts at 1 for the tick already made since the restart. Two seconds at 60 frames a second
    // make 120 frames; without the restart only about 60 would be left.
    int32 Frames = 1;
    while (Time.SlowTime()->IsSlowTimeEnabled() && Frames < 1200)
    {
        Time.Game.TickFrames(1);
        ++Frames;
    }
    EXPECT_NEAR(Frames, 120, 1) << "two real seconds from the restart";
    EXPECT_FLOAT_EQ(Time.WorldDilation(), 1.0f);
    EXPECT_FLOAT_EQ(Player->CustomTimeDilation, 1.0f);
    // The slow-time request runs out first, and witch time notices that on the following tick, so
    // the false arrives one frame later.
    Time.Game.TickFrames(1);
    EXPECT_FALSE(WitchTime->IsWitchTimeActive());
    EXPECT_EQ(Listener->States, TArray<bool>({true, false}));
}

TEST_F(WitchTimeTest, EndingWhileInactiveBroadcastsNothingButRemovesTheRequest)
{
    Time.SpawnPlayer();
    // Puts a request under the subsystem's own name without StartWitchTime, so the request exists
    // while witch time counts as inactive.
    SlowTimeDataParameters Stale;
    Stale.SlowTimeType = ESlowTimeType::WitchTime;
    Time.SlowTime()->EnableSlowTime(WitchTime, false, Stale);
    WitchTime->EndWitchTime();
    EXPECT_TRUE(Listener->States.IsEmpty());
    EXPECT_FALSE(Time.SlowTime()->HasSlowTimeRequest(WitchTime));

    WitchTime->StartWitchTime(1.0f);
    WitchTime->EndWitchTime();
    EXPECT_EQ(Listener->States, TArray<bool>({true, false}));
    EXPECT_FLOAT_EQ(Time.WorldDilation(), 1.0f);
}

// Halfway through, the world is at about 0.2 + 0.8 x 0.5 = 0.6, so a player rate of 0.8 needs a
// custom dilation of about 1.33. The product of the two is what has to stay constant.
TEST_F(WitchTimeTest, WithOnlyTheWorldCurveThePlayerStaysConstant)
{
    UCurveFloat* Curve = NewObject<UCurveFloat>();
    Curve->FloatCurve.AddKey(0.0f, 0.0f);
    Curve->FloatCurve.AddKey(1.0f, 1.0f);
    PlayerDataTable Row;
    Row.WitchTimeGlobalDilation = 0.2f;
    Row.WitchTimePlayerDilation = 0.8f;
    Row.WitchTimeGlobalCurve = TSoftObjectPtr<UCurveFloat>(Curve);
    Row.WitchTimeIgnoreSlowTimeOnHitDuration = 0.5f;
    WitchTime->ApplyPlayerTuning(Row);
    EXPECT_FLOAT_EQ(WitchTime->GetIgnoreSlowTimeOnHitDuration(), 0.5f);

    ACharacterPlayerBase* Player = Time.SpawnPlayer();
    WitchTime->StartWitchTime(1.0f);
    Time.Game.AdvanceSeconds(0.5);
    const float World = Time.WorldDilation();
    EXPECT_GT(World, 0.45f) << "halfway from 0.2 to 1.0 along the curve";
    EXPECT_LT(World, 0.7f);
    EXPECT_NEAR(Player->CustomTimeDilation * World, 0.8f, 1e-4f) << "the player keeps its own rate";
}

TEST_F(WitchTimeTest, RegisteredEffectsAndHitEnemiesKeepNormalSpeed)
{
    Time.SpawnPlayer();
    AActor* Holder = Time.World()->SpawnActor<AActor>();
    UNiagaraComponent* Loose = NewObject<UNiagaraComponent>(Holder);
    UNiagaraComponent* Attached = NewObject<UNiagaraComponent>(Holder);
    // The flag picks the treatment: false gives the full compensation of 1 / 0.1 = 10, true just
    // 1.001.
    WitchTime->RegisterIgnoreWitchTime(Loose, false);
    WitchTime->RegisterIgnoreWitchTime(Attached, true);
    ACharacterAIBase* Enemy = Time.World()->SpawnActor<ACharacterAIBase>();
    Enemy->IgnoreSlowTimeOnHit();
    EXPECT_FALSE(Enemy->IsIgnoringSlowTime()) << "no witch time, no bullet time";

    WitchTime->StartWitchTime(1.0f);
    Time.Game.TickFrames(2);
    EXPECT_FLOAT_EQ(Loose->GetCustomTimeDilation(), 10.0f);
    EXPECT_FLOAT_EQ(Attached->GetCustomTimeDilation(), 1.001f);

    Enemy->IgnoreSlowTimeOnHit();
    EXPECT_TRUE(Enemy->IsIgnoringSlowTime());
    EXPECT_FLOAT_EQ(Enemy->CustomTimeDilation, 10.0f);
    // Longer than the enemy's 0.2 s but well inside the one second of witch time, so the return to
    // 1.0 comes from the enemy's own timer and not from the end of witch time.
    Time.Game.AdvanceSeconds(0.3);
    EXPECT_FALSE(Enemy->IsIgnoringSlowTime()) << "0.2 real seconds at normal speed";
    EXPECT_FLOAT_EQ(Enemy->CustomTimeDilation, 1.0f);

    WitchTime->EndWitchTime();
    EXPECT_FLOAT_EQ(Loose->GetCustomTimeDilation(), 1.0f);
    EXPECT_FLOAT_EQ(Attached->GetCustomTimeDilation(), 1.0f);
}

// The row is found through the config's data asset, its player table and the character's ID
// "Hero". The ID is set after SpawnPlayer, so the values 0.3 and 0.4 can be read only when witch
// time starts.
TEST_F(WitchTimeTest, ThePlayersRowTunesItAtTheFirstStartWhenThePlayerCameLate)
{
    constexpr const TCHAR* AssetPath = TEXT("/Game/Data/DA_WitchTimeTest.DA_WitchTimeTest");
    constexpr const TCHAR* TablePath = TEXT("/Game/Data/DT_WitchTimeTestPlayers.DT_WitchTimeTestPlayers");
    UDataTable* Players = NewObject<UDataTable>();
    Players->SetRowStruct(PlayerDataTable::StaticStruct());
    PlayerDataTable Hero;
    Hero.WitchTimeGlobalDilation = 0.3f;
    Hero.WitchTimeIgnoreSlowTimeOnHitDuration = 0.4f;
    Players->AddRow(FName(TEXT("Hero")), Hero);
    UCharacterDataAsset* Asset = NewObject<UCharacterDataAsset>();
    Asset->PlayerData = TSoftObjectPtr<UDataTable>(FSoftObjectPath(TablePath));
    FAssetRegistry::Get().RegisterAsset(FSoftObjectPath(TablePath), Players);
    FAssetRegistry::Get().RegisterAsset(FSoftObjectPath(AssetPath), Asset);
    UConfigGame* Config = GetMutableDefault<UConfigGame>();
    // The config object outlives this test, so the old reference is put back at the end.
    const TSoftObjectPtr<UCharacterDataAsset> Saved = Config->CharacterDataAsset;
    Config->CharacterDataAsset = TSoftObjectPtr<UCharacterDataAsset>(FSoftObjectPath(AssetPath));

    ACharacterPlayerBase* Player = Time.SpawnPlayer();
    Player->CharacterConfigID = FName(TEXT("Hero"));
    WitchTime->StartWitchTime(1.0f);
    Time.Game.TickFrames(1);
    // A failed EXPECT lets the test go on to the clean-up below; an ASSERT here would return
    // before the config is restored.
    EXPECT_FLOAT_EQ(Time.WorldDilation(), 0.3f);
    EXPECT_FLOAT_EQ(WitchTime->GetIgnoreSlowTimeOnHitDuration(), 0.4f);

    WitchTime->EndWitchTime();
    Config->CharacterDataAsset = Saved;
    FAssetRegistry::Get().Unregister(FSoftObjectPath(AssetPath));
    FAssetRegistry::Get().Unregister(FSoftObjectPath(TablePath));
}
