/*
 * Moves property values of objects, structs and single properties to and from JSON, as a document
 * or as text. Writing joins a sink to FPropertyJsonWriter; reading uses FPropertyJsonReader on a
 * document or FPropertyJsonStreamReader straight on the text. Both directions share one list of
 * class hooks behind a mutex. Hooks work on a json value, so an object with hooks takes the
 * document route even for text, and they run once its properties are done. Reads write into the
 * target as they go, so a failed read can leave it partly changed.
 */
#include "Serialization/PropertyJson.h"

#include "JsonDocumentSink.h"
#include "JsonTextSink.h"
#include "Logging/LogSafeText.h"
#include "Misc/Crc.h"
#include "PropertyJsonReader.h"
#include "PropertyJsonStreamReader.h"
#include "PropertyJsonWriter.h"
#include "UObject/Class.h"
#include "UObject/CoreUObjectLog.h"
#include "UObject/UnrealType.h"

#include <nlohmann/json.hpp>

#include <mutex>
#include <vector>

using nlohmann::json;

namespace
{
// Accepts every event and keeps the first parse error: run over text the document parser refused,
// it tells where and why.
struct FParseErrorFinder
{
    // Stays empty if the text parses after all, in which case DescribeParseError gives its message
    // without a reason.
    std::string Message;

    bool null() { return true; }
    bool boolean(bool) { return true; }
    bool number_integer(json::number_integer_t) { return true; }
    bool number_unsigned(json::number_unsigned_t) { return true; }
    bool number_float(json::number_float_t, const std::string&) { return true; }
    bool string(std::string&) { return true; }
    bool binary(json::binary_t&) { return true; }
    bool start_object(std::size_t) { return true; }
    bool key(std::string&) { return true; }
    bool end_object() { return true; }
    bool start_array(std::size_t) { return true; }
    bool end_array() { return true; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& Error)
    {
        // "[json.exception.parse_error.101] parse error at line 3, column 9: ..." without its tag.
        Message = Error.what();
        const std::size_t TagEnd = Message.find("] ");
        if (Message.rfind("[json.exception.", 0) == 0 && TagEnd != std::string::npos)
        {
            Message.erase(0, TagEnd + 2);
        }
        // Ends the parse, so no later error can replace the first.
        return false;
    }
};

// Parses the text a second time, because the first parse runs without exceptions and keeps no
// reason. The library's message can quote pieces of the input, hence the escaping.
FString DescribeParseError(std::string_view Text)
{
    FParseErrorFinder Finder;
    json::sax_parse(Text.begin(), Text.end(), &Finder);
    return Finder.Message.empty()
               ? FString(TEXT("not valid JSON"))
               : FString::Printf(TEXT("not valid JSON (%s)"), *LogSafeText::Escape(Finder.Message, 300));
}

// One registration: the hooks for objects of a class or of a class derived from it. Either hook
// may be empty, so test it before the call.
struct FClassHooks
{
    const UClass* Class = nullptr;
    FPropertyJson::FExportHook Export;
    FPropertyJson::FImportHook Import;
};

// Made on first use, so hooks can be registered during static initialisation in any order, and
// never deleted, so the list still stands while other statics are destroyed. Hold GetHooksLock
// while touching it.
std::vector<FClassHooks>& GetClassHooks()
{
    static std::vector<FClassHooks>* Hooks = new std::vector<FClassHooks>();
    return *Hooks;
}

// Not recursive: code that holds this lock must not call HooksOf or RegisterClassHooks.
std::mutex& GetHooksLock()
{
    static std::mutex* Lock = new std::mutex();
    return *Lock;
}

// Returns false in every case, so that a caller can report and leave in one statement.
bool ReportFailure(const FPropertyJsonReader& Reader, FString* OutError, const TCHAR* What)
{
    UE_LOG(LogSerialization, Warning, TEXT("%s: %s"), What, *Reader.GetError());
    if (OutError)
    {
        *OutError = Reader.GetError();
    }
    return false;
}

// Copies the matching hooks, in order of registration, so that they run after the lock is
// released. A hook that reads or writes another object comes back into this function and would
// otherwise deadlock. Object must not be null.
std::vector<FClassHooks> HooksOf(const UObject* Object)
{
    std::vector<FClassHooks> Hooks;
    std::lock_guard<std::mutex> Lock(GetHooksLock());
    for (const FClassHooks& Hook : GetClassHooks())
    {
        if (Object->IsA(Hook.Class))
        {
            Hooks.push_back(Hook);
        }
    }
    return Hooks;
}

void ReportUnwritable(const UObject* Object)
{
    UE_LOG(LogSerialization, Warning,
           TEXT("ObjectToJson: %s is nested too deeply or holds a struct that could not be written"),
           *Object->GetPathName());
}
} // namespace

bool FPropertyJson::ObjectToJson(const UObject* Object, json& OutProperties,
                                 const FJsonSerializeOptions& Options)
{
    if (!Object)
    {
        return false;
    }
    FJsonDocumentSink Sink(OutProperties);
    FPropertyJsonWriter Writer(Sink, Options);
    if (!Writer.Struct(Object->GetClass(), Object, true))
    {
        ReportUnwritable(Object);
        return false;
    }
    // Export hooks see the finished properties and can add to them. The first hook that refuses
    // ends the call, and what was written until then stays in OutProperties.
    for (const FClassHooks& Hook : HooksOf(Object))
    {
        if (Hook.Export && !Hook.Export(Object, OutProperties))
        {
            return false;
        }
    }
    return true;
}

namespace
{
// Writes an object's properties as text straight into Out (a string or a byte array), through
// a sink made of Out and SinkArgs.
template <class TOut, class... TSinkArgs>
bool WriteObjectText(const UObject* Object, TOut& Out, const FJsonSerializeOptions& Options,
                     TSinkArgs&... SinkArgs)
{
    FJsonTextSink Sink(Out, SinkArgs...);
    FPropertyJsonWriter Writer(Sink, Options);
    if (!Writer.Struct(Object->GetClass(), Object, true))
    {
        ReportUnwritable(Object);
        return false;
    }
    // Reached only after a complete write. On failure nothing here removes text that the sink may
    // already have appended to Out.
    Sink.Finish();
    return true;
}
} // namespace

bool FPropertyJson::AppendObjectJsonText(const UObject* Object, std::string& Out,
                                         const FJsonSerializeOptions& Options)
{
    if (!Object)
    {
        return false;
    }
    // A registration counts even if its export hook is empty: it still sends the object through a
    // document.
    if (!HooksOf(Object).empty())
    {
        // Extra data of a class is added to a document; such objects go through one.
        json Properties;
        if (!ObjectToJson(Object, Properties, Options))
        {
            return false;
        }
        // The replace handler turns bytes that are not valid UTF-8 into U+FFFD, where dump would
        // otherwise throw. Out is first touched here, so a failure on this route leaves it as it
        // was.
        Out += Properties.dump(-1, ' ', false, json::error_handler_t::replace);
        return true;
    }
    return WriteObjectText(Object, Out, Options);
}

bool FPropertyJson::AppendObjectJsonText(const UObject* Object, TArray<uint8>& Out,
                                         const FJsonSerializeOptions& Options)
{
    uint32 TextCrc = 0;
    return AppendObjectJsonText(Object, Out, Options, TextCrc);
}

bool FPropertyJson::AppendObjectJsonText(const UObject* Object, TArray<uint8>& Out,
                                         const FJsonSerializeOptions& Options, uint32& OutTextCrc)
{
    // Cleared before the first check, so that an early failure does not leave the caller's old
    // value in place.
    OutTextCrc = 0;
    if (!Object)
    {
        return false;
    }
    if (!HooksOf(Object).empty())
    {
        // Being a std::string, Staging selects the string overload, which makes the document, runs
        // the hooks and dumps the text.
        std::string Staging;
        if (!AppendObjectJsonText(Object, Staging, Options))
        {
            return false;
        }
        Out.Append(reinterpret_cast<const uint8*>(Staging.data()), static_cast<int32>(Staging.size()));
        // Taken over Staging, so bytes that Out held before the call do not count.
        OutTextCrc = FCrc::MemCrc32(Staging.data(), static_cast<int32>(Staging.size()));
        return true;
    }
    return WriteObjectText(Object, Out, Options, OutTextCrc);
}

bool FPropertyJson::JsonToObject(const json& Properties, UObject* Object, FString* OutError,
                                 const FJsonSerializeOptions& Options)
{
    if (!Object)
    {
        if (OutError)
        {
            *OutError = TEXT("no object to read into");
        }
        return false;
    }
    FPropertyJsonReader Reader(Options);
    // Instanced objects in the document are created inside Owner and are refused without one.
    Reader.Owner = Object;
    // The last argument marks the object's own properties as top level, where
    // Options.RequiredFlags filters. JsonToStruct passes false and so leaves that filter out.
    if (!Reader.Struct(Properties, Object->GetClass(), Object, true))
    {
        return ReportFailure(Reader, OutError, TEXT("JsonToObject"));
    }
    // Import hooks find the object already filled and get the whole document, including keys that
    // match no property. A hook can put its reason into the reader's error, from where
    // ReportFailure logs it and hands it on.
    for (const FClassHooks& Hook : HooksOf(Object))
    {
        if (Hook.Import && !Hook.Import(Object, Properties, Reader.GetMutableError()))
        {
            return ReportFailure(Reader, OutError, TEXT("JsonToObject"));
        }
    }
    return true;
}

bool FPropertyJson::StructToJson(const UStruct* Struct, const void* Value, json& Out,
                                 const FJsonSerializeOptions& Options)
{
    if (!Struct || !Value)
    {
        return false;
    }
    FJsonDocumentSink Sink(Out);
    FPropertyJsonWriter Writer(Sink, Options);
    return Writer.Struct(Struct, Value, false);
}

bool FPropertyJson::JsonToStruct(const json& In, const UStruct* Struct, void* Value, FString* OutError,
                                 const FJsonSerializeOptions& Options, UObject* Owner)
{
    if (!Struct || !Value)
    {
        return false;
    }
    FPropertyJsonReader Reader(Options);
    Reader.Owner = Owner;
    // Calls Struct directly, so In must be an object of fields even for a type with its own JSON
    // or text form. Those forms are looked at in ScriptStruct, which serves values held by
    // properties.
    if (!Reader.Struct(In, Struct, Value, false))
    {
        return ReportFailure(Reader, OutError, TEXT("JsonToStruct"));
    }
    // Struct values held by properties get their PostImport in StructValue. The outermost struct
    // does not pass through there, so it gets its call here, after its last field.
    if (const UScriptStruct* ScriptStruct = Cast<UScriptStruct>(Struct))
    {
        ScriptStruct->PostImport(Value);
    }
    return true;
}

// Value is the address of the property's value itself, not of the object or struct around it.
bool FPropertyJson::PropertyToJson(const FProperty* Property, const void* Value, json& Out,
                                   const FJsonSerializeOptions& Options)
{
    if (!Property || !Value)
    {
        return false;
    }
    FJsonDocumentSink Sink(Out);
    FPropertyJsonWriter Writer(Sink, Options);
    return Writer.Value(Property, Value);
}

bool FPropertyJson::JsonToProperty(const json& In, const FProperty* Property, void* Value, FString* OutError,
                                   const FJsonSerializeOptions& Options, UObject* Owner)
{
    if (!Property || !Value)
    {
        return false;
    }
    FPropertyJsonReader Reader(Options);
    Reader.Owner = Owner;
    // Struct normally puts the name on the path. No struct encloses the value here, so it is added
    // by hand; for a property named Health an error then reads "Health: expected a number".
    Reader.Path.Add(Property->GetName());
    if (!Reader.Value(In, Property, Value))
    {
        return ReportFailure(Reader, OutError, TEXT("JsonToProperty"));
    }
    return true;
}

bool FPropertyJson::ParseJson(const FString& Text, json& Out, FString* OutError, int32 MaxDepth)
{
    return ParseJsonText(Text.View(), Out, OutError, MaxDepth);
}

bool FPropertyJson::ParseJsonText(std::string_view Text, json& Out, FString* OutError, int32 MaxDepth)
{
    // Nesting is checked before parsing so that hostile input cannot exhaust the stack.
    int32 Depth = 0;
    bool bInString = false;
    for (SIZE_T Index = 0; Index < Text.size(); ++Index)
    {
        const char Character = Text[Index];
        if (bInString)
        {
            // Brackets within strings do not nest, so quotes are tracked, and a backslash skips
            // the character after it. In "a\"]" the escaped quote does not end the string, and the
            // ] is not counted.
            if (Character == '\\')
            {
                ++Index;
            }
            else if (Character == '"')
            {
                bInString = false;
            }
            continue;
        }
        if (Character == '"')
        {
            bInString = true;
        }
        else if (Character == '[' || Character == '{')
        {
            // Arrays and objects count alike and the limit itself is allowed: with MaxDepth 2,
            // [[1]] passes and [[[1]]] is refused at its third bracket.
            if (++Depth > MaxDepth)
            {
                if (OutError)
                {
                    *OutError = FString::Printf(TEXT("JSON nested deeper than %d"), MaxDepth);
                }
                return false;
            }
        }
        else if (Character == ']' || Character == '}')
        {
            // Matching of brackets is left to the parser below, which stops at the first closer
            // that has no opener.
            --Depth;
        }
    }
    // The last argument turns exceptions off. Bad text gives a discarded value, which is_discarded
    // tells apart from a legal null.
    json Parsed = json::parse(Text.begin(), Text.end(), nullptr, false);
    if (Parsed.is_discarded())
    {
        if (OutError)
        {
            *OutError = DescribeParseError(Text);
        }
        return false;
    }
    // The only place that sets Out, so a failed parse leaves the caller's value alone.
    Out = std::move(Parsed);
    return true;
}

FString FPropertyJson::WriteJson(const json& Value, bool bPretty)
{
    return FString(Value.dump(bPretty ? 2 : -1, ' ', false, json::error_handler_t::replace));
}

bool FPropertyJson::ObjectToJsonString(const UObject* Object, FString& OutText, bool bPretty,
                                       const FJsonSerializeOptions& Options)
{
    // Compact text can be written without a document if the object has no hooks; indented text is
    // dumped from one.
    if (!bPretty)
    {
        std::string Text;
        if (!AppendObjectJsonText(Object, Text, Options))
        {
            return false;
        }
        OutText = FString(std::move(Text));
        return true;
    }
    json Properties;
    if (!ObjectToJson(Object, Properties, Options))
    {
        return false;
    }
    OutText = WriteJson(Properties, bPretty);
    return true;
}

bool FPropertyJson::JsonStringToObject(const FString& Text, UObject* Object, FString* OutError,
                                       const FJsonSerializeOptions& Options)
{
    json Parsed;
    if (!ParseJson(Text, Parsed, OutError, Options.MaxDepth))
    {
        return false;
    }
    return JsonToObject(Parsed, Object, OutError, Options);
}

// Sorts failures for the caller: NotJsonObject is about the text, DoesNotFit about an object that
// cannot take the values or is null.
bool FPropertyJson::JsonTextToObject(std::string_view Text, UObject* Object, FString* OutError,
                                     const FJsonSerializeOptions& Options, EJsonTextReadError* OutKind)
{
    const auto Failed = [OutError, OutKind](EJsonTextReadError Kind, const FString& Reason)
    {
        if (OutKind)
        {
            *OutKind = Kind;
        }
        if (OutError)
        {
            *OutError = Reason;
        }
        return false;
    };
    if (OutKind)
    {
        *OutKind = EJsonTextReadError::None;
    }
    if (!Object)
    {
        return Failed(EJsonTextReadError::DoesNotFit, TEXT("no object to read into"));
    }
    if (!HooksOf(Object).empty())
    {
        // The hooks read from a document; such objects go through one.
        json Parsed;
        FString Error;
        if (!ParseJsonText(Text, Parsed, &Error, Options.MaxDepth) || !Parsed.is_object())
        {
            return Failed(EJsonTextReadError::NotJsonObject, Error);
        }
        // JsonToObject has already logged its reason and stored it in OutError. Failed adds the
        // kind and puts the same text back.
        return JsonToObject(Parsed, Object, OutError, Options) ||
               Failed(EJsonTextReadError::DoesNotFit, OutError ? *OutError : FString());
    }
    FJsonPullParser Parser(Text, Options.MaxDepth);
    if (Parser.Peek() != FJsonPullParser::EToken::Object)
    {
        // Walks over the value to give the parser the chance to meet a syntax error in it. If
        // there is none, as in [1], the complaint is that the value is not an object.
        Parser.SkipValue();
        return Failed(EJsonTextReadError::NotJsonObject,
                      Parser.HasError() ? Parser.GetError() : FString(TEXT("the value is not an object")));
    }
    FPropertyJsonStreamReader Reader(Parser, Options);
    Reader.Owner = Object;
    if (Reader.Struct(Object->GetClass(), Object, true) && Parser.Finish())
    {
        return true;
    }
    // Asked before the reader's own error, because broken text also makes the struct read fail and
    // would otherwise count as DoesNotFit. Fields are set while the text is read, so the object
    // may already hold new values; the document route parses everything first.
    if (Parser.HasError())
    {
        return Failed(EJsonTextReadError::NotJsonObject, Parser.GetError());
    }
    // Serves the log alone; OutError is set by Failed.
    ReportFailure(Reader, nullptr, TEXT("JsonTextToObject"));
    return Failed(EJsonTextReadError::DoesNotFit, Reader.GetError());
}

// Adds an entry and replaces none: registering a class twice runs both pairs, the earlier first.
// Class is kept as a bare pointer for later IsA tests, so it must stay alive as long as objects
// are converted.
void FPropertyJson::RegisterClassHooks(const UClass* Class, FExportHook Export, FImportHook Import)
{
    if (!Class)
    {
        return;
    }
    std::lock_guard<std::mutex> Lock(GetHooksLock());
    GetClassHooks().push_back(FClassHooks{Class, std::move(Export), std::move(Import)});
}
