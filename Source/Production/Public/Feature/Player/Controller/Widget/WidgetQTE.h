// UWidgetQTE: the prompt of a single-press or repeated-press quick-time event; content draws it.
// The player controller creates it and keeps it by role. When constructed for a player character,
// its four events listen to the events of the same names on the player's QTE component.
#pragma once

#include "Blueprint/UserWidget.h"
#include "CoreMinimal.h"
#include "Feature/Combat/QTETypes.h"

class UQTEExecutionBase;

class PRODUCTION_API UWidgetQTE : public UUserWidget
{
    DECLARE_CLASS(UWidgetQTE, UUserWidget)
public:
    // Script events; natively they do nothing.
    void OnQTEBegin(UQTEExecutionBase* QTEObject);
    virtual void OnQTEBegin_Implementation(UQTEExecutionBase* QTEObject) { (void)QTEObject; }
    void OnQTEEnd(UQTEExecutionBase* QTEObject, EQTEResult Result);
    virtual void OnQTEEnd_Implementation(UQTEExecutionBase* QTEObject, EQTEResult Result)
    {
        (void)QTEObject;
        (void)Result;
    }
    void OnQTEButtonClicked(UQTEExecutionBase* QTEObject, EQTEResult Result);
    virtual void OnQTEButtonClicked_Implementation(UQTEExecutionBase* QTEObject, EQTEResult Result)
    {
        (void)QTEObject;
        (void)Result;
    }
    void OnQTEUpdate(UQTEExecutionBase* QTEObject, float CurrentTimeSection, float MaxTimeSection);
    virtual void OnQTEUpdate_Implementation(UQTEExecutionBase* QTEObject, float CurrentTimeSection,
                                            float MaxTimeSection)
    {
        (void)QTEObject;
        (void)CurrentTimeSection;
        (void)MaxTimeSection;
    }

protected:
    void NativeConstruct() override;
};
