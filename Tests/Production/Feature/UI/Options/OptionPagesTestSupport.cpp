/*
 * Starts a game with a two-row text table for each test, builds widget layouts in code and
 * collects page events as strings. SetUp points GLog at the fixture's own Log, so a Record call in
 * a page's event override reaches the running test, and TearDown cuts that link. Controller and
 * Localize are null until SetUp has run, so pages are created in the test body.
 */
#include "OptionPagesTestSupport.h"

#include "Blueprint/WidgetTree.h"
#include "Components/Button.h"
#include "Components/TextBlock.h"
#include "Components/VerticalBox.h"
#include "Data/DataTable.h"
#include "Engine/World.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Settings/InstanceLocalize.h"
#include "Feature/Settings/UIInterfaceTextDataTable.h"
#include "GameFramework/PlayerController.h"
#include "UObject/UObjectGlobals.h"

namespace OptionPagesTest
{
std::vector<std::string>* GLog = nullptr;

// Does nothing while no log is set, so an event raised outside a test is dropped.
void Record(const std::string& Line)
{
    if (GLog)
    {
        GLog->push_back(Line);
    }
}

UPanelWidget* BuildLayout(UWidgetTree& Tree,
                          std::initializer_list<std::pair<const TCHAR*, const TCHAR*>> Labels,
                          std::initializer_list<const TCHAR*> Buttons,
                          std::initializer_list<std::pair<const TCHAR*, UClass*>> Panels)
{
    UVerticalBox* Column = Tree.ConstructWidget<UVerticalBox>();
    Tree.RootWidget = Column;
    for (const auto& [Name, TextID] : Labels)
    {
        UTextBlock* Label = Tree.ConstructWidget<UTextBlock>(UTextBlock::StaticClass(), Name);
        // The identifier itself becomes the label's text. The pages take their text identifiers
        // from there and show the identifier until a lookup replaces it.
        Label->SetText(FText::FromString(TextID));
        Column->AddChild(Label);
    }
    for (const TCHAR* Name : Buttons)
    {
        Column->AddChild(Tree.ConstructWidget<UButton>(UButton::StaticClass(), Name));
    }
    for (const auto& [Name, Class] : Panels)
    {
        Column->AddChild(Tree.ConstructWidget<UWidget>(Class, Name));
    }
    return Column;
}

void FOptionPagesTest::SetUp()
{
    GLog = &Log;
    ASSERT_TRUE(Game.Start());
    Controller = Game.World()->SpawnActor<APlayerController>();
    ASSERT_NE(Controller, nullptr);
    Localize = Game.GameInstance()->GetInstanceLocalize();
    ASSERT_NE(Localize, nullptr);
    UDataTable* Table = NewObject<UDataTable>(Localize);
    Table->SetRowStruct(UIInterfaceTextDataTable::StaticStruct());
    for (const auto& [Name, English, Thai] : {std::tuple{TEXT("TXT_Options"), TEXT("Options"), TEXT("Tuang")},
                                              std::tuple{TEXT("TXT_Apply"), TEXT("Apply"), TEXT("Chai")}})
    {
        UIInterfaceTextDataTable Row;
        Row.Text_En = FText::FromString(English);
        Row.Text_Th = FText::FromString(Thai);
        Table->AddRow(FName(Name), Row);
    }
    Localize->SetUIInterfaceTextDataTable(Table);
    // Every test starts in English, whatever language the game came up with.
    Localize->SetCurrentSubtitleLanguage(ESubtitleLanguageSelector::English);
}

void FOptionPagesTest::TearDown()
{
    // Log is a member and ends with the fixture, so the global pointer must not outlast it.
    GLog = nullptr;
    UWidget::ClearKeyboardFocus();
}

FString FOptionPagesTest::Shown(const UTextBlock* Label)
{
    return Label->GetText().ToString();
}
} // namespace OptionPagesTest
