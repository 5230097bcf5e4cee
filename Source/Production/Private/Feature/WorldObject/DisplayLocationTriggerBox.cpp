/*
 * Shows the name of a place to a player who enters the box. The row for LocationID comes from the
 * character data tables, the current subtitle language picks its text, and the player's controller
 * displays it together with DisplaySound and DisplayTime. A failed lookup ends the overlap
 * quietly, without using up the box.
 */
#include "Feature/WorldObject/DisplayLocationTriggerBox.h"

#include "Audio/SoundBase.h"
#include "Components/ShapeComponent.h"
#include "Feature/GameCore/CharacterDataAsset.h"
#include "Feature/GameCore/GameCoreLibrary.h"
#include "Feature/GameCore/ProductionGameInstanceInterface.h"
#include "Feature/GameCore/Types/CharacterDataTypes.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "Feature/Settings/InstanceLocalize.h"
#include "Feature/WorldObject/TriggerBoxBase.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(ADisplayLocationTriggerBox, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, LocationID, Edit);
    REFLECT_PROPERTY(Class, DisplayTime, Edit);
    REFLECT_PROPERTY(Class, DisplaySound, Edit);
    REFLECT_PROPERTY(Class, bIsDestroyAfterTrigger, Edit);
}

ADisplayLocationTriggerBox::ADisplayLocationTriggerBox()
{
    GetCollisionComponent()->SetCollisionProfileName(FName(ATriggerBoxBase::TriggerBoxProfileName), false);
}

FName ADisplayLocationTriggerBox::GetLocalizedFieldName(const FieldNameDataTable& Row,
                                                        ESubtitleLanguageSelector Language)
{
    // A language without a case of its own gets the English column, so a new language needs both a
    // column in the row and a case here.
    switch (Language)
    {
    case ESubtitleLanguageSelector::Thai:
        return Row.Field_name_th;
    case ESubtitleLanguageSelector::Chinese:
        return Row.Field_name_cn;
    case ESubtitleLanguageSelector::French:
        return Row.Field_name_fr;
    case ESubtitleLanguageSelector::Spanish:
        return Row.Field_name_es;
    case ESubtitleLanguageSelector::Russian:
        return Row.Field_name_ru;
    case ESubtitleLanguageSelector::Italian:
        return Row.Field_name_it;
    case ESubtitleLanguageSelector::German:
        return Row.Field_name_de;
    case ESubtitleLanguageSelector::Japanese:
        return Row.Field_name_ja;
    default:
        return Row.Field_name_en;
    }
}

void ADisplayLocationTriggerBox::NotifyActorBeginOverlap(AActor* OtherActor)
{
    Super::NotifyActorBeginOverlap(OtherActor);
    ACharacterPlayerBase* Player = Cast<ACharacterPlayerBase>(OtherActor);
    // Each lookup yields null when the one before it failed, so the single test of Row below also
    // rejects actors that are not players and guarantees a non-null Player after it.
    const UCharacterDataAsset* Config = Player ? FGameCoreLibrary::GetCharacterConfig() : nullptr;
    const FieldNameDataTable* Row =
        Config ? Config->GetDataRow<FieldNameDataTable>(EDataTableConfigType::FieldNameDataTable, LocationID,
                                                        TEXT("DisplayLocationTriggerBox"))
               : nullptr;
    const IProductionGameInstance* GameInstance = IProductionGameInstance::Get();
    const UInstanceLocalize* Localize = GameInstance ? GameInstance->GetInstanceLocalize() : nullptr;
    if (!Row || !Localize)
    {
        return;
    }
    const FName Name = GetLocalizedFieldName(*Row, Localize->GetCurrentSubtitleLanguage());
    // A player without a controller of this type sees nothing, yet a box with
    // bIsDestroyAfterTrigger is still destroyed.
    if (AControllerPlayerBase* Controller = Cast<AControllerPlayerBase>(Player->GetController()))
    {
        Controller->ShowDisplayLocation(FText::FromName(Name), DisplaySound, DisplayTime);
    }
    if (bIsDestroyAfterTrigger)
    {
        Destroy();
    }
}
