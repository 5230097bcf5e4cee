/*
 * Shared helpers that turn interface labels into localized ones: TakeTextID reads an ID from a
 * label's initial text, FindLocalize finds the translations, and ShowText writes the translation
 * back. TakeTextID therefore has to run before ShowText.
 */
#include "Feature/UI/InterfaceTextLabel.h"

#include "Components/TextBlock.h"
#include "Engine/GameInstance.h"
#include "Engine/World.h"
#include "Feature/GameCore/ProductionGameInstanceInterface.h"
#include "Feature/Settings/InstanceLocalize.h"

void FInterfaceTextLabel::TakeTextID(const UTextBlock* Label, FName& TextID)
{
    // An ID already set wins, so a translated label is not read back as an ID.
    if (Label && TextID.IsNone())
    {
        TextID = FName(*Label->GetText().ToString());
    }
}

const UInstanceLocalize* FInterfaceTextLabel::FindLocalize(const UObject* WorldContextObject)
{
    const UWorld* World = WorldContextObject ? WorldContextObject->GetWorld() : nullptr;
    const IProductionGameInstance* GameInstance =
        IProductionGameInstance::Of(World ? World->GetGameInstance() : nullptr);
    return GameInstance ? GameInstance->GetInstanceLocalize() : nullptr;
}

void FInterfaceTextLabel::ShowText(UTextBlock* Label, FName TextID, const UInstanceLocalize& Localize)
{
    if (Label)
    {
        Label->SetText(Localize.GetUIInterfaceText(TextID, Localize.GetCurrentSubtitleLanguage()));
    }
}
