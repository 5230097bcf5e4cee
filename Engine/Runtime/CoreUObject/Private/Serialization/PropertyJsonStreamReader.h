// FPropertyJsonStreamReader: JSON text into properties as it is parsed, with no document in
// between. Numbers, bools, names, strings, plain structs, arrays, sets and maps are read straight
// from the parser; every other value (enums, texts, references, instanced objects, structs with a
// JSON or text form of their own, and values of an unexpected kind) is read as a small document of
// that one value and handed to the document reader it derives from, so both readers accept the
// same input and give the same reasons. The read's path is kept as properties and indices and made into text
// only when a reason needs it (the document reader's own levels follow it).
#pragma once

#include "JsonPullParser.h"
#include "PropertyJsonReader.h"
#include "UObject/NameTypes.h"

#include <string>
#include <unordered_map>
#include <vector>

class FPropertyJsonStreamReader : public FPropertyJsonReader
{
public:
    FPropertyJsonStreamReader(FJsonPullParser& InParser, const FJsonSerializeOptions& InOptions)
        : FPropertyJsonReader(InOptions), Parser(InParser)
    {
    }

    // The next value, an object, into the struct's properties.
    bool Struct(const UStruct* InStruct, void* Container, bool bTopLevel);
    // The next value into one property (dispatched on its kind).
    bool Value(const FProperty* Property, void* Value);

    // Numbers and true/false straight from the parser; other values of these kinds (texts of
    // non-finite floats, 0 and 1 for bools, values of the wrong kind) through a document.
    bool Bool(const FProperty* Property, void* Value);
    bool Number(const FProperty* Property, void* Value);
    bool Name(const FProperty* Property, void* Value);
    bool Str(const FProperty* Property, void* Value);
    bool StructValue(const FProperty* Property, void* Value);
    bool Array(const FProperty* Property, void* Value);
    bool Set(const FProperty* Property, void* Value);
    bool Map(const FProperty* Property, void* Value);

private:
    struct FStep
    {
        const FProperty* Property = nullptr; // a member, else an element at Index
        int32 Index = 0;
    };
    // The innermost step for as long as it lives; the reader moves it along a struct's members or
    // an array's elements.
    class FStepScope
    {
    public:
        explicit FStepScope(std::vector<FStep>& InSteps) : Steps(InSteps) { Steps.push_back(FStep{}); }
        ~FStepScope() { Steps.pop_back(); }
        FStepScope(const FStepScope&) = delete;
        FStepScope& operator=(const FStepScope&) = delete;
        FStep& Get() { return Steps.back(); }

    private:
        std::vector<FStep>& Steps;
    };

    // How a value of one property is read: before the function of its kind (or, for kinds that
    // have none, a document of the value), for the common kinds the parser's quick form of the
    // value, which compact text gives. Looked up once per field (and per container), not per value.
    using FReadFn = bool (FPropertyJsonStreamReader::*)(const FProperty* Property, void* Value);
    enum class EQuickRead : uint8
    {
        None,
        Bool,
        Number,
        Name,
        Str,
        Struct, // a struct without a form of its own
    };
    static EQuickRead QuickReadOf(const FProperty* Property);
    // How a struct's member is read in the pass over its members in place (ReadMembersInPlace):
    // the scalars of the commonest types on the pass's own cursor, any other value by ReadWith.
    enum class EInPlace : uint8
    {
        None, // not in the pass (a key that is not plain, a skipped member)
        Bool,
        Int32,
        Float,
        Double,
        Name,
        Str,
        Other,
    };
    static EInPlace InPlaceOf(const FProperty* Property);
    // A scalar of compact text at At read into Value, and At past it; else false, nothing moved
    // nor written, and the full read takes over (which also says what is wrong with it).
    [[gnu::always_inline]] inline bool ScalarInPlace(EInPlace Kind, void* Value, const char*& At, const char* End);
    // A number stored into an int32 (Kind Int32), float or double as it fits, else false.
    [[gnu::always_inline]] static inline bool StoreCommonNumber(const FJsonPullParser::FNumber& Parsed, EInPlace Kind,
                                                                void* Value);
    // (This and the quick readers below are defined with the reader, which alone calls them.)
    [[gnu::always_inline]] inline bool ReadWith(EQuickRead Quick, const FProperty* Property, void* Value);

    struct FField
    {
        const FProperty* Property = nullptr;
        // The member's name as written (a view of the property's name).
        std::string_view Name;
        // A plain name of up to MaxQuotedName bytes as compact text writes it after another member,
        // ,"Name": (QuotedSize 0 for other names).
        static constexpr SIZE_T MaxQuotedName = 23;
        char Quoted[MaxQuotedName + 4];
        uint8 QuotedSize = 0;
        // The name is plain string text, matched by its bytes.
        bool bPlain = false;
        // Not read (the options' skip flags), and not read at the top level (required flags).
        bool bSkipped = false;
        bool bSkippedAtTop = false;
        EQuickRead Quick = EQuickRead::None;
        EInPlace InPlace = EInPlace::None;
        // Where the value is in its container (the property's offset, looked up once).
        int32 ValueOffset = 0;
    };

    // The next value as a document, and read by the document reader.
    bool ValueThroughDocument(const FProperty* Property, void* Value);
    bool ReadDocument(nlohmann::json& Out);
    // A value of the wrong kind: a reason for the read, or the parser's when it is no value.
    bool Mismatch(FJsonPullParser::EToken Token, const FString& Message);
    FString GetWhere() const override;
    bool CountWithin(int64 Count);
    // Back to the type's default value.
    static void ResetValue(const FProperty* Property, void* Value);
    // The kinds whose read always writes the whole value, which a scratch value of them needs no
    // reset for.
    static bool IsWrittenWhole(EQuickRead Quick);
    // The struct's properties with their keys, in the order they are written.
    const std::vector<FField>& FieldsOf(const UStruct* InStruct)
    {
        return InStruct == LastStruct && LastFields ? *LastFields : FieldsOfAnother(InStruct);
    }
    const std::vector<FField>& FieldsOfAnother(const UStruct* InStruct);
    // Right after the opening brace: the members as compact text writes them, each in the table's
    // order, read in one pass on a cursor of its own. Stops before the first member in any other
    // shape (Hint and bFirst then say where the member-by-member read goes on); false on a fault.
    [[gnu::always_inline]] inline bool ReadMembersInPlace(const std::vector<FField>& Known, void* Container,
                                                          bool bTopLevel, SIZE_T& Hint, bool& bFirst,
                                                          FStepScope& Step);
    // The members after those read in place, up to the closing brace, member by member (any key in
    // any order and spacing, fields this version does not have, values read in full).
    [[gnu::noinline]] bool MembersOneByOne(const UStruct* InStruct, const std::vector<FField>& Known, void* Container,
                                           bool bTopLevel, SIZE_T Hint, bool bFirst, FStepScope& Step);
    // The next member's property (null for a field this version does not have), or false at the
    // end of the object or on a fault. Members come in the order they were written, so the one
    // after the last (Hint) is tried first, by its bytes.
    bool NextField(const UStruct* InStruct, const std::vector<FField>& Known, bool& bFirst, SIZE_T& Hint,
                   const FField*& OutField, const FProperty*& OutProperty);
    // The name when Text is the last numbered name's base followed by another number, as FName
    // would split it; false (Out untouched) otherwise.
    [[gnu::always_inline]] inline bool NameOfLastBase(std::string_view Text, FName& Out) const;
    // A number the parser read into a numeric property; a name's and a string's text into theirs.
    [[gnu::always_inline]] inline bool StoreNumber(const FJsonPullParser::FNumber& Parsed, const FProperty* Property,
                                                   void* Value);
    [[gnu::always_inline]] inline bool NameFromText(std::string_view Text, void* Value);
    bool StringFromText(std::string_view Text, void* Value);
    // A value of a map's array form, {"Key": k, "Value": v}.
    bool MapPair(const class FMapProperty* MapProperty, EQuickRead QuickKey, EQuickRead QuickValue, void* Key,
                 void* PairValue);
    // The same, {"Key":k,"Value":v} as compact text writes it, of two scalars read in place; false
    // with nothing passed in any other shape (Key may then be written, and MapPair writes it again).
    [[gnu::always_inline]] inline bool PairInPlace(EInPlace InPlaceKey, EInPlace InPlaceValue, void* Key,
                                                   void* PairValue);

    FJsonPullParser& Parser;
    std::vector<FStep> Steps;
    std::string Scratch;
    std::unordered_map<const UStruct*, std::vector<FField>> Fields;
    // The fields last looked up, as consecutive structs are mostly of one type.
    const UStruct* LastStruct = nullptr;
    std::vector<FField>* LastFields = nullptr;
    // The base of the last numbered name read and its text: names of one base come in runs
    // (numbered ids), and the next of the run is made from the base without a look-up.
    FName LastNameBase;
    std::string LastNameBaseText;
};
