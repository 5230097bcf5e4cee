// The one place that says, for each kind of property, which function writes its values to JSON
// and which reads them back.
#pragma once

#include "UObject/UnrealType.h"

#include <nlohmann/json_fwd.hpp>

class FPropertyJsonReader;
class FPropertyJsonWriter;

struct FPropertyJsonKind
{
    bool (FPropertyJsonWriter::*Write)(const FProperty* Property, const void* Value) = nullptr;
    bool (FPropertyJsonReader::*Read)(const nlohmann::json& In, const FProperty* Property,
                                      void* Value) = nullptr;
};

const FPropertyJsonKind& GetPropertyJsonKind(EPropertyKind Kind);
