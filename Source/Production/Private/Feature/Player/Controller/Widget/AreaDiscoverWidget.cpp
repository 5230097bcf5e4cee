#include "Feature/Player/Controller/Widget/AreaDiscoverWidget.h"

#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UAreaDiscoverWidget, "/Script/Production")
{
    REFLECT_PROPERTY(Class, TextImage, CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, HandleGamePaused, {"bIsPaused"});
}

void UAreaDiscoverWidget::NativeConstruct()
{
    Super::NativeConstruct();
    if (AControllerPlayerBase* Controller = Cast<AControllerPlayerBase>(GetOwningPlayer()))
    {
        Controller->GamePausedDelegate.AddUniqueDynamic(this, &UAreaDiscoverWidget::HandleGamePaused);
    }
}

void UAreaDiscoverWidget::SetupAreaDiscovery(const FText& InAreaText, UObject* InTextImage, int32 InChapter)
{
    AreaText = InAreaText;
    TextImage = InTextImage;
    Chapter = InChapter;
}
