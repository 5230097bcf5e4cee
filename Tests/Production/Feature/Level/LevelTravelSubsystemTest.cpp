/*
 * Runs the level travel subsystem inside a started game and checks when a requested map opens, how
 * the screen fades around it and what a cancelled or failed request leaves behind. The fixture
 * registers maps whose game mode installs a controller that writes its fades to GTravelEvents. A
 * handler on OnBeforeOpenLevel writes to the same log, so one list holds fades and opens in the
 * order they happened. The tests request a travel, advance the loop by a set time and compare the
 * log, the map name and the pending state.
 */
#include "Feature/Level/LevelTravelSubsystem.h"

#include "Containers/Ticker.h"
#include "Engine/MapDescription.h"
#include "Engine/World.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "GameFramework/GameModeBase.h"
#include "Kismet/GameplayStatics.h"
#include "LevelTestSupport.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

namespace
{
// Shared by the controller and the fixture's handler. It outlives each fixture, so SetUp and
// TearDown both empty it.
FEventLog GTravelEvents;

// A player controller whose loading scene records the fades.
class AFadeRecordingController : public AControllerPlayerBase
{
    DECLARE_CLASS(AFadeRecordingController, AControllerPlayerBase)
public:
    AFadeRecordingController() = default;
    explicit AFadeRecordingController(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
    {
    }

protected:
    void FadeToBlack_Implementation() override { GTravelEvents.Add(TEXT("FadeToBlack")); }
    void FadeOutFromBlack_Implementation() override { GTravelEvents.Add(TEXT("FadeOutFromBlack")); }
};

// Brings the recording controller into the run: the map description names this mode and the mode
// names the controller. Both constructors set the class, so it does not matter which one creates
// the object.
class ATravelTestGameMode : public AGameModeBase
{
    DECLARE_CLASS(ATravelTestGameMode, AGameModeBase)
public:
    ATravelTestGameMode() { PlayerControllerClass = AFadeRecordingController::StaticClass(); }
    explicit ATravelTestGameMode(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
    {
        PlayerControllerClass = AFadeRecordingController::StaticClass();
    }
};

constexpr const TCHAR* FadeMap = TEXT("/Game/Maps/TravelTest_Fade");
constexpr const TCHAR* TargetMap = TEXT("/Game/Maps/TravelTest_Target");
constexpr const TCHAR* OtherMap = TEXT("/Game/Maps/TravelTest_Other");

class LevelTravelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Every test registers the maps: the per-test scope forgets them when a test ends.
        for (const TCHAR* Package : {FadeMap, TargetMap, OtherMap})
        {
            FMapDescription Map;
            Map.PackageName = Package;
            Map.GameModeClass = ATravelTestGameMode::StaticClass();
            FMapRegistry::Get().Register(Map);
        }
        GTravelEvents.Reset();
        ASSERT_TRUE(Runs.Start(nullptr, FadeMap));
        Travel = ULevelTravelSubsystem::Get(Runs.GameInstance());
        ASSERT_NE(Travel, nullptr);
        // Reads the pending name at the moment of the broadcast, so the log shows whether it was
        // already cleared. The lambda captures the fixture and needs Travel to be set.
        Travel->OnBeforeOpenLevel.AddLambda(
            [this] {
                GTravelEvents.Add(
                    FString::Printf(TEXT("BeforeOpen pending=%s"), *Travel->PendingLevelName.ToString()));
            });
    }
    void TearDown() override
    {
        Runs.Stop();
        GTravelEvents.Reset();
    }

    FString MapName() const { return Runs.World() ? Runs.World()->GetMapName() : FString(); }
    // Counts by the text that the handler in SetUp writes; the two must stay in step.
    int32 Opens() const { return GTravelEvents.Filter(TEXT("BeforeOpen")).Num(); }

    FGameRuns Runs;
    ULevelTravelSubsystem* Travel = nullptr;
};
} // namespace

IMPLEMENT_CLASS(AFadeRecordingController, "/Script/ProductionTests") {}
IMPLEMENT_CLASS(ATravelTestGameMode, "/Script/ProductionTests") {}

TEST_F(LevelTravelTest, FadeWaitsInRealTimeWhilePausedAndOpensOnce)
{
    ASSERT_TRUE(UGameplayStatics::SetGamePaused(Runs.World(), true));
    Travel->TravelToLevel(
        TSoftObjectPtr<UWorld>(FSoftObjectPath(TEXT("/Game/Maps/TravelTest_Target.TravelTest_Target"))));
    EXPECT_EQ(Travel->PendingLevelName, FName(TargetMap)) << "the package of the reference";
    EXPECT_EQ(GTravelEvents.Events, TArray<FString>({TEXT("FadeToBlack")}));

    // The two advances bracket the 0.75 s fade: 0.7 s is just short of it, 0.7 + 0.1 = 0.8 s is
    // just past it.
    Runs.GetLoop().AdvanceSeconds(0.7);
    EXPECT_EQ(Opens(), 0);
    EXPECT_EQ(MapName(), FString(TEXT("TravelTest_Fade")));
    Runs.GetLoop().AdvanceSeconds(0.1);
    EXPECT_EQ(Opens(), 1) << "opened after 0.75 s of real time although the game is paused";
    // The open is announced before the world is replaced, so the loop needs further frames before
    // the map name changes.
    Runs.GetLoop().TickFrames(2);
    EXPECT_EQ(MapName(), FString(TEXT("TravelTest_Target")));
    EXPECT_EQ(GTravelEvents.Events[1], FString(TEXT("BeforeOpen pending=None"))) << "the name is reset first";
    // Far longer than another full fade: a ticker that stayed registered would open the level a
    // second time here.
    Runs.GetLoop().AdvanceSeconds(2.0);
    EXPECT_EQ(Opens(), 1);
    EXPECT_FALSE(Travel->TravelTickerHandle.IsValid());
}

TEST_F(LevelTravelTest, RepeatedTravelReplacesThePendingOneAndWaitsTheFullFadeAgain)
{
    Travel->BeginTravel(FName(OtherMap));
    Runs.GetLoop().AdvanceSeconds(0.5);
    Travel->TravelToLevel(TSoftObjectPtr<UWorld>());
    EXPECT_EQ(Travel->PendingLevelName, FName(OtherMap)) << "a null level cancels nothing";
    Travel->BeginTravel(FName(TargetMap));
    // 1.0 s after the first request but only 0.5 s after the second. A timer kept from the first
    // would have fired at 0.75 s; the second is due only within the next 0.3 s.
    Runs.GetLoop().AdvanceSeconds(0.5);
    EXPECT_EQ(Opens(), 0) << "the second request waits its own full fade";
    Runs.GetLoop().AdvanceSeconds(0.3);
    Runs.GetLoop().TickFrames(2);
    EXPECT_EQ(Opens(), 1);
    EXPECT_EQ(MapName(), FString(TEXT("TravelTest_Target")));
    // The filter text occurs in both fade events, so a FadeOutFromBlack between the requests would
    // show up in this list.
    EXPECT_EQ(GTravelEvents.Filter(TEXT("Fade")), TArray<FString>({TEXT("FadeToBlack"), TEXT("FadeToBlack")}))
        << "no fade back in between the two requests";
}

TEST_F(LevelTravelTest, ClearingDuringTheFadeFadesBackInAndOpensNothing)
{
    Travel->BeginTravel(FName(TargetMap));
    Runs.GetLoop().AdvanceSeconds(0.3);
    Travel->ClearPendingTravel();
    EXPECT_TRUE(Travel->PendingLevelName.IsNone());
    EXPECT_EQ(GTravelEvents.Events, TArray<FString>({TEXT("FadeToBlack"), TEXT("FadeOutFromBlack")}))
        << "the screen must not stay black";
    Runs.GetLoop().AdvanceSeconds(2.0);
    EXPECT_EQ(Opens(), 0);
    EXPECT_EQ(MapName(), FString(TEXT("TravelTest_Fade")));
    // The first clear already undid the fade. A second one must not call the controller again, so
    // the log stays at two entries.
    Travel->ClearPendingTravel();
    EXPECT_EQ(GTravelEvents.Num(), 2) << "nothing to undo without a fade";
}

TEST_F(LevelTravelTest, WithoutFadeTheLevelOpensWithinTheCall)
{
    Travel->TravelFadeDuration = 0.0f;
    Travel->BeginTravel(FName(TargetMap));
    // The whole log is compared, which also proves that no fade was started. The world itself
    // changes only with the next tick.
    EXPECT_EQ(GTravelEvents.Events, TArray<FString>({TEXT("BeforeOpen pending=None")}));
    Runs.GetLoop().TickFrames(1);
    EXPECT_EQ(MapName(), FString(TEXT("TravelTest_Target")));
}

TEST_F(LevelTravelTest, ShutdownDuringTheFadeOpensNothing)
{
    Travel->BeginTravel(FName(TargetMap));
    // Other code may hold tickers too, so the test compares the count before and after the stop
    // instead of expecting zero.
    const int32 TickersDuringFade = FTSTicker::GetCoreTicker().GetNumTickers();
    Runs.Stop();
    EXPECT_LT(FTSTicker::GetCoreTicker().GetNumTickers(), TickersDuringFade);
    EXPECT_EQ(Opens(), 0);
}

TEST_F(LevelTravelTest, ATravelThatCannotOpenFadesTheOldWorldBackInAndSaysWhy)
{
    struct FCase
    {
        const TCHAR* Name;
        FName Level;
        int32 FadesToBlack;
        const TCHAR* Reason;
    };
    // The missing map is noticed only when the fade is over and the open fails, so one fade has to
    // be undone. The empty name is refused at once, before the screen goes dark.
    const FCase Cases[] = {
        {TEXT("no such map"), FName(TEXT("/Game/Maps/TravelTest_Missing")), 1,
         TEXT("Travel to /Game/Maps/TravelTest_Missing failed")},
        {TEXT("no name"), NAME_None, 0, TEXT("BeginTravel: no level name given")},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        GTravelEvents.Reset();
        Runs.Log().Clear();
        Travel->BeginTravel(Case.Level);
        Runs.GetLoop().AdvanceSeconds(1.0);
        EXPECT_EQ(MapName(), FString(TEXT("TravelTest_Fade"))) << "the old world goes on";
        EXPECT_EQ(GTravelEvents.Filter(TEXT("FadeToBlack")).Num(), Case.FadesToBlack);
        EXPECT_EQ(GTravelEvents.Filter(TEXT("FadeOutFromBlack")).Num(), Case.FadesToBlack)
            << "every fade out is undone";
        EXPECT_TRUE(Runs.Log().Contains(Case.Reason));
        EXPECT_FALSE(Travel->IsTravelPending());
    }
    // The log is not reset here. The last case left no fades in it, so the FadeOutFromBlack check
    // below speaks for this travel alone.
    Travel->BeginTravel(FName(TargetMap));
    Runs.GetLoop().AdvanceSeconds(1.0);
    EXPECT_EQ(MapName(), FString(TEXT("TravelTest_Target"))) << "a good travel still works afterwards";
    EXPECT_TRUE(GTravelEvents.Filter(TEXT("FadeOutFromBlack")).IsEmpty()) << "and is not faded back in";
}
