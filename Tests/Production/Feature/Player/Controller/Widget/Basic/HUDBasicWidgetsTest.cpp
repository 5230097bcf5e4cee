// The HUDs' basic layouts: the player's two gauges drawn from the gauge events (from the player's
// hit points when it appears) and its low-health line; the boss's bars on each hit-point change,
// its notifications in order and its close when the boss has no hit points left.
#include "Feature/Player/Controller/Widget/Basic/HUDBasicWidgets.h"

#include "../../../../GameCore/GameCoreTestSupport.h"
#include "../../ControllerPlayerBaseTestSupport.h"
#include "Components/ProgressBar.h"
#include "Components/RichTextBlock.h"
#include "Components/TextBlock.h"
#include "Data/DataTable.h"
#include "Engine/World.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/ControllableCharacter.h"
#include "Feature/Settings/BossNameDataTable.h"
#include "Feature/Settings/InstanceLocalize.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "Kismet/GameplayStatics.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
TEST(HUDBasicWidgetsTest, ThePlayerGaugesStartAtItsHitPointsFollowAHitAndShowLowHealth)
{
    FGameRuns Game;
    GameCoreTestMaps::Register();
    ASSERT_TRUE(Game.Start(nullptr, GameCoreTestMaps::Play));
    APlayerController* PC = UGameplayStatics::GetPlayerController(Game.World(), 0);
    ACharacterPlayerBase* Player = Game.World()->SpawnActor<ACharacterPlayerBase>();
    ASSERT_NE(Player, nullptr);
    Player->GetCharacterMovement()->GravityScale = 0.0f;
    Player->HitPoint.MaxValue = 100.0f;
    Player->HitPoint.Value = 80.0f;
    auto* HUD = CreateWidget<UWidgetPlayerHUDBasic>(PC, UWidgetPlayerHUDBasic::StaticClass());
    ASSERT_NE(HUD, nullptr);
    auto* Bar = Cast<UWidgetPlayerHealthBarBasic>(HUD->HealthBar);
    ASSERT_NE(Bar, nullptr);
    ASSERT_NE(Bar->HitPointGauge, nullptr);
    ASSERT_NE(Bar->HitPointDelayGauge, nullptr);
    ASSERT_NE(Bar->LowHealthText, nullptr);
    HUD->AddToViewport();
    FControllableCharacterServices::OnPlayerCharacterInitialized().Broadcast(Player);
    Game.GetLoop().AdvanceSeconds(0.1);
    EXPECT_FLOAT_EQ(Bar->HitPointGauge->GetPercent(), 0.8f) << "the player's hit points, not an empty bar";
    EXPECT_FLOAT_EQ(Bar->HitPointDelayGauge->GetPercent(), 0.8f);
    EXPECT_EQ(Bar->LowHealthText->GetVisibility(), ESlateVisibility::Hidden);

    // A hit from 80 to 20: the main gauge gets there in 0.5 s, the delayed one in 1.25 s.
    Player->SetHitPoint(20.0f);
    Game.GetLoop().AdvanceSeconds(0.25);
    EXPECT_NEAR(Bar->HitPointGauge->GetPercent(), 0.5f, 0.02f);
    EXPECT_NEAR(Bar->HitPointDelayGauge->GetPercent(), 0.68f, 0.02f);
    Game.GetLoop().AdvanceSeconds(0.5);
    EXPECT_FLOAT_EQ(Bar->HitPointGauge->GetPercent(), 0.2f);
    EXPECT_GT(Bar->HitPointDelayGauge->GetPercent(), 0.3f);
    Game.GetLoop().AdvanceSeconds(0.75);
    EXPECT_FLOAT_EQ(Bar->HitPointDelayGauge->GetPercent(), 0.2f);

    // The controller passes the hit points on: a quarter is low, above it is not.
    for (const auto& [Current, Shown] :
         {std::pair{25.0f, ESlateVisibility::HitTestInvisible}, std::pair{26.0f, ESlateVisibility::Hidden},
          std::pair{25.0f, ESlateVisibility::HitTestInvisible}})
    {
        HUD->UpdateHealth(Current, 100.0f, false);
        EXPECT_EQ(Bar->LowHealthText->GetVisibility(), Shown) << Current;
    }
}

class BossHUDBasicTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Runs.Start(nullptr, GameCoreTestMaps::Play));
        Controller = Runs.World()->SpawnActor<AFilledTestController>();
        ASSERT_NE(Controller, nullptr);
        Controller->WidgetBossHUDClass = UWidgetBossHUDBasic::StaticClass();
        Controller->UpdateGameSetting();
        Boss = Runs.World()->SpawnActor<ACharacterAIBase>();
        Boss->GetCharacterMovement()->GravityScale = 0.0f;
        Boss->HitPoint.MaxValue = Boss->HitPoint.Value = 100.0f;
        Localize = Runs.GameInstance()->GetInstanceLocalize();
        ASSERT_NE(Localize, nullptr);
        PreviousTable = Localize->BossNameDataTable;
        UDataTable* Table = NewObject<UDataTable>();
        Table->SetRowStruct(BossNameDataTable::StaticStruct());
        BossNameDataTable Row;
        Row.Text_En = FText::FromString(TEXT("Iron Guard"));
        Table->AddRow(TEXT("Boss_01"), Row);
        Localize->SetBossNameDataTable(Table);
        Handle = UWidgetBossHUD::OnAnyBossHUDStep().AddLambda(
            [this](const UWidgetBossHUD& HUD, EBossHUDStep Step)
            {
                static const char* const Names[] = {"Opened", "Hit", "Closed"};
                Steps.push_back(std::string(Names[static_cast<int32>(Step)]) + " " +
                                std::string(*HUD.GetShownBossName().ToString()) + " " +
                                std::to_string(FMath::RoundToInt(HUD.GetMainBarPercent() * 100.0f)));
            });
    }

    void TearDown() override
    {
        UWidgetBossHUD::OnAnyBossHUDStep().Remove(Handle);
        Localize->SetBossNameDataTable(PreviousTable);
    }

    FGameRuns Runs;
    AFilledTestController* Controller = nullptr;
    ACharacterAIBase* Boss = nullptr;
    UInstanceLocalize* Localize = nullptr;
    UDataTable* PreviousTable = nullptr;
    FDelegateHandle Handle;
    // "Opened Iron Guard 100": each step with the shown name and the main bar's percent.
    std::vector<std::string> Steps;
};
} // namespace

TEST_F(BossHUDBasicTest, TheBarsFollowEachHitAndTheBossDeathClosesTheHUD)
{
    Controller->OpenWidgetBossHUD(TEXT("Boss_01"), Boss);
    Runs.GetLoop().TickFrames(1);
    auto* HUD = Cast<UWidgetBossHUDBasic>(Controller->WidgetBossHUD);
    ASSERT_NE(HUD, nullptr);
    ASSERT_NE(HUD->BossHealthProgressBar, nullptr);
    ASSERT_NE(HUD->BossHealthDelayProgressBar, nullptr);
    EXPECT_EQ(HUD->BossNameText->GetText().ToString(), FString(TEXT("Iron Guard")));

    // A hit from 100 to 60: the main bar jumps, the delayed one catches up over a second.
    Boss->SetHitPoint(60.0f);
    EXPECT_FLOAT_EQ(HUD->BossHealthProgressBar->GetPercent(), 0.6f);
    Runs.GetLoop().AdvanceSeconds(0.25);
    EXPECT_NEAR(HUD->BossHealthDelayProgressBar->GetPercent(), 0.9f, 0.02f);
    Runs.GetLoop().AdvanceSeconds(1.0);
    EXPECT_FLOAT_EQ(HUD->BossHealthDelayProgressBar->GetPercent(), 0.6f);

    Boss->SetHitPoint(0.0f);
    EXPECT_EQ(Controller->WidgetBossHUD, nullptr) << "no hit points left";
    EXPECT_FALSE(HUD->IsInViewport());
    Boss->SetHitPoint(50.0f);
    EXPECT_EQ(Steps, (std::vector<std::string>{"Opened Iron Guard 100", "Hit Iron Guard 60",
                                               "Hit Iron Guard 0", "Closed Iron Guard 0"}))
        << "the closed HUD no longer follows the boss";
}
