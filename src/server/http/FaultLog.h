#pragma once
// The error log (standard error): store faults and other runtime trouble, each on one line.
// A client only ever sees "Sorry, the server failed to answer"; the detail is kept here, with
// the database password taken out wherever it appears.

#include <string>
#include <string_view>

namespace server {

class FaultLog {
public:
    // `databaseAddress` is the --db value, whose password is never written out.
    explicit FaultLog(std::string_view databaseAddress);

    void Report(std::string_view context, std::string_view detail) const;

    // The text with the address's password replaced by "***" (as written and as decoded), and
    // any other "scheme://user:password@" or "password=..." in it too.
    std::string Redact(std::string_view text) const;

private:
    std::string databaseAddress_;
};

}  // namespace server
