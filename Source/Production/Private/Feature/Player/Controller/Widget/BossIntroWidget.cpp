#include "Feature/Player/Controller/Widget/BossIntroWidget.h"

#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "UObject/Reflection.h"

IMPLEMENT_STRUCT(BossIntroData, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, BossName);
    REFLECT_PROPERTY(Struct, BossTitle);
    REFLECT_PROPERTY(Struct, DisplayTime);
    REFLECT_PROPERTY(Struct, OffsetX);
    REFLECT_PROPERTY(Struct, OffsetY);
}

IMPLEMENT_CLASS(UBossIntroWidget, "/Script/Production")
{
    REFLECT_FUNCTION(Class, SetupBossIntro, {"InInfo"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, HandleGamePaused, {"bIsPaused"});
}

void UBossIntroWidget::NativeConstruct()
{
    Super::NativeConstruct();
    if (AControllerPlayerBase* Controller = Cast<AControllerPlayerBase>(GetOwningPlayer()))
    {
        Controller->GamePausedDelegate.AddUniqueDynamic(this, &UBossIntroWidget::HandleGamePaused);
    }
}

void UBossIntroWidget::SetupBossIntro(const BossIntroData& InInfo)
{
    Info = InInfo;
}
