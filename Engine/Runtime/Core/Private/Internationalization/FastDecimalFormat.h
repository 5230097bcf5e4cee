// Writes numbers by a culture's decimal rules and a set of formatting options (the work behind
// FText::AsNumber, AsPercent and number arguments of FText::Format).
#pragma once

#include "Containers/UnrealString.h"
#include "CoreTypes.h"

struct FDecimalNumberFormattingRules;
struct FNumberFormattingOptions;

namespace FastDecimalFormat
{
FString NumberToString(int64 Value, const FDecimalNumberFormattingRules& Rules,
                       const FNumberFormattingOptions& Options);
FString NumberToString(uint64 Value, const FDecimalNumberFormattingRules& Rules,
                       const FNumberFormattingOptions& Options);
FString NumberToString(double Value, const FDecimalNumberFormattingRules& Rules,
                       const FNumberFormattingOptions& Options);
} // namespace FastDecimalFormat
