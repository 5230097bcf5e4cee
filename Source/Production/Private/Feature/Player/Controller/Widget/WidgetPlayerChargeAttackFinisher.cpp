/*
 * Listens for the owning player's ignite skill release and passes that skill's finisher material
 * to a script event. NativeConstruct binds to the controlled pawn and NativeDestruct undoes it,
 * with CharacterPlayer remembering which player is bound.
 */
#include "Feature/Player/Controller/Widget/WidgetPlayerChargeAttackFinisher.h"

#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Skill/IgniteSkillInfo.h"
#include "GameFramework/PlayerController.h"
#include "Materials/MaterialInterface.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

namespace
{
// Must match the reflected function's name, because the script delegate is bound and removed by
// name.
const FName IgniteSkillReleasedName(TEXT("OnIgniteSkillReleased"));
} // namespace

IMPLEMENT_CLASS(UWidgetPlayerChargeAttackFinisher, "/Script/Production")
{
    REFLECT_PROPERTY(Class, CharacterPlayer, CPF_BlueprintVisible | CPF_Transient);
    REFLECT_FUNCTION(Class, OnIgniteSkillReleased, {"SkillInfo"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, ShowChargeAttackFinisher, {"Material"}, FUNC_BlueprintEvent);
}

void UWidgetPlayerChargeAttackFinisher::NativeConstruct()
{
    Super::NativeConstruct();
    const APlayerController* Controller = GetOwningPlayerController();
    ACharacterPlayerBase* Player = Controller ? Cast<ACharacterPlayerBase>(Controller->GetPawn()) : nullptr;
    // Stops when there is no player pawn yet, or when this player is already bound from an earlier
    // construct.
    if (!Player || Player == CharacterPlayer.Get())
    {
        return;
    }
    CharacterPlayer = Player;
    FScriptDelegate Released;
    Released.BindUFunction(this, IgniteSkillReleasedName);
    Player->OnIgniteSkillReleased.AddUnique(Released);
}

void UWidgetPlayerChargeAttackFinisher::NativeDestruct()
{
    if (ACharacterPlayerBase* Player = CharacterPlayer.Get())
    {
        Player->OnIgniteSkillReleased.Remove(this, IgniteSkillReleasedName);
    }
    // Clearing the player lets a later NativeConstruct bind again; otherwise the same player would
    // look already bound.
    CharacterPlayer.Reset();
    Super::NativeDestruct();
}

void UWidgetPlayerChargeAttackFinisher::OnIgniteSkillReleased(UIgniteSkillInfo* SkillInfo)
{
    if (SkillInfo)
    {
        ShowChargeAttackFinisher(SkillInfo->ChargeFinisherMaterial);
    }
}

void UWidgetPlayerChargeAttackFinisher::ShowChargeAttackFinisher(UMaterialInterface* Material)
{
    // Drawing the finisher is left to script; there is no native fallback.
    DispatchScriptEvent(this, TEXT("ShowChargeAttackFinisher"), static_cast<UMaterialInterface*>(Material));
}
