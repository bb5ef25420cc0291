#include "tools/LandscapeFromJson.h"

#include "tools/JsonInput.h"
#include "tools/LandscapeBuilder.h"
#include "tools/QuickJsonReader.h"

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::json;

// Hands nlohmann's parser events to a LandscapeBuilder.
class BuilderEvents : public nlohmann::json_sax<Json> {
  public:
    explicit BuilderEvents(LandscapeBuilder& pBuilder) : FBuilder(pBuilder) {}

    bool null() override { return Scalar(JsonScalar{JsonScalar::Null}); }
    bool boolean(bool pValue) override
    {
        JsonScalar lValue{JsonScalar::Boolean};
        lValue.boolean = pValue;
        return Scalar(lValue);
    }
    bool number_integer(number_integer_t pValue) override
    {
        JsonScalar lValue{JsonScalar::Integer};
        lValue.integer = pValue;
        return Scalar(lValue);
    }
    bool number_unsigned(number_unsigned_t pValue) override
    {
        JsonScalar lValue{JsonScalar::Unsigned};
        lValue.unsignedValue = pValue;
        return Scalar(lValue);
    }
    bool number_float(number_float_t pValue, const string_t&) override
    {
        JsonScalar lValue{JsonScalar::Float};
        lValue.number = pValue;
        return Scalar(lValue);
    }
    bool string(string_t& pValue) override
    {
        JsonScalar lValue{JsonScalar::String};
        lValue.text = pValue;
        return Scalar(lValue);
    }
    bool binary(binary_t&) override { return Scalar(JsonScalar{JsonScalar::Structured}); }
    bool start_object(std::size_t) override
    {
        FBuilder.StartObject();
        return true;
    }
    bool key(string_t& pKey) override
    {
        FBuilder.Key(pKey);
        return true;
    }
    bool end_object() override
    {
        FBuilder.EndObject();
        return true;
    }
    bool start_array(std::size_t) override
    {
        FBuilder.StartArray();
        return true;
    }
    bool end_array() override
    {
        FBuilder.EndArray();
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& pError) override
    {
        throw EJsonError(std::string("not valid JSON: ") + pError.what());
    }

  private:
    bool Scalar(const JsonScalar& pValue)
    {
        FBuilder.Scalar(pValue);
        return true;
    }

    LandscapeBuilder& FBuilder;
};

// The quick reader first; where it stops, the full parser from the start.
tyLandscape Read(JsonInput& pInput)
{
    {
        LandscapeBuilder lBuilder;
        if (ReadJsonQuickly(pInput, lBuilder))
            return lBuilder.Take();
    }
    pInput.Rewind();
    LandscapeBuilder lBuilder;
    BuilderEvents lEvents(lBuilder);
    Json::sax_parse(JsonInputIterator(pInput), JsonInputIterator(), &lEvents);
    return lBuilder.Take();
}

} // namespace

tyLandscape LandscapeFromJson(const std::string& pText)
{
    JsonInput lInput{std::string_view(pText)};
    return Read(lInput);
}

tyLandscape LandscapeFromJsonFile(const std::string& pName)
{
    JsonInput lInput(pName);
    return Read(lInput);
}
