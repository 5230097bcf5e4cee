/*
 * Checks the game mode's own services in a running level: drawing a death quote by weight,
 * remembering that the killing dialogue was shown, and applying display and gravity settings when
 * play begins. The quote test feeds it small actors with fixed answers and replaces the random
 * generator, so each draw is predictable. The last test travels between maps and must fetch the
 * game mode again after each one, since every level has its own.
 */
#include "Feature/Cheats/ProductionGameModeBase.h"

#include "../Level/LevelTestSupport.h"
#include "Display/DisplayGamma.h"
#include "Engine/World.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Narrative/DeathQuoteInterface.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Settings/GameSettings.h"
#include "GameFramework/Actor.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "Math/UnrealMathUtility.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

namespace
{
// An actor that offers a fixed death quote, or none.
class ADeathQuoteTestActor : public AActor, public IDeathQuoteInterface
{
    DECLARE_CLASS(ADeathQuoteTestActor, AActor)
public:
    bool GetRandomDeathQuoteWithWeight(DeathQuoteData& OutDeathQuoteData, float& OutWeight) override
    {
        // The outputs are filled in even when no quote is offered, so a caller that ignored the
        // return value would show the "silent" text and fail its case.
        OutDeathQuoteData.DeathQuoteText = FText::FromString(Quote);
        OutWeight = Weight;
        return bOffers;
    }

    FString Quote;
    float Weight = 1.0f;
    bool bOffers = true;
};

class GameModeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Game.Start());
        GameMode = AProductionGameModeBase::GetInstance(Game.World());
        ASSERT_NE(GameMode, nullptr);
    }
    // The generator is shared by the whole process, so a fixed one left in place would carry over
    // into later tests.
    void TearDown() override { FMath::ResetRandomGenerator(); }

    ADeathQuoteTestActor* Quoter(const TCHAR* Quote, float Weight, bool bOffers = true)
    {
        ADeathQuoteTestActor* Actor = Game.World()->SpawnActor<ADeathQuoteTestActor>();
        Actor->Quote = Quote;
        Actor->Weight = Weight;
        Actor->bOffers = bOffers;
        return Actor;
    }

    FLevelTestGame Game;
    AProductionGameModeBase* GameMode = nullptr;
};
} // namespace

IMPLEMENT_CLASS(ADeathQuoteTestActor, "/Script/ProductionTests")
{
    // Registers the interface with the class's reflection data, as the C++ inheritance alone
    // doesn't enter it there.
    Class.Interface<IDeathQuoteInterface>();
}

// Weights 1 and 3 add up to 4, so the first quote owns the first quarter of the range. A draw of 0
// falls inside it. 0x7FFF / 2 is 16383 of 32767, about half, which lands near 2 and so picks the
// second. The highest draw must still pick the last quote and not run past the end.
TEST_F(GameModeTest, DeathQuoteIsDrawnWithTheQuotesWeights)
{
    AActor* Plain = Game.World()->SpawnActor<AActor>();
    struct FCase
    {
        const char* Name;
        TArray<AActor*> Killers;
        int32 RandomValue;
        const TCHAR* Expected;
    };
    const FCase Cases[] = {
        {"no actors", {}, 0, TEXT("")},
        {"no actor offers a quote", {Plain, nullptr, Quoter(TEXT("silent"), 5.0f, false)}, 0, TEXT("")},
        {"one candidate of weight 0 is picked", {Quoter(TEXT("zero"), 0.0f)}, 0x7FFF, TEXT("zero")},
        {"a low draw picks the first",
         {Quoter(TEXT("first"), 1.0f), Quoter(TEXT("second"), 3.0f)},
         0,
         TEXT("first")},
        {"a draw past the first weight picks the second",
         {Quoter(TEXT("first"), 1.0f), Quoter(TEXT("second"), 3.0f)},
         0x7FFF / 2,
         TEXT("second")},
        {"the highest draw picks the last",
         {Quoter(TEXT("first"), 1.0f), Quoter(TEXT("second"), 3.0f)},
         0x7FFF,
         TEXT("second")},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        const int32 Value = Case.RandomValue;
        FMath::SetRandomGenerator([Value] { return Value; });
        EXPECT_EQ(GameMode->GetDeathQuote(Case.Killers).ToString(), FString(Case.Expected));
    }
}

// The flag turns on with the first call, stays on through a second, and goes off only at the
// reset.
TEST_F(GameModeTest, KillingDialoguePlaysOncePerReset)
{
    TArray<AActor*> Killers = {Game.Player()};
    EXPECT_FALSE(GameMode->WasShowKillingDialogue());
    GameMode->ExecuteKillingDialogue(Killers);
    EXPECT_TRUE(GameMode->WasShowKillingDialogue());
    GameMode->ExecuteKillingDialogue(Killers);
    EXPECT_TRUE(GameMode->WasShowKillingDialogue());
    GameMode->ResetWasShowKillingDialogue();
    EXPECT_FALSE(GameMode->WasShowKillingDialogue());
    EXPECT_FALSE(GameMode->GetDebugSkipCutscene());
    GameMode->SetDebugSkipCutscene(true);
    EXPECT_FALSE(GameMode->GetDebugSkipCutscene());
}

TEST_F(GameModeTest, BeginPlayAppliesTheDisplaySettingsAndKeepsThePlayersGravity)
{
    UGameSettings* Settings = Game.Runs().GameInstance()->GetGameSettingsInstance();
    ASSERT_NE(Settings, nullptr);
    Settings->PostProcessSetting.Gamma = 0.5f;
    FDisplayGamma::Reset();
    UCharacterMovementComponent* DefaultMovement =
        GetMutableDefault<ACharacterPlayerBase>()->GetCharacterMovement();
    const float DefaultGravity = DefaultMovement->GravityScale;
    // Changes the class defaults before travelling, because the player spawned in the next level
    // takes its gravity from them.
    DefaultMovement->GravityScale = 2.5f;
    const bool bTravelled = Game.Runs().TravelTo(LevelTestMaps::Second);
    // Restored before the travel result is asserted, since a failed assertion leaves the test at
    // once and would keep 2.5 in the defaults for later tests.
    DefaultMovement->GravityScale = DefaultGravity;
    ASSERT_TRUE(bTravelled);
    AProductionGameModeBase* Second = AProductionGameModeBase::GetInstance(Game.World());
    ASSERT_NE(Second, nullptr);
    EXPECT_NEAR(FDisplayGamma::Get(), 2.2f, 1e-5f);
    // The defaults are already back to their old value, so 2.5 can only come from what the game
    // mode kept when the level began.
    EXPECT_FLOAT_EQ(Second->GetDefaultPlayerGravityScale(), 2.5f);

    ASSERT_TRUE(Game.Runs().TravelTo(LevelTestMaps::NoPawn));
    AProductionGameModeBase* NoPawn = AProductionGameModeBase::GetInstance(Game.World());
    ASSERT_NE(NoPawn, nullptr);
    // Without a player pawn there is no gravity to read, so the constant is used.
    EXPECT_FLOAT_EQ(NoPawn->GetDefaultPlayerGravityScale(), AProductionGameModeBase::DefaultGravityScale);

    ASSERT_TRUE(Game.Runs().TravelTo(GameCoreTestMaps::Play));
    EXPECT_EQ(AProductionGameModeBase::GetInstance(Game.World()), nullptr) << "another game mode class";
    EXPECT_EQ(AProductionGameModeBase::GetInstance(nullptr), nullptr);
}
