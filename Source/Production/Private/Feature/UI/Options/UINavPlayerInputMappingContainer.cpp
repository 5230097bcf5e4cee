/*
 * Decides when the selector offset of the mapping boxes is computed. Construction, a viewport
 * resize and opening the container each clear bSelectorOffsetUpdated; the tick then tries until a
 * box reports success. The repeated tries are needed because a box cannot measure itself before it
 * has been laid out.
 */
#include "Feature/UI/Options/UINavPlayerInputMappingContainer.h"

#include "Blueprint/GameViewportSubsystem.h"
#include "Feature/UI/Options/UINavPlayerInputMappingBox.h"
#include "UINavComponent.h"
#include "UINavWidget.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UUINavPlayerInputMappingContainer, "/Script/Production")
{
    REFLECT_PROPERTY(Class, DelayUpdateSelectorOffsetTime, CPF_Edit);
    REFLECT_FUNCTION(Class, OnOpenInputMappingContainer, {}, FUNC_BlueprintCallable);
}

namespace
{
UUINavPlayerInputMappingBox* AsMappingBox(UUINavInputBox* Box)
{
    return Cast<UUINavPlayerInputMappingBox>(Box);
}

UUINavComponent* FirstInputButton(const UUINavInputBox& Box)
{
    return Box.InputButtons.IsEmpty() ? nullptr : Box.InputButtons[0];
}
} // namespace

void UUINavPlayerInputMappingContainer::NativeConstruct()
{
    Super::NativeConstruct();
    bSelectorOffsetUpdated = false;
    UUINavWidget* NavWidget = GetOwningNavWidget();
    for (UUINavInputBox* Box : InputBoxes)
    {
        if (UUINavPlayerInputMappingBox* MappingBox = AsMappingBox(Box))
        {
            // A mapping box without its navigation widget cannot compute an offset, so this has to
            // precede the first tick's try.
            MappingBox->SetOwnerNavWidget(NavWidget);
        }
    }
    // The handle check prevents a second subscription if construction runs again without a
    // destruction in between.
    if (UGameViewportSubsystem* Viewport = UGameViewportSubsystem::Get();
        Viewport && !ViewportResizedHandle.IsValid())
    {
        ViewportResizedHandle = Viewport->OnViewportResized.AddUObject(
            this, &UUINavPlayerInputMappingContainer::HandleViewportResized);
    }
}

void UUINavPlayerInputMappingContainer::NativeDestruct()
{
    if (UGameViewportSubsystem* Viewport = UGameViewportSubsystem::Get())
    {
        Viewport->OnViewportResized.Remove(ViewportResizedHandle);
    }
    // An empty handle lets the next construction subscribe again.
    ViewportResizedHandle.Reset();
    Super::NativeDestruct();
}

void UUINavPlayerInputMappingContainer::HandleViewportResized(FIntPoint NewSize)
{
    (void)NewSize;
    if (!IsVisible())
    {
        return;
    }
    // Each resize restarts the wait, so a window being dragged is measured only after it has
    // rested. The wait gives the layout time to follow the new size.
    SelectorOffsetDelay = DelayUpdateSelectorOffsetTime;
    bSelectorOffsetUpdated = false;
}

void UUINavPlayerInputMappingContainer::NativeTick(float InDeltaTime)
{
    Super::NativeTick(InDeltaTime);
    // The empty check also protects TryUpdateSelectorOffset, which reads InputBoxes[0] unchecked.
    if (bSelectorOffsetUpdated || InputBoxes.IsEmpty())
    {
        return;
    }
    // With a delay of 0.1 and frames of 0.04 the timer goes to 0.06, 0.02 and -0.02, so the third
    // tick makes the try. After a failure the timer stays at or below zero and every following
    // tick tries again.
    if (SelectorOffsetDelay > 0.0f)
    {
        SelectorOffsetDelay -= InDeltaTime;
        if (SelectorOffsetDelay > 0.0f)
        {
            return;
        }
    }
    bSelectorOffsetUpdated = TryUpdateSelectorOffset();
}

bool UUINavPlayerInputMappingContainer::TryUpdateSelectorOffset() const
{
    if (GetOwningNavWidget())
    {
        for (UUINavInputBox* Box : InputBoxes)
        {
            UUINavPlayerInputMappingBox* MappingBox = AsMappingBox(Box);
            const UUINavComponent* Focused = MappingBox ? FirstInputButton(*MappingBox) : nullptr;
            // A row whose first button has the focus is preferred, as the selector is there.
            if (Focused && Focused->HasKeyboardFocus() && MappingBox->UpdateSelectorOffset())
            {
                return true;
            }
        }
    }
    UUINavPlayerInputMappingBox* First = AsMappingBox(InputBoxes[0]);
    return First && First->UpdateSelectorOffset();
}

void UUINavPlayerInputMappingContainer::OnOpenInputMappingContainer()
{
    UUINavPlayerInputMappingBox* First = InputBoxes.IsEmpty() ? nullptr : AsMappingBox(InputBoxes[0]);
    if (!First)
    {
        return;
    }
    First->OnSetFocus();
    // Asks for a new offset on a later tick, since the container may not be laid out at opening. A
    // resize delay still running is kept.
    bSelectorOffsetUpdated = false;
}
