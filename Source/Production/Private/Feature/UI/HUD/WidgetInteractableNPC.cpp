/*
 * Shows an NPC's name and the picture of the interact button that fits the current input device.
 * NativeConstruct subscribes to input type changes and draws the first picture; after that
 * UpdateDisplayText runs on each change until NativeDestruct unsubscribes. The name travels
 * separately, through SetNPCNameText and GetNPCNameText.
 */
#include "Feature/UI/HUD/WidgetInteractableNPC.h"

#include "Components/Image.h"
#include "Components/TextBlock.h"
#include "Data/DataTable.h"
#include "Engine/World.h"
#include "Feature/GameCore/CharacterDataAsset.h"
#include "Feature/GameCore/GameCoreLibrary.h"
#include "Feature/GameCore/ProductionGameInstanceInterface.h"
#include "Feature/GameCore/Types/ButtonDataTable.h"
#include "UObject/Reflection.h"

namespace
{
// Goes through the widget's world to the game instance; callers have to handle a null result, as
// can happen without a world.
IProductionGameInstance* GameOf(const UUserWidget& Widget)
{
    const UWorld* World = Widget.GetWorld();
    return IProductionGameInstance::Of(World ? World->GetGameInstance() : nullptr);
}
} // namespace

IMPLEMENT_CLASS(UWidgetInteractableNPC, "/Script/Production")
{
    REFLECT_PROPERTY(Class, NPCNameText, CPF_Transient);
    REFLECT_PROPERTY(Class, ButtonImage, CPF_Transient);
    REFLECT_PROPERTY(Class, CurrentInputType, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, NPCNameTextID, CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, SetNPCNameText, {"InText"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, GetNPCNameText, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, UpdateDisplayText, {"InputType"}, FUNC_BlueprintCallable);
}

void UWidgetInteractableNPC::NativeConstruct()
{
    Super::NativeConstruct();
    IProductionGameInstance* Game = GameOf(*this);
    if (!Game)
    {
        return;
    }
    if (NPCNameText)
    {
        // Taken without checking for an earlier ID, so it follows whatever the label holds at each
        // construct.
        NPCNameTextID = FName(*NPCNameText->GetText().ToString());
    }
    Game->GetOnInputTypeUpdated().AddUniqueDynamic(this, &UWidgetInteractableNPC::UpdateDisplayText);
    // The event reports changes only, so the present device is applied by hand once.
    UpdateDisplayText(Game->GetPlayerInputType());
}

void UWidgetInteractableNPC::NativeDestruct()
{
    if (IProductionGameInstance* Game = GameOf(*this))
    {
        Game->GetOnInputTypeUpdated().RemoveDynamic(this, &UWidgetInteractableNPC::UpdateDisplayText);
    }
    Super::NativeDestruct();
}

void UWidgetInteractableNPC::UpdateDisplayText(EPlayerInputType InputType)
{
    // Recorded before the checks, so CurrentInputType stays correct even when no picture can be
    // set.
    CurrentInputType = InputType;
    IProductionGameInstance* Game = GameOf(*this);
    const UCharacterDataAsset* Config = FGameCoreLibrary::GetCharacterConfig();
    // If one of these is missing, the picture already shown stays.
    if (!Game || !ButtonImage || !Game->GetInstanceLocalize() || !Config)
    {
        return;
    }
    const UDataTable* Buttons = Config->GetRowTable(EDataTableConfigType::Button);
    const ButtonDataTable* Row =
        Buttons ? Buttons->FindRow<ButtonDataTable>(Game->GetInteractButtonID(), TEXT("Interact prompt"))
                : nullptr;
    if (Row)
    {
        // Any input type other than Gamepad gets the keyboard picture.
        ButtonImage->SetBrush(InputType == EPlayerInputType::Gamepad ? Row->XboxIcon : Row->KeyboardIcon);
    }
}

void UWidgetInteractableNPC::SetNPCNameText(const FText& InText)
{
    // Kept besides the label, so GetNPCNameText can still answer in a layout that has no name
    // label.
    NPCName = InText;
    if (NPCNameText)
    {
        NPCNameText->SetText(InText);
    }
}

FText UWidgetInteractableNPC::GetNPCNameText() const
{
    return NPCNameText ? NPCNameText->GetText() : NPCName;
}
