#include "Feature/UI/HUD/WidgetInteractableNPC.h"

#include "Components/TextBlock.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UWidgetInteractableNPC, "/Script/Production")
{
    REFLECT_PROPERTY(Class, NameText, CPF_Transient);
    REFLECT_FUNCTION(Class, SetCharacterName, {"InCharacterName"}, FUNC_BlueprintCallable);
}

void UWidgetInteractableNPC::SetCharacterName(const FText& InCharacterName)
{
    CharacterName = InCharacterName;
    if (NameText)
    {
        NameText->SetText(CharacterName);
    }
}
