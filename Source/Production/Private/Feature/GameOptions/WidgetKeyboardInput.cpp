/*
 * One row of the keyboard settings: a label, a key selector and a mark for edited keys. The row
 * tracks three keys: DefaultKey from the mapping, AppliedKey for reverting, and SelectedKey for
 * the current choice. ShowKey sets the choice and the selector together, while a key picked in the
 * selector arrives through OnEventKeySelected and is passed on to the owner of the row.
 */
#include "Feature/GameOptions/WidgetKeyboardInput.h"

#include "Components/InputKeySelector.h"
#include "Components/TextBlock.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UWidgetKeyboardInput, "/Script/Production")
{
    constexpr EPropertyFlags Bound = CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, KeyName, Bound);
    REFLECT_PROPERTY(Class, KeySelector, Bound);
    REFLECT_PROPERTY(Class, EditedTextBlock, Bound);
    REFLECT_PROPERTY(Class, IDName, CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, InitKeyboardInput, {"Name", "DisplayName", "Key"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, OnEventKeySelected, {"InSelectedKey"});
}

IMPLEMENT_CLASS(UWidgetKeyboardCategory, "/Script/Production") {}

IMPLEMENT_STRUCT(KeyboardCategory, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, CategoryText);
    REFLECT_PROPERTY(Struct, CategoryLayout);
}

void UWidgetKeyboardInput::InitKeyboardInput(FName Name, const FText& DisplayName, const FKey& Key)
{
    if (KeyName)
    {
        KeyName->SetText(DisplayName);
    }
    IDName = Name;
    DefaultKey = Key;
    const UProductionGameInstance* GameInstance = UProductionGameInstance::GetInstance();
    const FKey Saved = GameInstance ? FKey(GameInstance->FindSavedKey(Name).Key) : FKey();
    // With default E and saved F the row shows F, and a reset still finds E. With nothing valid
    // saved it shows E.
    ShowKey(Saved.IsValid() ? Saved : DefaultKey);
    // Has to follow ShowKey, which sets SelectedKey.
    AppliedKey = SelectedKey;
    if (KeySelector)
    {
        KeySelector->OnKeySelected.AddUniqueDynamic(this, &UWidgetKeyboardInput::OnEventKeySelected);
    }
}

void UWidgetKeyboardInput::OnEventKeySelected(FInputChord InSelectedKey)
{
    // Sent before SelectedKey changes, so listeners receive the old key as well as the new one.
    // Storing first would pass the new key twice.
    OnKeySelected.Broadcast(this, SelectedKey, InSelectedKey.Key);
    SelectedKey = InSelectedKey.Key;
}

FKey UWidgetKeyboardInput::GetShownKey() const
{
    // The selector is the authority where there is one. Only the key of its chord is returned:
    // Ctrl+E gives E, and IsShownKeyModified tells the two apart.
    return KeySelector ? KeySelector->GetSelectedKey().Key : SelectedKey;
}

bool UWidgetKeyboardInput::IsShownKeyModified() const
{
    return KeySelector && KeySelector->GetSelectedKey().HasAnyModifierKeys();
}

void UWidgetKeyboardInput::ShowKey(const FKey& Key)
{
    SelectedKey = Key;
    if (KeySelector)
    {
        KeySelector->SetSelectedKey(FInputChord(Key));
    }
}

void UWidgetKeyboardInput::SetEditedMarkVisible(bool bVisible)
{
    if (EditedTextBlock)
    {
        // Hidden, unlike Collapsed, keeps the space of the mark, so the row does not shift when it
        // appears.
        EditedTextBlock->SetVisibility(bVisible ? ESlateVisibility::Visible : ESlateVisibility::Hidden);
    }
}

void UWidgetKeyboardInput::OnSelected_Implementation()
{
    if (KeySelector)
    {
        // Choosing the row by navigation acts as a click on its selector.
        KeySelector->Click();
    }
}

FString UWidgetKeyboardInput::DescribeForDump() const
{
    const bool bEdited = EditedTextBlock && EditedTextBlock->GetVisibility() == ESlateVisibility::Visible;
    // An unbound row shows no key, as its selector does.
    const FKey Key = GetShownKey();
    return FString::Printf(TEXT("%s %s=%s%s"), *Super::DescribeForDump(), *IDName.ToString(),
                           Key.IsValid() ? *Key.ToString() : TEXT(""), bEdited ? TEXT(" edited") : TEXT(""));
}
