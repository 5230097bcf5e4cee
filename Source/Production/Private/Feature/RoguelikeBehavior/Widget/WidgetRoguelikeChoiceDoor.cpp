/*
 * Holds the choices offered by a door and carries the player's selection to whoever listens to
 * OnChoiceSelected. SetChoices stores the data, then informs the native hook and after it the
 * script event, so scripts run on a widget that native code has already updated. The lookup
 * functions give scripts the description and icon for a room type from editable maps. SelectChoice
 * broadcasts the index and then closes the menu.
 */
#include "Feature/RoguelikeBehavior/Widget/WidgetRoguelikeChoiceDoor.h"

#include "Engine/Texture2D.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

IMPLEMENT_CLASS(UWidgetRoguelikeChoiceDoor, "/Script/Production", CLASS_Abstract)
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    constexpr EFunctionFlags Callable = FUNC_BlueprintCallable;
    REFLECT_PROPERTY(Class, OnChoiceSelected, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, RewardTypeHeader, Edit);
    REFLECT_PROPERTY(Class, RewardTypeDescription, Edit);
    REFLECT_PROPERTY(Class, RewardTypeIcon, Edit);
    REFLECT_PROPERTY(Class, EliteRewardTypeIcon, Edit);
    REFLECT_PROPERTY(Class, StalkerRewardTypeIcon, Edit);
    REFLECT_FUNCTION(Class, SetChoices, {"InChoices"}, Callable);
    REFLECT_FUNCTION(Class, GetRewardTypeDescription, {"RoomType"}, Callable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, GetRewardTypeIcon, {"RoomType", "StampType"}, Callable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, SelectChoice, {"ChoiceIndex"}, Callable);
    REFLECT_FUNCTION(Class, OnChoicesUpdated, {"InChoices"}, FUNC_BlueprintEvent | FUNC_Event);
}

void UWidgetRoguelikeChoiceDoor::SetChoices(const TArray<RoguelikeDoorChoiceData>& InChoices)
{
    Choices = InChoices;
    NativeOnChoicesUpdated();
    // Scripts receive the stored copy, not the caller's array.
    OnChoicesUpdated(Choices);
}

void UWidgetRoguelikeChoiceDoor::OnChoicesUpdated(const TArray<RoguelikeDoorChoiceData>& InChoices)
{
    DispatchScriptEvent(this, TEXT("OnChoicesUpdated"), InChoices);
}

// A room type without an entry in the map gives an empty text.
FText UWidgetRoguelikeChoiceDoor::GetRewardTypeDescription(ERoguelikeRoomType RoomType) const
{
    const FText* Found = RewardTypeDescription.Find(RoomType);
    return Found ? *Found : FText();
}

UTexture2D* UWidgetRoguelikeChoiceDoor::GetRewardTypeIcon(ERoguelikeRoomType RoomType,
                                                          ERoguelikeStampType StampType) const
{
    // The stamp picks the map: Elite and Stalker have their own, and any other stamp uses
    // RewardTypeIcon. There is no fallback between them, so an elite room that is missing from
    // EliteRewardTypeIcon gives null even if the normal map has an icon for it.
    const TMap<ERoguelikeRoomType, UTexture2D*>& Icons = StampType == ERoguelikeStampType::Elite ? EliteRewardTypeIcon
                                                         : StampType == ERoguelikeStampType::Stalker
                                                             ? StalkerRewardTypeIcon
                                                             : RewardTypeIcon;
    UTexture2D* const* Found = Icons.Find(RoomType);
    return Found ? *Found : nullptr;
}

void UWidgetRoguelikeChoiceDoor::SelectChoice(int32 ChoiceIndex)
{
    // Listeners hear the index while the menu is still open; returning to the parent comes after.
    OnChoiceSelected.Broadcast(ChoiceIndex);
    ReturnToParent(false, 0);
}

// Lists each choice as room type and stamp by their enum names, separated by commas, in the order
// of the choices; an empty list gives " choices=[]".
FString UWidgetRoguelikeChoiceDoor::DescribeForDump() const
{
    TArray<FString> Parts;
    for (const RoguelikeDoorChoiceData& Choice : Choices)
    {
        Parts.Add(FString::Printf(TEXT("%s/%s"),
                                  *StaticEnum<ERoguelikeRoomType>()->GetNameStringByValue(int64(Choice.RoomType)),
                                  *StaticEnum<ERoguelikeStampType>()->GetNameStringByValue(int64(Choice.Stamp))));
    }
    return Super::DescribeForDump() + TEXT(" choices=[") + FString::Join(Parts, TEXT(", ")) + TEXT("]");
}
