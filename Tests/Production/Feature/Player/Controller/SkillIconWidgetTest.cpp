// The skill icons: the equip-slot mode's slot bounds and unowned levels, the level display that
// SetMaxLevel(0) and SetIcon(none) turn off, the charm rarity tint, the learn-state events and a
// kind without an icon row. Content's events go to one log, in order.
#include "Feature/Player/Controller/Widget/Skill/UpgradeSkillIconWidget.h"

#include "../../GameCore/GameCoreTestSupport.h"
#include "../../Skill/SkillTestSupport.h"
#include "Components/Image.h"
#include "Data/DataTable.h"
#include "Engine/Texture2D.h"
#include "Engine/World.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Save/MainSaveGame.h"
#include "Feature/Skill/InstantSkillInfo.h"
#include "Feature/Skill/PassiveSkillInfo.h"
#include "Feature/Skill/PlayerSkillData.h"
#include "Feature/Skill/SkillIconData.h"
#include "Feature/Skill/SkillManagerSubsystem.h"
#include "GameFramework/PlayerController.h"
#include "UObject/GeneratedClassBuilder.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
using namespace SkillTestTags;

// The override lambdas capture nothing and can't reach the fixture, so they write to this one
// list. Every icon a test makes shares it, which is why a test reads it before moving on to the
// next icon.
TArray<FString> GIconEvents;

// The widget class is built on the first call and kept in a function-local static, so all tests
// use the same generated class instead of finishing a second one under the same name. Each
// override turns its event into a short text, which lets a test compare a whole sequence as one
// string.
UClass* RecordingIconClass()
{
    static UClass* Class = []
    {
        FGeneratedClassBuilder Builder(UUpgradeSkillIconWidget::StaticClass(),
                                       TEXT("WBP_RecordingSkillIcon_C"));
        // Events are overridden by their name as text, so renaming one in the widget is not caught
        // by the compiler here.
        Builder.Override(TEXT("OnSetLevel"), [](UUpgradeSkillIconWidget*, int32 Level)
                         { GIconEvents.Add(FString::Printf(TEXT("Level(%d)"), Level)); });
        // The type is logged as its number: "Type(1,2)" is an Instant icon given slot 2.
        Builder.Override(TEXT("OnUpdateTypeEvent"), [](UUpgradeSkillIconWidget*, ESkillType Type, int32 Slot)
                         { GIconEvents.Add(FString::Printf(TEXT("Type(%d,%d)"), int32(Type), Slot)); });
        Builder.Override(TEXT("OnLearnChange"), [](UUpgradeSkillIconWidget*, bool bLearn)
                         { GIconEvents.Add(FString::Printf(TEXT("Learn(%d)"), int32(bLearn))); });
        Builder.Override(TEXT("OnCanLearnChange"), [](UUpgradeSkillIconWidget*, bool bLearn)
                         { GIconEvents.Add(FString::Printf(TEXT("CanLearn(%d)"), int32(bLearn))); });
        Builder.Override(TEXT("OnUpdateWidgetInfoEvent"),
                         [](UUpgradeSkillIconWidget*) { GIconEvents.Add(TEXT("Info")); });
        return Builder.Finish();
    }();
    return Class;
}

// Members are destroyed in reverse order, so the game goes away before the slot settings and the
// skill catalogue it was started with. Keep Game declared after those two.
class SkillIconTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GIconEvents.Reset();
        Picture = NewObject<UTexture2D>();
        // Only the first instant skill and the first charm get a picture. The casts give both
        // elements the common type that the braced list needs.
        for (USkillInfo* Info : {static_cast<USkillInfo*>(Catalogue.Catalogue->InstantSkills[0]),
                                 static_cast<USkillInfo*>(Catalogue.Catalogue->CharmPassiveSkills[0])})
        {
            Info->SkillIcon = Picture;
        }
        // The slot settings come before Start so that the game already starts with them.
        Slots.WithConfig();
        // A failed assertion here ends SetUp and googletest then skips the test body, so tests can
        // use the game without checking it again.
        ASSERT_TRUE(Game.Start());
        Game.GameInstance()->SetCurrentSaveGameData(NewObject<UMainSaveGame>(), TEXT("SaveSlot1"));
        Controller = Game.World()->SpawnActor<APlayerController>();
        ASSERT_NE(Controller, nullptr);
        Controller->Possess(Game.World()->SpawnActor<ACharacterPlayerBase>());
    }
    void TearDown() override { GIconEvents.Reset(); }

    // The slot's type and number are written straight to the fields, not through SetType, so a new
    // icon has logged nothing and still has type None. The level display is switched on because
    // SetLevel raises no event while it is off.
    UUpgradeSkillIconWidget* SlotIcon(ESkillType Type, int32 Slot)
    {
        auto* Icon = Cast<UUpgradeSkillIconWidget>(CreateWidgetOfClass(Controller, RecordingIconClass()));
        EXPECT_NE(Icon, nullptr);
        Icon->SkillSlotType = Type;
        Icon->SkillSlotNumber = Slot;
        Icon->SetShowLevel(true);
        return Icon;
    }
    // Reading the log also empties it, so each expectation covers only the events since the
    // previous call.
    FString Events()
    {
        const FString Joined = FString::Join(GIconEvents, TEXT(" "));
        GIconEvents.Reset();
        return Joined;
    }
    // This is a reference into the running game's progression data, so what a test assigns here is
    // what the icons read on their next update.
    SkillCharacterData& Record() { return Game.GameInstance()->GetProgressionDataRef().SkillCharacterData; }

    FScopedSkillCatalogue Catalogue;
    FScopedStageRunSlots Slots;
    FGameRuns Game;
    APlayerController* Controller = nullptr;
    UTexture2D* Picture = nullptr;
};
} // namespace

TEST_F(SkillIconTest, EquipSlotModeKeepsToTheSlotBoundsOfEachKind)
{
    // The list has two entries, Dash in slot 0 and an empty tag in slot 1. Slot 2 lies past its
    // end yet is still accepted as an instant slot, while slot 3 is refused, so the bound does not
    // come from the list's length.
    Record().EquippedInstantSkills = {Dash.GetTag(), FGameplayTag()};
    UUpgradeSkillIconWidget* Beyond = SlotIcon(ESkillType::Instant, 3);
    Beyond->UpdateWidgetInfo();
    EXPECT_EQ(Beyond->GetSkillType(), ESkillType::None) << "instant slot 3: left entirely unchanged";
    EXPECT_EQ(Events(), FString());

    UUpgradeSkillIconWidget* Spare = SlotIcon(ESkillType::Instant, 2);
    Spare->UpdateWidgetInfo();
    EXPECT_EQ(Spare->GetSkillType(), ESkillType::Instant);
    EXPECT_FALSE(Spare->GetSkillTag().IsValid()) << "instant slot 2 is typed and shows an empty slot";
    EXPECT_EQ(Spare->Icon->GetVisibility(), ESlateVisibility::Hidden);
    EXPECT_EQ(Events(), FString(TEXT("Type(1,2) Info")));

    UUpgradeSkillIconWidget* Unowned = SlotIcon(ESkillType::Instant, 0);
    // Starting from 5 proves that the update itself writes level 0; otherwise a level that was
    // never touched could pass too.
    Unowned->SetLevel(5);
    Unowned->UpdateWidgetInfo();
    EXPECT_EQ(Unowned->GetSkillTag(), Dash.GetTag());
    EXPECT_EQ(Unowned->Icon->GetVisibility(), ESlateVisibility::HitTestInvisible);
    EXPECT_EQ(Unowned->GetLevelValue(), 0) << "an unowned instant skill shows level 0";

    // Charms have four slots, 0 to 3, against the three of instant skills, and their unowned level
    // is -1 instead of 0.
    Record().EquippedCharmPassiveSkills = {Ember.GetTag(), FGameplayTag(), FGameplayTag(), FGameplayTag()};
    UUpgradeSkillIconWidget* Charm = SlotIcon(ESkillType::Passive, 0);
    Charm->UpdateWidgetInfo();
    EXPECT_EQ(Charm->GetLevelValue(), -1) << "an unowned charm shows level -1";
    // The equipped charms are emptied before the slot becomes 4. An update that still read a slot
    // in range would now find an empty tag, so keeping Ember shows that slot 4 was not read at
    // all.
    Record().EquippedCharmPassiveSkills = {FGameplayTag(), FGameplayTag(), FGameplayTag(), FGameplayTag()};
    Charm->SkillSlotNumber = 4;
    Charm->UpdateWidgetInfo();
    EXPECT_EQ(Charm->GetSkillTag(), Ember.GetTag()) << "charm slot 4 keeps the charm it had";

    // The slot number is still 4, so the tag remains the one the icon kept, yet its level goes
    // from -1 to 0 once the skill is owned.
    ASSERT_TRUE(USkillManagerSubsystem::Get(Game.World())->AddOwnedSkill(Ember.GetTag(), 0, true));
    Charm->UpdateWidgetInfo();
    EXPECT_EQ(Charm->GetLevelValue(), 0) << "owned at level 0";
}

TEST_F(SkillIconTest, NoLevelsTurnTheLevelDisplayOffUntilItIsShownAgain)
{
    UUpgradeSkillIconWidget* Icon = SlotIcon(ESkillType::None, 0);
    Icon->SetMaxLevel(3);
    EXPECT_EQ(Icon->Level->GetVisibility(), ESlateVisibility::HitTestInvisible);
    // With no levels to show the display goes off, so SetLevel(2) on the next line logs nothing.
    // Showing it again lets SetLevel(1) through, and SetIcon(nullptr) silences the last
    // SetLevel(2), which leaves "Level(1)" as the whole log.
    Icon->SetMaxLevel(0);
    Icon->SetLevel(2);
    EXPECT_FALSE(Icon->IsShowLevel());
    EXPECT_EQ(Icon->Level->GetVisibility(), ESlateVisibility::Collapsed);
    Icon->SetShowLevel(true);
    Icon->SetLevel(1);
    Icon->SetIcon(nullptr);
    Icon->SetLevel(2);
    EXPECT_EQ(Events(), FString(TEXT("Level(1)"))) << "SetMaxLevel(0) and SetIcon(none) both turn it off";
    EXPECT_EQ(Icon->Level_Glowing->GetVisibility(), ESlateVisibility::Collapsed);
}

TEST_F(SkillIconTest, OnlyACharmWithAColouredRarityIsTinted)
{
    UUpgradeSkillIconWidget* Icon = SlotIcon(ESkillType::None, 0);
    // The type is set first because the tint depends on it: the same charm on an Instant icon
    // stays white.
    Icon->SetType(ESkillType::Passive, 0);
    struct FCase
    {
        const TCHAR* Name;
        FGameplayTag Tag;
        FLinearColor Tint;
    };
    // The Frost case needs a charm whose rarity has no entry in the colour map, so the charm
    // becomes Epic and Epic is taken out of the icon's map.
    Catalogue.Catalogue->CharmPassiveSkills[1]->CharmRarity = ECharmRarity::Epic;
    Icon->CharmRarityIconColors.Remove(ECharmRarity::Epic);
    // The tinted case comes first on purpose. One icon runs through all the cases, so the white
    // expected afterwards also shows that an earlier tint is cleared and not just left unset.
    const FCase Cases[] = {
        {TEXT("a common charm"), Ember.GetTag(), FLinearColor(FColor::FromHex("CDCDCD"))},
        {TEXT("a rarity without a colour"), Frost.GetTag(), FLinearColor::White},
        {TEXT("a permanent passive"), Vigor.GetTag(), FLinearColor::White},
        {TEXT("no skill"), FGameplayTag(), FLinearColor::White},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        Icon->SetSkillTag(Case.Tag);
        EXPECT_EQ(Icon->Icon->ColorAndOpacity, Case.Tint);
    }
    // Ember tints the icon again, and then only the type changes, so the type change alone must
    // reset the colour.
    Icon->SetSkillTag(Ember.GetTag());
    Icon->SetType(ESkillType::Instant, 0);
    EXPECT_EQ(Icon->Icon->ColorAndOpacity, FLinearColor::White) << "only Passive icons are tinted";
}

TEST_F(SkillIconTest, LearnStateEventsComeOnlyForAChangeAndAKindWithoutARowIsStored)
{
    UUpgradeSkillIconWidget* Icon = SlotIcon(ESkillType::None, 0);
    Icon->SetLearnState(true, true);
    Icon->SetLearnState(true, true);
    EXPECT_EQ(Events(), FString(TEXT("Learn(1) CanLearn(1)"))) << "the second call raises nothing";
    EXPECT_EQ(Icon->Lock->GetVisibility(), ESlateVisibility::Collapsed);
    Icon->SetVisibility(ESlateVisibility::Collapsed);
    // Only the second argument changes, from true to false, so CanLearn is raised and Learn is
    // not.
    Icon->SetLearnState(true, false);
    EXPECT_EQ(Events(), FString(TEXT("CanLearn(0)"))) << "hidden: the can-learn event carries false";
    // With the first argument false the lock shows again, after being collapsed while it was true.
    Icon->SetLearnState(false, false);
    EXPECT_EQ(Icon->Lock->GetVisibility(), ESlateVisibility::SelfHitTestInvisible);
    // The result is thrown away to empty the log, so that the type event below stands alone.
    Events();

    // The table gets a row for IgniteSkill only. Setting the type to Instant therefore finds no
    // row, and the icon must still store the type and raise its event.
    UDataTable* Rows = NewObject<UDataTable>();
    Rows->SetRowStruct(SkillIconData::StaticStruct());
    SkillIconData Ignite;
    Ignite.IconType = ESkillType::IgniteSkill;
    Rows->AddRow(FName(TEXT("Ignite")), Ignite);
    Icon->SkillIconDataTable = Rows;
    Icon->SetType(ESkillType::Instant, 1);
    EXPECT_EQ(Icon->GetSkillType(), ESkillType::Instant);
    EXPECT_EQ(Events(), FString(TEXT("Type(1,1)")));
    EXPECT_EQ(Icon->FindSkillIconRow(ESkillType::IgniteSkill)->IconType, ESkillType::IgniteSkill);
    Rows->MarkAsGarbage();
}
