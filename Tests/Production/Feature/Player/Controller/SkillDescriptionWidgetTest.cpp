// The skill description panel on a fixed frame step: the next level's cost and the learn button,
// the equipped slot, rarity and owned texts, the hold that learns, the preview video with and
// without the video replacing the info, and the layout override that restores the design.
#include "Feature/Player/Controller/Widget/Skill/SkillDescriptionWidget.h"

#include "../../GameCore/GameCoreTestSupport.h"
#include "../../Skill/SkillTestSupport.h"
#include "Components/Button.h"
#include "Components/CanvasPanelSlot.h"
#include "Components/Image.h"
#include "Components/RichTextBlock.h"
#include "Engine/World.h"
#include "EngineLoop.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Controller/Widget/Skill/BaseSkillIconWidget.h"
#include "Feature/Player/Controller/Widget/Skill/CharmRarityTabWidget.h"
#include "Feature/Save/MainSaveGame.h"
#include "Feature/Skill/InstantSkillInfo.h"
#include "Feature/Skill/PassiveSkillInfo.h"
#include "Feature/Skill/PlayerCurrencyComponent.h"
#include "Feature/Skill/PlayerSkillData.h"
#include "GameFramework/PlayerController.h"
#include "Kismet/GameplayStatics.h"
#include "Media/MediaPlayer.h"
#include "Media/MediaSource.h"
#include "UObject/AssetRegistry.h"
#include "UObject/GeneratedClassBuilder.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
using namespace SkillTestTags;

// Drives a recording subclass of the skill description panel inside a running test game and checks
// what it shows after each call. The fixture prepares costs, video and rarity in the catalogue
// before the game starts, then possesses a player holding 40 Exp. Tests write ownership and slots
// straight into the progression record, open a panel, call Show with a tag and read the widgets
// back. Learns and progress calls land in two globals that SetUp clears for each test. Holding and
// video readiness move only when a test ticks frames.
int32 GLearns = 0;
// Each entry is the value of one progress call, in call order, so the last one is what the bar
// shows now.
TArray<float> GProgress;

// A panel whose content counts the learns and records the progress it is shown.
UClass* RecordingPanelClass()
{
    // The static is filled by a lambda that runs on the first call, so the class is built once per
    // process and later panels share it. The overrides can therefore hold no fixture state and
    // write to the globals instead.
    static UClass* Class = []
    {
        FGeneratedClassBuilder Builder(USkillDescriptionWidget::StaticClass(), TEXT("WBP_RecordingDescription_C"));
        Builder.Override(TEXT("LearnSkill"), [](USkillDescriptionWidget*) { ++GLearns; });
        Builder.Override(TEXT("OnShowProgressBar"),
                         [](USkillDescriptionWidget*, float Progress) { GProgress.Add(Progress); });
        return Builder.Finish();
    }();
    return Class;
}

// The same path registers the asset, fills the soft pointer and unregisters it again, so the three
// uses must stay equal.
constexpr const TCHAR* PreviewPath = TEXT("/Game/Movies/MS_TestDashPreview.MS_TestDashPreview");

// The catalogue edits come before Game.Start and the save data before any use of Record(). A
// failed ASSERT in SetUp skips the test body, so tests can use Controller and Player without
// checking them again.
class SkillDescriptionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GLearns = 0;
        GProgress.Reset();
        auto& Levels = Cast<UInstantSkillInfo>(Catalogue.Catalogue->InstantSkills[0])->InstantSkillLevelInfos;
        // The two costs lie on either side of the 40 Exp given below: 50 is out of reach for level
        // 0 and 30 is affordable for level 1. Changing any of the three numbers changes the cases
        // of the cost test.
        Levels[0].ExpCost = 50;
        Levels[1].ExpCost = 30;
        Preview = NewObject<UMediaSource>();
        Preview->Url = TEXT("/Game/Movies/DashPreview.mp4");
        Preview->Duration = 2.0f;
        // The soft pointer set on level 0 holds only a path, so the source is registered under
        // that path for the panel to find it.
        FAssetRegistry::Get().RegisterAsset(FSoftObjectPath(PreviewPath), Preview);
        Levels[0].MediaSource = TSoftObjectPtr<UMediaSource>(FSoftObjectPath(PreviewPath));
        Catalogue.Catalogue->CharmPassiveSkills[0]->CharmRarity = ECharmRarity::Rare;

        ASSERT_TRUE(Game.Start());
        Game.GameInstance()->SetCurrentSaveGameData(NewObject<UMainSaveGame>(), TEXT("SaveSlot1"));
        Controller = UGameplayStatics::GetPlayerController(Game.World(), 0);
        ASSERT_NE(Controller, nullptr);
        Player = Game.World()->SpawnActor<ACharacterPlayerBase>();
        ASSERT_NE(Player, nullptr);
        Controller->Possess(Player);
        Player->GetPlayerCurrencyComponent()->SetCurrency(EPlayerCurrencyType::Exp, 40);
    }
    // The registry is reached through a global accessor and outlives the fixture, so the entry is
    // taken out before the next test registers its own source under the same path.
    void TearDown() override { FAssetRegistry::Get().Unregister(FSoftObjectPath(PreviewPath)); }

    // The media player is assigned before AddToViewport, so the panel already has it when it goes
    // on screen. Tests that pass nothing run the panel without one.
    USkillDescriptionWidget* OpenPanel(UMediaPlayer* MediaPlayer = nullptr)
    {
        auto* Panel = Cast<USkillDescriptionWidget>(CreateWidgetOfClass(Controller, RecordingPanelClass()));
        EXPECT_NE(Panel, nullptr);
        Panel->MediaPlayer = MediaPlayer;
        Panel->AddToViewport();
        return Panel;
    }
    // Returns a reference into the live progression data, so a test's edits are what the panel
    // reads at its next Show, with no copy to write back.
    SkillCharacterData& Record() { return Game.GameInstance()->GetProgressionDataRef().SkillCharacterData; }
    // Appends without looking for an existing entry, so owning the same tag at another level needs
    // OwnedSkills to be reset first.
    void Own(const FGameplayTag& Tag, int32 Level, bool bTemporary = false)
    {
        OwnedSkillData Owned;
        Owned.SkillTag = Tag;
        Owned.SkillLevel = Level;
        Owned.bIsTemporary = bTemporary;
        Record().OwnedSkills.Add(Owned);
    }
    // Time passes only here, at 1/60 s per frame: 60 frames are one second and 90 frames are the
    // 1.5 s of a learn hold.
    void TickFrames(int32 Frames)
    {
        for (int32 Frame = 0; Frame < Frames; ++Frame)
        {
            Game.GetLoop().Tick(1.0 / 60.0);
        }
    }

    // Members are built in declaration order and destroyed in reverse, so the catalogue exists
    // before the game and is still there while the game is torn down.
    FScopedSkillCatalogue Catalogue;
    FGameRuns Game;
    APlayerController* Controller = nullptr;
    ACharacterPlayerBase* Player = nullptr;
    UMediaSource* Preview = nullptr;
};
} // namespace

TEST_F(SkillDescriptionTest, TheNextLevelsCostDecidesTheRequirementAndTheLearnButton)
{
    struct FCase
    {
        const char* Name;
        int32 OwnedLevel; // -1: not owned
        const TCHAR* Requirement;
        bool bLearnShown;
        bool bLearnEnabled;
    };
    // The text reads held/needed and is not capped, so 40 Exp against a cost of 30 gives 40/30.
    // The cost belongs to the level after the owned one, which is level 0 for an unowned skill.
    const FCase Cases[] = {{"unowned: 40 of the 50 of level 0", -1, TEXT("40/50"), true, false},
                           {"level 0 owned: 40 of the 30 of level 1", 0, TEXT("40/30"), true, true},
                           {"at the maximum level", 2, TEXT(""), false, false}};
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        // All cases share one game and one record, so the entry of the previous case must go
        // before the next level is owned.
        Record().OwnedSkills.Reset();
        if (Case.OwnedLevel >= 0)
        {
            Own(Dash.GetTag(), Case.OwnedLevel);
        }
        USkillDescriptionWidget* Panel = OpenPanel();
        Panel->SetShowUpgradeWidget(true);
        Panel->Show(Dash.GetTag());
        EXPECT_TRUE(Panel->IsShowing());
        EXPECT_EQ(Panel->SkillRequireInfo->GetText().ToString(), Case.Requirement);
        EXPECT_EQ(Panel->LearnUI->GetVisibility(),
                  Case.bLearnShown ? ESlateVisibility::Visible : ESlateVisibility::Collapsed);
        EXPECT_EQ(Panel->LearnButton->GetIsEnabled(), Case.bLearnEnabled);
        // The unowned case leaves OwnedSkills empty, so entry 0 may be read only when the case
        // added one.
        if (Case.OwnedLevel >= 0)
        {
            EXPECT_TRUE(Record().OwnedSkills[0].bReadInfo) << "showing marks the skill read";
        }
        Panel->RemoveFromParent();
    }
}

TEST_F(SkillDescriptionTest, ThePanelTellsTheEquippedSlotTheRarityAndWhetherTheSkillIsTemporary)
{
    Own(Ember.GetTag(), 0, true);
    // The texts count slots from 1: index 2 here gives "Equipped 3", and index 0 of the charms
    // gives "Equipped 1".
    Record().EquippedIgniteSkills = {FGameplayTag(), FGameplayTag(), Blaze.GetTag()};
    // Dash sits at index 2 as Blaze does, but the panel counts only the first two instant slots,
    // so the same index gives no text.
    Record().EquippedInstantSkills = {FGameplayTag(), FGameplayTag(), Dash.GetTag()};
    Record().EquippedCharmPassiveSkills = {Ember.GetTag(), FGameplayTag(), FGameplayTag(), FGameplayTag()};
    USkillDescriptionWidget* Panel = OpenPanel();

    Panel->Show(Blaze.GetTag());
    EXPECT_EQ(Panel->EquipSlotText->GetText().ToString(), TEXT("Equipped 3")) << "ignite slot 2";
    EXPECT_EQ(Panel->EquipSlotText->GetVisibility(), ESlateVisibility::SelfHitTestInvisible);
    EXPECT_EQ(Panel->RarityTab->GetVisibility(), ESlateVisibility::Collapsed) << "not a charm";

    Panel->Show(Dash.GetTag());
    EXPECT_EQ(Panel->EquipSlotText->GetVisibility(), ESlateVisibility::Collapsed)
        << "a third instant slot is no slot";
    EXPECT_EQ(Panel->OwnedInfo->GetText().ToString(), TEXT("Owned")) << "also for a skill not owned";

    Panel->Show(Ember.GetTag());
    EXPECT_EQ(Panel->EquipSlotText->GetText().ToString(), TEXT("Equipped 1"));
    EXPECT_EQ(Panel->RarityTab->GetVisibility(), ESlateVisibility::HitTestInvisible);
    EXPECT_EQ(Panel->OwnedInfo->GetText().ToString(), TEXT("This skill stays temporary only in this run"));
    EXPECT_EQ(Panel->SkillIcon->GetSkillTag(), Ember.GetTag());

    // The same equipped charm is shown again, so the switch alone accounts for the slot text and
    // its background collapsing.
    Panel->SetShowEquipSlot(false);
    Panel->Show(Ember.GetTag());
    EXPECT_EQ(Panel->EquipSlotText->GetVisibility(), ESlateVisibility::Collapsed);
    EXPECT_EQ(Panel->IMG_EquipBG->GetVisibility(), ESlateVisibility::Collapsed);

    Panel->Show(Unknown.GetTag());
    EXPECT_FALSE(Panel->IsShowing()) << "a tag without information clears the panel";
    EXPECT_TRUE(Panel->SkillName->GetText().IsEmpty());
}

TEST_F(SkillDescriptionTest, HoldingOneAndAHalfSecondsLearnsOnceAndAnEarlyReleaseResets)
{
    USkillDescriptionWidget* Panel = OpenPanel();
    Panel->Show(Dash.GetTag());
    Panel->SetPressLearn(true);
    // 60 frames are 1.0 s, short of the 1.5 s needed, so the release must throw the time away and
    // not keep it for the next press.
    TickFrames(60);
    Panel->SetPressLearn(false);
    TickFrames(1);
    EXPECT_FLOAT_EQ(Panel->GetPressTime(), 0.0f) << "released at 1 s: reset";
    EXPECT_EQ(GLearns, 0);
    // Last() needs a filled array, so this stops the test when the panel reported no progress at
    // all.
    ASSERT_FALSE(GProgress.IsEmpty());
    EXPECT_FLOAT_EQ(GProgress.Last(), 0.0f);

    Panel->SetPressLearn(true);
    // 95 frames are about 1.58 s. The hold completes near frame 90, and the few frames left over
    // would expose a learn that repeats on every further frame.
    TickFrames(95);
    EXPECT_EQ(GLearns, 1) << "one learn, then the press ends";
    EXPECT_FALSE(Panel->IsPressingLearn());
    EXPECT_FLOAT_EQ(GProgress.Last(), 0.0f);
}

TEST_F(SkillDescriptionTest, TheVideoShowsOnceReadyAndWithReplacingInfoWaitsToBeShown)
{
    // Both blocks share this player. The first leaves it closed by showing a skill without a
    // video, so playback seen in the second block was started there.
    UMediaPlayer* MediaPlayer = NewObject<UMediaPlayer>(Game.World());
    {
        SCOPED_TRACE("the video opens at once");
        USkillDescriptionWidget* Panel = OpenPanel(MediaPlayer);
        Panel->Show(Dash.GetTag());
        EXPECT_TRUE(MediaPlayer->IsPlaying());
        EXPECT_TRUE(MediaPlayer->IsLooping());
        EXPECT_TRUE(Panel->HasVideo());
        Panel->SetVideoShown(true);
        EXPECT_EQ(Panel->VideoImage->GetVisibility(), ESlateVisibility::Hidden) << "not ready before a tick";
        // Asking for the video is not enough: the image stays hidden until a frame has found the
        // player ready.
        TickFrames(1);
        EXPECT_EQ(Panel->VideoImage->GetVisibility(), ESlateVisibility::HitTestInvisible);
        Panel->Show(Blaze.GetTag());
        EXPECT_FALSE(Panel->HasVideo());
        EXPECT_TRUE(MediaPlayer->GetUrl().IsEmpty()) << "no video: closed";
        Panel->RemoveFromParent();
    }
    {
        SCOPED_TRACE("the video replaces the info");
        USkillDescriptionWidget* Panel = OpenPanel(MediaPlayer);
        Panel->SetVideoReplacesInfo(true);
        Panel->Show(Dash.GetTag());
        // In this mode Show only stores the source as pending, and the player opens it once
        // SetVideoShown(true) asks for it.
        EXPECT_EQ(Panel->PendingSource, Preview);
        EXPECT_FALSE(MediaPlayer->IsPlaying()) << "kept until shown";
        Panel->SetVideoShown(true);
        TickFrames(1);
        EXPECT_TRUE(MediaPlayer->IsPlaying());
        EXPECT_EQ(Panel->VideoImage->GetVisibility(), ESlateVisibility::HitTestInvisible);
        EXPECT_EQ(Panel->SkillInfo->GetVisibility(), ESlateVisibility::Collapsed);
        Panel->Show(Blaze.GetTag());
        EXPECT_FALSE(Panel->IsVideoShown()) << "another skill hides the video until shown again";
        EXPECT_EQ(Panel->VideoImage->GetVisibility(), ESlateVisibility::Hidden);
        EXPECT_EQ(Panel->SkillInfo->GetVisibility(), ESlateVisibility::SelfHitTestInvisible);
        EXPECT_FALSE(MediaPlayer->IsPlaying());
    }
}

TEST_F(SkillDescriptionTest, ALayoutOverrideThatIsOffRestoresTheDesignedOffsets)
{
    // OpenPanel is not used here because it adds the panel to the viewport at once, while the
    // designed offsets must be in the slot before that.
    auto* Panel = Cast<USkillDescriptionWidget>(CreateWidgetOfClass(Controller, RecordingPanelClass()));
    ASSERT_NE(Panel, nullptr);
    UCanvasPanelSlot* VideoSlot = Cast<UCanvasPanelSlot>(Panel->VideoImage->Slot);
    UCanvasPanelSlot* InfoSlot = Cast<UCanvasPanelSlot>(Panel->SkillInfo->Slot);
    ASSERT_NE(VideoSlot, nullptr);
    ASSERT_NE(InfoSlot, nullptr);
    const FMargin Designed(10.0f, 20.0f, 300.0f, 200.0f);
    VideoSlot->SetOffsets(Designed);
    Panel->AddToViewport();

    SkillDescriptionLayoutOverride Override;
    Override.bEnabled = true;
    Override.VideoOffsets = FMargin(1.0f, 2.0f, 3.0f, 4.0f);
    Override.IconAreaOffsets = FMargin(5.0f, 6.0f, 7.0f, 8.0f);
    Panel->ApplyLayoutOverride(Override);
    EXPECT_EQ(VideoSlot->GetOffsets(), Override.VideoOffsets);
    EXPECT_EQ(InfoSlot->GetOffsets(), Override.IconAreaOffsets);
    // Applying the override twice checks that the second call does not cache the overridden
    // offsets as the design. If it did, switching off would restore 1, 2, 3, 4 instead of 10, 20,
    // 300, 200.
    Panel->ApplyLayoutOverride(Override);
    Override.bEnabled = false;
    Panel->ApplyLayoutOverride(Override);
    EXPECT_EQ(VideoSlot->GetOffsets(), Designed) << "the offsets cached before the first override";
}

TEST_F(SkillDescriptionTest, TheLoreReplacesTheDescriptionWhenTheMenuAsks)
{
    Catalogue.Catalogue->InstantSkills[0]->SkillDescription = FText::FromString(TEXT("Dash forward"));
    Catalogue.Catalogue->InstantSkills[0]->SkillLore = FText::FromString(TEXT("Old wind"));
    USkillDescriptionWidget* Panel = OpenPanel();
    Panel->Show(Dash.GetTag());
    EXPECT_EQ(Panel->SkillDescription->GetText().ToString(), TEXT("Dash forward"));
    Panel->bShowLore = true;
    // The flag is a plain field, so the text is refreshed by hand for the skill already shown.
    Panel->RefreshDescriptionText();
    EXPECT_EQ(Panel->SkillDescription->GetText().ToString(), TEXT("Old wind"));
}
