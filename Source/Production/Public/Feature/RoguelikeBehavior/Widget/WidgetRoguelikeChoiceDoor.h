// UWidgetRoguelikeChoiceDoor: the door-choice screen of the run's reward doors. The choice door or
// component that opens it binds OnChoiceSelected and hands it the choices (SetChoices); content
// lays them out with the header, description and icon lookups and calls SelectChoice.
//
// Rules a caller must know:
// - GetRewardTypeIcon reads the map of the stamp only (no stamp, elite, stalker): no fall-back
//   between the maps, null when that map has no entry.
// - SelectChoice tells OnChoiceSelected, then returns to the parent menu.
#pragma once

#include "CoreMinimal.h"
#include "Feature/GameCore/Types/RoguelikeTypes.h"
#include "Internationalization/Text.h"
#include "UINavWidget.h"
#include "UObject/ScriptDelegates.h"

class UTexture2D;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnRoguelikeDoorChoiceSelected, int32, ChoiceIndex);

class PRODUCTION_API UWidgetRoguelikeChoiceDoor : public UUINavWidget
{
    DECLARE_CLASS(UWidgetRoguelikeChoiceDoor, UUINavWidget)
public:
    FOnRoguelikeDoorChoiceSelected OnChoiceSelected;
    TMap<ERoguelikeRoomType, FText> RewardTypeHeader;
    TMap<ERoguelikeRoomType, FText> RewardTypeDescription;
    TMap<ERoguelikeRoomType, UTexture2D*> RewardTypeIcon;
    TMap<ERoguelikeRoomType, UTexture2D*> EliteRewardTypeIcon;
    TMap<ERoguelikeRoomType, UTexture2D*> StalkerRewardTypeIcon;

    // Keeps the choices and raises OnChoicesUpdated.
    void SetChoices(const TArray<RoguelikeDoorChoiceData>& InChoices);
    const TArray<RoguelikeDoorChoiceData>& GetChoices() const { return Choices; }
    FText GetRewardTypeDescription(ERoguelikeRoomType RoomType) const;
    UTexture2D* GetRewardTypeIcon(ERoguelikeRoomType RoomType, ERoguelikeStampType StampType) const;
    void SelectChoice(int32 ChoiceIndex);
    void OnChoicesUpdated(const TArray<RoguelikeDoorChoiceData>& InChoices);

    FString DescribeForDump() const override;

protected:
    // A native layout's turn after the choices changed, before OnChoicesUpdated (nothing here).
    virtual void NativeOnChoicesUpdated() {}

private:
    TArray<RoguelikeDoorChoiceData> Choices;
};
