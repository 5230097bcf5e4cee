// The codex menu on a five-entry codex and the test skill catalogue: counts and markers from the
// save and the skill manager, the accordion with its menu-input lock on the core clock, the entry
// panel per saved state, a state change while open, and leaving the skill list before the menu.
#include "Feature/Player/Controller/Widget/Codex/CodexMenuWidget.h"

#include "../../../../Codex/CodexTestSupport.h"
#include "../../../../GameCore/GameCoreTestSupport.h"
#include "../../../../Skill/SkillTestSupport.h"
#include "Animation/WidgetAnimation.h"
#include "Blueprint/WidgetTree.h"
#include "Components/CanvasPanel.h"
#include "Components/Image.h"
#include "Components/Overlay.h"
#include "Components/RichTextBlock.h"
#include "Components/ScrollBox.h"
#include "Components/VerticalBox.h"
#include "Engine/Texture2D.h"
#include "Engine/World.h"
#include "EngineLoop.h"
#include "Feature/Codex/CodexManagerSubsystem.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/MenuBase/ActionBarWidget.h"
#include "Feature/MenuBase/UISoundSubsystem.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "Feature/Player/Controller/Widget/Codex/CodexCategoryWidget.h"
#include "Feature/Player/Controller/Widget/Codex/CodexItemWidget.h"
#include "Feature/Player/Controller/Widget/Codex/CodexSkillCategoryWidget.h"
#include "Feature/Player/Controller/Widget/Skill/BaseSkillIconWidget.h"
#include "Feature/Player/Controller/Widget/Skill/EquipSkillListWidget.h"
#include "Feature/Player/Controller/Widget/Skill/SkillDescriptionWidget.h"
#include "Feature/Player/Controller/Widget/Skill/SkillWidgetHelpers.h"
#include "Feature/Save/MainSaveGame.h"
#include "Feature/Skill/SkillManagerSubsystem.h"
#include "Framework/Application/SlateApplication.h"
#include "NativeGameplayTags.h"
#include "UINavPCComponent.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

namespace
{
UE_DEFINE_GAMEPLAY_TAG_STATIC(TagLegend, "Codex.MenuTest.Legend");
UE_DEFINE_GAMEPLAY_TAG_STATIC(TagOath, "Codex.MenuTest.Oath");
UE_DEFINE_GAMEPLAY_TAG_STATIC(TagElder, "Codex.MenuTest.Elder");
UE_DEFINE_GAMEPLAY_TAG_STATIC(TagRonin, "Codex.MenuTest.Ronin");
UE_DEFINE_GAMEPLAY_TAG_STATIC(TagShrine, "Codex.MenuTest.Shrine");

// Shared by the header widgets, which write to it, and the tests, which add their own lines to fix
// the order of events. Being global it outlives a test, so SetUp, TearDown and Click empty it.
TArray<FString> GLog;

FString CategoryName(ECodexCategory Category)
{
    // The enum text carries its type, so "ECodexCategory::Skill" is cut down to "Skill" for short
    // expected values.
    FString Name = UEnum::GetValueAsString(Category);
    Name.RemoveFromStart(TEXT("ECodexCategory::"));
    return Name;
}

// Gives the widget an animation that has a name and a length but no tracks, which is enough for
// anything that waits on its start or end. The widget is its outer and also lists it in
// Animations.
UWidgetAnimation* AddAnimation(UUserWidget& Widget, const TCHAR* Name, float Seconds)
{
    UWidgetAnimation* Animation = NewObject<UWidgetAnimation>(&Widget, FName(Name));
    Animation->EndTime = Seconds;
    Widget.Animations.Add(Animation);
    return Animation;
}
} // namespace

// A header that records the animations it starts ("Narrative ExpandAnim").
class UTestCodexCategory : public UCodexCategoryWidget
{
    DECLARE_CLASS(UTestCodexCategory, UCodexCategoryWidget)
public:
    void OnAnimationStarted_Implementation(const UWidgetAnimation* Animation) override
    {
        // Category is read when the animation starts, so the line names the header that
        // BuildMenuLayout assigned, whichever widget instance it is.
        GLog.Add(CategoryName(Category) + TEXT(" ") + Animation->GetName());
    }

protected:
    void NativeBuildWidgetTree(UWidgetTree& Tree) override
    {
        // The base tree comes first; the four animations are only added to it.
        Super::NativeBuildWidgetTree(Tree);
        for (const TCHAR* Name :
             {TEXT("ExpandAnim"), TEXT("CollapseAnim"), TEXT("HoveredAnim"), TEXT("UnhoveredAnim")})
        {
            // Longer than the menu-input lock: in the accordion test input is back after 0.15 s,
            // while these animations would still run until 0.2 s.
            AddAnimation(*this, Name, 0.2f);
        }
    }
};
IMPLEMENT_CLASS(UTestCodexCategory, "/Script/ProductionTests") {}

class UTestCodexMenu : public UCodexMenuWidget
{
    DECLARE_CLASS(UTestCodexMenu, UCodexMenuWidget)
};
IMPLEMENT_CLASS(UTestCodexMenu, "/Script/ProductionTests") {}

namespace
{
// Makes a widget under the given name and hangs it below the parent. The names have to match the
// menu's members, such as SkillLayout or CodexInfo, because the tests reach the widgets through
// those.
template <class T> T* AddNamed(UWidgetTree& Tree, UPanelWidget* Parent, const TCHAR* Name)
{
    T* Widget = Tree.ConstructWidget<T>(T::StaticClass(), FName(Name));
    Parent->AddChild(Widget);
    return Widget;
}

// Content's layout of the menu: recording headers, an entrance of half a second.
void BuildMenuLayout(UUserWidget& Widget, UWidgetTree& Tree)
{
    auto* Root = Tree.ConstructWidget<UCanvasPanel>(UCanvasPanel::StaticClass(), TEXT("Root"));
    Tree.RootWidget = Root;
    auto* Main = AddNamed<UVerticalBox>(Tree, Root, TEXT("CodexListMain"));
    const TPair<const TCHAR*, ECodexCategory> Headers[] = {
        {TEXT("CodexCategorySkill"), ECodexCategory::Skill},
        {TEXT("CodexCategoryNarrative"), ECodexCategory::Narrative},
        {TEXT("CodexCategoryCharacter"), ECodexCategory::Character},
        {TEXT("CodexCategoryLocation"), ECodexCategory::Location}};
    for (const auto& Header : Headers)
    {
        // The category is set on the header here, in the layout. FindCategory, and with it the
        // fixture's Header, looks a header up by this value.
        AddNamed<UTestCodexCategory>(Tree, Main, Header.Key)->Category = Header.Value;
    }
    AddNamed<UScrollBox>(Tree, Root, TEXT("CodexListScrollBox"));
    auto* Info = AddNamed<UVerticalBox>(Tree, Root, TEXT("CodexInfo"));
    AddNamed<URichTextBlock>(Tree, Info, TEXT("CodexName"));
    AddNamed<UImage>(Tree, Info, TEXT("LineDeco"));
    AddNamed<URichTextBlock>(Tree, Info, TEXT("CodexDescription"));
    AddNamed<UImage>(Tree, Root, TEXT("CodexImage"));
    AddNamed<UOverlay>(Tree, Root, TEXT("CodexCharacterLayer"));
    // The skill list and both description panels share one overlay, so the menu can swap all of
    // them for CodexInfo by showing or hiding a single widget.
    auto* Skills = AddNamed<UOverlay>(Tree, Root, TEXT("SkillLayout"));
    AddNamed<UEquipSkillListWidget>(Tree, Skills, TEXT("WB_EquipSkillList"));
    AddNamed<USkillDescriptionWidget>(Tree, Skills, TEXT("WB_SkillDescriptionUI"));
    AddNamed<ULockSkillDescriptionWidget>(Tree, Skills, TEXT("WB_LockSkillDescriptionUI"));
    AddNamed<UActionBarWidget>(Tree, Root, TEXT("WB_ActionBar"));
    // The text is a format that the menu fills in: {0} becomes the known entries and {1} the
    // total, as in "Known 4 of 9".
    AddNamed<URichTextBlock>(Tree, Root, TEXT("Amount"))
        ->SetText(FText::FromString(TEXT("Known {0} of {1}")));
    // Closing plays this in reverse, so the menu takes half a second to go: still closing after
    // 0.3 s, gone after 0.6 s.
    AddAnimation(Widget, TEXT("EntranceAnim"), 0.5f);
}

// The menu the codex opens from.
class UTestCodexParent : public UUINavWidget
{
    DECLARE_CLASS(UTestCodexParent, UUINavWidget)
};
} // namespace
IMPLEMENT_CLASS(UTestCodexParent, "/Script/ProductionTests") {}

namespace
{
class CodexMenu : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GLog.Reset();
        // The layout has to be registered before Open creates a menu of this class, and TearDown
        // takes it back so that it does not reach later tests.
        UUserWidget::RegisterLayout(UTestCodexMenu::StaticClass(), &BuildMenuLayout);
        ASSERT_TRUE(Game.Start(nullptr, GameCoreTestMaps::Play));
        // Save and Own write into the progression data reached through the game instance, so a
        // save has to be current before a test calls them.
        Game.GameInstance()->SetCurrentSaveGameData(NewObject<UMainSaveGame>(), TEXT("SaveSlot1"));
        Controller = Cast<AControllerPlayerBase>(Game.World()->GetFirstPlayerController());
        ASSERT_NE(Controller, nullptr);
        Navigation = Controller->GetUINavPCComponent();
        ASSERT_NE(Navigation, nullptr);
        Codex = UCodexManagerSubsystem::Get(Game.World());
        ASSERT_NE(Codex, nullptr);
        // Proves that the five rows of Table were read by the subsystem; every count in the tests
        // rests on them.
        ASSERT_EQ(Codex->CodexInfos.Num(), 5);
        Skills = USkillManagerSubsystem::Get(Game.World());
        ASSERT_NE(Skills, nullptr);
    }
    // Runs even when SetUp or Open stopped at an assertion, hence the null checks. The widgets
    // leave the screen while the game still runs, then the game stops, and only then is the layout
    // withdrawn.
    void TearDown() override
    {
        if (Menu)
        {
            Menu->RemoveFromParent();
        }
        if (Parent)
        {
            Parent->RemoveFromParent();
        }
        Game.Stop();
        UUserWidget::UnregisterLayout(UTestCodexMenu::StaticClass());
        GLog.Reset();
    }

    // A reference to the live data. Save and Own append to it directly and send no notice, so a
    // test calls them before Open, or makes the menu read the data again afterwards, as the video
    // test does by hovering a skill.
    CharacterProgressionData& Progression() { return Game.GameInstance()->GetProgressionDataRef(); }
    void Save(const FGameplayTag& Tag, ECodexState State, bool bNotify)
    {
        CodexSaveDataItem Item;
        Item.CodexTag = Tag;
        Item.State = State;
        Item.bShouldNotify = bNotify;
        // Appends without looking for an earlier item of the same tag, so call it once for each
        // tag.
        Progression().CodexSaveData.Add(Item);
    }
    void Own(const FGameplayTag& Tag, bool bRead)
    {
        OwnedSkillData Owned;
        Owned.SkillTag = Tag;
        // An owned skill that has not been read raises the Skill header's marker.
        Owned.bReadInfo = bRead;
        Progression().SkillCharacterData.OwnedSkills.Add(Owned);
    }
    // The mixed save: Legend known and unread, Oath traced, Elder known, Ronin never met, the
    // shrine traced and unread; the instant skill and one charm owned, the charm unread.
    void SaveMixedStates()
    {
        Save(TagLegend, ECodexState::Unveiled, true);
        Save(TagOath, ECodexState::Traced, false);
        Save(TagElder, ECodexState::Unveiled, false);
        Save(TagShrine, ECodexState::Traced, true);
        Own(SkillTestTags::Dash, true);
        Own(SkillTestTags::Ember, false);
    }

    // Opens the codex from a parent menu, as the skill menu does.
    void Open()
    {
        // Without a parent below it the codex would have no menu to return to, and the closing
        // tests check that the parent becomes active again.
        Parent = CreateWidget<UTestCodexParent>(Controller, UTestCodexParent::StaticClass());
        Navigation->GoToBuiltWidget(Parent, false, false, 5);
        Menu = CreateWidget<UTestCodexMenu>(Controller, UTestCodexMenu::StaticClass());
        ASSERT_NE(Menu, nullptr);
        // Set between creation and opening, because the menu needs the classes to build its items
        // and skill categories, which exist once Open returns.
        Menu->ItemWidgetClass = UCodexItemWidget::StaticClass();
        Menu->SkillCategoryWidgetClass = UCodexSkillCategoryWidget::StaticClass();
        Menu->VeiledName = FText::FromString(TEXT("Unknown"));
        Menu->VeiledInfo = FText::FromString(TEXT("Not yet found"));
        Menu->bPlayUISounds = true;
        Parent->GoToBuiltWidget(Menu);
        ASSERT_EQ(Navigation->GetActiveWidget(), Menu);
    }

    UCodexCategoryWidget* Header(ECodexCategory Category) const { return Menu->FindCategory(Category); }
    // Gives null for a tag without an item. The tests use the result unchecked, so pass only tags
    // that have a row in Table.
    UCodexItemWidget* Item(const FGameplayTag& Tag) const
    {
        for (UCodexItemWidget* Each : Menu->Items)
        {
            if (Each->CodexTag == Tag)
            {
                return Each;
            }
        }
        return nullptr;
    }
    static FString Text(const URichTextBlock* Block)
    {
        // A missing block reads "-", so it cannot be mistaken for an empty text, which is the
        // expected name of a Veiled item.
        return Block ? Block->GetText().ToString() : TEXT("-");
    }
    static bool Shown(const UWidget* Widget) { return Widget && Widget->IsVisible(); }
    FString Input() const
    {
        return Navigation->IsDirectionalInputAllowed() ? TEXT("input on") : TEXT("input off");
    }
    FString Played() const
    {
        TArray<FString> Names;
        // The list covers the whole game so far, so an expected value names the earlier sounds
        // too: a second return reads "EUISound::Back, EUISound::Back".
        for (const EUISound Sound : UUISoundSubsystem::Get(Game.World())->GetPlayedSounds())
        {
            Names.Add(UEnum::GetValueAsString(Sound));
        }
        return FString::Join(Names, TEXT(", "));
    }
    void Click(ECodexCategory Category)
    {
        // Navigation may start animations of its own. The log is emptied after it, so that what
        // remains comes from the selection alone.
        Menu->NavigateTo(Header(Category));
        GLog.Reset();
        Menu->SelectCurrent();
    }

    // Two Narrative, two Character and one Location entry, in this table order.
    FScopedCodexTable Table{{MakeCodexRow(TagLegend, ECodexCategory::Narrative, TEXT("Legend")),
                             MakeCodexRow(TagElder, ECodexCategory::Character, TEXT("Elder")),
                             MakeCodexRow(TagOath, ECodexCategory::Narrative, TEXT("Oath")),
                             MakeCodexRow(TagRonin, ECodexCategory::Character, TEXT("Ronin")),
                             MakeCodexRow(TagShrine, ECodexCategory::Location, TEXT("Shrine"))}};
    // Declared before Game, like the table, so both are in place when the game starts. Members are
    // destroyed in reverse order, so both also outlast it.
    FScopedSkillCatalogue Catalogue;
    FGameRuns Game;
    AControllerPlayerBase* Controller = nullptr;
    UUINavPCComponent* Navigation = nullptr;
    UCodexManagerSubsystem* Codex = nullptr;
    USkillManagerSubsystem* Skills = nullptr;
    UTestCodexParent* Parent = nullptr;
    UTestCodexMenu* Menu = nullptr;
};
} // namespace

TEST_F(CodexMenu, CountsAndMarkersFollowTheSaveAndTheSkillManager)
{
    SaveMixedStates();
    Open();

    // Items by category in table order; the Skill category has none of its own.
    TArray<FString> Order;
    // The table has Elder between Legend and Oath, so this order can only come from grouping by
    // category, with table order kept inside each group.
    for (const UCodexItemWidget* Each : Menu->Items)
    {
        Order.Add(CategoryName(Each->Category) + TEXT(" ") + Each->EntryName.ToString());
    }
    EXPECT_EQ(Order,
              TArray<FString>({TEXT("Narrative Legend"), TEXT("Narrative Oath"), TEXT("Character Elder"),
                               TEXT("Character Ronin"), TEXT("Location Shrine")}));

    struct Case
    {
        ECodexCategory Category;
        const TCHAR* Count;
        bool bMarker;
    };
    // Traced is not known; the instant skill and one of two charms are owned (ignite: 0 of 1); the
    // unread charm raises the Skill marker.
    const Case Cases[] = {{ECodexCategory::Skill, TEXT("2/4"), true},
                          {ECodexCategory::Narrative, TEXT("1/2"), true},
                          {ECodexCategory::Character, TEXT("1/2"), false},
                          {ECodexCategory::Location, TEXT("0/1"), true}};
    for (const Case& Each : Cases)
    {
        const UCodexCategoryWidget* Shown = Header(Each.Category);
        EXPECT_EQ(Text(Shown->CountText), Each.Count) << *CategoryName(Each.Category);
        EXPECT_EQ(Shown->NotifyImage->GetVisibility(),
                  Each.bMarker ? ESlateVisibility::HitTestInvisible : ESlateVisibility::Collapsed)
            << *CategoryName(Each.Category);
    }
    // Known is 2 + 1 + 1 + 0 = 4 and the total 4 + 2 + 2 + 1 = 9, taken from the four header
    // counts above.
    EXPECT_EQ(Text(Menu->Amount), TEXT("Known 4 of 9")) << "the layout's format, four categories summed";
    TArray<FString> SubCounts;
    for (const UCodexSkillCategoryWidget* Sub : Menu->SkillCategories)
    {
        SubCounts.Add(Text(Sub->CountText));
    }
    // One line for each skill sub-category, in menu order. They add up to the Skill header's 2/4.
    EXPECT_EQ(SubCounts, TArray<FString>({TEXT("1/1"), TEXT("0/1"), TEXT("1/2")}));

    // Names, owned marks and markers of the items as the save gives them.
    EXPECT_EQ(Text(Item(TagRonin)->CodexName), TEXT("")) << "a row without a saved item is Veiled";
    EXPECT_EQ(Item(TagRonin)->State, ECodexState::Veiled);
    EXPECT_EQ(Text(Item(TagOath)->CodexName), TEXT("Oath"));
    // Items show or hide their marks through the alpha of the image, while the headers switch
    // visibility, so the two are checked differently.
    EXPECT_FLOAT_EQ(Item(TagOath)->OwnedImage->ColorAndOpacity.A, 0.0f) << "Traced is not owned";
    EXPECT_FLOAT_EQ(Item(TagLegend)->OwnedImage->ColorAndOpacity.A, 1.0f);
    EXPECT_FLOAT_EQ(Item(TagLegend)->NotifyImage->ColorAndOpacity.A, 1.0f);
    EXPECT_FLOAT_EQ(Item(TagRonin)->NotifyImage->ColorAndOpacity.A, 0.0f);

    // Looking at the last flagged entry of a category clears its marker, the category's, and saves.
    Click(ECodexCategory::Narrative);
    // Moving onto the item is enough to count as looking at it; it is not selected. The click
    // before it opens the category, since the items of a collapsed one are not shown.
    Menu->NavigateTo(Item(TagLegend));
    EXPECT_FLOAT_EQ(Item(TagLegend)->NotifyImage->ColorAndOpacity.A, 0.0f);
    // Reads the saved item, not the widget, so the cleared flag would hold for a menu opened
    // later.
    EXPECT_FALSE(UCodexManagerSubsystem::GetCodexSaveData(TagLegend).bShouldNotify);
    EXPECT_EQ(Header(ECodexCategory::Narrative)->NotifyImage->GetVisibility(), ESlateVisibility::Collapsed);
    EXPECT_EQ(Header(ECodexCategory::Location)->NotifyImage->GetVisibility(),
              ESlateVisibility::HitTestInvisible)
        << "another category keeps its marker";
}

TEST(CodexMenuCounts, SkillCountsRoundHalvesUp)
{
    struct Case
    {
        float Count;
        int32 Shown;
    };
    // 2.5 and 0.5 are the telling cases: rounding halves to even would give 2 and 0 where 3 and 1
    // are wanted. 2.49 guards against rounding everything up.
    const Case Cases[] = {{2.5f, 3}, {2.49f, 2}, {0.5f, 1}, {0.0f, 0}, {3.0f, 3}};
    for (const Case& Each : Cases)
    {
        EXPECT_EQ(SkillWidget::RoundHalfUp(Each.Count), Each.Shown) << Each.Count;
    }
}

TEST_F(CodexMenu, AClickRunsTheAccordionAndLocksMenuInputOnTheCoreClock)
{
    SaveMixedStates();
    Open();
    EXPECT_TRUE(Header(ECodexCategory::Skill)->bExpanded) << "the Skill category opens at once";
    EXPECT_TRUE(Shown(Menu->SkillLayout));
    EXPECT_EQ(Menu->SelectedSkillCategory, Menu->SkillCategories[0]);

    // A collapsed header: the four collapse in order, then it expands animated.
    Click(ECodexCategory::Narrative);
    // The input state goes into the same log as the animations, so one comparison covers both
    // their order and the moment at which the lock ends.
    GLog.Add(Input());
    Game.GetLoop().AdvanceSeconds(0.1);
    GLog.Add(Input());
    // Brings the clock to 0.15 s. The lock still holds at 0.1 s and has ended here.
    Game.GetLoop().AdvanceSeconds(0.05);
    GLog.Add(Input());
    // Only Skill has a CollapseAnim line: the headers that were already collapsed start no
    // animation when they are collapsed again.
    EXPECT_EQ(GLog, TArray<FString>({TEXT("Skill CollapseAnim"), TEXT("Skill UnhoveredAnim"),
                                     TEXT("Narrative ExpandAnim"), TEXT("Narrative HoveredAnim"),
                                     TEXT("input off"), TEXT("input off"), TEXT("input on")}));
    EXPECT_FALSE(Header(ECodexCategory::Skill)->bExpanded);
    EXPECT_TRUE(Header(ECodexCategory::Narrative)->bExpanded);
    EXPECT_FALSE(Shown(Menu->SkillLayout));
    EXPECT_TRUE(Shown(Menu->CodexInfo));
    EXPECT_TRUE(Item(TagLegend)->bShown);
    EXPECT_FALSE(Item(TagElder)->bShown);

    // The expanded header again: nothing but the lock.
    Click(ECodexCategory::Narrative);
    GLog.Add(Input());
    // Click emptied the log, so the single line means that no header started an animation, while
    // the lock was still taken.
    EXPECT_EQ(GLog, TArray<FString>({TEXT("input off")}));
    EXPECT_TRUE(Header(ECodexCategory::Narrative)->bExpanded);

    // Closing during the lock ends it; the cancelled lock switches nothing on later.
    Menu->WB_ActionBar->HandleBackClicked();
    EXPECT_TRUE(Menu->IsClosing());
    EXPECT_FALSE(Menu->IsCategoryInputLocked());
    EXPECT_FALSE(Played().Contains(TEXT("Back"))) << "the action bar's back has no sound";
    Game.GetLoop().AdvanceSeconds(0.6);
    EXPECT_EQ(Navigation->GetActiveWidget(), Parent);
    // Input is switched off by hand after the menu has gone, so anything that turned it back on
    // later would show in the last check.
    Navigation->SetAllowAllMenuInput(false);
    Game.GetLoop().AdvanceSeconds(0.2);
    EXPECT_EQ(Input(), TEXT("input off"));
}

TEST_F(CodexMenu, TheEntryPanelShowsWhatTheSavedStateAllows)
{
    UTexture2D* Portrait = NewObject<UTexture2D>();
    UTexture2D* Sketch = NewObject<UTexture2D>();
    // The rows are changed in place in the subsystem, before the menu opens. Full and partial
    // texts differ, so a wrong choice between Unveiled and Traced shows up in the description.
    for (CodexInfo& Row : Codex->CodexInfos)
    {
        Row.CodexDescription = FText::FromString(Row.CodexName.ToString() + TEXT(" in full"));
        Row.CodexDescriptionTraced = FText::FromString(Row.CodexName.ToString() + TEXT(" in part"));
        // Only Elder has a full image and only Oath a traced one, so each image can appear for
        // just one entry and one state.
        Row.CodexImage = Row.CodexTag == TagElder ? Portrait : nullptr;
        Row.CodexImageTraced = Row.CodexTag == TagOath ? Sketch : nullptr;
    }
    SaveMixedStates();
    Open();

    struct Case
    {
        FGameplayTag Tag;
        const TCHAR* Name;
        const TCHAR* Description;
        UTexture2D* Image;
        float ImageAlpha;
        ESlateVisibility Line;
    };
    // Elder shows its image; Legend's row has none, so the previous image must not stay.
    const Case Cases[] = {
        {TagElder, TEXT("Elder"), TEXT("Elder in full"), Portrait, 1.0f, ESlateVisibility::HitTestInvisible},
        {TagLegend, TEXT("Legend"), TEXT("Legend in full"), nullptr, 0.0f,
         ESlateVisibility::HitTestInvisible},
        {TagOath, TEXT("Oath"), TEXT("Oath in part"), Sketch, 1.0f, ESlateVisibility::HitTestInvisible},
        {TagRonin, TEXT("Unknown"), TEXT("Not yet found"), nullptr, 0.0f, ESlateVisibility::Collapsed}};
    // All cases run on one panel and their order matters: an entry with an image comes before one
    // without, Elder before Legend and Oath before Ronin, so leftovers of the previous entry would
    // be seen.
    for (const Case& Each : Cases)
    {
        Menu->ShowCodexEntry(Each.Tag);
        const FString Name = Each.Tag.ToString();
        EXPECT_EQ(Text(Menu->CodexName), Each.Name) << *Name;
        EXPECT_EQ(Text(Menu->CodexDescription), Each.Description) << *Name;
        EXPECT_EQ(Menu->CodexImage->Brush.ResourceObject, Each.Image) << *Name;
        // With no image the tint goes fully transparent; otherwise the empty brush would still be
        // drawn.
        EXPECT_FLOAT_EQ(Menu->CodexImage->Brush.TintColor.A, Each.ImageAlpha) << *Name;
        EXPECT_EQ(Menu->LineDeco->GetVisibility(), Each.Line) << *Name;
        EXPECT_EQ(Menu->ShownItem, Item(Each.Tag)) << *Name;
        int32 Selected = 0;
        for (const UCodexItemWidget* Each2 : Menu->Items)
        {
            Selected += Each2->bSelected ? 1 : 0;
        }
        // Exactly one, so showing an entry also has to deselect the item shown before it.
        EXPECT_EQ(Selected, 1) << *Name;
    }
}

TEST_F(CodexMenu, AStateChangeWhileOpenRefreshesTheShownEntryAndCountsButNotTheMarker)
{
    for (CodexInfo& Row : Codex->CodexInfos)
    {
        Row.CodexDescription = FText::FromString(Row.CodexName.ToString() + TEXT(" in full"));
    }
    SaveMixedStates();
    Open();
    Click(ECodexCategory::Location);
    Menu->ShowCodexEntry(TagShrine);
    ASSERT_EQ(Menu->ShownItem, Item(TagShrine));
    // Showing the entry may already have changed the marker, so the value is taken now and
    // compared later, not assumed.
    const float MarkerBefore = Item(TagShrine)->NotifyImage->ColorAndOpacity.A;

    // Goes through the manager, which an open menu follows, unlike the fixture's Save, which only
    // writes the data.
    Codex->SetCodexState(TagShrine, ECodexState::Unveiled, false);
    EXPECT_EQ(Item(TagShrine)->State, ECodexState::Unveiled);
    EXPECT_FLOAT_EQ(Item(TagShrine)->OwnedImage->ColorAndOpacity.A, 1.0f);
    EXPECT_EQ(Text(Header(ECodexCategory::Location)->CountText), TEXT("1/1"));
    // The shrine moves from Traced to Unveiled, which takes Location from 0/1 to 1/1 and the sum
    // from 4 to 5. The total stays 9.
    EXPECT_EQ(Text(Menu->Amount), TEXT("Known 5 of 9"));
    EXPECT_EQ(Text(Menu->CodexDescription), TEXT("Shrine in full")) << "the entry panel follows at once";
    EXPECT_EQ(Menu->LineDeco->GetVisibility(), ESlateVisibility::HitTestInvisible);
    EXPECT_FLOAT_EQ(Item(TagShrine)->NotifyImage->ColorAndOpacity.A, MarkerBefore)
        << "the item's marker is left as it was";

    // An entry not shown only changes its item and the counts.
    Codex->SetCodexState(TagRonin, ECodexState::Traced, false);
    EXPECT_EQ(Text(Item(TagRonin)->CodexName), TEXT("Ronin"));
    EXPECT_EQ(Menu->ShownItem, Item(TagShrine));
    // Traced reveals Ronin's name but does not count as known, so Elder remains the only one of
    // the two.
    EXPECT_EQ(Text(Header(ECodexCategory::Character)->CountText), TEXT("1/2"));
}

TEST_F(CodexMenu, AReturnLeavesTheSkillListFirstAndClosesOnlyOnALaterOne)
{
    Open();
    UEquipSkillListWidget* List = Menu->WB_EquipSkillList;
    UCodexSkillCategoryWidget* Selected = Menu->SelectedSkillCategory;
    ASSERT_NE(Selected, nullptr);
    // Puts the skill list into its focused state directly, so that the first return has something
    // to leave before the menu itself.
    List->OnFocus();
    ASSERT_TRUE(List->IsFocusing());
    // Counts how often the parent becomes active, not merely whether it is, so closing twice would
    // show as 2.
    int32 ParentActivations = 0;
    Navigation->OnActiveWidgetChanged.AddLambda([&](UUINavWidget*, UUINavWidget* New)
                                                { ParentActivations += New == Parent ? 1 : 0; });

    Navigation->MenuReturn();
    EXPECT_EQ(Played(), TEXT("EUISound::Back"));
    EXPECT_FALSE(List->IsFocusing());
    EXPECT_TRUE(Menu->HasPendingRefocus());
    EXPECT_FALSE(Selected->HasKeyboardFocus()) << "the refocus waits for the next tick";

    // No tick lies between the two returns, so the refocus is still pending. Without that guard
    // one key press handled twice could leave the list and close the menu together.
    Navigation->MenuReturn();
    EXPECT_EQ(Played(), TEXT("EUISound::Back")) << "a return in the frame the list let go does nothing";
    EXPECT_FALSE(Menu->IsClosing());

    // A single frame is enough to carry out the pending refocus, and from then on a return closes
    // the menu.
    Game.GetLoop().Tick(1.0 / 60.0);
    EXPECT_TRUE(Selected->HasKeyboardFocus());
    EXPECT_FALSE(Menu->HasPendingRefocus());
    EXPECT_EQ(Navigation->GetActiveWidget(), Menu) << "the menu stays open";

    Navigation->MenuReturn();
    EXPECT_EQ(Played(), TEXT("EUISound::Back, EUISound::Back"));
    EXPECT_TRUE(Menu->IsClosing());
    EXPECT_TRUE(Menu->IsAnimationPlaying(Menu->EntranceAnim)) << "the entrance plays in reverse";
    EXPECT_FALSE(Navigation->IsReturnInputAllowed()) << "menu input is off while it closes";
    // A return during the closing must be ignored; the count of exactly 1 at the end shows that it
    // did not close anything a second time.
    Navigation->MenuReturn();
    Game.GetLoop().AdvanceSeconds(0.3);
    EXPECT_EQ(ParentActivations, 0) << "the parent waits for the end of the animation";
    // 0.6 s in all, past the half-second entrance: the parent is activated and menu input comes
    // back only now.
    Game.GetLoop().AdvanceSeconds(0.3);
    EXPECT_EQ(ParentActivations, 1);
    EXPECT_FALSE(Menu->IsClosing());
    EXPECT_TRUE(Navigation->IsReturnInputAllowed());
}

TEST_F(CodexMenu, TheVideoKeyTogglesOnlyWhileBothSkillPanelsShow)
{
    Open();
    USkillDescriptionWidget* Description = Menu->WB_SkillDescriptionUI;
    FSlateApplication& Application = FSlateApplication::Get();
    // Tab and the top face button of a gamepad drive the same toggle: one switches the video on,
    // the other switches it off again.
    EXPECT_TRUE(Application.ProcessKeyDownEvent(FKeyEvent(EKeys::Tab)));
    EXPECT_TRUE(Description->IsVideoShown());
    EXPECT_TRUE(Application.ProcessKeyDownEvent(FKeyEvent(EKeys::Gamepad_FaceButton_Top)));
    EXPECT_FALSE(Description->IsVideoShown());
    // A key without a role here must leave the video as it is.
    Application.ProcessKeyDownEvent(FKeyEvent(EKeys::A));
    EXPECT_FALSE(Description->IsVideoShown());

    // A locked skill hides the description panel; the key then leaves the video alone.
    Menu->HandleSkillHovered(SkillTestTags::Blaze);
    EXPECT_TRUE(Shown(Menu->WB_LockSkillDescriptionUI));
    EXPECT_FALSE(Shown(Description));
    Application.ProcessKeyDownEvent(FKeyEvent(EKeys::Tab));
    EXPECT_FALSE(Description->IsVideoShown());

    // An owned skill brings the description back.
    Own(SkillTestTags::Dash, true);
    // The skill was added after the menu opened, so ownership has to be looked up at each hover
    // and not remembered from the opening.
    Menu->HandleSkillHovered(SkillTestTags::Dash);
    EXPECT_TRUE(Shown(Description));
    EXPECT_FALSE(Shown(Menu->WB_LockSkillDescriptionUI));
}
