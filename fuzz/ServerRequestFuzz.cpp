// Arbitrary bytes into what the kit server reads of a request: the form fields and their
// checks, a creative's link, and the JSON strings a reply writes back. Besides the sanitizers'
// findings, a link the checks pass must really be free of every way out of the folder, and a
// written string must read back as itself and never hold a refusal word.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "server/http/CreativeFolder.h"
#include "server/http/Form.h"
#include "server/http/JsonText.h"
#include "server/http/ProtocolNames.h"
#include "server/http/Refusal.h"

namespace {

// libFuzzer reports the abort together with the input that caused it.
void Require(bool condition, const char* broken) {
    if (condition) return;
    std::fprintf(stderr, "server_request_fuzz: %s\n", broken);
    std::abort();
}

template <typename Check>
void Refused(Check check) {
    try {
        check();
    } catch (const server::Refusal& refusal) {
        Require(server::JsonText::HoldsRefusalWord(refusal.what()),
                "a refusal without a refusal word");
    }
}

void FormChecks(std::string_view body) {
    server::Form form = server::Form::Parse(body);
    Refused([&] { form.Int32("ProjectId"); });
    Refused([&] { form.Text("Signature"); });
    Refused([&] { form.Platform(); });
    Refused([&] { form.Version(); });
    Refused([&] { form.Name("Brand", server::ProtocolNames::IsBrand); });
    Refused([&] { form.Name("Category", server::ProtocolNames::IsCategory); });
}

void LinkChecks(std::string_view link) {
    std::optional<std::string> decoded = server::Form::DecodePercent(link);
    if (!decoded || !server::CreativeFolder::IsSafeLink(*decoded)) return;
    Require(!decoded->empty() && decoded->front() != '/', "an absolute link passed");
    Require(decoded->find('\\') == std::string::npos, "a backslash passed");
    Require(decoded->find('\0') == std::string::npos, "a NUL passed");
    std::string padded = "/" + *decoded + "/";
    Require(padded.find("/../") == std::string::npos, "a .. component passed");
}

void StringWritesBack(std::string_view text) {
    // JSON strings are UTF-8; the stored texts a reply writes are too.
    std::string utf8 = nlohmann::json(std::string(text))
                           .dump(-1, ' ', false, nlohmann::json::error_handler_t::ignore);
    std::string valid = nlohmann::json::parse(utf8).get<std::string>();
    server::JsonText json;
    json.String(valid);
    Require(!server::JsonText::HoldsRefusalWord(json.Text()),
            "a written string holds a refusal word");
    Require(nlohmann::json::parse(json.Text()).get<std::string>() == valid,
            "a written string does not read back as itself");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    FormChecks(input);
    LinkChecks(input);
    StringWritesBack(input);
    return 0;
}
