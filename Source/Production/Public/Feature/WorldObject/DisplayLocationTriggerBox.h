// ADisplayLocationTriggerBox: shows the name of the place the player walks into. The name is the
// LocationID row of the character configuration's field-name table, in the subtitle language.
//
// Rules a caller must know: only the player triggers it; without a configuration, row, game
// instance or localisation nothing happens and the box stays. Languages without a column of
// their own read the English one. Game thread only; it never ticks.
#pragma once

#include "CoreMinimal.h"
#include "Engine/TriggerBox.h"
#include "Feature/GameCore/Types/GameCoreTypes.h"

class USoundBase;
struct FieldNameDataTable;

class PRODUCTION_API ADisplayLocationTriggerBox : public ATriggerBox
{
    DECLARE_CLASS(ADisplayLocationTriggerBox, ATriggerBox)
public:
    ADisplayLocationTriggerBox();

    static constexpr float DefaultDisplayTime = 3.0f;

    FName LocationID;
    float DisplayTime = DefaultDisplayTime;
    USoundBase* DisplaySound = nullptr;
    bool bIsDestroyAfterTrigger = false;

    // The row's name in the language (English for every language without a column).
    static FName GetLocalizedFieldName(const FieldNameDataTable& Row, ESubtitleLanguageSelector Language);

    void NotifyActorBeginOverlap(AActor* OtherActor) override;
};
