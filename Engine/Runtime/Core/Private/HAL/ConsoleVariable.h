// TConsoleVariable: a console variable of type T (bool, int32, float, FString), owning its value
// or bound to one the caller owns.
#pragma once

#include "ConsoleVariableBase.h"
#include "ConsoleVariableText.h"

#include "Logging/LogSafeText.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace ConsoleManagerPrivate
{
// A variable of type T, owning its value or bound to one the caller owns.
template <class T> class TConsoleVariable final : public FConsoleVariableBase
{
public:
    // OwnedData is declared before Value and so is built first, which this initialiser relies on.
    // Value then points into this very object, so a memberwise copy would still point at the old
    // one.
    TConsoleVariable(const char* InName, const T& DefaultValue, const char* InHelp, uint32 InFlags)
        : FConsoleVariableBase(InName, InHelp, InFlags), OwnedData(std::in_place, DefaultValue),
          Value(&OwnedData->GetReferenceOnAnyThread())
    {
    }

    // OwnedData stays empty, so AsVariableBool and its siblings give null for a bound variable.
    TConsoleVariable(const char* InName, T& RefValue, const char* InHelp, uint32 InFlags)
        : FConsoleVariableBase(InName, InHelp, InFlags), Value(&RefValue)
    {
    }

    // Checks priority, parses, clamps, stores, then notifies. A refused set returns before the
    // store and leaves both the value and the recorded priority as they were. Setting an equal
    // value still notifies.
    void Set(const TCHAR* InValue, EConsoleVariableFlags SetBy) override
    {
        if (!CanChange(SetBy))
        {
            return;
        }
        // Parsed into a temporary so that refused text cannot disturb the current value.
        T NewValue{};
        FString Reason;
        if (!TryParseValue(InValue ? InValue : "", NewValue, Reason))
        {
            UE_LOG(LogConsoleManager(), Warning,
                   "The console variable '%s' refused \"%s\": %s. Value remains '%s'", *Name,
                   *LogSafeText::Escape(InValue ? InValue : ""), *Reason, *GetString());
            return;
        }
        if constexpr (std::is_same_v<T, int32> || std::is_same_v<T, float>)
        {
            if (Range)
            {
                // Compared as double, which holds every int32 and every finite float exactly. With
                // the range [0, 10], 50 becomes 10 and logs a warning, while 7 passes unchanged.
                const T Clamped =
                    static_cast<T>(std::clamp(static_cast<double>(NewValue), Range->first, Range->second));
                if (Clamped != NewValue)
                {
                    UE_LOG(LogConsoleManager(), Warning,
                           "The console variable '%s' takes values in [%s, %s]: \"%s\" was clamped to %s",
                           *Name, *ValueToString(static_cast<T>(Range->first)),
                           *ValueToString(static_cast<T>(Range->second)),
                           *LogSafeText::Escape(InValue ? InValue : ""), *ValueToString(Clamped));
                }
                NewValue = Clamped;
            }
        }
        *Value = NewValue;
        // Comes after the store, so callbacks read the new value.
        NotifyChanged(SetBy);
    }

    // Reversed bounds are swapped, so 10 and 0 give [0, 10]. The current value is left alone, and
    // bool and FString variables ignore the call.
    void SetClampRange(float Min, float Max) override
    {
        if constexpr (std::is_same_v<T, int32> || std::is_same_v<T, float>)
        {
            Range.emplace(std::min(Min, Max), std::max(Min, Max));
        }
    }

    bool GetBool() const override { return ValueToBool(*Value); }
    // Converts rather than fails: a float 2.7 reads as 2, and an FString holding yes reads as 1.
    int32 GetInt() const override { return ValueToInt(*Value); }
    float GetFloat() const override { return ValueToFloat(*Value); }
    FString GetString() const override { return ValueToString(*Value); }

    bool IsVariableBool() const override { return std::is_same_v<T, bool>; }
    bool IsVariableInt() const override { return std::is_same_v<T, int32>; }
    bool IsVariableFloat() const override { return std::is_same_v<T, float>; }
    bool IsVariableString() const override { return std::is_same_v<T, FString>; }

    TConsoleVariableData<bool>* AsVariableBool() override { return OwnedAs<bool>(); }
    TConsoleVariableData<int32>* AsVariableInt() override { return OwnedAs<int32>(); }
    TConsoleVariableData<float>* AsVariableFloat() override { return OwnedAs<float>(); }
    TConsoleVariableData<FString>* AsVariableString() override { return OwnedAs<FString>(); }

private:
    // The if constexpr is needed because the first return would not compile for a U other than T.
    template <class U> TConsoleVariableData<U>* OwnedAs()
    {
        if constexpr (std::is_same_v<T, U>)
        {
            return OwnedData ? &*OwnedData : nullptr;
        }
        else
        {
            return nullptr;
        }
    }

    std::optional<TConsoleVariableData<T>> OwnedData;
    // Never null: it points into OwnedData or at the caller's variable.
    T* Value;
    // Numbers set later are clamped into it.
    std::optional<std::pair<double, double>> Range;
};
} // namespace ConsoleManagerPrivate
