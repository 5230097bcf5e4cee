/*
 * Runs the closing screen of a run: it makes sure there is a root panel and a continue entry,
 * takes over navigation once constructed, and reports to the roguelike subsystem when the player
 * leaves. Selecting the entry and going back both end in Finish, which acts only once.
 */
#include "Feature/RoguelikeBehavior/Widget/RoguelikeEndScreenMenu.h"

#include "Blueprint/WidgetTree.h"
#include "Components/VerticalBox.h"
#include "Feature/Roguelike/RoguelikeSubsystem.h"
#include "GameFramework/PlayerController.h"
#include "UINavComponent.h"
#include "UINavPCComponent.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(URoguelikeEndScreenMenu, "/Script/Production")
{
    REFLECT_PROPERTY(Class, ContinueEntry, CPF_BlueprintVisible);
}

void URoguelikeEndScreenMenu::NativeBuildWidgetTree(UWidgetTree& Tree)
{
    Super::NativeBuildWidgetTree(Tree);
    if (!Tree.RootWidget)
    {
        Tree.RootWidget =
            Tree.ConstructWidget<UVerticalBox>(UVerticalBox::StaticClass(), FName(TEXT("EndScreenRoot")));
    }
}

void URoguelikeEndScreenMenu::NativeOnInitialized()
{
    Super::NativeOnInitialized();
    UPanelWidget* Root = Cast<UPanelWidget>(WidgetTree ? WidgetTree->RootWidget : nullptr);
    // An entry that is already set is kept, so a second one is never added beside it.
    if (!Root || ContinueEntry)
    {
        return;
    }
    APlayerController* Owner = GetOwningPlayerController();
    ContinueEntry = Cast<UUINavComponent>(CreateWidgetOfClass(Owner ? static_cast<UObject*>(Owner) : this,
                                                              UUINavComponent::StaticClass(),
                                                              FName(TEXT("Continue")), this));
    if (ContinueEntry)
    {
        Root->AddChild(ContinueEntry);
    }
}

void URoguelikeEndScreenMenu::NativeConstruct()
{
    Super::NativeConstruct();
    // Added to the viewport by the subsystem, not opened from another menu: it takes the keys itself.
    if (UUINavPCComponent* PC = GetUINavPC())
    {
        PC->SetActiveWidget(this);
    }
    if (ContinueEntry)
    {
        NavigateTo(ContinueEntry, false);
        ContinueEntry->SetKeyboardFocus();
    }
}

void URoguelikeEndScreenMenu::OnSelect_Implementation(UUINavComponent* Component)
{
    if (Component && Component == ContinueEntry)
    {
        Finish();
    }
}

void URoguelikeEndScreenMenu::OnReturn_Implementation()
{
    Finish();
}

// Shared exit of OnSelect_Implementation and OnReturn_Implementation; later calls return at the
// flag.
void URoguelikeEndScreenMenu::Finish()
{
    if (bFinished)
    {
        return;
    }
    // Set before the calls below, so that a path leading back here from them does not report the
    // end a second time.
    bFinished = true;
    // The active widget is cleared only while it is still this screen; a menu that has taken over
    // in the meantime keeps its place.
    if (UUINavPCComponent* PC = GetUINavPC(); PC && PC->GetActiveWidget() == this)
    {
        PC->SetActiveWidget(nullptr);
    }
    if (URoguelikeSubsystem* Roguelike = URoguelikeSubsystem::GetRoguelikeSubsystem(this))
    {
        Roguelike->OnEndScreenFinished();
    }
}

// Adds the outcome and biome to the base text, for example " victory biome=" followed by the biome
// name.
FString URoguelikeEndScreenMenu::DescribeForDump() const
{
    return Super::DescribeForDump() +
           FString::Printf(TEXT(" %s biome=%s"), EndScreenData.bVictory ? TEXT("victory") : TEXT("defeat"),
                           *EndScreenData.BiomeName.ToString());
}
