/*
 * Finds the button picture for a tag in rich text, choosing the gamepad or keyboard icon by the
 * current input type. The row comes from the character configuration's button table, not from
 * ButtonImageDataTable.
 */
#include "Feature/UI/Options/ButtonImageDecorator.h"

#include "Data/DataTable.h"
#include "Feature/GameCore/CharacterDataAsset.h"
#include "Feature/GameCore/GameCoreLibrary.h"
#include "Feature/GameCore/ProductionGameInstanceInterface.h"
#include "Feature/GameCore/Types/ButtonDataTable.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UButtonImageDecorator, "/Script/Production")
{
    REFLECT_PROPERTY(Class, ButtonImageDataTable, CPF_Edit);
}

const FSlateBrush* UButtonImageDecorator::FindImageBrush(FName TagOrId, bool bWarnIfMissing) const
{
    (void)bWarnIfMissing;
    // The property acts as a switch here: unless it is set, no picture is looked up.
    if (!ButtonImageDataTable)
    {
        return nullptr;
    }
    const UCharacterDataAsset* Config = FGameCoreLibrary::GetCharacterConfig();
    const ButtonDataTable* Row = Config ? Config->GetDataRow<ButtonDataTable>(EDataTableConfigType::Button,
                                                                              TagOrId, TEXT("Button image"))
                                        : nullptr;
    const IProductionGameInstance* Game = IProductionGameInstance::Get();
    if (!Row || !Game)
    {
        return nullptr;
    }
    // The result points into the table row rather than to a copy, so it is valid only as long as
    // that row is.
    return Game->GetPlayerInputType() == EPlayerInputType::Gamepad ? &Row->XboxIcon : &Row->KeyboardIcon;
}
