// The first survived death's guide: the get-up line that holds the revive's get-up for the sound's
// length, the guide owed at the revive's end and resumed from the save, and the guide marked seen
// without showing when tutorials are switched off.
#include "Feature/Tutorial/FirstDeathTutorialComponent.h"

#include "../GameCore/GameCoreTestSupport.h"
#include "Audio/SoundBase.h"
#include "Engine/World.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Component/PlayerReviveComponent.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "Feature/Save/MainSaveGame.h"
#include "GameFramework/CharacterMovementComponent.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
// Takes the guide component through a revive by calling its start and finish handlers, and watches
// the save's flags and the player's get-up hold. A start arms the guide, plays the line and holds
// the get-up; a finish turns the armed guide into an owed one. The save keeps two flags, one for a
// guide already seen and one for a guide still owed. The owed flag is read when the component
// begins play, so the save must be ready before MakeGuide is called.
const FName Flag(TEXT("Guide_FirstDeath"));
// The component is given only the first name, so it forms this one itself by adding the suffix.
const FName PendingFlag(TEXT("Guide_FirstDeath_Pending"));

class FirstDeathTutorialTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Runs.Start(nullptr, GameCoreTestMaps::Play));
        Runs.GameInstance()->SetIsDisplayTutorial(true);
        Save = NewObject<UMainSaveGame>(Runs.GameInstance());
        Runs.GameInstance()->CurrentSaveGameData = Save;
        Controller = Cast<AControllerPlayerBase>(Runs.World()->GetFirstPlayerController());
        ASSERT_NE(Controller, nullptr);
        Player =
            Runs.World()->SpawnActor<ACharacterPlayerBase>(FVector(0.0, 0.0, 100.0), FRotator::ZeroRotator);
        ASSERT_NE(Player, nullptr);
        Controller->Possess(Player);
        // Keeps the player in place while the tests let seconds pass.
        Player->GetCharacterMovement()->DisableMovement();
        Player->SetReviveEnabled(true);
        Table = NewObject<UDataTable>(Runs.GameInstance());
        Line = NewObject<USoundBase>(Runs.GameInstance());
        Line->Duration = 2.0f;
    }

    // Registration comes last because it begins play, and by then the flag, the table and the line
    // must be set.
    UFirstDeathTutorialComponent* MakeGuide()
    {
        auto* Guide = NewObject<UFirstDeathTutorialComponent>(Player);
        Guide->TutorialFlag = Flag;
        Guide->TutorialDataTable = Table;
        Guide->TutorialGuideData.AddDefaulted();
        Guide->GetUpLineSound = Line;
        Guide->GetUpLineText = FText::FromString(TEXT("Not yet."));
        Guide->RegisterComponent();
        return Guide;
    }

    // Holds are kept by name, so this finds the guide's own hold and no other.
    bool GetUpHeld() const
    {
        return Player->ReviveComp->GetUpHolds.Contains(FName(UFirstDeathTutorialComponent::GetUpHoldName));
    }

    FGameRuns Runs;
    UMainSaveGame* Save = nullptr;
    AControllerPlayerBase* Controller = nullptr;
    ACharacterPlayerBase* Player = nullptr;
    UDataTable* Table = nullptr;
    USoundBase* Line = nullptr;
};
} // namespace

TEST(FirstDeathTutorialLine, TheLineLastsTheSoundOrThreeSeconds)
{
    // Zero, negative, infinite and NaN lengths fall back to 3 seconds. So does 9999, while 9998 is
    // still taken as a real length. NaN needs care in the code under test, since it fails every
    // ordered comparison.
    const struct
    {
        float Duration;
        float Expected;
    } Cases[] = {
        {2.5f, 2.5f},
        {0.0f, 3.0f},
        {-1.0f, 3.0f},
        {std::numeric_limits<float>::infinity(), 3.0f},
        {std::numeric_limits<float>::quiet_NaN(), 3.0f},
        {9999.0f, 3.0f},
        {9998.0f, 9998.0f},
    };
    for (const auto& Case : Cases)
    {
        EXPECT_FLOAT_EQ(UFirstDeathTutorialComponent::GetLineSeconds(Case.Duration), Case.Expected)
            << Case.Duration;
    }
}

TEST_F(FirstDeathTutorialTest, TheFirstReviveHoldsTheGetUpForTheLineThenOwesTheGuide)
{
    UFirstDeathTutorialComponent* Guide = MakeGuide();
    Guide->OnReviveStarted();
    EXPECT_TRUE(Guide->IsArmed());
    ASSERT_TRUE(Guide->IsLinePlaying());
    EXPECT_TRUE(GetUpHeld());
    Runs.GetLoop().AdvanceSeconds(1.9);
    EXPECT_TRUE(GetUpHeld()) << "the line is 2 s long";
    // 1.9 + 0.2 = 2.1 seconds, just past the line's 2, so the hold has been let go before the
    // revive finishes.
    Runs.GetLoop().AdvanceSeconds(0.2);
    EXPECT_FALSE(GetUpHeld());

    Guide->OnReviveFinished();
    EXPECT_TRUE(Save->HasTutorialFlag(PendingFlag));
    EXPECT_TRUE(Guide->IsPending());
    EXPECT_FALSE(Guide->IsArmed());
}

TEST_F(FirstDeathTutorialTest, AReviveWithTheGuideOwedPlaysNoLine)
{
    // Saved before the component exists, as if an earlier session had ended with the guide still
    // owed.
    Save->AddTutorialFlag(PendingFlag);
    UFirstDeathTutorialComponent* Guide = MakeGuide();
    EXPECT_TRUE(Guide->IsPending()) << "resumed from the save at begin play";
    Guide->OnReviveStarted();
    EXPECT_FALSE(Guide->IsArmed());
    EXPECT_FALSE(Guide->IsLinePlaying());
    EXPECT_FALSE(GetUpHeld());
}

TEST_F(FirstDeathTutorialTest, WithTutorialsOffTheGuideIsMarkedSeenWithoutShowing)
{
    Runs.GameInstance()->SetIsDisplayTutorial(false);
    UFirstDeathTutorialComponent* Guide = MakeGuide();
    Guide->OnReviveStarted();
    Guide->OnReviveFinished();
    EXPECT_TRUE(Save->HasTutorialFlag(Flag));
    EXPECT_FALSE(Save->HasTutorialFlag(PendingFlag));
    EXPECT_FALSE(Guide->IsPending());

    // An owed guide found at begin play with tutorials off is marked seen too.
    Save->RemoveTutorialFlag(Flag);
    Save->AddTutorialFlag(PendingFlag);
    // The seen flag was removed above, so finding it set again proves that this component's begin
    // play wrote it.
    UFirstDeathTutorialComponent* Resumed = MakeGuide();
    EXPECT_FALSE(Resumed->IsPending());
    EXPECT_TRUE(Save->HasTutorialFlag(Flag));
    EXPECT_FALSE(Save->HasTutorialFlag(PendingFlag));
}
