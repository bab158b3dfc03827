#include "server/store/StoreAddress.h"

#include <algorithm>
#include <vector>

#include "server/store/PostgresStore.h"
#include "server/store/SqliteStore.h"

namespace server {
namespace {

constexpr std::string_view kSqlitePrefix = "sqlite:";
constexpr std::string_view kForms = "sqlite:PATH, postgresql://… or postgres://…";

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

bool IsPostgres(std::string_view address) {
    return StartsWith(address, "postgresql://") || StartsWith(address, "postgres://");
}

std::string RedactedUrl(std::string_view address, std::size_t schemeEnd) {
    std::string_view scheme = address.substr(0, schemeEnd + 3);
    std::string_view rest = address.substr(schemeEnd + 3);
    // The last '@' ends the user-info even when an unescaped '@', '/' or '?' is in the
    // password; cutting too much off a path is harmless, showing a password is not.
    if (std::size_t at = rest.rfind('@'); at != std::string_view::npos) {
        rest = rest.substr(at + 1);
    }
    std::string shown(scheme);
    std::size_t extras = rest.find_first_of("?#");
    shown += rest.substr(0, extras);
    if (extras != std::string_view::npos) shown += "?...";
    return shown;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string PercentDecoded(std::string_view text) {
    std::string decoded;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
            HexValue(text[i + 2]) >= 0) {
            decoded += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else {
            decoded += text[i];
        }
    }
    return decoded;
}

std::string Lowercase(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; });
    return lower;
}

// The password of the user-info, and the value of every password= parameter.
std::vector<std::string> Secrets(std::string_view address) {
    std::vector<std::string> secrets;
    if (std::size_t schemeEnd = address.find("://"); schemeEnd != std::string_view::npos) {
        std::string_view rest = address.substr(schemeEnd + 3);
        std::size_t at = rest.rfind('@');
        std::string_view userInfo = at == std::string_view::npos ? "" : rest.substr(0, at);
        if (std::size_t colon = userInfo.find(':'); colon != std::string_view::npos) {
            secrets.emplace_back(userInfo.substr(colon + 1));
        }
    }
    std::string lower = Lowercase(address);
    constexpr std::string_view kKey = "password=";
    for (std::size_t at = lower.find(kKey); at != std::string::npos;
         at = lower.find(kKey, at + 1)) {
        std::size_t start = at + kKey.size();
        std::size_t end = address.find_first_of("& \t", start);
        secrets.emplace_back(address.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start));
    }
    std::size_t written = secrets.size();
    for (std::size_t i = 0; i < written; ++i) secrets.push_back(PercentDecoded(secrets[i]));
    std::erase_if(secrets, [](const std::string& secret) { return secret.empty(); });
    // Longest first, so a secret that contains another is replaced whole.
    std::sort(secrets.begin(), secrets.end(),
              [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
    return secrets;
}

}  // namespace

std::string StoreAddress::WithoutSecrets(std::string text, std::string_view address) {
    for (const std::string& secret : Secrets(address)) {
        for (std::size_t at = text.find(secret); at != std::string::npos;
             at = text.find(secret, at + 3)) {
            text.replace(at, secret.size(), "***");
        }
    }
    return text;
}

std::string StoreAddress::Redacted(std::string_view address) {
    if (StartsWith(address, kSqlitePrefix)) return std::string(address);
    if (std::size_t schemeEnd = address.find("://"); schemeEnd != std::string_view::npos) {
        return RedactedUrl(address, schemeEnd);
    }
    // libpq's "key=value" form, or anything else that might carry a secret.
    if (address.find_first_of("@= \t") != std::string_view::npos) {
        return "(an address not shown, since it may hold a password)";
    }
    return std::string(address);
}

StoreAddress StoreAddress::Parse(std::string_view address) {
    if (StartsWith(address, kSqlitePrefix)) {
        std::string path(address.substr(kSqlitePrefix.size()));
        if (path.empty()) throw StoreError("store address \"sqlite:\" names no file: sqlite:PATH");
        // Every pooled connection would open a database of its own.
        if (path == ":memory:") {
            throw StoreError("store address \"sqlite::memory:\" is not supported: use a file");
        }
        return StoreAddress(Kind::Sqlite, std::move(path));
    }
    if (IsPostgres(address)) return StoreAddress(Kind::Postgres, std::string(address));
    throw StoreError("store address \"" + Redacted(address) + "\" is not one of " +
                     std::string(kForms));
}

std::unique_ptr<Store> OpenStore(std::string_view address) {
    StoreAddress parsed = StoreAddress::Parse(address);
    if (parsed.kind() == StoreAddress::Kind::Sqlite) {
        return std::make_unique<SqliteStore>(parsed.target());
    }
    return std::make_unique<PostgresStore>(parsed.target());
}

}  // namespace server
