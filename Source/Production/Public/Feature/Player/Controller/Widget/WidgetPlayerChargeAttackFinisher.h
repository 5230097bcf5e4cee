// UWidgetPlayerChargeAttackFinisher: flashes the finisher of a released charge attack. It binds to
// the owning player's ignite-skill release and hands content the skill's finisher material.
#pragma once

#include "CoreMinimal.h"
#include "Feature/Player/Controller/Widget/WidgetPlayer.h"
#include "UObject/WeakObjectPtr.h"

class ACharacterPlayerBase;
class UIgniteSkillInfo;
class UMaterialInterface;

class PRODUCTION_API UWidgetPlayerChargeAttackFinisher : public UWidgetPlayer
{
    DECLARE_CLASS(UWidgetPlayerChargeAttackFinisher, UWidgetPlayer)
public:
    TWeakObjectPtr<ACharacterPlayerBase> CharacterPlayer;

    // Bound to the player by name.
    void OnIgniteSkillReleased(UIgniteSkillInfo* SkillInfo);
    // Content's event.
    void ShowChargeAttackFinisher(UMaterialInterface* Material);

protected:
    void NativeConstruct() override;
    void NativeDestruct() override;
};
