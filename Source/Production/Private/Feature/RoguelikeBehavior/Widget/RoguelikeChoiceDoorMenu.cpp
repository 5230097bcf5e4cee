/*
 * Builds a vertical list with one navigable entry per door choice and turns a selected entry back
 * into a choice index. NativeOnChoicesUpdated refills the list and the Entries array together
 * whenever the choices are set, and OnSelect_Implementation looks the chosen component up in that
 * array.
 */
#include "Feature/RoguelikeBehavior/Widget/RoguelikeChoiceDoorMenu.h"

#include "Blueprint/WidgetTree.h"
#include "Components/VerticalBox.h"
#include "GameFramework/PlayerController.h"
#include "UINavComponent.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(URoguelikeChoiceDoorMenu, "/Script/Production")
{
    REFLECT_PROPERTY(Class, ChoiceList, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, Entries, CPF_Transient);
}

void URoguelikeChoiceDoorMenu::NativeBuildWidgetTree(UWidgetTree& Tree)
{
    Super::NativeBuildWidgetTree(Tree);
    // A tree that already has a root is left alone, and ChoiceList is then not assigned here.
    if (Tree.RootWidget)
    {
        return;
    }
    UVerticalBox* List =
        Tree.ConstructWidget<UVerticalBox>(UVerticalBox::StaticClass(), FName(TEXT("ChoiceList")));
    Tree.RootWidget = List;
    ChoiceList = List;
}

void URoguelikeChoiceDoorMenu::NativeOnChoicesUpdated()
{
    if (!ChoiceList)
    {
        return;
    }
    // Panel and array are emptied together, so a component of an earlier set is no longer found by
    // OnSelect_Implementation.
    ChoiceList->ClearChildren();
    Entries.Reset();
    APlayerController* Owner = GetOwningPlayerController();
    for (int32 Index = 0; Index < GetChoices().Num(); ++Index)
    {
        // Unnamed: the entries of earlier choices may still be around under their names.
        UUINavComponent* Entry = Cast<UUINavComponent>(CreateWidgetOfClass(
            Owner ? static_cast<UObject*>(Owner) : this, UUINavComponent::StaticClass(), NAME_None, this));
        if (Entry)
        {
            ChoiceList->AddChild(Entry);
            Entries.Add(Entry);
        }
    }
    if (!Entries.IsEmpty())
    {
        NavigateTo(Entries[0], true);
    }
}

void URoguelikeChoiceDoorMenu::OnSelect_Implementation(UUINavComponent* Component)
{
    // The position in Entries is what SelectChoice receives; a component that is not in the list
    // is ignored.
    const int32 Index = Entries.IndexOfByKey(Component);
    if (Index != INDEX_NONE)
    {
        SelectChoice(Index);
    }
}
