#pragma once
// The protocol's requests, answered from the store. Each takes the request's form and returns
// the reply body; a refused request throws Refusal with its sentence, and a database fault
// comes out as the store's StoreError. Transport matters (statuses, paths, limits) belong to
// HttpServer.

#include <cstdint>
#include <string>
#include <string_view>

#include "server/http/Form.h"
#include "server/store/Store.h"

namespace server {

class KitService {
public:
    explicit KitService(Store& store) : store_(store) {}

    std::string ProjectRecord(const Form& form);
    std::string AdPlacements(const Form& form);
    std::string MediationData(const Form& form);
    std::string PromotedGames(const Form& form);
    std::string CreativeLinks(const Form& form);
    // `query` is the address's query ("ProjectId=1042"), maybe empty.
    std::string Region(std::string_view query);
    // Throws StoreError when the database does not answer.
    void Ping() { store_.Ping(); }

    // Compares in time that depends on the lengths only, so a prober cannot find a signature
    // byte by byte.
    static bool SameSignature(std::string_view stored, std::string_view sent);

    // The most projects one creative-links request may name.
    static constexpr std::int32_t kMostListedProjects = 64;

private:
    // The project the form's ProjectId, Signature and Platform name, or a refusal.
    server::ProjectRecord Authenticate(const Form& form);

    Store& store_;
};

}  // namespace server
