// The debug charm widget: what its four lists offer after each change of the equipped charms, and
// what choosing an entry does to the charm slots.
#include "Feature/Player/Controller/Widget/Skill/DebugCharmSkillWidget.h"
#include "../../GameCore/GameCoreTestSupport.h"
#include "../../Skill/SkillTestSupport.h"
#include "Components/Button.h"
#include "Components/ComboBoxString.h"
#include "Engine/World.h"
#include "Feature/GameCore/StageRunConfig.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Save/MainSaveGame.h"
#include "Feature/Skill/PassiveSkillInfo.h"
#include "Feature/Skill/PlayerSkillData.h"
#include "Feature/Skill/SkillManagerSubsystem.h"
#include "GameFramework/PlayerController.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
using namespace SkillTestTags;

// The value once per charm slot.
template <class T> TArray<T> Repeated(const T& Value)
{
    TArray<T> Values;
    Values.Init(Value, 4);
    return Values;
}

class DebugCharmWidget : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The lists show the charms' display names.
        Catalogue.Catalogue->CharmPassiveSkills[0]->SkillName = FText::FromString(TEXT("Ember Charm"));
        Catalogue.Catalogue->CharmPassiveSkills[1]->SkillName = FText::FromString(TEXT("Frost Charm"));
        Slots.WithConfig();
        ASSERT_TRUE(Game.Start());
        Game.GameInstance()->SetCurrentSaveGameData(NewObject<UMainSaveGame>(), TEXT("SaveSlot1"));
        Skills = USkillManagerSubsystem::Get(Game.World());
        ASSERT_NE(Skills, nullptr);
        Controller = Game.World()->SpawnActor<APlayerController>();
        ASSERT_NE(Controller, nullptr);
    }

    UDebugCharmSkillWidget* Show()
    {
        UDebugCharmSkillWidget* Widget = CreateWidget<UDebugCharmSkillWidget>(Controller);
        EXPECT_NE(Widget, nullptr);
        if (Widget)
        {
            Widget->AddToViewport();
        }
        return Widget;
    }

    void Own(const FGameplayTag& Charm) { ASSERT_TRUE(Skills->AddOwnedSkill(Charm, 0, false)); }

    // Per list "UnEquipped*|Ember Charm": its options, * marking the selection.
    static TArray<FString> Lists(const UDebugCharmSkillWidget& Widget)
    {
        TArray<FString> Out;
        for (const UComboBoxString* Dropdown : Widget.SlotDropdowns)
        {
            TArray<FString> Options;
            for (int32 Index = 0; Dropdown && Index < Dropdown->GetOptionCount(); ++Index)
            {
                Options.Add(Dropdown->GetOptionAtIndex(Index) +
                            (Index == Dropdown->GetSelectedIndex() ? TEXT("*") : TEXT("")));
            }
            Out.Add(FString::Join(Options, TEXT("|")));
        }
        return Out;
    }

    TArray<FGameplayTag> Charms() const { return Skills->GetEquippedCharmSkills(false); }

    FScopedSkillCatalogue Catalogue;
    FScopedStageRunSlots Slots;
    FGameRuns Game;
    USkillManagerSubsystem* Skills = nullptr;
    APlayerController* Controller = nullptr;
};
} // namespace

TEST_F(DebugCharmWidget, WithoutOwnedCharmsEveryListOffersOnlyUnEquipped)
{
    UDebugCharmSkillWidget* Widget = Show();
    ASSERT_NE(Widget, nullptr);
    ASSERT_EQ(Widget->SlotDropdowns.Num(), 4);
    EXPECT_EQ(Lists(*Widget), Repeated(FString(TEXT("UnEquipped*"))));
    EXPECT_FALSE(Widget->bRebuildingOptions);
}

TEST_F(DebugCharmWidget, AFilledSlotOffersItsCharmFirstAndTheOthersOnlyTheSpareOnes)
{
    Own(Ember.GetTag());
    Own(Frost.GetTag());
    Own(Vigor.GetTag());
    ASSERT_TRUE(Skills->EnsureCharmSlotUnlocked(2));
    ASSERT_TRUE(Skills->EquipCharmPassiveSkill(Ember.GetTag(), false, 2));
    // A charm the catalogue does not know shows its tag.
    ASSERT_TRUE(Skills->EquipCharmPassiveSkill(Unknown.GetTag(), false, 0));
    UDebugCharmSkillWidget* Widget = Show();
    ASSERT_NE(Widget, nullptr);
    EXPECT_EQ(Lists(*Widget),
              TArray<FString>({TEXT("UnEquipped|Player.Skill.Passive.CheatUnknown*|Frost Charm"),
                               TEXT("UnEquipped*|Frost Charm"), TEXT("UnEquipped|Ember Charm*|Frost Charm"),
                               TEXT("UnEquipped*|Frost Charm")}))
        << "the permanent passive is no charm to offer";

    // The manager's change rebuilds the lists; the rebuild's own selections change nothing.
    ASSERT_TRUE(Skills->UnequipCharmPassiveSkill(false, 2));
    EXPECT_EQ(Lists(*Widget)[2], TEXT("UnEquipped*|Ember Charm|Frost Charm"));
    EXPECT_EQ(Charms(), TArray<FGameplayTag>({Unknown.GetTag(), FGameplayTag(), FGameplayTag(), FGameplayTag()}));
}

TEST_F(DebugCharmWidget, ChoosingAnEntryEquipsOrEmptiesTheSlot)
{
    Own(Ember.GetTag());
    Own(Frost.GetTag());
    UDebugCharmSkillWidget* Widget = Show();
    ASSERT_NE(Widget, nullptr);
    ASSERT_EQ(Skills->GetUnlockedCharmSlotCount(), 1);

    // A locked slot is unlocked first, then filled.
    Widget->SlotDropdowns[3]->SetSelectedIndex(2, ESelectInfo::OnMouseClick);
    EXPECT_EQ(Skills->GetUnlockedCharmSlotCount(), 4);
    EXPECT_EQ(Charms(), TArray<FGameplayTag>({FGameplayTag(), FGameplayTag(), FGameplayTag(), Frost.GetTag()}));
    EXPECT_EQ(Lists(*Widget)[3], TEXT("UnEquipped|Frost Charm*|Ember Charm"));

    // "UnEquipped" on an empty slot is refused, and the lists rebuild as they were.
    const TArray<FString> Before = Lists(*Widget);
    Widget->SlotDropdowns[0]->AddOption(TEXT("stale"));
    Widget->HandleSlot1Changed(TEXT("UnEquipped"), ESelectInfo::OnMouseClick);
    EXPECT_EQ(Lists(*Widget), Before) << "rebuilt from the record";

    // Choosing "UnEquipped" in a filled slot empties it.
    Widget->SlotDropdowns[3]->SetSelectedIndex(0, ESelectInfo::OnMouseClick);
    EXPECT_EQ(Charms(), Repeated(FGameplayTag()));

    // The close button takes the widget off screen and its lists no longer follow the manager.
    Widget->CloseButton->Click();
    EXPECT_FALSE(Widget->IsInViewport());
    ASSERT_TRUE(Skills->EquipCharmPassiveSkill(Ember.GetTag(), false, 1));
    EXPECT_EQ(Lists(*Widget)[1], TEXT("UnEquipped*|Ember Charm|Frost Charm"));
}
