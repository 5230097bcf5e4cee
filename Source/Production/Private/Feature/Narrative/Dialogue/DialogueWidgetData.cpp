/*
 * Registers the data a dialogue widget displays, the enum that tells a spoken line from a
 * selection, and the interface that returns an object's dialogue component.
 */
#include "Feature/Narrative/Dialogue/DialogueWidgetData.h"

#include "Feature/Narrative/Dialogue/DialogueInterface.h"
#include "UObject/Reflection.h"

IMPLEMENT_ENUM(EDialogueType, "/Script/Production")
{
    Enum.Value(EDialogueType::None, "None");
    Enum.Value(EDialogueType::Dialogue, "Dialogue");
    Enum.Value(EDialogueType::Select, "Select");
}

IMPLEMENT_STRUCT(DialogueWidgetData, "/Script/Production")
{
    // Without CPF_Edit the fields can be used in Blueprint graphs but are not offered in the
    // details panel.
    constexpr EPropertyFlags Visible = CPF_BlueprintVisible;
    REFLECT_PROPERTY(Struct, DialogueType, Visible);
    REFLECT_PROPERTY(Struct, CharacterName, Visible);
    REFLECT_PROPERTY(Struct, Text, Visible);
    REFLECT_PROPERTY(Struct, ChoiceItems, Visible);
}

IMPLEMENT_CLASS(UDialogueInterface, "/Script/Production")
{
    // Blueprints can both implement this event and call it, since it is registered as callable
    // too.
    Class.Function(TEXT("GetDialogueComponent"), &IDialogueInterface::GetDialogueComponent, {},
                   FUNC_BlueprintEvent | FUNC_Event | FUNC_BlueprintCallable);
}
