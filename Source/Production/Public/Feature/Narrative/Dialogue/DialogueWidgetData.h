// DialogueWidgetData: what the dialogue widget shows now, broadcast by the dialogue component.
// The default value (type None, empty texts, no choices) tells the widget to show nothing.
//
// Rules a caller must know: the EDialogueType values are stored in content; never renumber.
#pragma once

#include "Containers/Array.h"
#include "CoreMinimal.h"
#include "Internationalization/Text.h"
#include "UObject/ObjectMacros.h"

enum class EDialogueType : uint8
{
    None = 0,
    Dialogue = 1,
    Select = 2,
};
DECLARE_ENUM(EDialogueType)

struct PRODUCTION_API DialogueWidgetData
{
    DECLARE_STRUCT(DialogueWidgetData)
    EDialogueType DialogueType = EDialogueType::None;
    FText CharacterName;
    FText Text;
    // The choices of a Select, numbered by their index (the index BroadcastSelected sends).
    TArray<FText> ChoiceItems;
};
