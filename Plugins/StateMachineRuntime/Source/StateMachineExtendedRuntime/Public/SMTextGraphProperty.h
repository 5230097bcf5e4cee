// Text graph properties: a node variable of text whose value the node's graph produces (the text a
// node displays), in its run-time form and its authored form, with the records that describe how
// objects become text and how the text is shown.
//
// Rules a caller must know:
// - Both forms address their Result as the property's result; setting the result replaces it.
// - The authored form names its result property "Result" and never takes its guid from the
//   variable.
#pragma once

#include "Blueprint/SMNodeWidgetInfo.h"
#include "Containers/Array.h"
#include "Internationalization/Text.h"
#include "Nodes/SMGraphProperty_Base_Runtime.h"
#include "Templates/SubclassOf.h"
#include "UObject/NameTypes.h"
#include "UObject/ObjectMacros.h"

class UDataTable;

// The functions that turn an object into text.
struct STATEMACHINEEXTENDEDRUNTIME_API FSMTextSerializer
{
    DECLARE_STRUCT(FSMTextSerializer)

    FName ToTextDynamicFunctionName;
    TArray<FName> ToTextFunctionNames;

    // The name hash of the dynamic function combined with each listed name's, in order.
    friend STATEMACHINEEXTENDEDRUNTIME_API uint32 GetTypeHash(const FSMTextSerializer& Serializer);
};

struct STATEMACHINEEXTENDEDRUNTIME_API FSMTextGraphProperty_Runtime : public FSMGraphProperty_Base_Runtime
{
    DECLARE_STRUCT(FSMTextGraphProperty_Runtime, FSMGraphProperty_Base_Runtime)

    uint8* GetResult() const override { return reinterpret_cast<uint8*>(const_cast<FText*>(&Result)); }
    void SetResult(uint8* NewResult) override;

    FText Result;
    FSMTextSerializer TextSerializer;
};

// How a text node lays its text out.
struct STATEMACHINEEXTENDEDRUNTIME_API FSMTextNodeWidgetInfo : public FSMTextDisplayWidgetInfo
{
    DECLARE_STRUCT(FSMTextNodeWidgetInfo, FSMTextDisplayWidgetInfo)

    float WrapTextAt = 0.0f;
};

// The rich-text styles and decorators a text node uses.
struct STATEMACHINEEXTENDEDRUNTIME_API FSMTextNodeRichTextInfo
{
    DECLARE_STRUCT(FSMTextNodeRichTextInfo)

    UDataTable* RichTextStyleSet = nullptr;
    TArray<UClass*> RichTextDecoratorClasses;
};

struct STATEMACHINEEXTENDEDRUNTIME_API FSMTextGraphProperty : public FSMGraphProperty_Base
{
    DECLARE_STRUCT(FSMTextGraphProperty, FSMGraphProperty_Base)

    uint8* GetResult() const override { return reinterpret_cast<uint8*>(const_cast<FText*>(&Result)); }
    void SetResult(uint8* NewResult) override;
    FName GetResultPropertyName() const override { return FName(TEXT("Result")); }
    bool ShouldGenerateGuidFromVariable() const override { return false; }
    bool AllowsAutoEvaluation() const override { return true; }

    FText Result;
    FSMTextSerializer TextSerializer;
    FSMTextNodeWidgetInfo WidgetInfo;
    FSMTextNodeRichTextInfo RichTextInfo;
};
