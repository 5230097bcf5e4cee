/*
 * Opens the inspect view for an item, with texts and image from the configured item table or, if
 * overridden or not found there, from the item itself.
 */
#include "Feature/WorldObject/ItemInspect.h"

#include "Feature/GameCore/ConfigGame.h"
#include "Feature/GameCore/ItemData.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"

bool ItemInspect::Show(AControllerPlayerBase* Controller, FGameplayTag Tag, bool bOverrideItemData,
                       const Fields& InOut, AActor* ItemActor)
{
    ItemData Row;
    bool bFoundRow = false;
    if (!bOverrideItemData)
    {
        const UConfigGame* Config = UConfigGame::Get();
        // The only failure: table data is wanted but there is no configuration.
        if (!Config)
        {
            return false;
        }
        Row = Config->GetItemDataTable(Tag);
        bFoundRow = Row.ItemTag.IsValid();
        if (bFoundRow)
        {
            // Written through to the caller's fields, so the item keeps the table values even when
            // no widget opens.
            InOut.Name = Row.ItemName;
            InOut.Description = Row.Description;
            InOut.Image = Row.ItemImage.LoadSynchronous();
            InOut.Size = Row.ImageSize;
        }
    }
    if (!Controller)
    {
        // A missing controller still counts as success, so the caller carries on with the
        // interaction.
        return true;
    }
    if (bFoundRow)
    {
        Controller->OpenWidgetInspectWithData(Row, ItemActor);
    }
    else
    {
        Controller->OpenWidgetInspect(InOut.Name, InOut.Description, InOut.Image, InOut.Size, ItemActor);
    }
    return true;
}
