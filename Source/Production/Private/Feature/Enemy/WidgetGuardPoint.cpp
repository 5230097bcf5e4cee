#include "Feature/Enemy/WidgetGuardPoint.h"

#include "Feature/Enemy/CharacterAIBase.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UWidgetGuardPoint, "/Script/Production") {}

void UWidgetGuardPoint::HideOnOwnerDeath()
{
    DisplayTimer = 0.0f;
    SetVisibility(ESlateVisibility::Collapsed);
}

void UWidgetGuardPoint::InitializeGuardPointWidget(ACharacterAIBase* InOwnerEnemy, bool bInIsBoss)
{
    OwnerEnemy = InOwnerEnemy;
    bIsBoss = bInIsBoss;
}

void UWidgetGuardPoint::ResetGuardPointWidget()
{
    DisplayTimer = 0.0f;
}

ACharacterAIBase* UWidgetGuardPoint::GetOwnerEnemy() const
{
    return OwnerEnemy.Get();
}
