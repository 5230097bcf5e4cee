// The Load Game menu and its slot buttons: a slot with a save goes through the migration prompt,
// an empty one starts a new game in its steps' order; a refused load tells whether a retry may
// help. The slot buttons show chapter, played time and version of their slot; the level
// information's completion of a row's collectible fields.
#include "FrontEndTestSupport.h"

#include "Blueprint/WidgetTree.h"
#include "Components/CanvasPanel.h"
#include "Components/RichTextBlock.h"
#include "Components/VerticalBox.h"
#include "Feature/FrontEnd/LevelSelectWidgets.h"
#include "Feature/FrontEnd/LoadGameWidget.h"
#include "Feature/GameCore/CharacterDataAsset.h"
#include "Feature/GameCore/ConfigGame.h"
#include "Feature/GameCore/ProductionSaveSlots.h"
#include "Feature/Save/MainSaveGame.h"
#include "SaveGame/SaveGame.h"
#include "UObject/AssetRegistry.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

// Records the load results it raises.
class UTestLoadGame : public ULoadGameWidget
{
    DECLARE_CLASS(UTestLoadGame, ULoadGameWidget)
public:
    // Neither override calls its parent, so a raised result leaves a line in the record and has no
    // other effect.
    void OnLoadSaveSucceed_Implementation(FName SlotName) override
    {
        FFrontEndRecord::Add("OnLoadSaveSucceed " + std::string((*SlotName.ToString())));
    }
    void OnLoadSaveFailed_Implementation(ESaveMigrationStatus MigrationStatus, bool bRetryMigration) override
    {
        // The status is written as its number; NeedsMigration appears as 1 in the expected lines
        // below.
        FFrontEndRecord::Add("OnLoadSaveFailed " + std::to_string(static_cast<int>(MigrationStatus)) +
                             (bRetryMigration ? " retry" : " no retry"));
    }
};
IMPLEMENT_CLASS(UTestLoadGame, "/Script/ProductionTests") {}

// A slot button with every bound text and the info panel; it keeps what it was told.
class UTestSaveSlotButton : public USaveSlotButtonWidget
{
    DECLARE_CLASS(UTestSaveSlotButton, USaveSlotButtonWidget)
public:
    bool bHasSaveData = false;
    ESaveMigrationStatus Status = ESaveMigrationStatus::UpToDate;
    // Starts at -1, a value no played time gives, so a button that was never told a time differs
    // from one told zero seconds.
    int32 PlayedSeconds = -1;
    // Counts calls instead of keeping the images, which lets a test tell a button that was updated
    // once from one that was left alone.
    int32 ImageUpdates = 0;
    void UpdateHasSaveData_Implementation(bool bInHasSaveData) override { bHasSaveData = bInHasSaveData; }
    void UpdateSaveMigrationStatus_Implementation(ESaveMigrationStatus InStatus) override
    {
        Status = InStatus;
    }
    void UpdatePlayedTime_Implementation(int32 PlayedTime) override { PlayedSeconds = PlayedTime; }
    void UpdateChapterImage_Implementation(UTexture2D* Image, UTexture2D* Grayscale) override
    {
        (void)Image;
        (void)Grayscale;
        ++ImageUpdates;
    }

protected:
    void NativeBuildWidgetTree(UWidgetTree& Tree) override
    {
        UVerticalBox* Root = Tree.ConstructWidget<UVerticalBox>();
        Tree.RootWidget = Root;
        // Each child bears the name of the button member through which the tests read it, such as
        // NewGame or ChapterName; a changed name would leave that member without its widget.
        for (const TCHAR* Name :
             {TEXT("NewGame"), TEXT("ChapterNumber"), TEXT("ChapterName"), TEXT("SaveVersionText")})
        {
            Root->AddChild(Tree.ConstructWidget<URichTextBlock>(URichTextBlock::StaticClass(), FName(Name)));
        }
        Root->AddChild(
            Tree.ConstructWidget<UCanvasPanel>(UCanvasPanel::StaticClass(), TEXT("SaveInfoPanel")));
    }
};
IMPLEMENT_CLASS(UTestSaveSlotButton, "/Script/ProductionTests") {}

// A collectible field with its two texts.
class UTestCompletionField : public ULevelCompletionFieldWidget
{
    DECLARE_CLASS(UTestCompletionField, ULevelCompletionFieldWidget)
protected:
    void NativeBuildWidgetTree(UWidgetTree& Tree) override
    {
        UVerticalBox* Root = Tree.ConstructWidget<UVerticalBox>();
        Tree.RootWidget = Root;
        // The names match the two text members that the completion test reads back.
        for (const TCHAR* Name : {TEXT("CollectibleNameTextBlock"), TEXT("CollectAmountTextBlock")})
        {
            Root->AddChild(Tree.ConstructWidget<URichTextBlock>(URichTextBlock::StaticClass(), FName(Name)));
        }
    }
};
IMPLEMENT_CLASS(UTestCompletionField, "/Script/ProductionTests") {}

namespace
{
class LoadGameWidgetTest : public ::testing::Test, public FFrontEndTest
{
protected:
    // A fatal failure in SetUp keeps the test body from running, so the tests can rely on a
    // started game and a controller. The silent map is enough, as no music is checked here.
    void SetUp() override { ASSERT_TRUE(Start(FrontEndTestMaps::Silent)); }

    UTestLoadGame* MakeLoadGame(const TCHAR* Slot)
    {
        // The widget is owned by the running controller, so this works only after SetUp. The slot
        // is named before the caller chooses it.
        UTestLoadGame* Menu = CreateWidget<UTestLoadGame>(Controller());
        Menu->SetCurrentSlotName(FName(Slot));
        return Menu;
    }
    // Returns void because ASSERT_TRUE needs that. A failed write ends this helper and marks the
    // test as failed, but the calling test goes on.
    static void WriteSave(const TCHAR* Slot, FName Chapter, const TCHAR* Version, float PlayedTime)
    {
        UMainSaveGame* Save = NewObject<UMainSaveGame>();
        Save->ChapterProgressionSaveData.ChapterName = Chapter;
        Save->SaveGameVersion = Version;
        Save->PlayedTime = PlayedTime;
        ASSERT_TRUE(FProductionSaveSlots::WriteSlot(Save, Slot));
    }
};
} // namespace

TEST_F(LoadGameWidgetTest, ASavedSlotGoesThroughTheMigrationPrompt)
{
    // The save has the project version that the fixture sets, so it counts as up to date and
    // choosing the slot loads it without waiting for an answer to a prompt.
    WriteSave(TEXT("Slot1"), FName(TEXT("Hub")), TEXT("1.0.0.0"), 10.0f);
    UTestLoadGame* Menu = MakeLoadGame(TEXT("Slot1"));
    Menu->OnSaveSlotChosen();
    EXPECT_EQ(FFrontEndRecord::Get(), std::vector<std::string>({"OnLoadSaveSucceed Slot1"}));

    struct FCase
    {
        ESaveMigrationPromptResult Result;
        const char* Expected;
        const TCHAR* Log;
    };
    // The status is NeedsMigration in all four cases, so the differing lines come from the
    // prompt's result alone: Migrated loads, Declined and MigrationFailed offer a retry,
    // NotLoadable does not. A null log means that no message is checked.
    const FCase Cases[] = {
        {ESaveMigrationPromptResult::Migrated, "OnLoadSaveSucceed Slot1", nullptr},
        {ESaveMigrationPromptResult::Declined, "OnLoadSaveFailed 1 retry",
         TEXT("[LoadSaveSlot] Not loading: Declined (NeedsMigration)")},
        {ESaveMigrationPromptResult::MigrationFailed, "OnLoadSaveFailed 1 retry",
         TEXT("[LoadSaveSlot] Not loading: MigrationFailed (NeedsMigration)")},
        {ESaveMigrationPromptResult::NotLoadable, "OnLoadSaveFailed 1 no retry",
         TEXT("[LoadSaveSlot] Not loading: NotLoadable (NeedsMigration)")},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Expected);
        FFrontEndRecord::Get().clear();
        // The finished handler is called directly with each outcome, so no dialog has to be shown
        // or clicked.
        Menu->HandleLoadMigrationFinished(Case.Result, ESaveMigrationStatus::NeedsMigration);
        EXPECT_EQ(FFrontEndRecord::Get(), std::vector<std::string>({Case.Expected}));
        if (Case.Log)
        {
            // The expected messages differ in the result they name, so a message left by an
            // earlier case cannot satisfy a later one.
            EXPECT_TRUE(Runs.Log().Contains(Case.Log));
        }
    }
}

TEST_F(LoadGameWidgetTest, AnEmptySlotStartsANewGameInItsStepsOrder)
{
    // A stage run left in the slot by an earlier playthrough goes first.
    ASSERT_TRUE(FProductionSaveSlots::WriteSlot(NewObject<USaveGame>(), TEXT("Slot2_StageRun")));
    UTestLoadGame* Menu = MakeLoadGame(TEXT("Slot2"));
    // Leaves just the calls caused by choosing the slot in the record.
    FFrontEndRecord::Get().clear();
    Menu->OnSaveSlotChosen();
    // The whole list is compared, so a missing, additional or reordered call fails.
    // "SetCurrentSaveGameData Slot2" without the stage-run suffix shows that the old side save was
    // already gone when the new data was set.
    EXPECT_EQ(FFrontEndRecord::Get(),
              std::vector<std::string>(
                  {"SetChapterProgressData Hub 0", "SetCurrentSaveGameData Slot2",
                   "SetCurrentCharacterProgressionData", "AddLevelsProgressionSaveData StageRun_Hub",
                   "SaveAllGameData true true", "SaveOptionSetting", "SaveChapterProgressData",
                   "OpenNextChapterFromChapterProgressData", "AddInitialCodexEntries"}));
    EXPECT_FALSE(FProductionSaveSlots::DoesSlotExist(TEXT("Slot2_StageRun")));
    // The recording instance passes these saves on to its parent, so the slot can really be looked
    // up afterwards; only the opening of the level is left out.
    EXPECT_TRUE(FProductionSaveSlots::DoesSlotExist(TEXT("Slot2")));
    ASSERT_NE(Menu->TargetMainSaveGame, nullptr);
    // Compares pointers: the game instance has to hold the very object the menu made, not an equal
    // copy.
    EXPECT_EQ(Game()->GetCurrentSaveGameData(), Menu->TargetMainSaveGame);
}

TEST_F(LoadGameWidgetTest, AStartChapterMissingFromTheChaptersDoesNothing)
{
    UConfigGame* Config = GetMutableDefault<UConfigGame>();
    const FName SavedStart = Config->StartChapterName;
    // The name is valid but belongs to neither "Hub" nor "CombatRoom", so the search for a level
    // to open finds nothing.
    Config->StartChapterName = FName(TEXT("NoSuchChapter"));
    UTestLoadGame* Menu = MakeLoadGame(TEXT("Slot2"));
    FFrontEndRecord::Get().clear();
    Menu->OnSaveSlotChosen();
    // Put back straight after the call, before the checks, since the configuration object is
    // shared beyond this test.
    Config->StartChapterName = SavedStart;
    // An empty record means that the refusal comes before the first recorded step, so no half-made
    // game is left in the slot.
    EXPECT_EQ(FFrontEndRecord::Get(), std::vector<std::string>());
    EXPECT_FALSE(FProductionSaveSlots::DoesSlotExist(TEXT("Slot2")));
    EXPECT_TRUE(Runs.Log().Contains(TEXT("The start chapter \"NoSuchChapter\" has no level to open")));
}

TEST_F(LoadGameWidgetTest, SlotButtonsShowWhatTheirSlotHolds)
{
    struct FCase
    {
        const char* Name;
        const TCHAR* Chapter; // null: no save
        const TCHAR* Version;
        ESaveMigrationStatus Status;
        const TCHAR* ChapterNumber;
        const TCHAR* VersionText;
    };
    const FCase Cases[] = {
        {"the first chapter, up to date", TEXT("Hub"), TEXT("1.0.0.0"), ESaveMigrationStatus::UpToDate,
         TEXT("Chapter 0"), TEXT("1.0.0.0")},
        {"a chapter the list lacks", TEXT("Prologue"), TEXT("1.0.0.0"), ESaveMigrationStatus::UpToDate,
         TEXT(""), TEXT("1.0.0.0")},
        {"an older version", TEXT("CombatRoom"), TEXT("0.9.0.0"), ESaveMigrationStatus::NeedsMigration,
         TEXT("Chapter 1"), TEXT("Outdated")},
        {"a newer version", TEXT("Hub"), TEXT("2.0.0.0"), ESaveMigrationStatus::NewerVersion,
         TEXT("Chapter 0"), TEXT("Newer Version")},
        {"an empty slot", nullptr, nullptr, ESaveMigrationStatus::SaveInvalid, nullptr, nullptr},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        // Removes the previous case's save. The last case writes none and would otherwise find the
        // one before it.
        FProductionSaveSlots::DeleteSlot(TEXT("Slot2"));
        if (Case.Chapter)
        {
            // The played time has a fraction so that the check can tell cutting off from rounding:
            // 75.9 has to show as 75, not 76.
            WriteSave(TEXT("Slot2"), FName(Case.Chapter), Case.Version, 75.9f);
        }
        // A new button for each case, so that no text, visibility or count carries over from the
        // one before.
        UTestSaveSlotButton* Button = CreateWidget<UTestSaveSlotButton>(Controller());
        // The number is a zero-based index into Slot1, Slot2 and Slot3, so 1 means "Slot2".
        Button->SlotNumber = 1;
        Button->UpdateSaveSlotButton();
        EXPECT_EQ(Button->bHasSaveData, Case.Chapter != nullptr);
        EXPECT_EQ(Button->Status, Case.Status);
        // Holds for the empty slot too: its image is also updated exactly once.
        EXPECT_EQ(Button->ImageUpdates, 1);
        EXPECT_EQ(Button->NewGame->GetVisibility(),
                  Case.Chapter ? ESlateVisibility::Collapsed : ESlateVisibility::Visible);
        EXPECT_EQ(Button->SaveInfoPanel->GetVisibility(),
                  Case.Chapter ? ESlateVisibility::SelfHitTestInvisible : ESlateVisibility::Collapsed);
        // An empty slot has no expected texts, they are null in the table, so the text checks have
        // to be skipped.
        if (!Case.Chapter)
        {
            EXPECT_EQ(Button->SaveVersionText->GetVisibility(), ESlateVisibility::Collapsed);
            continue;
        }
        EXPECT_EQ(Button->PlayedSeconds, 75) << "whole seconds";
        EXPECT_EQ(Button->ChapterName->GetText().ToString(), Case.Chapter);
        EXPECT_EQ(Button->ChapterNumber->GetText().ToString(), Case.ChapterNumber);
        EXPECT_EQ(Button->SaveVersionText->GetText().ToString(), Case.VersionText);
        EXPECT_EQ(Button->SaveVersionText->GetVisibility(), ESlateVisibility::HitTestInvisible);
    }

    // A slot number outside the list leaves the button as laid out.
    UTestSaveSlotButton* Outside = CreateWidget<UTestSaveSlotButton>(Controller());
    // Three slots are configured, so 9 is past the end of the list.
    Outside->SlotNumber = 9;
    Outside->UpdateSaveSlotButton();
    // This count is the telling check: "NewGame" is visible for an empty slot as well, but there
    // the image would have been updated once.
    EXPECT_EQ(Outside->ImageUpdates, 0);
    EXPECT_EQ(Outside->NewGame->GetVisibility(), ESlateVisibility::Visible);
}

// Needs no fixture and no running game, because both functions are static and work on the row data
// alone.
TEST(LevelInfoWidget, CompletionIsTheMeanOfTheFieldsWithAMaximum)
{
    // Turns pairs of current and maximum amount into a row, so {1, 4} is one collectible with 1 of
    // 4 found.
    auto Row = [](std::initializer_list<std::pair<int32, int32>> Fields)
    {
        LevelCompletionInfoData Data;
        for (const auto& [Current, Max] : Fields)
        {
            LevelCompletionFieldData Field;
            Field.CurrentAmount = Current;
            Field.MaxAmount = Max;
            Data.CollectibleFields.Add(Field);
        }
        return Data;
    };
    struct FCase
    {
        LevelCompletionInfoData Data;
        float Percent;
        bool bMax;
    };
    // In the first case 3 of 3 gives 1 and the field with maximum 0 adds nothing yet still counts
    // in the divisor: (1 + 0) / 2 = 0.5, and the row is not complete. Two full fields give 1.0 and
    // 1 of 4 gives 0.25. A row without fields gives 0 and is not complete, so there is no division
    // by zero.
    const FCase Cases[] = {
        {Row({{3, 3}, {0, 0}}), 0.5f, false},
        {Row({{2, 2}, {5, 5}}), 1.0f, true},
        {Row({{1, 4}}), 0.25f, false},
        {Row({}), 0.0f, false},
    };
    for (const FCase& Case : Cases)
    {
        EXPECT_FLOAT_EQ(ULevelInfoWidget::ComputeCompletionPercent(Case.Data), Case.Percent);
        EXPECT_EQ(ULevelInfoWidget::IsCompletionMax(Case.Data), Case.bMax);
    }
}

TEST_F(LoadGameWidgetTest, AFieldTheRowLacksIsCollapsedWithItsNameAndNoAmounts)
{
    // The character configuration with one completion row: a scroll found, a coin without a maximum.
    constexpr const TCHAR* TablePath = TEXT("/Game/Data/DT_FrontEndTestCompletion.DT_FrontEndTestCompletion");
    constexpr const TCHAR* DataPath = TEXT("/Game/Data/DA_FrontEndTestCharacter.DA_FrontEndTestCharacter");
    UDataTable* Table = NewObject<UDataTable>();
    // The table has to know its row type before a row is added.
    Table->SetRowStruct(LevelCompletionInfoData::StaticStruct());
    LevelCompletionInfoData Hub;
    Hub.LevelName = FName(TEXT("Hub"));
    // The one number serves as both current and maximum amount: Scroll becomes 3 of 3 and Coin 0
    // of 0.
    for (const auto& [Name, Amount] : {std::pair(TEXT("Scroll"), 3), std::pair(TEXT("Coin"), 0)})
    {
        LevelCompletionFieldData& Field = Hub.CollectibleFields.AddDefaulted_GetRef();
        Field.CollectibleName = FName(Name);
        Field.CurrentAmount = Amount;
        Field.MaxAmount = Amount;
    }
    Table->AddRow(FName(TEXT("Hub")), Hub);
    UCharacterDataAsset* Data = NewObject<UCharacterDataAsset>();
    // The data is reached in two steps through soft paths, from the configuration to the character
    // asset and from there to the table, so both have to be registered before level information is
    // shown.
    Data->LevelCompletionData = TSoftObjectPtr<UDataTable>(FSoftObjectPath(TablePath));
    FAssetRegistry::Get().RegisterAsset(FSoftObjectPath(TablePath), Table);
    FAssetRegistry::Get().RegisterAsset(FSoftObjectPath(DataPath), Data);
    UConfigGame* Config = GetMutableDefault<UConfigGame>();
    // The fixture's scoped configuration does not cover this member, so the test saves it and puts
    // it back itself.
    const TSoftObjectPtr<UCharacterDataAsset> SavedData = Config->CharacterDataAsset;
    Config->CharacterDataAsset = TSoftObjectPtr<UCharacterDataAsset>(FSoftObjectPath(DataPath));

    auto MakeField = [this](const TCHAR* Name)
    {
        UTestCompletionField* Field = CreateWidget<UTestCompletionField>(Controller());
        LevelCompletionFieldData Data;
        // The field carries its own collectible name, which is matched with the row and is still
        // there to show when the row lacks it.
        Data.CollectibleName = FName(Name);
        Field->FieldData = Data;
        return Field;
    };
    UTestCompletionField* Scroll = MakeField(TEXT("Scroll"));
    UTestCompletionField* Coin = MakeField(TEXT("Coin"));
    UTestCompletionField* Relic = MakeField(TEXT("Relic"));
    ULevelInfoWidget* Info = CreateWidget<ULevelInfoWidget>(Controller());
    // The null entry checks that a gap in the list is passed over and the fields after it are
    // still filled. Relic has no entry in the Hub row.
    Info->CollectibleFields = {Scroll, nullptr, Coin, Relic};
    Info->ShowLevelInfo(FName(TEXT("Hub")));
    EXPECT_EQ(Scroll->GetVisibility(), ESlateVisibility::Visible);
    EXPECT_EQ(Scroll->CollectAmountTextBlock->GetText().ToString(), TEXT("3 / 3"));
    EXPECT_EQ(Coin->GetVisibility(), ESlateVisibility::Collapsed) << "no maximum";
    // The texts are written even though the field is collapsed.
    EXPECT_EQ(Coin->CollectAmountTextBlock->GetText().ToString(), TEXT("0 / 0"));
    EXPECT_EQ(Relic->GetVisibility(), ESlateVisibility::Collapsed);
    EXPECT_EQ(Relic->CollectibleNameTextBlock->GetText().ToString(), TEXT("Relic"));
    EXPECT_EQ(Relic->CollectAmountTextBlock->GetText().ToString(), TEXT("0 / 0"));

    // A level without a row: every field collapsed with its own name and no amounts.
    Info->ShowLevelInfo(FName(TEXT("NoSuchLevel")));
    // Scroll was visible with "3 / 3" a moment ago, so this also shows that amounts from the
    // previous level do not linger.
    EXPECT_EQ(Scroll->GetVisibility(), ESlateVisibility::Collapsed);
    EXPECT_EQ(Scroll->CollectibleNameTextBlock->GetText().ToString(), TEXT("Scroll"));
    EXPECT_EQ(Scroll->CollectAmountTextBlock->GetText().ToString(), TEXT("0 / 0"));

    // The checks above are EXPECT, not ASSERT, so a failing one still reaches this cleanup. The
    // configuration lets go of the asset before the two assets are unregistered and marked as
    // garbage.
    Config->CharacterDataAsset = SavedData;
    FAssetRegistry::Get().Unregister(FSoftObjectPath(DataPath));
    FAssetRegistry::Get().Unregister(FSoftObjectPath(TablePath));
    Data->MarkAsGarbage();
    Table->MarkAsGarbage();
}
