// Arbitrary bytes into the JSON reading path and the records read through it. Besides the
// sanitizers' findings, a document that parses must print and parse back to itself, and a
// record that reads must read back from what it writes.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "VantorInteractive/Adwright/AWSettings.h"
#include "VantorInteractive/Shared/JsonHelper.h"
#include "VantorInteractive/Shared/SharedUtils.h"
#include "VantorInteractive/Tamber/AdPlacementsServer.h"
#include "VantorInteractive/Tamber/SaveData.h"
#include "VantorInteractive/Tamber/TMBServerSettings.h"
#include "VantorInteractive/Tamber/TMBSettings.h"
#include "VantorInteractive/Tamber/TMB_Initializer.h"
#include "platform/core/Log.h"
#include "platform/io/Json.h"
#include "platform/io/JsonLimits.h"

namespace {

// libFuzzer reports the abort together with the input that caused it.
void Require(bool condition, const char* broken) {
    if (condition) return;
    std::fprintf(stderr, "json_fuzz: %s\n", broken);
    std::abort();
}

template <class Document>
void DocumentParsesBack(std::string_view text) {
    Document document;
    if (!platform::ParseJson(text, document)) return;
    std::string printed = document.dump();
    // Printing can lengthen a text ("1E5" becomes "100000.0") past the size bound.
    if (printed.size() > platform::JsonLimits::kMaxBytes) return;
    Document again;
    Require(platform::ParseJson(printed, again).Ok(), "a parsed document does not parse back");
    Require(again == document, "a parsed document parses back different");
}

template <class Record>
void RecordReadsBack(std::string_view text) {
    Record record;
    if (!platform::FromJsonOverwrite(text, record)) return;
    std::string written = platform::ToJson(record);
    Record again;
    Require(platform::FromJsonOverwrite(written, again).Ok(),
            "a record that was read does not read back from its own text");
    Require(platform::ToJson(again) == written, "a record reads back different");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Refused texts are logged; thousands of lines a second would drown the fuzzer's own.
    platform::Log::SetStandardErrorEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    DocumentParsesBack<nlohmann::json>(text);
    DocumentParsesBack<nlohmann::ordered_json>(text);
    RecordReadsBack<VantorInteractive::Tamber::Generic::SaveData>(text);
    RecordReadsBack<VantorInteractive::Tamber::Settings::TMBSettings>(text);
    RecordReadsBack<VantorInteractive::Adwright::AWSettings>(text);
    RecordReadsBack<VantorInteractive::Tamber::Settings::TMBServerSettings>(text);
    RecordReadsBack<VantorInteractive::Tamber::Controllers::TMB_Initializer::TMBVariables>(text);
    (void)VantorInteractive::Shared::JsonHelper::FromJson<
        VantorInteractive::Tamber::Settings::AdPlacementsServer>(text);
    (void)VantorInteractive::Shared::JsonHelper::FromJson<VantorInteractive::Shared::MediationData>(
        text);
    return 0;
}
